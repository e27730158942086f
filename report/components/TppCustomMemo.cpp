/*
 * Registers the memo's text and layout properties and measures how much of its text goes on the
 * current page, then hands the wrapped lines to a TppDrawText. MeasureContent chooses the path. A
 * memo not placed this time uses no space, a stretching memo goes through measureStretching, and
 * any other memo is wrapped once into its design box. TextPosition carries the place in MemoText
 * from page to page; InitForReport resets it and CacheFields stores it. PropertiesToDrawCommand
 * copies PrintLines, so it depends on MeasureContent having run first.
 */
#include "TppCustomMemo.h"

#include "CacheRecord.h"
#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "TextEnvironment.h"
#include "TppDrawText.h"
#include "TppPlainText.h"
#include "TppPrintParent.h"
#include "TppReportModel.h"
#include "TppTextMarkups.h"

const ClassInfo& TppCustomMemo::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppCustomMemo>("TppCustomMemo", &TppStretchable::staticClassInfo(), [](auto& c) {
            using T = TppCustomMemo;
            c.property("Caption", &T::Caption, &T::SetCaption);
            c.property("CharWrap", &T::CharWrap, &T::SetCharWrap).withDefault(false);
            c.property("Color", &T::Color, &T::SetColor).idents(colorIdents()).withDefault(clWhite);
            c.object("Font", [](T& t) -> Persistent* { return &t.font_; });
            c.property("ForceJustifyLastLine", &T::ForceJustifyLastLine, &T::SetForceJustifyLastLine)
                .withDefault(false);
            // Leading is in the component's Units and is not stored; mmLeading holds the same
            // value in millimetres and is the one templates save.
            c.property("Leading", &T::Leading, &T::SetLeading).notStored();
            c.property(
                "Lines", [](const T& t) { return t.lines_; },
                [](T& t, const QStringList& v) { t.SetLines(v); });
            c.property("mmLeading", &T::mmLeading, &T::SetmmLeading).withDefault(0);
            c.property(
                "TabStopPositions", [](const T& t) { return t.tabStops_; },
                [](T& t, const QStringList& v) { t.SetTabStopPositions(v); });
            c.property("TextAlignment", &T::TextAlignment, &T::SetTextAlignment)
                .names(enumerationNames("TppTextAlignment"))
                .withDefault(taLeftJustified);
            c.property("Transparent", &T::Transparent, &T::SetTransparent).withDefault(false);
        });
    return info;
}

TppCustomMemo::TppCustomMemo(OwnedComponent* owner) : TppStretchable(owner) {}

TppCustomMemo::~TppCustomMemo() {
    markDestroying();
}

const ClassInfo* TppCustomMemo::CommandClass() const {
    return &TppDrawText::staticClassInfo();
}

void TppCustomMemo::SetLines(const QStringList& lines) {
    lines_ = lines;
    Change();
}

QString TppCustomMemo::MemoText() const {
    // Text from the terminator onward is dropped; e.g. if the joined text has the terminator at
    // index 5, only its first five characters remain.
    QString text = Lines().join(TppTextMarkups::LineBreak);
    const qsizetype terminator = text.indexOf(TppTextMarkups::Terminator);
    if (terminator >= 0)
        text.truncate(terminator);
    return text;
}

void TppCustomMemo::SetmmLeading(int value) {
    leading_ = value;
    Change();
}

float TppCustomMemo::Leading() const {
    // Converted from the stored millimetre value to the component's Units on each call, so
    // changing Units changes the value read.
    return UnitsFromMM(leading_, Units(), Axis::Vertical);
}

void TppCustomMemo::SetLeading(float value) {
    SetmmLeading(UnitsToMM(value, Units(), Axis::Vertical));
}

void TppCustomMemo::SetCharWrap(bool value) {
    charWrap_ = value;
    Change();
}

void TppCustomMemo::SetTabStopPositions(const QStringList& stops) {
    tabStops_ = stops;
    Change();
}

void TppCustomMemo::SetTextAlignment(TppTextAlignment value) {
    textAlignment_ = value;
    Change();
}

void TppCustomMemo::SetForceJustifyLastLine(bool value) {
    forceJustifyLastLine_ = value;
    Change();
}

void TppCustomMemo::SetColor(int color) {
    color_ = color;
    Change();
}

void TppCustomMemo::SetTransparent(bool value) {
    transparent_ = value;
    Change();
}

void TppCustomMemo::SetFont(const TppFont& font) {
    font_ = font;
    Change();
}

void TppCustomMemo::InitForReport() {
    TppStretchable::InitForReport();
    // Each run starts again at the top of the text.
    TextPosition = 0;
}

void TppCustomMemo::CacheFields(CacheRecord& record) {
    TppStretchable::CacheFields(record);
    record.field(TextPosition);
}

void TppCustomMemo::MeasureContent() {
    // Clearing PrintLines here keeps lines from an earlier page from being drawn by a memo that is
    // skipped this time.
    if (!WrapsThisTime()) {
        SpaceUsed = 0;
        DrawComponent = false;
        PrintLines.clear();
        return;
    }
    const QString text = MemoText();
    if (StretchingMode()) {
        measureStretching(text);
        return;
    }
    // Without stretching, the text is wrapped from the start into PrintRect alone each time. The
    // end position is discarded, the memo reports its design height, and it never overflows.
    TextPosition = 0;
    TppPlainText::WrapOptions options;
    options.tabStops = &tabStops_;
    options.leading = leading_;
    options.charWrap = charWrap_;
    options.textAlignment = textAlignment_;
    int position = 0;
    TppPlainText::WrapText(text, PrintRect, PrintLines, position, font_, textCanvasOf(*this), options);
    SpaceUsed = mmHeight();
    OverFlow = false;
}

// True when there is no parent or the parent has used no space yet, and the report has nothing on
// the page; a missing report counts as an empty page.
bool TppCustomMemo::pageOtherwiseEmpty() const {
    const TppPrintParent* parent = PrintParent();
    const TppReportModel* report = Report();
    return (!parent || parent->ParentSpaceUsed() == 0) && !(report && report->PageHasContent());
}

void TppCustomMemo::measureStretching(const QString& text) {
    const TextCanvas canvas = textCanvasOf(*this);
    TppPlainText::WrapOptions options;
    options.tabStops = &tabStops_;
    options.leading = leading_;
    options.charWrap = charWrap_;
    options.textAlignment = textAlignment_;
    const int start = TextPosition;
    TppPrintRect box = PrintRect;
    // The box reaches to the page bottom, so WrapText places as many lines as fit below the memo's
    // top.
    box.Bottom = PageBottom;
    TppPlainText::WrapText(text, box, PrintLines, TextPosition, font_, canvas, options);
    // The height of one line for this font and leading, used both to size a forced single line and
    // to turn a line count into space.
    const int lineHeight = TppPlainText::LineHeight(font_, leading_, canvas, box.Height()).lineHeight;

    if (PrintLines.isEmpty() && TextPosition < text.size() && pageOtherwiseEmpty()) {
        // Not even one line fits where nothing else is on the page, so no
        // later page will hold one either: place one line, clipped to the
        // page, rather than start page after page.
        TppPrintRect oneLine = box;
        oneLine.Bottom = oneLine.Top + lineHeight;
        // Wrapping restarts where this page began, because the failed pass may have moved
        // TextPosition.
        TextPosition = start;
        TppPlainText::WrapText(text, oneLine, PrintLines, TextPosition, font_, canvas, options);
        // The space is one line height, cut down to the box if the box is smaller; e.g. a 5000
        // line in a 3000 box uses 3000, and a negative box height gives 0.
        SpaceUsed = std::clamp(box.Height(), 0, lineHeight);
        OverFlow = TextPosition < text.size();
        if (!OverFlow)
            TextPosition = 0;
        return;
    }

    // Space is counted in whole lines; e.g. 4 lines of height 450 use 1800.
    const int used = int(PrintLines.size()) * lineHeight;
    // A TextPosition of -1, or one at or past the end, counts as all text placed.
    if (TextPosition >= text.size() || TextPosition == -1) {
        OverFlow = false;
        // When no lines were placed, SpaceUsed is left as it was.
        if (!PrintLines.isEmpty())
            SpaceUsed = used;
        TextPosition = 0;
        KeptTogether = false;
        return;
    }
    // A box that took no line leaves the text where it was, so nothing
    // already printed is printed again.
    if (PrintLines.isEmpty())
        TextPosition = start;
    OverFlow = true;
    SpaceUsed = used;
    // With KeepTogether the partial page is dropped: no space, no lines, and the position goes
    // back to this page's start, so all the remaining text moves to the next page.
    if (KeepTogetherApplies()) {
        SpaceUsed = 0;
        KeptTogether = true;
        TextPosition = start;
        PrintLines.clear();
    }
}

void TppCustomMemo::PropertiesToDrawCommand(TppDrawCommand& command) {
    TppStretchable::PropertiesToDrawCommand(command);
    auto* text = dynamic_cast<TppDrawText*>(&command);
    if (!text)
        return;
    text->SetTextAlignment(textAlignment_);
    text->Color = color_;
    text->SetDataType(dtMemo);
    text->Font = font_;
    text->ForceJustifyLastLine = forceJustifyLastLine_;
    text->IsMemo = true;
    text->Leading = leading_;
    text->Transparent = transparent_;
    text->WordWrap = true;
    text->TabStopPositions = tabStops_;
    // The lines measured in MeasureContent are handed over unchanged, so the command draws exactly
    // what was measured.
    text->WrappedText = PrintLines;
}
