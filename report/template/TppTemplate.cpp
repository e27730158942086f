/*
 * Loads an owner component's layout from bytes taken from a file, a database record or a stream,
 * and saves it back to the same kinds of target, calling the application hook and then the
 * designer hook at each stage. A load clears the state of the previous load, copies the template's
 * own settings aside and lets the subclass prepare through BeginLoad. It then finds the payload
 * after Offset, parses it as text or binary objects, has the subclass check them and reads them
 * into components, sending each read error through ignoreReadError. It always ends with EndLoad
 * and the saved settings restored, whether it succeeded or threw. A save streams the owner to
 * bytes, puts Offset bytes before them, passes them through the OnSaveStream hooks, writes them to
 * the target and calls Saved. The dialog methods only choose a file or record name; the caller
 * loads or saves next.
 */
#include "TppTemplate.h"

#include "BinaryStreamReader.h"
#include "BusyCursor.h"
#include "ClassBuilder.h"
#include "ClassRegistry.h"
#include "ComponentWriter.h"
#include "FormRegistry.h"
#include "MainThread.h"
#include "OutputFile.h"
#include "PagewrightErrors.h"
#include "TemplatePayload.h"
#include "TextStreamReader.h"
#include "TppCustomFileDialog.h"
#include "TppCustomTemplateDialog.h"
#include "TppCustomTemplateErrorDialog.h"
#include "TppDBPipeline.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <memory>
#include <utility>

namespace {

// Shows the busy cursor for the lifetime of a local and restores it in the destructor, so any way
// out of the enclosing method, a throw included, puts the cursor back; with `show` false or a null
// cursor it does nothing at all.
class BusyCursorScope {
public:
    BusyCursorScope(BusyCursor* cursor, bool show) : cursor_(show ? cursor : nullptr) {
        if (cursor_)
            cursor_->show();
    }
    ~BusyCursorScope() {
        if (cursor_)
            cursor_->restore();
    }
    // Copying is refused so that restore runs once per show.
    BusyCursorScope(const BusyCursorScope&) = delete;
    BusyCursorScope& operator=(const BusyCursorScope&) = delete;

private:
    BusyCursor* cursor_;
};

QString recordNotFound(const QString& name) {
    return QStringLiteral("Record not found: ") + name;
}

// Offset 3 and the four bytes "TPF0" give seven bytes, three zeros and then "TPF0"; an offset of
// zero or less returns the bytes unchanged.
QByteArray prefixedByOffset(const QByteArray& bytes, int offset) {
    // What precedes the payload is skipped by every reader; zeros give it a
    // defined content.
    return offset > 0 ? QByteArray(offset, '\0') + bytes : bytes;
}

// A memo holds text: the template's bytes go in one character each, so
// that any byte comes back out as it went in.
QVariant fieldValueFor(const QByteArray& bytes, TppDataType type) {
    // Latin-1 maps byte 0xE9 to U+00E9, and bytesOfField's toLatin1 turns it back into 0xE9, so a
    // binary template survives a memo field.
    return type == dtMemo ? QVariant(QString::fromLatin1(bytes)) : QVariant(bytes);
}

// A non-string value, such as a BLOB field's byte array, is taken as it is; a string is the
// reverse of fieldValueFor.
QByteArray bytesOfField(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return value.toByteArray();
    const QString text = value.toString();
    // Text typed in elsewhere may hold characters a byte cannot: UTF-8,
    // which the text form accepts.
    const bool bytewise = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    // "é" alone gives the single byte 0xE9; one character such as U+20AC anywhere makes the whole
    // text UTF-8.
    return bytewise ? text.toLatin1() : text.toUtf8();
}

// Calls the application hook, then the designer hook, skipping any that is empty. The arguments
// are passed on as lvalues, so a hook taking QByteArray& changes the caller's bytes, and the
// designer hook sees what the application hook left.
template <class... Args, class... Params>
void fire(const std::function<void(Args...)>& application, const std::function<void(Args...)>& designer,
          Params&&... params) {
    if (application)
        application(params...);
    if (designer)
        designer(params...);
}

} // namespace

// Built once, on the first call, as a class derived from TppCustomTemplate that adds nothing of
// its own.
const ClassInfo& TppTemplate::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppTemplate>("TppTemplate", &TppCustomTemplate::staticClassInfo(), [](auto&) {});
    return info;
}

TppTemplate::TppTemplate(OwnedComponent* owner) : TppCustomTemplate(owner) {}

TppTemplate::~TppTemplate() = default;

OwnedComponent* TppTemplate::Root() const {
    return Owner() && Owner()->Owner() ? Owner()->Owner() : Owner();
}

bool TppTemplate::ReadOnly() const {
    return IsReadOnlyFile(FileName());
}

// An empty name or a file that does not exist yet counts as writable, so a new file may be
// created.
bool TppTemplate::IsReadOnlyFile(const QString& fileName) {
    if (fileName.isEmpty())
        return false;
    const QFileInfo file(fileName);
    // Without the owner's write permission the file is read-only even for
    // whoever may write it anyway (the superuser).
    return file.exists() && (!file.isWritable() || !(file.permissions() & QFileDevice::WriteOwner));
}

// Loading ------------------------------------------------------------------------------

void TppTemplate::Load() {
    // Any SaveTo other than stFile is taken as the database.
    if (SaveTo() == stFile)
        LoadFromFile();
    else
        LoadFromDatabase();
}

void TppTemplate::LoadFromFile() {
    // The cursor stays up through LoadFromBytes as well, until the whole load is over.
    const BusyCursorScope cursor(busyCursor_, ShowBusyCursor());
    QFile file(FileName());
    // An empty name and a missing file give the same message.
    if (FileName().isEmpty() || !file.exists())
        throw ETemplateLoadError(QStringLiteral("File not found: ") + FileName());
    if (!file.open(QIODevice::ReadOnly))
        throw ETemplateLoadError(QStringLiteral("Cannot read %1: %2").arg(FileName(), file.errorString()));
    LoadFromBytes(file.readAll());
}

void TppTemplate::LoadFromDatabase() {
    const BusyCursorScope cursor(busyCursor_, ShowBusyCursor());
    const QString name = DatabaseSettings().Name();
    if (!DatabaseSettings().DataPipeline())
        throw ETemplateLoadError(recordNotFound(name));
    QByteArray bytes;
    // Pipeline failures become one generic load error, while the method's own ETemplateLoadError
    // passes through unchanged. LoadFromBytes stays outside the try so that its errors keep their
    // own messages.
    try {
        TppDBPipeline& pipeline = databasePipeline(false);
        if (!pipeline.Active())
            pipeline.Open();
        if (!IsDatabaseReady() || !locateRecord())
            throw ETemplateLoadError(recordNotFound(name));
        // Reads the template field of the record locateRecord has just made current.
        bytes = bytesOfField(pipeline.dataset()->value(DatabaseSettings().TemplateField()));
    } catch (const ETemplateLoadError&) {
        throw;
    } catch (const std::exception&) {
        throw ETemplateLoadError(QStringLiteral("Error reading template from database."));
    }
    LoadFromBytes(std::move(bytes));
}

void TppTemplate::RequireOneObject(const std::vector<StreamObject>& objects, const ClassInfo& expected,
                                   const QString& kind) {
    // Two objects, for example, give "…this one holds 2 objects."
    if (objects.size() != 1)
        throw ETemplateLoadError(QStringLiteral("A %1 template holds one %1; this one holds %2 objects.")
                                     .arg(kind)
                                     .arg(objects.size()));
    const QString className = QString::fromLatin1(objects.front().className);
    const ClassInfo* info = ClassRegistry::instance().find(className);
    // A class missing from the registry passes here and is left to the reader.
    if (info && !info->inheritsFrom(expected))
        throw ETemplateLoadError(QStringLiteral("The template holds a %1, not a %2.").arg(className, kind));
}

void TppTemplate::LoadFromStream(QIODevice& stream) {
    LoadFromBytes(stream.readAll());
}

void TppTemplate::LoadFromBytes(QByteArray bytes) {
    // Resets what the last load left, so RenamedNames and UnresolvedReferences describe only this
    // load and an earlier "ignore all" no longer applies.
    ignoreAll_ = false;
    renamed_.clear();
    unresolved_.clear();
    // Where the template was loaded from stays what it was, whatever the
    // stored report says about its own template.
    TppCustomTemplate settings;
    settings.Assign(*this);
    BeginLoad();
    TemplatePayload payload;
    try {
        // The hooks see the whole byte array before the payload is looked for, so a change they
        // make to it is what gets parsed.
        fire(ApplicationHooks.OnLoadStart, DesignerHooks.OnLoadStart, *this, bytes);
        // Gives the position and format of the payload; `stored` starts at that position.
        payload = findTemplatePayload(bytes, Offset());
        const QByteArrayView stored = QByteArrayView(bytes).sliced(payload.offset);
        // A text template holds one object; what follows its end is not read.
        std::vector<StreamObject> objects;
        if (payload.format == ftASCII)
            objects.push_back(TextStreamReader(stored).readObject());
        else
            objects = BinaryStreamReader(stored).readComponents();
        CheckStreamObjects(objects);
        ReadOptions options;
        options.onError = [this](const QString& message) { return ignoreReadError(message); };
        // The stored object is the first the stream creates.
        options.onCreate = [this, first = true](OwnedComponent& object) mutable {
            if (std::exchange(first, false))
                StoredObjectCreated(object);
        };
        const ReadResult result = ComponentReader(*Root(), Root(), options).read(objects);
        // The objects read at the top stand in for the owner, which keeps its
        // own name; only the renames inside them concern the user.
        for (const auto& [stored, component] : result.renamed)
            if (!result.components.contains(component))
                renamed_.append({stored, component->Name()});
        unresolved_ = result.unresolvedReferences;
        ComponentsRead(result);
    } catch (...) {
        EndLoad(false);
        Assign(settings);
        fire(ApplicationHooks.OnLoadEnd, DesignerHooks.OnLoadEnd, Owner());
        throw;
    }
    EndLoad(true);
    Assign(settings);
    // Taken from what was found, after the settings are restored, so a later save writes with the
    // offset and format this load found.
    SetOffset(payload.offset);
    SetFormat(payload.format);
    fire(ApplicationHooks.OnLoadEnd, DesignerHooks.OnLoadEnd, Owner());
}

// In this order: the OnReadError hook alone decides when set; then a previous "ignore all" answers
// yes; then a user is asked if there is one; otherwise the error ends the load.
bool TppTemplate::ignoreReadError(const QString& message) {
    if (OnReadError)
        return OnReadError(message);
    if (ignoreAll_)
        return true;
    // Only a user at the screen can be asked.
    if (!Root()->isDesigning() && !IsMainThread())
        return false;
    const std::unique_ptr<TppCustomTemplateErrorDialog> dialog(
        FormRegistry::instance().CreateForm<TppCustomTemplateErrorDialog>());
    if (!dialog)
        return false;
    dialog->Message = message + QStringLiteral("\r\nIgnore the error and continue?");
    dialogCreated(dialog.get());
    dialog->ShowModal();
    // "Ignore all" also lets every later error of this load pass without asking; cancel returns
    // false and so ends the load.
    switch (dialog->Result) {
    case TppCustomTemplateErrorDialog::erIgnoreAll:
        ignoreAll_ = true;
        return true;
    case TppCustomTemplateErrorDialog::erIgnore:
        return true;
    case TppCustomTemplateErrorDialog::erCancel:
        break;
    }
    return false;
}

// Saving -------------------------------------------------------------------------------

void TppTemplate::Save() {
    // As with Load, anything other than stFile goes to the database.
    if (SaveTo() == stFile)
        SaveToFile();
    else
        SaveToDatabase();
}

QByteArray TppTemplate::writeTemplateBytes() {
    // OnSaveStart fires before the cursor is shown. Only the owner is written, with Root as the
    // root its references are resolved against, in the text or the binary form as Format says.
    fire(ApplicationHooks.OnSaveStart, DesignerHooks.OnSaveStart, Owner());
    const BusyCursorScope cursor(busyCursor_, ShowBusyCursor());
    return WriteComponents({Owner()}, Root(), Format() == ftASCII ? StreamForm::Text : StreamForm::Binary);
}

void TppTemplate::saveStream(QByteArray& stream) {
    // The hooks get the final bytes, the Offset prefix included when it was added, and may change
    // them before they are written.
    fire(ApplicationHooks.OnSaveStream, DesignerHooks.OnSaveStream, *this, stream);
}

void TppTemplate::SaveToStream(QIODevice& stream) {
    QByteArray bytes = writeTemplateBytes();
    // With nothing to store, nothing is written and Saved is not called.
    if (bytes.isEmpty())
        return;
    // Moving forward keeps whatever the stream holds there (a header of the
    // caller's); a stream that cannot seek gets zeros.
    if (Offset() > 0) {
        // With Offset 8 and a seekable stream at position 100, writing starts at 108; a sequential
        // stream gets 8 zero bytes first instead.
        const bool skipped = !stream.isSequential() && stream.seek(stream.pos() + Offset());
        if (!skipped)
            bytes = prefixedByOffset(bytes, Offset());
    }
    saveStream(bytes);
    // A short write is an error; the stream is not rewound.
    if (stream.write(bytes) != bytes.size())
        throw ETemplateSaveError(QStringLiteral("Cannot write the template: ") + stream.errorString());
    Saved();
}

void TppTemplate::SaveToFile() {
    if (FileName().isEmpty())
        throw ETemplateSaveError(QStringLiteral("The template has no file name to be saved to."));
    // The bytes are built and the hooks run before the read-only check, so OnSaveStart and
    // OnSaveStream fire even when the save then fails for that reason.
    QByteArray bytes = writeTemplateBytes();
    if (bytes.isEmpty())
        return;
    bytes = prefixedByOffset(bytes, Offset());
    saveStream(bytes);
    if (ReadOnly())
        throw ETemplateSaveError(QStringLiteral("File is read-only."));
    // The old file is replaced only once the new one is complete.
    const std::unique_ptr<QFileDevice> file = createOutputFile(FileName());
    // Opening, a short write or a failed commit each discard the new output and leave the old file
    // as it was.
    if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size() || !commitOutputFile(*file)) {
        // Taken before discardOutputFile, so the message keeps the error of the step that failed.
        const QString cause = file->errorString();
        discardOutputFile(*file);
        throw ETemplateSaveError(QStringLiteral("Cannot write %1: %2").arg(FileName(), cause));
    }
    Saved();
}

void TppTemplate::SaveToDatabase() {
    const TppTemplateDBSettings& settings = DatabaseSettings();
    if (!settings.DataPipeline() || settings.NameField().isEmpty() || settings.TemplateField().isEmpty())
        throw ETemplateSaveError(
            QStringLiteral("Cannot save the template to the database: its settings need a data pipeline, "
                           "a name field and a template field."));
    // A record is found and created by its name, so a save without one is refused.
    if (settings.Name().isEmpty())
        throw ETemplateSaveError(QStringLiteral("Cannot save the template to the database: it has no name."));
    TppDBPipeline& pipeline = databasePipeline(true);
    try {
        if (!pipeline.Active())
            pipeline.Open();
    } catch (const std::exception& error) {
        throw ETemplateSaveError(QStringLiteral("Cannot save the template to the database: ") +
                                 QString::fromUtf8(error.what()));
    }
    // The result is not needed here: with forSave the call throws ETemplateSaveError for a
    // template field that is neither BLOB nor memo.
    IsDatabaseReady(true);
    QByteArray bytes = writeTemplateBytes();
    if (bytes.isEmpty())
        return;
    bytes = prefixedByOffset(bytes, Offset());
    Dataset& table = *pipeline.dataset();
    try {
        // An existing record under the name is edited; otherwise a new one is inserted and given
        // the name first.
        if (locateRecord()) {
            pipeline.Edit();
        } else {
            pipeline.Insert();
            pipeline.SetFieldValue(settings.NameField(), settings.Name());
        }
        // The hooks run after Edit or Insert, so an exception from them also cancels the pending
        // change.
        saveStream(bytes);
        pipeline.SetFieldValue(settings.TemplateField(),
                               fieldValueFor(bytes, pipeline.GetFieldDataType(settings.TemplateField())));
        pipeline.Post();
    } catch (const ETemplateSaveError&) {
        table.cancel();
        throw;
    } catch (const std::exception& error) {
        table.cancel();
        throw ETemplateSaveError(QStringLiteral("Cannot save the template to the database: ") +
                                 QString::fromUtf8(error.what()));
    }
    Saved();
}

// Database records ---------------------------------------------------------------------

bool TppTemplate::IsDatabaseReady(bool forSave) const {
    const TppTemplateDBSettings& settings = DatabaseSettings();
    if (!settings.DataPipeline() || settings.TemplateField().isEmpty() || settings.NameField().isEmpty())
        return false;
    if (forSave) {
        // Only saving checks the field type; loading accepts any field that bytesOfField can read.
        const TppDataType type = settings.DataPipeline()->GetFieldDataType(settings.TemplateField());
        if (type != dtBLOB && type != dtMemo)
            throw ETemplateSaveError(QStringLiteral("Cannot store a template to a field of this type."));
    }
    return true;
}

TppDBPipeline& TppTemplate::databasePipeline(bool saving) const {
    TppDataPipeline* pipeline = DatabaseSettings().DataPipeline();
    // Only a TppDBPipeline with a dataset will do; the error class follows `saving`, so
    // LoadFromDatabase passes it on unchanged and save errors stay ETemplateSaveError.
    auto* table = dynamic_cast<TppDBPipeline*>(pipeline);
    if (!table || !table->dataset()) {
        const QString problem = QStringLiteral("The pipeline %1 has no table to keep templates in.")
                                    .arg(pipeline ? pipeline->Name() : QString());
        if (saving)
            throw ETemplateSaveError(problem);
        throw ETemplateLoadError(problem);
    }
    return *table;
}

bool TppTemplate::locateRecord() {
    const QString name = DatabaseSettings().Name();
    // With either hook set, the pipeline's own Locate is not used. With both set, both run, the
    // designer's even after the application's found the record, and the answer is true when either
    // found it.
    if (ApplicationHooks.OnLocateRecord || DesignerHooks.OnLocateRecord) {
        bool located = false;
        if (ApplicationHooks.OnLocateRecord)
            located = ApplicationHooks.OnLocateRecord(*this, name);
        if (DesignerHooks.OnLocateRecord)
            located = DesignerHooks.OnLocateRecord(*this, name) || located;
        return located;
    }
    return databasePipeline(false).Locate(DatabaseSettings().NameField(), name, 0);
}

QStringList TppTemplate::storedNames() const {
    // Opens the pipeline if needed and walks every record from the first, so the current record
    // moves; without a name field the list is empty.
    TppDBPipeline& pipeline = databasePipeline(false);
    if (!pipeline.Active())
        pipeline.Open();
    Dataset& table = *pipeline.dataset();
    const int field = table.fieldIndex(DatabaseSettings().NameField());
    QStringList names;
    if (field < 0)
        return names;
    for (table.first(); !table.eof(); table.next())
        names << table.value(field).toString();
    names.sort();
    return names;
}

// Dialogs ------------------------------------------------------------------------------

void TppTemplate::dialogCreated(TppForm* dialog) {
    fire(ApplicationHooks.OnDialogCreate, DesignerHooks.OnDialogCreate, *this, dialog);
}

void TppTemplate::FireOnNew() {
    fire(ApplicationHooks.OnNew, DesignerHooks.OnNew, *this);
}

// The dialog is filled with every stored name and the current one; the settings get a new name
// only when the user confirms.
bool TppTemplate::askTemplateName(TppCustomTemplateDialog::DialogMode mode) {
    const std::unique_ptr<TppCustomTemplateDialog> dialog(
        FormRegistry::instance().CreateForm<TppCustomTemplateDialog>());
    if (!dialog)
        return false;
    dialog->Mode = mode;
    dialog->Names = storedNames();
    dialog->TemplateName = DatabaseSettings().Name();
    dialogCreated(dialog.get());
    if (!dialog->ShowModal())
        return false;
    DatabaseSettings().SetName(dialog->TemplateName);
    return true;
}

// For a file, the chosen path is stored with SetDescription, and the dialog lets the user pick
// only an existing file.
bool TppTemplate::LoadWithDialog() {
    if (SaveTo() == stDatabase)
        return askTemplateName(TppCustomTemplateDialog::dmOpen);
    const std::unique_ptr<TppCustomFileDialog> dialog(
        FormRegistry::instance().CreateForm<TppCustomFileDialog>());
    if (!dialog)
        return false;
    dialog->Mode = TppCustomFileDialog::fdOpen;
    dialog->DefaultExtension = FileExtension();
    dialog->Filter = FileFilter();
    dialog->FileName = FileName();
    dialog->Options = TppCustomFileDialog::foHideReadOnly | TppCustomFileDialog::foFileMustExist;
    dialogCreated(dialog.get());
    if (!dialog->ShowModal())
        return false;
    SetDescription(dialog->FileName);
    return true;
}

// Asks again until the user picks a file that is not read-only or cancels. After a read-only
// choice the warning is shown and the next dialog opens on that file. Cancelling restores the name
// the template had before the first dialog.
bool TppTemplate::SaveWithDialog() {
    if (SaveTo() == stDatabase)
        return askTemplateName(TppCustomTemplateDialog::dmSave);
    const QString previous = FileName();
    for (;;) {
        const std::unique_ptr<TppCustomFileDialog> dialog(
            FormRegistry::instance().CreateForm<TppCustomFileDialog>());
        if (!dialog)
            return false;
        dialog->Mode = TppCustomFileDialog::fdSave;
        dialog->DefaultExtension = FileExtension();
        dialog->Filter = FileFilter();
        dialog->FileName = FileName();
        dialog->Options = TppCustomFileDialog::foPathMustExist | TppCustomFileDialog::foHideReadOnly |
                          TppCustomFileDialog::foOverwritePrompt;
        dialogCreated(dialog.get());
        if (!dialog->ShowModal()) {
            SetFileName(previous);
            return false;
        }
        SetFileName(dialog->FileName);
        if (!ReadOnly())
            return true;
        Warn(QStringLiteral("File is read-only."));
    }
}
