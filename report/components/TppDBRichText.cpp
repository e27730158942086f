/*
 * Supplies the rich-text document to print. When OnGetRichText is set, its text is returned as
 * UTF-8. Otherwise the bound field's value is used, or the component's own RichText when
 * AutoDisplay is off or no data is available.
 */
#include "TppDBRichText.h"

#include "ClassBuilder.h"
#include "PagewrightErrors.h"
#include "TextEnvironment.h"
#include "TppDataPipeline.h"
#include "TppResourceManager.h"

const ClassInfo& TppDBRichText::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDBRichText>("TppDBRichText", &TppCustomRichText::staticClassInfo(), [](auto& c) {
            using T = TppDBRichText;
            c.property("AutoDisplay", &T::AutoDisplay, &T::SetAutoDisplay).withDefault(true);
            c.property("DataField", &T::DataField, &T::SetDataField);
            c.reference("DataPipeline", &T::DataPipeline, &T::SetDataPipeline);
            c.event("OnGetRichText", &T::OnGetRichText);
        });
    return info;
}

TppDBRichText::TppDBRichText(OwnedComponent* owner) : TppCustomRichText(owner) {}

TppDBRichText::~TppDBRichText() {
    markDestroying();
}

void TppDBRichText::SetDataField(const QString& field) {
    dataField_ = field;
    Change();
}

void TppDBRichText::SetAutoDisplay(bool value) {
    autoDisplay_ = value;
    Change();
}

QByteArray TppDBRichText::PrintedDocument() {
    if (OnGetRichText) {
        QString text;
        OnGetRichText(this, text);
        return text.toUtf8();
    }
    if (!autoDisplay_ || !dataAvailable(*this))
        return RichText();
    try {
        const QVariant value = DataPipeline()->GetFieldValue(dataField_);
        // Byte array values pass through unchanged, and any other value is converted to text and
        // encoded as UTF-8.
        return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    } catch (const Exception&) {
        // A failing field read prints the language message instead of raising the error.
        return LanguageString(kMsgRichTextNotLoaded).toUtf8();
    }
}
