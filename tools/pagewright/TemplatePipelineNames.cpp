/*
 * Lists the pipeline names a stored template's components mention by parsing its component stream,
 * without loading the template. collect walks every object and child depth first, keeping each
 * pipeline-naming property's value once, ignoring case, in first-seen order. Any EPagewrightError
 * while finding or parsing the payload gives an empty list.
 */
#include "TemplatePipelineNames.h"

#include "ComponentStream.h"
#include "OwnedComponent.h"
#include "PagewrightErrors.h"
#include "TemplatePayload.h"

#include <QFile>

namespace {

bool namesPipeline(const QByteArray& property) {
    // "DataPipeline" is a reference; the others hold a component name.
    static const QByteArrayList names = {"DataPipeline",         "DataPipelineName",
                                         "MasterDataPipeline",   "MasterDataPipelineName",
                                         "CalcDataPipelineName", "ResetDataPipelineName"};
    return names.contains(property);
}

void collect(const StreamObject& object, QStringList& names) {
    for (const StreamProperty& property : object.properties) {
        if (!namesPipeline(property.name))
            continue;
        // Identifier values are read from their raw bytes; every other value goes through
        // toString.
        QString name = property.value.tag == ValueTag::Ident ? QString::fromUtf8(property.value.bytes)
                                                             : property.value.toString();
        // "Form1.ppOrders" names a pipeline of another form: the last part counts.
        name = name.mid(name.lastIndexOf(u'.') + 1);
        // A text that is no identifier cannot be a component's name.
        if (isValidIdentifier(name) && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    for (const StreamObject& child : object.children)
        collect(child, names);
}

} // namespace

QStringList pipelineNamesReferredTo(QByteArrayView templateBytes) {
    QStringList names;
    try {
        const TemplatePayload payload = findTemplatePayload(templateBytes, 0);
        // Parsing starts at the payload's offset within the bytes.
        for (const StreamObject& object : parseComponentStream(templateBytes.sliced(payload.offset)))
            collect(object, names);
    } catch (const EPagewrightError&) {
        return {};
    }
    return names;
}

QStringList pipelineNamesInFile(const QString& path) {
    QFile file(path);
    // An unopenable file gives an empty list, as an unreadable template does.
    return file.open(QIODevice::ReadOnly) ? pipelineNamesReferredTo(file.readAll()) : QStringList();
}
