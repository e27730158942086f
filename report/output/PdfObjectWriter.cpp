/*
 * Streams a PDF file's objects to a device and notes where each one begins, then closes the file
 * with a cross-reference table built from those offsets. The constructor writes the header.
 * reserve hands out numbers, and write and writeStream emit objects through begin, which records
 * the current position as that object's offset. finish must come last, after every reserved number
 * has been written. Every byte passes through put, which keeps position_ equal to the bytes
 * written so far.
 */
#include "PdfObjectWriter.h"

#include "OutputFile.h"
#include "TppFileDevice.h"

#include <QFileDevice>
#include <charconv>
#include <cmath>

PdfObjectWriter::PdfObjectWriter(QIODevice& out) : out_(out) {
    // The comment's bytes above 127 tell transfer programs the file is binary.
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int PdfObjectWriter::reserve() {
    // offsets_ starts with one entry for object 0, so the first number handed out is 1; -1 marks
    // it reserved until begin records its offset.
    offsets_.push_back(-1);
    return int(offsets_.size()) - 1;
}

void PdfObjectWriter::put(QByteArrayView bytes) {
    // A short write counts as a failure. position_ advances only after a full write, so the noted
    // offsets stay true byte offsets.
    if (out_.write(bytes.data(), bytes.size()) != bytes.size()) {
        // What the system said, as the other file outputs tell it.
        const auto* file = qobject_cast<const QFileDevice*>(&out_);
        const QString cause = file ? outputFileCause(*file) : QString();
        throw EWriteError(cause.isEmpty() ? QStringLiteral("Stream write error")
                                          : QStringLiteral("Stream write error: %1").arg(cause));
    }
    position_ += bytes.size();
}

void PdfObjectWriter::begin(int number) {
    // at() throws for a number that was never reserved instead of writing past the vector's end.
    offsets_.at(number) = position_;
    QByteArray head = QByteArray::number(number);
    head += " 0 obj\n";
    put(head);
}

void PdfObjectWriter::write(int number, QByteArrayView body) {
    begin(number);
    put(body);
    put("\nendobj\n");
}

void PdfObjectWriter::writeStream(int number, QByteArrayView entries, QByteArrayView data,
                                  QByteArrayView filter) {
    QByteArray stored;
    QByteArrayView bytes = data;
    // With no filter given, the data is compressed here. A given filter means the bytes are
    // already encoded and are stored unchanged.
    if (filter.isEmpty()) {
        // qCompress leads with the length in four bytes; the rest is the
        // zlib stream that Flate decodes.
        stored = qCompress(reinterpret_cast<const uchar*>(data.data()), int(data.size()));
        bytes = QByteArrayView(stored).sliced(4);
        filter = "/FlateDecode";
    }
    QByteArray head = "<<";
    head += entries;
    head += " /Length ";
    // /Length counts the bytes actually stored, so for Flate it is the compressed size without
    // qCompress's four-byte prefix.
    head += QByteArray::number(bytes.size());
    head += " /Filter ";
    head += filter;
    head += ">>\nstream\n";
    // The offset is taken only now, so it points at "n 0 obj" and not at anything built before.
    begin(number);
    put(head);
    put(bytes);
    put("\nendstream\nendobj\n");
}

void PdfObjectWriter::finish(int catalog, int info) {
    // The table's own offset, written after startxref so readers can find the table from the end
    // of the file.
    const qint64 table = position_;
    // Object 0 is the free entry with generation 65535. The count includes it, so /Size is the
    // highest number plus one.
    QByteArray out = "xref\n0 " + QByteArray::number(qsizetype(offsets_.size())) + "\n0000000000 65535 f \n";
    for (std::size_t number = 1; number < offsets_.size(); ++number) {
        // A number still at -1 has no offset to give, so finishing throws instead of writing a bad
        // table.
        if (offsets_[number] < 0)
            throw EWriteError(QStringLiteral("Object %1 of the PDF file was never written").arg(number));
        // Every entry is 20 bytes: readers find an object's entry by its number.
        out += QByteArray::number(offsets_[number]).rightJustified(10, '0');
        out += " 00000 n \n";
    }
    out += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets_.size())) + " /Root " +
           pdfReference(catalog);
    // An info of 0 or less leaves /Info out.
    if (info > 0)
        out += " /Info " + pdfReference(info);
    out += " >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    put(out);
}

// Rounds through a whole number scaled by 10^decimals, so no exponent can appear; non-finite
// values print as 0. Example: 2.5 with 3 decimals scales to 2500, giving whole 2 and fraction 500,
// and trimming gives "2.5".
void appendPdfNumber(QByteArray& out, double value, int decimals) {
    if (!std::isfinite(value))
        value = 0;
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const long long scaled = std::llround(value * scale);
    long long whole = scaled / (long long)scale;
    long long fraction = std::llabs(scaled % (long long)scale);
    char text[32];
    char* end = text;
    // Integer division drops the sign when the whole part is 0: -0.25 gives whole 0, so the minus
    // is written here.
    if (scaled < 0 && whole == 0)
        *end++ = '-';
    end = std::to_chars(end, text + sizeof text, whole).ptr;
    if (fraction != 0) {
        *end++ = '.';
        int digits = decimals;
        // Trailing zeros go, and digits shrinks with them so the fraction's leading zeros stay:
        // 0.05 at 3 places is fraction 50, which becomes 5 with 2 digits, giving "0.05".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        char* digitsEnd = end + digits;
        // Digits are filled from the right, and the places left over become the zeros that lead
        // the fraction.
        for (char* at = digitsEnd - 1; at >= end; --at) {
            *at = char('0' + fraction % 10);
            fraction /= 10;
        }
        end = digitsEnd;
    }
    out.append(text, end - text);
}

QByteArray pdfNumber(double value, int decimals) {
    QByteArray out;
    appendPdfNumber(out, value, decimals);
    return out;
}

QByteArray pdfReference(int number) {
    return QByteArray::number(number) + " 0 R";
}

// Only characters 0x20 to 0x7E count as plain, and the literal escapes parentheses and backslash.
// Anything else writes each UTF-16 unit as four upper-case hex digits after FEFF, so a surrogate
// pair gives two units. Example: "é" gives <FEFF00E9>.
QByteArray pdfTextString(const QString& text) {
    bool plain = true;
    for (const QChar c : text)
        plain = plain && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (plain) {
        QByteArray out = "(";
        for (const QChar c : text) {
            if (c == u'(' || c == u')' || c == u'\\')
                out += '\\';
            out += char(c.unicode());
        }
        return out + ')';
    }
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}
