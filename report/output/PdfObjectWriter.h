#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

class QIODevice;

// Writes the objects of a PDF file straight to a device as they are made:
// numbers are handed out in the order they are asked for, each object is
// written once with its offset noted, and the cross-reference table and the
// trailer close the file. Nothing of a written object is kept, so memory
// does not grow with the pages. A write the device refuses throws
// EWriteError.
class PdfObjectWriter {
public:
    // Writes the file's header.
    explicit PdfObjectWriter(QIODevice& out);

    // A number for an object written later (pages name their fonts before
    // the fonts are complete).
    int reserve();
    // "n 0 obj", the body, "endobj".
    void write(int number, QByteArrayView body);
    // A stream object: `entries` are the dictionary's entries without
    // /Length and /Filter, which are added. Compressed with Flate unless the
    // data is compressed already (`filter` names its filter then).
    void writeStream(int number, QByteArrayView entries, QByteArrayView data, QByteArrayView filter = {});
    // The cross-reference table and the trailer; every reserved number must
    // have been written. `info` may be 0 for none.
    void finish(int catalog, int info);

private:
    void put(QByteArrayView bytes);
    void begin(int number);

    QIODevice& out_;
    qint64 position_ = 0;
    // By object number; -1 while reserved and not yet written.
    std::vector<qint64> offsets_{0};
};

// Numbers as content streams and dictionaries want them: whole numbers
// without a point, others with at most `decimals` places and no trailing
// zeros, never in exponent form.
void appendPdfNumber(QByteArray& out, double value, int decimals = 3);
QByteArray pdfNumber(double value, int decimals = 3);
// "n 0 R".
QByteArray pdfReference(int number);
// A text string (titles, bookmarks): plain ASCII as a literal string,
// anything else as UTF-16 with its byte order mark, so every character
// survives.
QByteArray pdfTextString(const QString& text);
