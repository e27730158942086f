/*
 * Registers a single text's properties, fits its box to the caption and font, and fills a
 * TppDrawText with the text, its wrapped lines and its save data. The size-related setters call
 * AdjustBounds before Change, and the constructor sends in-place font changes the same way. Text
 * passes the raw text through OnGetText and then through the ciTextGetText broadcast, and
 * BroadcastFormat lets subscribers rewrite formatted text. Alignment and TextAlignment mirror each
 * other, so setting either one updates both.
 */
#include "TppCustomText.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "TextEnvironment.h"
#include "TextExtent.h"
#include "TppBand.h"
#include "TppDrawText.h"
#include "TppEventKind.h"
#include "TppPlainText.h"

const ClassInfo& TppCustomText::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppCustomText>("TppCustomText", &TppCustomComponent::staticClassInfo(), [](auto& c) {
            using T = TppCustomText;
            c.property("Alignment", &T::Alignment, &T::SetAlignment)
                .names(enumerationNames("TAlignment"))
                .notStored();
            // AutoSize is written only when it differs from DefaultAutoSize().
            c.property("AutoSize", &T::AutoSize, &T::SetAutoSize).storedWhen([](const T& t) {
                return t.AutoSize() != t.DefaultAutoSize();
            });
            c.property("Caption", &T::Caption, &T::SetCaption);
            c.property("CharWrap", &T::CharWrap, &T::SetCharWrap).withDefault(false);
            c.property("Color", &T::Color, &T::SetColor).idents(colorIdents()).withDefault(clWhite);
            c.property("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat);
            c.object("Font", [](T& t) -> Persistent* { return &t.font_; });
            c.event("OnGetText", &T::OnGetText);
            c.property("Save", &T::Save, &T::SetSave).withDefault(false);
            c.property("SaveLength", &T::SaveLength, &T::SetSaveLength).withDefault(0);
            c.property("SaveOrder", &T::SaveOrder, &T::SetSaveOrder).withDefault(-1);
            c.property("TextAlignment", &T::TextAlignment, &T::SetTextAlignment)
                .names(enumerationNames("TppTextAlignment"))
                .withDefault(taLeftJustified);
            c.property("Transparent", &T::Transparent, &T::SetTransparent).withDefault(false);
            c.property("WordWrap", &T::WordWrap, &T::SetWordWrap).withDefault(false);
            // Older layouts' text-file hook, replaced by the report's OnSaveText.
            c.defined("OnSave", PropertyKind::Event, nullptr, [](T&, const QVariant&) {});
        });
    return info;
}

TppCustomText::TppCustomText(OwnedComponent* owner) : TppCustomComponent(owner) {
    // A font changed in place (Font.Size from a template, the designer or a
    // script) re-fits the box as a new font does.
    font_.OnChange.call = [this] {
        // The box is refitted first, so the Change notification follows the new size.
        AdjustBounds();
        Change();
    };
}

TppCustomText::~TppCustomText() {
    markDestroying();
}

const ClassInfo* TppCustomText::CommandClass() const {
    return &TppDrawText::staticClassInfo();
}

void TppCustomText::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    AdjustBounds();
    Change();
}

QString TppCustomText::Text() const {
    QString text = RawText();
    // While loading, or in the designer when the report is not printing, the raw text is returned
    // without running any handler.
    if (isLoading() || (isDesigning() && !reportPrinting(*this)))
        return text;
    // OnGetText may rewrite the text first; the broadcast then starts from that result, and its
    // first parameter becomes the final text.
    OnGetText(const_cast<TppCustomText*>(this), text);
    TppEventParams params{text};
    const_cast<TppCustomText*>(this)->BroadcastEvent(const_cast<TppCustomText*>(this), ciTextGetText,
                                                     &params);
    return params.value(0).toString();
}

bool TppCustomText::FormatHeard() const {
    return HasEventSubscriber(ciTextFormat);
}

void TppCustomText::BroadcastFormat(const QString& displayFormat, TppDataType type, const QVariant& value,
                                    QString& text) const {
    // With no ciTextFormat subscriber, the text is left as it was passed in.
    if (!FormatHeard())
        return;
    TppEventParams params{displayFormat, int(type), value, text};
    auto* self = const_cast<TppCustomText*>(this);
    self->BroadcastEvent(self, ciTextFormat, &params);
    // The fourth parameter carries the possibly rewritten text back to the caller.
    text = params.value(3).toString();
}

void TppCustomText::SetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    AdjustBounds();
    Change();
}

void TppCustomText::SetWordWrap(bool value) {
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    AdjustBounds();
    Change();
}

void TppCustomText::SetCharWrap(bool value) {
    charWrap_ = value;
    Change();
}

void TppCustomText::SetAlignment(TAlignment value) {
    alignment_ = value;
    // E.g. taCenter gives taCentered; any other value, including taLeftJustify, gives
    // taLeftJustified.
    textAlignment_ = value == taRightJustify ? taRightJustified
                     : value == taCenter     ? taCentered
                                             : taLeftJustified;
    Change();
}

void TppCustomText::SetTextAlignment(TppTextAlignment value) {
    // Full justification is refused and leaves both alignments as they were.
    if (value == taFullJustified)
        return;
    textAlignment_ = value;
    alignment_ = value == taRightJustified ? taRightJustify : value == taCentered ? taCenter : taLeftJustify;
    Change();
}

void TppCustomText::SetColor(int color) {
    color_ = color;
    Change();
}

void TppCustomText::SetTransparent(bool value) {
    transparent_ = value;
    Change();
}

void TppCustomText::SetFont(const TppFont& font) {
    font_ = font;
    AdjustBounds();
    Change();
}

void TppCustomText::SetDisplayFormat(const QString& format) {
    displayFormat_ = format;
    Change();
}

void TppCustomText::AdjustBounds() {
    // No refit happens while loading or printing, or for wrapping text without AutoSize, whose box
    // stays as it was set.
    if (isLoading() || reportPrinting(*this) || (!autoSize_ && wordWrap_))
        return;
    const TextCanvas canvas = textCanvasOf(*this);
    // The extent is measured in pixels against the current width, so wrapping text breaks at the
    // box edge.
    const QSize extent =
        measureTextExtent(caption_, font_, canvas, canvas.toPixels(mmWidth(), Axis::Horizontal), wordWrap_);
    const int height = canvas.toMM(extent.height(), Axis::Vertical);
    // Without AutoSize, and therefore without wrapping at this point, only the height follows the
    // text.
    if (!autoSize_) {
        SetmmHeight(height);
        return;
    }
    const int width = canvas.toMM(extent.width(), Axis::Horizontal);
    int left = mmLeft();
    // AutoSize keeps the aligned edge in place: e.g. a box 2000 wide shrinking to 1200 moves right
    // by 800 when right-aligned, by 400 when centred, and not at all when left-aligned.
    if (alignment_ == taRightJustify)
        left += mmWidth() - width;
    else if (alignment_ == taCenter)
        left += (mmWidth() - width) / 2;
    SetBounds(left, mmTop(), width, height);
}

void TppCustomText::PropertiesToDrawCommand(TppDrawCommand& command) {
    TppCustomComponent::PropertiesToDrawCommand(command);
    auto* text = dynamic_cast<TppDrawText*>(&command);
    if (!text)
        return;
    text->SetAlignment(alignment_);
    text->AutoSize = autoSize_;
    text->Color = color_;
    text->Text = Text();
    text->SetTextAlignment(textAlignment_);
    text->Transparent = transparent_;
    text->WordWrap = wordWrap_;
    text->Font = font_;
    // Lines are computed only for word-wrapped text; the position starts at 0 because the whole
    // text is wrapped each time.
    if (wordWrap_) {
        TppPlainText::WrapOptions options;
        options.charWrap = charWrap_;
        options.autoSize = autoSize_;
        options.textAlignment = textAlignment_;
        int position = 0;
        // A single text does not grow: lines below its box are left out.
        TppPlainText::WrapText(text->Text, PrintRect, text->WrappedText, position, font_, textCanvasOf(*this),
                               options);
    }
    // BandSave comes from the band's Save flag, so a text outside a band never saves.
    text->BandSave = Band() && Band()->Save();
    text->BandSaveNo = reportBandCountOf(*this);
    text->SetSourceComponent(this);
    text->ComponentSave = save_;
    text->ComponentSaveNo = saveOrder_;
    text->SaveLength = saveLength_;
    // Only exports read the value, and only of saved texts; a text handler
    // may have written anything.
    const bool textHandled = OnGetText || HasEventSubscriber(ciTextGetText);
    if (text->BandSave && text->ComponentSave && !textHandled)
        text->Value = FormattedValue();
}
