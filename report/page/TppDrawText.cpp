/*
 * Registers TppDrawText's streamed properties and keeps its two alignment fields in step. The
 * class description maps each archive name to a field or a setter. Alignment is read but not
 * stored, so only TextAlignment reaches new archives. Each of SetTextAlignment and SetAlignment
 * writes both fields, so they agree whichever one an archive holds. Assign copies every field,
 * including Value (which is never stored) and the source component, so a copy draws and exports
 * like its source.
 */
#include "TppDrawText.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "TppComponent.h"

const ClassInfo& TppDrawText::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDrawText>("TppDrawText", &TppDrawCommand::staticClassInfo(), [](auto& c) {
            using T = TppDrawText;
            // Binds a property straight to a data member through a pointer-to-member, so each
            // entry is a getter/setter pair on that field with the given default; integer does the
            // same for int members.
            const auto boolean = [&c](const char* name, bool T::*member) {
                c.property(
                     name, [member](const T& t) { return t.*member; },
                     [member](T& t, bool v) { t.*member = v; })
                    .withDefault(false);
            };
            const auto integer = [&c](const char* name, int T::*member, int fallback) {
                c.property(
                     name, [member](const T& t) { return t.*member; },
                     [member](T& t, int v) { t.*member = v; })
                    .withDefault(fallback);
            };
            // Reading goes through SetAlignment, so an older archive that holds only Alignment
            // still sets TextAlignment too.
            c.property("Alignment", &T::Alignment, &T::SetAlignment)
                .names(enumerationNames("TAlignment"))
                .notStored();
            boolean("AutoSize", &T::AutoSize);
            boolean("BandSave", &T::BandSave);
            integer("BandSaveNo", &T::BandSaveNo, 0);
            integer("Color", &T::Color, clWhite);
            c.idents(colorIdents());
            boolean("ComponentSave", &T::ComponentSave);
            integer("ComponentSaveNo", &T::ComponentSaveNo, 0);
            c.object("Font", [](T& t) -> Persistent* { return &t.Font; });
            boolean("ForceJustifyLastLine", &T::ForceJustifyLastLine);
            boolean("IsMemo", &T::IsMemo);
            integer("Leading", &T::Leading, 0);
            integer("SaveLength", &T::SaveLength, 0);
            c.property(
                "TabStopPositions", [](const T& t) { return t.TabStopPositions; },
                [](T& t, const QStringList& v) { t.TabStopPositions = v; });
            c.property(
                "Text", [](const T& t) { return t.Text; }, [](T& t, const QString& v) { t.Text = v; });
            // The default taLeftJustified matches the initial value of textAlignment_.
            c.property("TextAlignment", &T::TextAlignment, &T::SetTextAlignment)
                .names(enumerationNames("TppTextAlignment"))
                .withDefault(taLeftJustified);
            boolean("Transparent", &T::Transparent);
            boolean("WordWrap", &T::WordWrap);
            c.property(
                "WrappedText", [](const T& t) { return t.WrappedText; },
                [](T& t, const QStringList& v) { t.WrappedText = v; });
        });
    return info;
}

TppDrawText::TppDrawText(OwnedComponent* owner) : TppDrawCommand(owner) {}

// Marks the command as going away before it drops its reference to the source component.
TppDrawText::~TppDrawText() {
    markDestroying();
    SetSourceComponent(nullptr);
}

void TppDrawText::SetTextAlignment(TppTextAlignment value) {
    textAlignment_ = value;
    // The table follows TppTextAlignment order: left, right, centred, full. Full justification has
    // no older counterpart and becomes taLeftJustify. The clamp keeps any value inside the table,
    // so an out-of-range value reads the first or last entry.
    static const TAlignment older[] = {taLeftJustify, taRightJustify, taCenter, taLeftJustify};
    alignment_ = older[std::clamp<int>(value, taLeftJustified, taFullJustified)];
}

void TppDrawText::SetAlignment(TAlignment value) {
    // Values outside the three older alignments are ignored, and both fields keep what they had. A
    // value in range indexes newer directly, so taCenter becomes taCentered.
    if (value < taLeftJustify || value > taCenter)
        return;
    alignment_ = value;
    static const TppTextAlignment newer[] = {taLeftJustified, taRightJustified, taCentered};
    textAlignment_ = newer[value];
}

void TppDrawText::SetSourceComponent(TppComponent* component) {
    sourceComponent_.reset(component);
}

void TppDrawText::Assign(const TppDrawCommand& source) {
    // The base fields come first. A source of another command kind gives only those.
    TppDrawCommand::Assign(source);
    const auto* text = dynamic_cast<const TppDrawText*>(&source);
    if (!text)
        return;
    Text = text->Text;
    WrappedText = text->WrappedText;
    WordWrap = text->WordWrap;
    IsMemo = text->IsMemo;
    Font = text->Font;
    Color = text->Color;
    Transparent = text->Transparent;
    AutoSize = text->AutoSize;
    ForceJustifyLastLine = text->ForceJustifyLastLine;
    Leading = text->Leading;
    TabStopPositions = text->TabStopPositions;
    BandSave = text->BandSave;
    BandSaveNo = text->BandSaveNo;
    ComponentSave = text->ComponentSave;
    ComponentSaveNo = text->ComponentSaveNo;
    SaveLength = text->SaveLength;
    Value = text->Value;
    // The private pair is copied as it stands rather than through a setter, so neither field is
    // remapped from the other.
    textAlignment_ = text->textAlignment_;
    alignment_ = text->alignment_;
    SetSourceComponent(text->SourceComponent());
}
