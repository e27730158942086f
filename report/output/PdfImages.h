#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>

class PdfObjectWriter;

// The pictures of one PDF file, each stored once however many pages show
// it: known by the image itself while it is shared, and by its pixels when
// the same picture arrives as another copy. Bitmaps are stored without loss
// (Flate); a picture that came as a JPEG file keeps that file's bytes.
class PdfImages {
public:
    explicit PdfImages(PdfObjectWriter& writer) : writer_(writer) {}

    struct Stored {
        int object = 0;
        QByteArray resourceName; // "/Im1"
    };
    // `jpeg` is the JPEG file the image was decoded from, if it was one;
    // `smooth` asks readers to smooth the pixels when they scale them, as
    // the raster devices do.
    Stored add(const QImage& image, const QByteArray& jpeg = {}, bool smooth = false);

private:
    int write(const QImage& image, const QByteArray& jpeg, bool smooth);

    PdfObjectWriter& writer_;
    QHash<std::pair<qint64, bool>, Stored> byImage_;
    QHash<QByteArray, Stored> byContent_;
};

// The JPEG file's pixels as a PDF reader decodes them, when it can stand
// for `image` as it is: 8-bit grey or colour in the image's size, shown
// upright. Anything else (CMYK, 12 bits, an orientation tag that turns
// the picture) answers false, and the pixels are stored instead.
bool jpegStandsForImage(const QByteArray& jpeg, const QImage& image, int* components);
