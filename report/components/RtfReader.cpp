/*
 * Parses RTF bytes into a QTextDocument in one pass. RtfParser pushes its GroupState on each
 * opening brace and pops it on the closing one, so character, paragraph and destination settings
 * end with their group. Text characters collect in a pending string. flush inserts that string
 * with the current character and block formats whenever the character format changes, a group
 * opens or closes, a paragraph ends or the input ends. Font and colour table groups fill lookup
 * tables instead of text, and skipped destinations drop their contents. Insertion stops once the
 * laid-out document passes a height limit.
 */
#include "RtfReader.h"

#include "RtfLengths.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>
#include <algorithm>

namespace {

// Windows code page 1252 where it differs from Latin-1 (0x80 to 0x9F).
constexpr char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes 0x80 to 0x9F are looked up in the table; every other byte becomes the Unicode character of
// the same value.
QChar fromCp1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252High[byte - 0x80]) : QChar(byte);
}

// Groups whose contents are no text of the document.
bool isSkippedDestination(const QByteArray& word) {
    // A linear search over a fixed word list; a match turns the group's destination to Skip.
    static const QByteArray kSkipped[] = {"info",
                                          "stylesheet",
                                          "pict",
                                          "object",
                                          "header",
                                          "footer",
                                          "headerl",
                                          "headerr",
                                          "headerf",
                                          "footerl",
                                          "footerr",
                                          "footerf",
                                          "fldinst",
                                          "listtable",
                                          "listoverridetable",
                                          "revtbl",
                                          "filetbl",
                                          "themedata",
                                          "colorschememapping",
                                          "latentstyles",
                                          "datastore",
                                          "xmlnstbl",
                                          "rsidtbl",
                                          "generator",
                                          "listtext",
                                          "pntext",
                                          "bkmkstart",
                                          "bkmkend",
                                          "nonshppict",
                                          "shp",
                                          "template"};
    for (const QByteArray& skipped : kSkipped)
        if (word == skipped)
            return true;
    return false;
}

// Lengths beyond the longest side of the largest paper a report prints on
// (C size, 22 inches) mean nothing on a page: they are cut to it.
constexpr int kMaxTwips = 22 * 1440;
// Word processors offer no larger type than 1638 points.
constexpr int kMaxHalfPoints = 2 * 1638;
// Qt's text layout hangs on a document taller than its fixed-point
// numbers count: 2^23 units of its paint device on one page (at 1440 per
// inch some 530 pages of letter paper), 2^25 on pages. A document is read
// until it is 2^22 units tall, paragraph by paragraph, which no report
// needs; the text beyond is left out.
constexpr qreal kMaxDocumentHeight = 1 << 22;

// Example: \li40000 becomes 31680 twips and \li-40000 becomes -31680.
int twips(int parameter) {
    return std::clamp(parameter, -kMaxTwips, kMaxTwips);
}
// Spacing and tab stops cannot be negative: \sb-20 becomes 0.
int spacing(int parameter) {
    return std::clamp(parameter, 0, kMaxTwips);
}

// Where the characters of the current group go: document text, font names, colour entries, or
// nowhere.
enum class Destination { Text, FontTable, ColorTable, Skip };

// Compared member by member in setChars to decide whether pending text must be inserted before a
// change.
struct CharState {
    int font = -1; // font table number; -1: the default font
    qreal size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0; // colour table index; 0 is the automatic colour
};

// Lengths are kept in twips as read and are converted only in blockFormat.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    QList<int> tabs; // twips
};

struct GroupState {
    CharState chars;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // fallback characters after "\u"
};

class RtfParser {
public:
    RtfParser(const QByteArray& rtf, QTextDocument& document)
        : rtf_(rtf), document_(document), cursor_(&document), lengthScale_(formatLengthsPerTwip(document)) {}

    void parse() {
        document_.clear();
        cursor_ = QTextCursor(&document_);
        state_ = GroupState();
        while (i_ < rtf_.size()) {
            const char c = rtf_[i_];
            // Pending text is inserted before the group can change the format. A \* seen before
            // the brace does not carry into the new group.
            if (c == '{') {
                ++i_;
                flush();
                stack_.push_back(state_);
                ignorableNext_ = false;
            } else if (c == '}') {
                ++i_;
                endGroup();
            } else if (c == '\\') {
                ++i_;
                controlSequence();
            } else if (c == '\r' || c == '\n') {
                ++i_;
            } else {
                ++i_;
                character(fromCp1252(static_cast<unsigned char>(c)));
            }
        }
        // Text after the last group is inserted too.
        flush();
    }

private:
    void endGroup() {
        flush();
        // A font entry with no closing semicolon before its brace is still recorded.
        if (state_.destination == Destination::FontTable && !fontName_.isEmpty())
            finishFontEntry();
        if (stack_.isEmpty())
            return; // an unbalanced closing brace: ignore it
        state_ = stack_.takeLast();
    }

    void controlSequence() {
        if (i_ >= rtf_.size())
            return;
        const char c = rtf_[i_];
        // A non-letter after the backslash is a control symbol of exactly one character.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++i_;
            controlSymbol(c);
            return;
        }
        const qsizetype start = i_;
        while (i_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[i_])))
            ++i_;
        const QByteArray word = rtf_.mid(start, i_ - start);
        bool hasParameter = false;
        int parameter = 0;
        const qsizetype numberStart = i_;
        // The parameter is an optional minus sign and digits, at most ten characters. If toInt
        // fails, hasParameter stays false and the parameter is 0. Example: \fs24 gives 24 and \b0
        // gives 0.
        if (i_ < rtf_.size() && (rtf_[i_] == '-' || std::isdigit(static_cast<unsigned char>(rtf_[i_])))) {
            ++i_;
            while (i_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[i_])) &&
                   i_ - numberStart < 10)
                ++i_;
            bool ok = false;
            parameter = rtf_.mid(numberStart, i_ - numberStart).toInt(&ok);
            hasParameter = ok;
        }
        // One space after a control word only ends the word and is not text.
        if (i_ < rtf_.size() && rtf_[i_] == ' ')
            ++i_;
        controlWord(word, hasParameter, parameter);
    }

    void controlSymbol(char c) {
        switch (c) {
        case '\'': {
            bool ok = false;
            // \'hh reads the next two bytes as hex. Both are consumed even if they are not hex,
            // and then no character is added.
            const int byte = rtf_.mid(i_, 2).toInt(&ok, 16);
            i_ += 2;
            if (ok)
                character(fromCp1252(static_cast<unsigned char>(byte)));
            break;
        }
        case '*':
            ignorableNext_ = true;
            break;
        case '~':
            character(QChar(0x00A0));
            break;
        case '_':
            character(QChar(0x2011));
            break;
        // A backslash before a raw line break acts as \par.
        case '\r':
        case '\n':
            paragraph();
            break;
        case '\\':
        case '{':
        case '}':
            character(QLatin1Char(c));
            break;
        default:
            break; // optional hyphens, formula characters and the like
        }
    }

    void controlWord(const QByteArray& word, bool hasParameter, int parameter) {
        // \*\fldrslt is let through, so a field's shown result is read as text while its fldinst
        // instructions are skipped.
        if (ignorableNext_) {
            ignorableNext_ = false;
            // An unknown destination marked ignorable is skipped whole.
            if (word != "fldrslt") {
                state_.destination = Destination::Skip;
                return;
            }
        }
        // Nested groups copy the state, so once a group is Skip every word inside it and its
        // subgroups is ignored.
        if (state_.destination == Destination::Skip)
            return;
        if (word == "fonttbl") {
            state_.destination = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            state_.destination = Destination::ColorTable;
            // A new colour table starts empty, so colour numbers count from its first entry.
            colors_.clear();
            pendingColor_ = QColor(0, 0, 0);
            colorComponents_ = false;
            return;
        }
        if (isSkippedDestination(word)) {
            // Text already pending in this group is inserted before the group turns to Skip.
            flush();
            state_.destination = Destination::Skip;
            return;
        }
        if (state_.destination == Destination::FontTable) {
            // Only \f matters here: it numbers the entry whose name the following characters
            // spell. The number stays until the next \f.
            if (word == "f")
                fontNumber_ = parameter;
            return;
        }
        if (state_.destination == Destination::ColorTable) {
            // Components are clamped to 0..255. Any word, even one that is not a component, marks
            // the entry as having components.
            const int component = std::clamp(parameter, 0, 255);
            if (word == "red")
                pendingColor_.setRed(component);
            else if (word == "green")
                pendingColor_.setGreen(component);
            else if (word == "blue")
                pendingColor_.setBlue(component);
            colorComponents_ = true;
            return;
        }
        textControlWord(word, hasParameter, parameter);
    }

    void textControlWord(const QByteArray& word, bool hasParameter, int parameter) {
        CharState& ch = state_.chars;
        ParagraphState& para = state_.paragraph;
        // Toggle words are on without a parameter or with a non-zero one: \b and \b1 set bold, \b0
        // clears it.
        const bool on = !hasParameter || parameter != 0;
        if (word == "par")
            paragraph();
        else if (word == "line")
            character(QChar::LineSeparator);
        else if (word == "tab")
            character(u'\t');
        else if (word == "u") {
            character(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter)));
            // The fallback written for older readers follows, state_.unicodeSkip characters long,
            // and is skipped.
            skipFallback(state_.unicodeSkip);
        } else if (word == "uc")
            state_.unicodeSkip = std::max(0, parameter);
        else if (word == "emdash")
            character(QChar(0x2014));
        else if (word == "endash")
            character(QChar(0x2013));
        else if (word == "bullet")
            character(QChar(0x2022));
        else if (word == "lquote")
            character(QChar(0x2018));
        else if (word == "rquote")
            character(QChar(0x2019));
        else if (word == "ldblquote")
            character(QChar(0x201C));
        else if (word == "rdblquote")
            character(QChar(0x201D));
        else if (word == "deff")
            defaultFont_ = parameter;
        else if (word == "plain") {
            // Goes through setChars, so text in the old format is inserted before the reset takes
            // effect.
            setChars(CharState());
        } else if (word == "pard") {
            para = ParagraphState();
        } else {
            // Character words change a copy, so setChars can compare old and new. Paragraph words
            // change the state directly and insert nothing.
            CharState next = ch;
            if (word == "f")
                next.font = parameter;
            else if (word == "fs")
                next.size = hasParameter && parameter > 0 ? std::min(parameter, kMaxHalfPoints) / 2.0 : 12;
            else if (word == "b")
                next.bold = on;
            else if (word == "i")
                next.italic = on;
            else if (word == "ul")
                next.underline = on;
            else if (word == "ulnone")
                next.underline = false;
            else if (word == "strike")
                next.strike = on;
            else if (word == "cf")
                next.color = parameter;
            else if (word == "ql")
                para.alignment = Qt::AlignLeft;
            else if (word == "qr")
                para.alignment = Qt::AlignRight;
            else if (word == "qc")
                para.alignment = Qt::AlignHCenter;
            else if (word == "qj")
                para.alignment = Qt::AlignJustify;
            else if (word == "li")
                para.leftIndent = twips(parameter);
            else if (word == "ri")
                para.rightIndent = twips(parameter);
            else if (word == "fi")
                para.firstIndent = twips(parameter);
            else if (word == "sb")
                para.spaceBefore = spacing(parameter);
            else if (word == "sa")
                para.spaceAfter = spacing(parameter);
            else if (word == "tx")
                para.tabs << spacing(parameter);
            setChars(next);
        }
    }

    void skipFallback(int count) {
        // Fallback characters after "\u": plain bytes or one "\'hh" each.
        while (count-- > 0 && i_ < rtf_.size()) {
            // A \'hh fallback is four bytes. A brace or another control word ends the fallback
            // early and is then parsed as usual.
            if (rtf_[i_] == '\\' && i_ + 1 < rtf_.size() && rtf_[i_ + 1] == '\'')
                i_ += 4;
            else if (rtf_[i_] == '{' || rtf_[i_] == '}' || rtf_[i_] == '\\')
                return;
            else
                ++i_;
        }
    }

    void setChars(const CharState& next) {
        const CharState& ch = state_.chars;
        // Only a real change inserts pending text, so repeated formatting words do not split a
        // run.
        if (next.font != ch.font || next.size != ch.size || next.bold != ch.bold ||
            next.italic != ch.italic || next.underline != ch.underline || next.strike != ch.strike ||
            next.color != ch.color)
            flush();
        state_.chars = next;
    }

    void character(QChar c) {
        switch (state_.destination) {
        case Destination::Text:
            pending_ += c;
            break;
        case Destination::FontTable:
            // A semicolon ends a font entry; every other character adds to its name.
            if (c == u';')
                finishFontEntry();
            else
                fontName_ += c;
            break;
        case Destination::ColorTable:
            if (c == u';') {
                // An entry with no component words, such as the usual leading ';', is stored as an
                // invalid colour, which charFormat treats as no colour.
                colors_ << (colorComponents_ ? pendingColor_ : QColor());
                pendingColor_ = QColor(0, 0, 0);
                colorComponents_ = false;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void finishFontEntry() {
        // An entry read without any \f number is dropped.
        if (fontNumber_ >= 0)
            fonts_.insert(fontNumber_, fontName_.trimmed());
        fontName_.clear();
    }

    QTextCharFormat charFormat() const {
        const CharState& ch = state_.chars;
        QTextCharFormat format;
        // Font -1 uses the \deff font, and an unknown number falls back to the \deff font. With
        // neither known, no family is set.
        const QString family = fonts_.value(ch.font < 0 ? defaultFont_ : ch.font, fonts_.value(defaultFont_));
        if (!family.isEmpty())
            format.setFontFamilies({family});
        format.setFontPointSize(ch.size);
        format.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(ch.italic);
        format.setFontUnderline(ch.underline);
        format.setFontStrikeOut(ch.strike);
        // Index 0 and out-of-range or invalid entries leave the foreground unset.
        if (ch.color > 0 && ch.color < colors_.size() && colors_[ch.color].isValid())
            format.setForeground(colors_[ch.color]);
        return format;
    }

    QTextBlockFormat blockFormat() const {
        const ParagraphState& para = state_.paragraph;
        QTextBlockFormat format;
        format.setAlignment(para.alignment);
        // Twips are multiplied by lengthScale_ so that Qt's scaling to the paint device leaves
        // them as twips of that device.
        format.setLeftMargin(para.leftIndent * lengthScale_);
        format.setRightMargin(para.rightIndent * lengthScale_);
        format.setTextIndent(para.firstIndent * lengthScale_);
        format.setTopMargin(para.spaceBefore * lengthScale_);
        format.setBottomMargin(para.spaceAfter * lengthScale_);
        QList<QTextOption::Tab> tabs;
        for (int tab : para.tabs)
            tabs << QTextOption::Tab(tab * lengthScale_, QTextOption::LeftTab);
        format.setTabPositions(tabs);
        return format;
    }

    // A paragraph takes the paragraph properties in force at its text and at its end.
    void flush() {
        if (pending_.isEmpty())
            return;
        // Once the document is full, text is dropped but the pending buffer is still emptied.
        if (!full_) {
            cursor_.setBlockFormat(blockFormat());
            cursor_.insertText(pending_, charFormat());
            checkHeight();
        }
        pending_.clear();
    }

    void paragraph() {
        if (state_.destination != Destination::Text)
            return;
        flush();
        if (full_)
            return;
        // Set again here because paragraph words may follow the last inserted text of this
        // paragraph.
        cursor_.setBlockFormat(blockFormat());
        // The paragraph mark carries the format the next paragraph starts with.
        cursor_.insertBlock(blockFormat(), charFormat());
        checkHeight();
    }

    // The document is laid out as it is read, so its height is known.
    void checkHeight() { full_ = document_.documentLayout()->documentSize().height() > kMaxDocumentHeight; }

    const QByteArray& rtf_;
    QTextDocument& document_;
    QTextCursor cursor_;
    // Fixed at construction, from the paint device the document has at that time.
    const qreal lengthScale_;
    bool full_ = false; // as tall as a document may grow
    qsizetype i_ = 0;
    GroupState state_;
    // The saved states of the enclosing groups; its size is the nesting depth.
    QVector<GroupState> stack_;
    bool ignorableNext_ = false;
    QString pending_;
    // Font table number to family name.
    QHash<int, QString> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    QString fontName_;
    QList<QColor> colors_;
    QColor pendingColor_;
    bool colorComponents_ = false;
};

} // namespace

void readRtf(const QByteArray& rtf, QTextDocument& document) {
    if (!rtf.trimmed().startsWith("{\\rtf")) {
        document.setPlainText(QString::fromUtf8(rtf));
        return;
    }
    RtfParser(rtf, document).parse();
}
