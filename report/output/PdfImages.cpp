/*
 * Stores each picture that PDF pages draw as a single image object, however often it is drawn. add
 * first looks the picture up by its QImage cache key and smoothing flag, then by a digest of its
 * content, and writes an object only for content not seen before. A JPEG whose frame header
 * matches the decoded image is embedded byte for byte. Any other image is written as 8-bit grey or
 * RGB samples, with a grey soft mask when some pixel is not fully opaque.
 */
#include "PdfImages.h"

#include "PdfObjectWriter.h"

#include <QCryptographicHash>

namespace {

// Reads outside the data give 0, so the readers below stay inside a short or damaged block.
quint32 byteAt(const QByteArray& data, qsizetype at) {
    return at >= 0 && at < data.size() ? quint8(data[at]) : 0;
}
// For example, bytes 0x12 0x34 read as 0x1234 big-endian and 0x3412 little-endian.
quint32 word(const QByteArray& data, qsizetype at, bool bigEndian = true) {
    return bigEndian ? byteAt(data, at) << 8 | byteAt(data, at + 1)
                     : byteAt(data, at + 1) << 8 | byteAt(data, at);
}
quint32 longWord(const QByteArray& data, qsizetype at, bool bigEndian) {
    return bigEndian ? word(data, at) << 16 | word(data, at + 2)
                     : word(data, at + 2, false) << 16 | word(data, at, false);
}

// The orientation an Exif block records (1 is upright), 0 when the block
// cannot be read.
int exifOrientation(const QByteArray& exif) {
    // "Exif\0\0", then a TIFF header: byte order, 42, the first directory.
    const qsizetype tiff = 6;
    const bool bigEndian = exif.mid(tiff, 2) == "MM";
    if (!bigEndian && exif.mid(tiff, 2) != "II")
        return 0;
    // The directory offset counts from the TIFF header, six bytes into the block. Entries of 12
    // bytes follow a two-byte entry count.
    const qsizetype directory = tiff + longWord(exif, tiff + 4, bigEndian);
    const quint32 entries = word(exif, directory, bigEndian);
    for (quint32 i = 0; i < entries; ++i) {
        const qsizetype entry = directory + 2 + 12 * qsizetype(i);
        if (entry + 12 > exif.size())
            return 0;
        if (word(exif, entry, bigEndian) == 0x0112)
            return int(word(exif, entry + 8, bigEndian));
    }
    // A readable directory with no orientation entry counts as upright.
    return 1;
}

// A digest of the image's pixels and shape: copies of a picture that are
// not shared still find the one stored.
QByteArray contentKey(const QImage& image, const QByteArray& jpeg) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!jpeg.isEmpty()) {
        // A JPEG is keyed by its bytes, so two files with the same pixels but different bytes get
        // different keys.
        hash.addData("jpeg");
        hash.addData(jpeg);
        return hash.result();
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The size is hashed too, so the same bytes in another shape, such as 2×8 against 4×4, do not
    // match.
    hash.addData(QByteArray::number(argb.width()) + 'x' + QByteArray::number(argb.height()));
    for (int y = 0; y < argb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(argb.constScanLine(y)), 4 * argb.width()));
    return hash.result();
}

} // namespace

bool jpegStandsForImage(const QByteArray& jpeg, const QImage& image, int* components) {
    if (word(jpeg, 0) != 0xFFD8)
        return false;
    qsizetype at = 2;
    bool upright = true;
    while (at + 4 <= jpeg.size()) {
        if (byteAt(jpeg, at) != 0xFF)
            return false;
        const quint32 marker = byteAt(jpeg, at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // The length counts its own two bytes but not the marker, so the next segment starts 2 +
        // length bytes on.
        const qsizetype length = word(jpeg, at + 2);
        if (length < 2 || at + 2 + length > jpeg.size())
            return false;
        const QByteArray segment = jpeg.mid(at + 4, length - 2);
        // Only an Exif block seen before the frame header counts. An orientation other than 1, or
        // an unreadable block, turns the match down.
        if (marker == 0xE1 && segment.startsWith(QByteArrayLiteral("Exif\0\0")))
            upright = exifOrientation(segment) == 1;
        // Baseline, extended and progressive Huffman frames; lossless,
        // hierarchical and arithmetic-coded ones are left to the pixels.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            const quint32 precision = byteAt(segment, 0);
            const int height = int(word(segment, 1));
            const int width = int(word(segment, 3));
            const int count = int(byteAt(segment, 5));
            *components = count;
            // The count is reported even when the answer is false. Only 8-bit frames with one or
            // three components and exactly the image's size pass.
            return upright && precision == 8 && (count == 1 || count == 3) && width == image.width() &&
                   height == image.height();
        }
        // Other frame headers turn the match down, and so does reaching the scan (0xDA) with no
        // frame header. 0xC4, 0xC8 and 0xCC fall in this range but are stepped over like other
        // segments.
        if ((marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) ||
            marker == 0xDA)
            return false;
        at += 2 + length;
    }
    return false;
}

PdfImages::Stored PdfImages::add(const QImage& image, const QByteArray& jpeg, bool smooth) {
    // Drawing the same QImage data again with the same smoothing skips hashing.
    const std::pair<qint64, bool> shared{image.cacheKey(), smooth};
    if (const auto known = byImage_.constFind(shared); known != byImage_.constEnd())
        return *known;
    int components = 0;
    const QByteArray passed = jpegStandsForImage(jpeg, image, &components) ? jpeg : QByteArray();
    // The "s" suffix keeps a smoothed copy apart, because the interpolation flag is part of the
    // written object.
    const QByteArray key = contentKey(image, passed) + (smooth ? "s" : "");
    Stored stored = byContent_.value(key);
    // A default Stored has object 0, which marks content not yet written.
    if (stored.object == 0) {
        stored.object = write(image, passed, smooth);
        stored.resourceName = "/Im" + QByteArray::number(byContent_.size() + 1);
        byContent_.insert(key, stored);
    }
    byImage_.insert(shared, stored);
    return stored;
}

int PdfImages::write(const QImage& image, const QByteArray& jpeg, bool smooth) {
    const QByteArray size = " /Width " + QByteArray::number(image.width()) + " /Height " +
                            QByteArray::number(image.height()) + " /BitsPerComponent 8" +
                            (smooth ? " /Interpolate true" : "");
    const int object = writer_.reserve();
    if (!jpeg.isEmpty()) {
        int components = 0;
        // Called again only to get the component count: 1 means grey, otherwise RGB.
        jpegStandsForImage(jpeg, image, &components);
        writer_.writeStream(object,
                            " /Type /XObject /Subtype /Image" + size + " /ColorSpace " +
                                (components == 1 ? "/DeviceGray" : "/DeviceRGB"),
                            jpeg, "/DCTDecode");
        return object;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width(), height = argb.height();
    bool grey = true, opaque = true;
    // The scan stops once the image is known to be both coloured and translucent.
    for (int y = 0; y < height && (grey || opaque); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            grey = grey && qRed(row[x]) == qGreen(row[x]) && qGreen(row[x]) == qBlue(row[x]);
            opaque = opaque && qAlpha(row[x]) == 255;
        }
    }
    QByteArray pixels;
    // A 100 × 50 opaque grey image takes 5000 sample bytes. The same image in colour with
    // transparency takes 15000 sample bytes plus a 5000-byte mask.
    pixels.reserve(qsizetype(width) * height * (grey ? 1 : 3));
    QByteArray alpha;
    if (!opaque)
        alpha.reserve(qsizetype(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            pixels += char(qRed(row[x]));
            if (!grey) {
                pixels += char(qGreen(row[x]));
                pixels += char(qBlue(row[x]));
            }
            if (!opaque)
                alpha += char(qAlpha(row[x]));
        }
    }
    QByteArray entries =
        " /Type /XObject /Subtype /Image" + size +
        (grey ? QByteArray(" /ColorSpace /DeviceGray") : QByteArray(" /ColorSpace /DeviceRGB"));
    // The alpha values become a grey image that the picture names as its /SMask. Format_ARGB32 is
    // not premultiplied, so the colour samples above are not scaled by alpha.
    if (!opaque) {
        const int mask = writer_.reserve();
        writer_.writeStream(mask, " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray",
                            alpha);
        entries += " /SMask " + pdfReference(mask);
    }
    writer_.writeStream(object, entries, pixels);
    return object;
}
