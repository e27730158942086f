#include "RegistryScope.h"
#include "ScriptedDialogs.h"

#include "ClassRegistry.h"
#include "FormRegistry.h"
#include "TppCustomAutoSearchDialog.h"
#include "TppCustomCancelDialog.h"
#include "TppCustomFileDialog.h"
#include "TppCustomNoDataDialog.h"
#include "TppCustomPreviewer.h"
#include "TppCustomPrintDialog.h"
#include "TppCustomTemplateDialog.h"
#include "TppCustomTemplateErrorDialog.h"
#include "TppDesignerWindow.h"
#include "TppReport.h"
#include "TppReportTemplate.h"
#include "TraProgramStream.h"
#include "WindowLayers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A template as another tool writes it: a barcode, and a handler for an
// object the layout does not have.
QByteArray barcodeTemplate() {
    TraStoredProgram handler;
    handler.className = "TraEventHandler";
    handler.programName = "TotalsOnPrint";
    handler.programType = "ttProcedure";
    handler.source = "procedure TotalsOnPrint;\r\nbegin\r\nend;";
    handler.componentName = "Totals";
    handler.eventName = "OnPrint";
    return "object Report1: TppReport\r\n"
           "  object ppDetailBand1: TppDetailBand\r\n"
           "    object ppBarCode1: TppBarCode\r\n"
           "      Data = '12345'\r\n"
           "      mmHeight = 12000\r\n"
           "      mmWidth = 40000\r\n"
           "    end\r\n"
           "  end\r\n"
           "  object raCodeModule1: TraCodeModule\r\n"
           "    ProgramStream = {" +
           writeProgramStream({handler}).toHex().toUpper() +
           "}\r\n"
           "  end\r\n"
           "end\r\n";
}

// A desktop program registers every layer with one call: the classes of all
// of them (barcodes among them), and the windows, the template read-error
// dialog among them. The designer then offers barcodes, opens a template that
// holds one, and shows what loading its code warns about.
TEST(WindowLayers, OneCallRegistersEveryLayerForTheDesigner) {
    RegistryScope registries;
    const QString forms[] = {
        TppCustomPreviewer::abstractName(),           TppCustomPrintDialog::abstractName(),
        TppCustomCancelDialog::abstractName(),        TppCustomNoDataDialog::abstractName(),
        TppCustomFileDialog::abstractName(),          TppCustomTemplateDialog::abstractName(),
        TppCustomTemplateErrorDialog::abstractName(), TppCustomAutoSearchDialog::abstractName()};
    for (const QString& name : forms)
        registries.keepForm(name);
    registerWindowLayers({});
    for (const QString& name : forms)
        EXPECT_TRUE(FormRegistry::instance().find(name)) << name.toStdString();
    for (const char* name : {"TppReport", "TppBarCode", "TppDBBarCode", "TraCodeModule", "TppDesigner"})
        EXPECT_TRUE(ClassRegistry::instance().find(QLatin1String(name))) << name;

    OwnedComponent form;
    form.SetName("Form1");
    auto* report = new TppReport(&form);
    report->SetName("Report1");
    ScriptedDialogs dialogs;
    const TppDesignerEvents events;
    TppDesignerWindow window(*report, dialogs, events);
    EXPECT_TRUE(window.paletteAction("TppBarCode"));
    EXPECT_TRUE(window.paletteAction("TppDBBarCode"));

    QTemporaryDir folder;
    // The template's own dialogs are not what this test answers.
    registries.unregisterForm(TppCustomTemplateErrorDialog::abstractName());
    dialogs.openFile = writeFile(folder, "barcode.rtm", barcodeTemplate());
    window.action("actOpen")->trigger();
    EXPECT_TRUE(form.FindComponent("ppBarCode1")) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_EQ(dialogs.messages,
              QStringList{"Unable to load OnPrint code for Totals, no object with this name found."});
}

} // namespace
