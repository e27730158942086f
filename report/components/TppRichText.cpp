/*
 * Adds the MailMerge switch to a rich text. At print time it substitutes the pipeline's field
 * values into a document loaded from the stored RichText and prints that document's RTF. The
 * stored RichText itself is left unchanged.
 */
#include "TppRichText.h"

#include "ClassBuilder.h"
#include "TppCustomDataPipeline.h"
#include "TppReportModel.h"
#include "TppRichTextDocument.h"

const ClassInfo& TppRichText::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppRichText>("TppRichText", &TppCustomRichText::staticClassInfo(), [](auto& c) {
            c.property("MailMerge", &TppRichText::MailMerge, &TppRichText::SetMailMerge).withDefault(false);
        });
    return info;
}

TppRichText::TppRichText(OwnedComponent* owner) : TppCustomRichText(owner) {}

TppRichText::~TppRichText() {
    markDestroying();
}

void TppRichText::SetMailMerge(bool value) {
    mailMerge_ = value;
    // Change is called even when the value is unchanged.
    Change();
}

QByteArray TppRichText::PrintedDocument() {
    TppDataPipeline* pipeline = Report() ? Report()->DataPipeline() : nullptr;
    // Without merging, or without a pipeline, the stored RTF prints as it is.
    if (!mailMerge_ || !pipeline)
        return RichText();
    auto* fields = dynamic_cast<TppCustomDataPipeline*>(pipeline);
    TppRichTextDocument document(RichText());
    document.MailMerge([&](const QString& name) -> std::optional<QString> {
        QString field = name;
        // The name is tried as a field name first. Only a custom pipeline can then resolve it as
        // an alias.
        if (!pipeline->IsFieldName(field) && fields)
            field = fields->GetFieldForAlias(name);
        if (field.isEmpty() || !pipeline->IsFieldName(field))
            return std::nullopt;
        return pipeline->GetFieldAsString(field);
    });
    return document.ToRtf();
}
