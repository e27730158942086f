/*
 * Turns a page into text lines that can be compared without pixels. pageDumpLines writes a header
 * line, then one line per draw command. jsonString quotes texts, escaping quotes, backslashes and
 * control characters, so that a text with newlines stays on one line. Word-wrapped text is shown
 * as its wrapped lines joined by newlines, with the paragraph marker removed.
 */
#include "PageDump.h"

#include "TppDrawText.h"
#include "TppOutlineDrawCommand.h"
#include "TppPage.h"

namespace {

// Marks the last line of a paragraph in word-wrapped text.
const QString kParagraphEnd = QStringLiteral("$\u00B6");

QChar hexDigit(unsigned value) {
    // Expects 0 to 15: 9 gives '9', 10 gives 'a', 15 gives 'f'.
    return QChar(value < 10 ? u'0' + value : u'a' + value - 10);
}

void appendEscape(QString& out, char16_t code) {
    out += u"\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hexDigit((code >> shift) & 0xF);
}

QString shownText(const TppDrawText& text) {
    if (!text.WordWrap)
        return text.Text;
    // Each wrapped line may end in kParagraphEnd, which is stripped before joining.
    QStringList lines = text.WrappedText;
    for (QString& line : lines)
        line.remove(kParagraphEnd);
    return lines.join(u'\n');
}

} // namespace

QString jsonString(QStringView text) {
    QString out;
    // Room for the two quotes; escapes grow the string beyond this.
    out.reserve(text.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        switch (code) {
        case u'"':
            out += u"\\\"";
            continue;
        case u'\\':
            out += u"\\\\";
            continue;
        case u'\b':
            out += u"\\b";
            continue;
        case u'\f':
            out += u"\\f";
            continue;
        case u'\n':
            out += u"\\n";
            continue;
        case u'\r':
            out += u"\\r";
            continue;
        case u'\t':
            out += u"\\t";
            continue;
        default:
            break;
        }
        if (code < 0x20) {
            appendEscape(out, code);
        } else if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += text[i];
            out += text[++i];
        } else if (QChar::isSurrogate(code)) {
            // Half a pair has no UTF-8 form.
            appendEscape(out, code);
        } else {
            out += text[i];
        }
    }
    out += u'"';
    return out;
}

QStringList pageDumpLines(const TppPage& page) {
    QStringList lines;
    // One line per draw command plus the header line.
    lines.reserve(page.DrawCommandCount() + 1);
    lines << QStringLiteral("page ") + QString::number(page.AbsolutePageNo) + QStringLiteral(" of ") +
                 QString::number(page.AbsolutePageCount);
    for (int i = 0; i < page.DrawCommandCount(); ++i) {
        const TppDrawCommand& command = *page.DrawCommand(i);
        QString line = command.className() + u' ' + QString::number(command.Left()) + u' ' +
                       QString::number(command.Top()) + u' ' + QString::number(command.Width()) + u' ' +
                       QString::number(command.Height());
        if (const auto* text = dynamic_cast<const TppDrawText*>(&command))
            line += u' ' + jsonString(shownText(*text));
        // Not drawn, but part of the page: its entries, and whether they cover the whole report.
        if (const auto* outline = dynamic_cast<const TppOutlineDrawCommand*>(&command)) {
            // Chosen by Completed: " complete " or " so far ", followed by the outline text.
            line += outline->Completed ? QStringLiteral(" complete ") : QStringLiteral(" so far ");
            line += jsonString(outline->OutlineText());
        }
        lines << line;
    }
    return lines;
}
