/*
 * Runs a report's print job from Print to cleanup. Print takes the preview path when DeviceType is
 * exactly "Screen" and the device path otherwise. The device path snapshots the printer setup,
 * creates the printer device, asks the print dialog, picks a file device or the printer, and runs
 * RunPrintJob, with or without a cancel dialog. RunPrintJob drives the publisher, whose page
 * requests come back to handlePageRequest and the engine; endJob then fires the completion events
 * and calls cleanup. The flags producing_, jobPrimed_, cancelPending_ and setupChanged_, and the
 * dialog and device pointers, carry the job's state across these steps and are cleared again by
 * cleanup.
 */
#include "TppProducer.h"

#include "ClassBuilder.h"
#include "DeviceClasses.h"
#include "EnumerationNames.h"
#include "FormRegistry.h"
#include "PagewrightErrors.h"
#include "TppCustomCancelDialog.h"
#include "TppCustomEngine.h"
#include "TppCustomPreviewer.h"
#include "TppCustomPrintDialog.h"
#include "TppDevice.h"
#include "TppPrinter.h"
#include "TppTextFileDevice.h"
#include "VersionNumber.h"

// Built once, on first use, as a function-local static: the stored properties with their defaults,
// the events, and two computed properties.
const ClassInfo& TppProducer::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppProducer>("TppProducer", &TppReportModel::staticClassInfo(), [](auto& c) {
            using P = TppProducer;
            c.property("AllowPrintToArchive", &P::AllowPrintToArchive, &P::SetAllowPrintToArchive)
                .withDefault(false);
            c.property("AllowPrintToFile", &P::AllowPrintToFile, &P::SetAllowPrintToFile).withDefault(false);
            c.property("ArchiveFileName", &P::ArchiveFileName, &P::SetArchiveFileName);
            c.property("CachePages", &P::CachePages, &P::SetCachePages).withDefault(false);
            c.property("DeviceType", &P::DeviceType, &P::SetDeviceType);
            c.object("Icon", [](P& p) -> Persistent* { return &p.icon_; });
            c.property("Language", &P::Language, &P::SetLanguage)
                .names(enumerationNames("TppLanguageType"))
                .withDefault(lgDefault);
            c.property("ModalCancelDialog", &P::ModalCancelDialog, &P::SetModalCancelDialog)
                .withDefault(true);
            c.property("ModalPreview", &P::ModalPreview, &P::SetModalPreview).withDefault(true);
            c.object("PreviewFormSettings", [](P& p) -> Persistent* { return &p.previewFormSettings_; });
            c.object("PrinterSetup", [](P& p) -> Persistent* { return &p.printerSetup_; });
            c.property("SavePrinterSetup", &P::SavePrinterSetup, &P::SetSavePrinterSetup).withDefault(false);
            c.property("ShowAutoSearchDialog", &P::ShowAutoSearchDialog, &P::SetShowAutoSearchDialog)
                .withDefault(false);
            c.property("ShowCancelDialog", &P::ShowCancelDialog, &P::SetShowCancelDialog).withDefault(true);
            c.property("ShowPrintDialog", &P::ShowPrintDialog, &P::SetShowPrintDialog).withDefault(true);
            c.property("TextFileName", &P::TextFileName, &P::SetTextFileName);
            c.property("TextFileType", &P::TextFileType, &P::SetTextFileType)
                .names(enumerationNames("TppFileType"))
                .withDefault(ftComma);
            c.event("AfterPrint", &P::AfterPrint);
            c.event("BeforePrint", &P::BeforePrint);
            c.event("OnCancel", &P::OnCancel);
            c.event("OnCancelDialogClose", &P::OnCancelDialogClose);
            c.event("OnCancelDialogCreate", &P::OnCancelDialogCreate);
            c.event("OnPageRequest", &P::OnPageRequest);
            c.event("OnPreviewFormClose", &P::OnPreviewFormClose);
            c.event("OnPreviewFormCreate", &P::OnPreviewFormCreate);
            c.event("OnPrintDialogClose", &P::OnPrintDialogClose);
            c.event("OnPrintDialogCreate", &P::OnPrintDialogCreate);
            c.event("OnPrintingComplete", &P::OnPrintingComplete);
            c.event("OnSaveText", &P::OnSaveText);
            // Reading always gives "7.0", so a saved template states that version; reading one in
            // sets both the text and the number parsed from it.
            c.defined(
                "Version", PropertyKind::String, [](const P&) { return QStringLiteral("7.0"); },
                [](P& p, const QVariant& v) {
                    // A version that is no number is a damaged template.
                    p.versionNo_ = VersionNumber(v.toString());
                    p.version_ = v.toString();
                });
            // Older layouts named the output by an identifier.
            c.defined("Device", PropertyKind::Enumeration, nullptr, [](P& p, const QVariant& v) {
                static const QHash<QString, QString> devices = {
                    {QStringLiteral("dvScreen"), QStringLiteral("Screen")},
                    {QStringLiteral("dvPrinter"), QStringLiteral("Printer")},
                    {QStringLiteral("dvFile"), QStringLiteral("TextFile")},
                    {QStringLiteral("dvArchive"), QStringLiteral("ArchiveFile")}};
                // An unknown identifier keeps the current device type, because value returns its
                // second argument for a missing key; for example "dvFile" gives "TextFile", while
                // any other string leaves deviceType_ as it was. The property has no getter, so it
                // is only ever read in, never written out.
                p.deviceType_ = devices.value(v.toString(), p.deviceType_);
            });
        });
    return info;
}

TppProducer::TppProducer(OwnedComponent* owner) : TppReportModel(owner) {
    // The publisher's page requests are answered by this report's engine.
    publisher_.PageRequestHandler = [this](TppPublisher*, TppPageRequest& request) {
        handlePageRequest(request);
    };
    // A change to the settings reaches a preview form that is already open.
    previewFormSettings_.OnChange = [this] { applyPreviewFormSettings(); };
}

void TppProducer::applyPreviewFormSettings() {
    if (previewForm_)
        previewForm_->ApplyPreviewFormSettings(previewFormSettings_);
}

TppProducer::~TppProducer() {
    // Each pointer is cleared before its object is deleted, so a destroy callback that clears or
    // reads the member finds null.
    markDestroying();
    delete std::exchange(previewForm_, nullptr);
    delete std::exchange(printDialog_, nullptr);
    delete std::exchange(cancelDialog_, nullptr);
    delete std::exchange(engine_, nullptr);
}

void TppProducer::SetDeviceType(const QString& name) {
    // While a template is read, any name is kept, so a layout naming a device class this program
    // lacks still loads.
    if (isLoading() || DeviceClasses::instance().Find(name))
        deviceType_ = name;
}

void TppProducer::SetArchiveFileName(const QString& value) {
    // Refused while printing; otherwise the primed job is forgotten and the publisher's devices
    // are reset, since the archive is another output.
    if (Printing())
        return;
    archiveFileName_ = value;
    Reset();
    publisher_.ResetDevices();
}

void TppProducer::SetUnits(TppUnitType units) {
    // The printer setup takes the units first, then the model.
    printerSetup_.SetUnits(units);
    TppReportModel::SetUnits(units);
}

void TppProducer::TakeOverSettings(const TppProducer& other) {
    // The fields themselves: the setters refuse while printing, and the
    // device name need not be registered in this program.
    deviceType_ = other.deviceType_;
    version_ = other.version_;
    versionNo_ = other.versionNo_;
    showPrintDialog_ = other.showPrintDialog_;
    showCancelDialog_ = other.showCancelDialog_;
    modalCancelDialog_ = other.modalCancelDialog_;
    modalPreview_ = other.modalPreview_;
    allowPrintToFile_ = other.allowPrintToFile_;
    allowPrintToArchive_ = other.allowPrintToArchive_;
    textFileName_ = other.textFileName_;
    textFileType_ = other.textFileType_;
    archiveFileName_ = other.archiveFileName_;
    savePrinterSetup_ = other.savePrinterSetup_;
    showAutoSearchDialog_ = other.showAutoSearchDialog_;
    cachePages_ = other.cachePages_;
    language_ = other.language_;
    // Nested objects are assigned in place, so this report keeps its own instances.
    printerSetup_.Assign(other.printerSetup_);
    previewFormSettings_.Assign(other.previewFormSettings_);
    icon_.Assign(other.icon_);
    const std::pair<TppNotifyEvent*, const TppNotifyEvent*> events[] = {
        {&BeforePrint, &other.BeforePrint},
        {&AfterPrint, &other.AfterPrint},
        {&OnCancel, &other.OnCancel},
        {&OnCancelDialogCreate, &other.OnCancelDialogCreate},
        {&OnCancelDialogClose, &other.OnCancelDialogClose},
        {&OnPreviewFormCreate, &other.OnPreviewFormCreate},
        {&OnPreviewFormClose, &other.OnPreviewFormClose},
        {&OnPrintDialogCreate, &other.OnPrintDialogCreate},
        {&OnPrintDialogClose, &other.OnPrintDialogClose},
        {&OnPrintingComplete, &other.OnPrintingComplete}};
    // Each event takes over the other's handler; the two with their own argument types follow
    // separately.
    for (const auto& [event, from] : events)
        event->TakeOver(*from);
    OnPageRequest.TakeOver(other.OnPageRequest);
    OnSaveText.TakeOver(other.OnSaveText);
}

TppCustomEngine* TppProducer::Engine() {
    // Created lazily; EngineCreated runs only for an engine that was actually made, and a null
    // result is tried again on the next call.
    if (!engine_ && (engine_ = CreateEngine()))
        EngineCreated(*engine_);
    return engine_;
}

void TppProducer::notify(int kind) {
    BroadcastEvent(this, kind);
}

TppPrinter* TppProducer::Printer() {
    // While a job's printer device exists its printer wins; otherwise the kept printer gets the
    // setup again on every call, so it follows later changes to PrinterSetup.
    if (TppPrinter* printing = printerDevice_ ? printerDevice_->Printer() : nullptr)
        return printing;
    if (!printer_)
        printer_ = std::make_unique<TppPrinter>();
    printer_->ApplySetup(printerSetup_);
    return printer_.get();
}

void TppProducer::PrepareFileDevice(TppDevice& device, const QString& fileName) {
    // Every file device gets the name; only a text file device gets the type and the save-text
    // step.
    if (auto* file = dynamic_cast<TppFileDevice*>(&device))
        file->SetFileName(fileName);
    auto* textFile = dynamic_cast<TppTextFileDevice*>(&device);
    if (!textFile)
        return;
    textFile->SetTextFileType(textFileType_);
    textFile->OnSaveText = [this](TppTextFileDevice* sender, TppComponent*, QString& text) {
        // OnSaveText edits the text first; the broadcast then hands that result on as parameter 0,
        // and whatever is left there is what gets written.
        OnSaveText(sender, text);
        TppEventParams params{text};
        BroadcastEvent(this, ciProducerSaveText, &params);
        text = params.value(0).toString();
    };
}

void TppProducer::Reset() {
    // Ignored while printing; otherwise the next RunPrintJob resets the publisher before its job.
    if (Printing())
        return;
    jobPrimed_ = false;
    cancelPending_ = false;
}

void TppProducer::Cancel() {
    // The flag comes first, so endJob aborts the job rather than finishing it, even once the
    // engine has stopped.
    cancelPending_ = true;
    if (engine_)
        engine_->Stop();
    // A subreport's report prints inside its main report's job: that job ends with it.
    if (auto* main = dynamic_cast<TppProducer*>(MainReport()); main && main != this)
        main->Cancel();
}

void TppProducer::Print() {
    if (!AutoSearchBeforePrint())
        return;
    // The paths clear producing_ themselves when they end (cleanup, the preview's close); a throw
    // clears it here before passing on.
    producing_ = true;
    try {
        // The screen path only for the exact name: "screen" in other case
        // is a registered name too, and prints on paper.
        if (deviceType_ == QLatin1String("Screen"))
            previewPath();
        else
            devicePath();
    } catch (...) {
        producing_ = false;
        throw;
    }
}

void TppProducer::previewPath() {
    // Only one preview at a time: Print while one is open does nothing more.
    if (previewForm_)
        return;
    previewForm_ = FormRegistry::instance().CreateForm<TppCustomPreviewer>();
    // Without a registered previewer, Print ends quietly.
    if (!previewForm_) {
        producing_ = false;
        return;
    }
    TppCustomPreviewer* form = previewForm_;
    form->Report = this;
    form->ApplyPreviewFormSettings(previewFormSettings_);
    form->LanguageIndex = LanguageIndex;
    form->Icon = icon_.Image();
    // The form may be destroyed elsewhere; clearing the pointer keeps the destructor and the modal
    // branch from deleting it a second time.
    form->OnDestroy = [this](TppForm*) { previewForm_ = nullptr; };
    // On close the job ends: AfterPrint fires, a job still running is cancelled, then the close
    // events follow.
    form->OnClose = [this] {
        producing_ = false;
        AfterPrint(this);
        if (Printing())
            Cancel();
        OnPreviewFormClose(this);
        notify(ciProducerPreviewFormClose);
    };
    OnPreviewFormCreate(this);
    notify(ciProducerPreviewFormCreate);
    if (modalPreview_) {
        // The modal preview starts its job from inside ShowModal, once the form is activated, and
        // only while DeviceType is still exactly "Screen".
        form->OnActivate = [this] {
            if (deviceType_ == QLatin1String("Screen"))
                RunPrintJob();
        };
        form->ShowModal();
        // After the modal loop the form is freed here; a non-modal form lives until it is
        // destroyed.
        delete std::exchange(previewForm_, nullptr);
    } else {
        form->Show();
        RunPrintJob();
    }
}

TppDevice* TppProducer::createDevice(const ClassInfo& deviceClass) {
    // The device is created with this report as its owner.
    auto* device = dynamic_cast<TppDevice*>(deviceClass.create(this));
    if (!device)
        throw EPrintError(QStringLiteral("%1 is not an output device.").arg(deviceClass.name()));
    device->LanguageIndex = LanguageIndex;
    return device;
}

void TppProducer::devicePath() {
    // A cancel dialog that still exists means a job is running, so this Print returns without one.
    if (cancelDialog_) {
        producing_ = false;
        return;
    }
    const ClassInfo* deviceClass = DeviceClasses::instance().Find(deviceType_);
    if (!deviceClass) {
        producing_ = false;
        throw EPrintError(
            QStringLiteral("No output device is registered under the name \"%1\".").arg(deviceType_));
    }
    // The snapshot lets takeOverChosenPrinterSetup see whether the dialog changed the setup, and
    // lets cleanup restore it unless SavePrinterSetup is set.
    setupChanged_ = false;
    savedPrinterSetup_ = std::make_unique<TppPrinterSetup>(printerSetup_);
    try {
        createPrinterDevice();
        // Cancelling the dialog or a printer that cannot print both end in cleanup, with no job
        // run.
        if (!askPrintDialog()) {
            cleanup();
            return;
        }
        TppDevice* chosen = chooseOutput(*deviceClass);
        if (!chosen) {
            cleanup();
            return;
        }
        chosen->SetPublisher(&publisher_);
        takeOverChosenPrinterSetup(*chosen);
        runUnderCancelDialog(*chosen);
    } catch (...) {
        // When producing_ is already false, endJob has run cleanup, so it is not run a second
        // time.
        if (producing_)
            cleanup();
        throw;
    }
}

void TppProducer::createPrinterDevice() {
    const ClassInfo* printerClass = DeviceClasses::instance().Find(QStringLiteral("Printer"));
    // With no registered printer class printerDevice_ stays null, and chooseOutput throws unless a
    // file device is chosen.
    if (!printerClass)
        return;
    printerDevice_ = createDevice(*printerClass);
    printerDevice_->SetExclusive(true);
    if (TppPrinter* printer = printerDevice_->Printer())
        printer->ApplySetup(printerSetup_);
}

bool TppProducer::askPrintDialog() {
    // With ShowPrintDialog off, or no dialog registered, the print counts as accepted.
    if (showPrintDialog_)
        printDialog_ = FormRegistry::instance().CreateForm<TppCustomPrintDialog>();
    if (!printDialog_)
        return true;
    printDialog_->Report = this;
    printDialog_->DeviceType = deviceType_;
    printDialog_->Printer = printerDevice_ ? printerDevice_->Printer() : nullptr;
    printDialog_->LanguageIndex = LanguageIndex;
    printDialog_->Icon = icon_.Image();
    printDialog_->AllowPrintToArchive = allowPrintToArchive_;
    printDialog_->AllowPrintToFile = allowPrintToFile_;
    printDialog_->ArchiveFileName = archiveFileName_;
    printDialog_->TextFileName = textFileName_;
    printDialog_->CurrentPage = CurrentPage;
    OnPrintDialogCreate(this);
    notify(ciProducerPrintDialogCreate);
    // The close events fire whether the user accepted or not.
    const bool accepted = printDialog_->ShowModal();
    OnPrintDialogClose(this);
    notify(ciProducerPrintDialogClose);
    return accepted;
}

TppProducer::FileOutput TppProducer::chosenFileOutput(const ClassInfo& deviceClass) const {
    if (printDialog_) {
        // With a dialog, its choice alone decides: a FileDeviceName no class is registered under
        // yields a null class, and the job goes to the printer.
        if (printDialog_->PrintToFile)
            return {DeviceClasses::instance().Find(printDialog_->FileDeviceName), printDialog_->TextFileName};
        if (printDialog_->PrintToArchive)
            return {DeviceClasses::instance().Find(QStringLiteral("ArchiveFile")),
                    printDialog_->ArchiveFileName};
        return {};
    }
    // Without a dialog, DeviceType's own class is used when it is a file device; a class deriving
    // from TppArchiveDevice gets ArchiveFileName, and any other file device gets TextFileName.
    if (!deviceClass.inheritsFrom(QStringLiteral("TppFileDevice")))
        return {};
    return {&deviceClass,
            deviceClass.inheritsFrom(QStringLiteral("TppArchiveDevice")) ? archiveFileName_ : textFileName_};
}

TppDevice* TppProducer::chooseOutput(const ClassInfo& deviceClass) {
    // A file device when the dialog asks for one, or, without a dialog,
    // when DeviceType names one; else the printer.
    if (const FileOutput file = chosenFileOutput(deviceClass); file.deviceClass) {
        // The printer device made earlier stays alive beside the file device until cleanup deletes
        // both.
        fileDevice_ = createDevice(*file.deviceClass);
        PrepareFileDevice(*fileDevice_, file.fileName);
        if (printDialog_)
            fileDevice_->SetPageRequest(printDialog_->PageRequest);
        return fileDevice_;
    }
    if (!printerDevice_)
        throw EPrintError(QStringLiteral("No printer device is registered."));
    TppPrinter* printer = printerDevice_->Printer();
    // A printer without a usable context warns the user and returns null, which makes devicePath
    // clean up.
    if (printer && !printer->HasUsableContext()) {
        Warn(QStringLiteral("Windows cannot print due to a problem with the current printer setup."));
        return nullptr;
    }
    if (printDialog_)
        printerDevice_->SetPageRequest(printDialog_->PageRequest);
    return printerDevice_;
}

void TppProducer::takeOverChosenPrinterSetup(TppDevice& chosen) {
    // Only when the printer was chosen does the report take over the setup picked in the dialog.
    if (TppPrinter* printer = &chosen == printerDevice_ ? printerDevice_->Printer() : nullptr)
        printerSetup_.Assign(printer->CurrentSetup());
    if (printerSetup_.SameSettings(*savedPrinterSetup_) && printerSetup_.SameLayout(*savedPrinterSetup_))
        return;
    // Pages made for the old paper are made again.
    setupChanged_ = true;
    // setupChanged_ makes cleanup drop the cached pages again after the job, so pages for the
    // restored setup are made anew.
    producing_ = false;
    publisher_.ResetCache();
    Reset();
    producing_ = true;
}

// The job ends inside the modal loop, and cleanup cannot free the dialog
// whose ShowModal is still on the stack: it parks the dialog instead, and
// this frees it once the loop has returned, by a throw as well.
class TppProducer::ModalCancelDialogScope {
public:
    explicit ModalCancelDialogScope(TppProducer& producer) : producer_(producer) {
        // While set, cleanup parks the cancel dialog in closedCancelDialog_ instead of deleting
        // it.
        producer_.cancelDialogModal_ = true;
    }
    ~ModalCancelDialogScope() {
        producer_.cancelDialogModal_ = false;
        // Runs after ShowModal has returned, or while a throw unwinds out of it.
        delete std::exchange(producer_.closedCancelDialog_, nullptr);
    }
    ModalCancelDialogScope(const ModalCancelDialogScope&) = delete;
    ModalCancelDialogScope& operator=(const ModalCancelDialogScope&) = delete;

private:
    TppProducer& producer_;
};

void TppProducer::createCancelDialog(TppDevice& chosen) {
    // Same as the print dialog: only when ShowCancelDialog is set and a dialog is registered.
    if (showCancelDialog_)
        cancelDialog_ = FormRegistry::instance().CreateForm<TppCustomCancelDialog>();
    if (!cancelDialog_)
        return;
    cancelDialog_->Report = this;
    cancelDialog_->LanguageIndex = LanguageIndex;
    cancelDialog_->Icon = icon_.Image();
    // If the dialog is destroyed on its own, the report and both devices drop their pointers to
    // it.
    cancelDialog_->OnDestroy = [this](TppForm*) {
        cancelDialog_ = nullptr;
        for (TppDevice* device : {printerDevice_, fileDevice_})
            if (device)
                device->CancelDialog = nullptr;
    };
    // The job is cancelled before the events fire, so handlers already see CancelPending.
    cancelDialog_->OnCancel = [this] {
        Cancel();
        OnCancel(this);
        notify(ciProducerCancel);
    };
    cancelDialog_->OnClose = [this] {
        OnCancelDialogClose(this);
        notify(ciProducerCancelDialogClose);
    };
    // Only the chosen device gets the dialog.
    chosen.CancelDialog = cancelDialog_;
    OnCancelDialogCreate(this);
    notify(ciProducerCancelDialogCreate);
}

void TppProducer::runUnderCancelDialog(TppDevice& chosen) {
    createCancelDialog(chosen);
    if (!cancelDialog_) {
        RunPrintJob();
    } else if (modalCancelDialog_) {
        // The job runs from inside the modal loop; when it ends, cleanup runs there and clears
        // cancelDialog_, so the local copy keeps the pointer ShowModal is called on.
        cancelDialog_->OnActivate = [this] { RunPrintJob(); };
        // Declared before ShowModal, so it is destroyed after the loop returns and frees the
        // parked dialog then.
        const ModalCancelDialogScope scope(*this);
        TppCustomCancelDialog* dialog = cancelDialog_;
        dialog->ShowModal();
    } else {
        // Non-modal: the dialog is shown and the job runs at once.
        cancelDialog_->Show();
        RunPrintJob();
    }
}

void TppProducer::SetLanguage(TppLanguageType value) {
    // Ignored while printing.
    if (Printing())
        return;
    TppResourceManager& languages = TppResourceManager::instance();
    if (languages.SetLanguage(value)) {
        language_ = value;
    } else if (isLoading()) {
        // While a template is read, a language with no modules falls back to the default texts
        // instead of failing.
        languages.SetLanguage(lgDefault);
        language_ = lgDefault;
    }
}

void TppProducer::RunPrintJob() {
    TppCustomEngine* engine = Engine();
    // CachePages is left untouched while the engine is generating.
    if (!engine || !engine->Generating())
        publisher_.CachePages = cachePages_;
    try {
        PrepareForJob();
        BeforePrint(this);
        // Example: after Reset (jobPrimed_ and cancelPending_ both false) the publisher is reset;
        // on the next job jobPrimed_ is true and it is not, and a pending cancel also skips the
        // reset. The cancel flag is then cleared so an earlier cancel does not abort this job.
        if (!jobPrimed_ && !cancelPending_)
            publisher_.Reset();
        jobPrimed_ = true;
        cancelPending_ = false;
        publisher_.BeginJob();
        publisher_.RequestPages();
    } catch (...) {
        // A job that failed leaves no file behind, and an earlier one of
        // the same name as it was: only a cancel keeps what was written.
        for (TppDevice* device : publisher_.Devices())
            if (auto* file = dynamic_cast<TppFileDevice*>(device))
                file->DiscardFile();
        // endJob still runs after a failure; cancelPending_ decides between aborting and
        // finishing.
        endJob();
        throw;
    }
    endJob();
}

void TppProducer::endJob() {
    if (cancelPending_)
        publisher_.AbortJob();
    else
        publisher_.FinishJob();
    // With no devices, or only screens, neither the completion events nor cleanup run here; a
    // preview ends through its form's close.
    if (publisher_.Devices().isEmpty() || publisher_.AllDevicesAreScreen())
        return;
    AfterPrint(this);
    OnPrintingComplete(this);
    BroadcastEvent(this, ciProducerPrintingComplete);
    // A preview keeps its pipelines open for the pages it asks for next.
    if (TppCustomEngine* engine = Engine(); engine && !engine->Generating())
        engine->ClosePipelines();
    cleanup();
}

void TppProducer::cleanup() {
    // Closing fires the dialog's OnClose events before it is detached.
    if (cancelDialog_)
        cancelDialog_->Close();
    if (setupChanged_) {
        producing_ = false;
        publisher_.ResetCache();
        Reset();
    }
    if (!savePrinterSetup_ && savedPrinterSetup_)
        printerSetup_.Assign(*savedPrinterSetup_);
    if (TppCustomCancelDialog* dialog = std::exchange(cancelDialog_, nullptr)) {
        // Cleared first, so deleting the dialog does not run the detach callback again.
        dialog->OnDestroy = nullptr;
        for (TppDevice* device : {printerDevice_, fileDevice_})
            if (device)
                device->CancelDialog = nullptr;
        // Inside the modal loop the dialog cannot be freed; ModalCancelDialogScope frees it later.
        if (cancelDialogModal_)
            closedCancelDialog_ = dialog;
        else
            delete dialog;
    }
    delete std::exchange(printDialog_, nullptr);
    savedPrinterSetup_.reset();
    // Both devices belong to the job and are deleted here, after the dialogs.
    delete std::exchange(fileDevice_, nullptr);
    delete std::exchange(printerDevice_, nullptr);
    producing_ = false;
    setupChanged_ = false;
    notify(ciProducerJobCleanedUp);
}

void TppProducer::handlePageRequest(TppPageRequest& request) {
    // OnPageRequest fires on every request, even when there is no engine or the engine is already
    // generating; such a request makes no pages.
    OnPageRequest(&publisher_, &request);
    TppCustomEngine* engine = Engine();
    if (!engine || engine->Generating())
        return;
    // While pages are made, Printing is true and the setters refuse changes.
    SetPrinting(true);
    TppPage& page = engine->Page();
    // Pages kept for other paper are dropped and the engine starts again with the current setup.
    if (!page.PrinterSetup().SameSettings(printerSetup_) || !page.PrinterSetup().SameLayout(printerSetup_)) {
        publisher_.ResetCache();
        engine->Reset();
    }
    page.SetPrinterSetup(printerSetup_);
    page.SetSourceReport(this);
    try {
        engine->GeneratePages(request, publisher_);
    } catch (...) {
        engine->Reset();
        SetPrinting(false);
        throw;
    }
    SetPrinting(false);
    // A stopped engine, as after Cancel, is reset so the next request starts afresh.
    if (engine->Stopped())
        engine->Reset();
}
