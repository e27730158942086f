/*
 * Tests PagewrightWindows on a one-field template fed by a one-row model. preview() blocks while
 * its window is open, so a zero-delay timer does the checking from inside that window's event
 * loop: it finds the visible preview, waits for its viewer to show a page, and closes it.
 * Afterwards the report's device type must be back to what the test set. The designer must then
 * open visible and bound to the same report object.
 */
#include "PagewrightWindows.h"

#include "PagewrightReport.h"
#include "TppDesigner.h"
#include "TppDesignerWindow.h"
#include "TppPrintPreview.h"
#include "TppReport.h"
#include "TppViewer.h"

#include <QApplication>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr const char* kNamesTemplate = R"(object Report1: TppReport
  AutoStop = False
  DataPipeline = ppNames
  object ppDetailBand1: TppDetailBand
    mmHeight = 5000
    object ppDBText1: TppDBText
      DataField = 'Name'
      DataPipelineName = 'ppNames'
      AutoSize = False
      mmHeight = 5000
      mmWidth = 30000
      BandType = 4
    end
  end
end
)";

// Returns the first visible top-level TppPrintPreview, or null when none is open.
TppPrintPreview* openPreview() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = dynamic_cast<TppPrintPreview*>(widget); preview && preview->isVisible())
            return preview;
    return nullptr;
}

// A program's own use: a model's rows through a template, previewed, then
// designed.
TEST(PagewrightWindowsTest, PreviewShowsThePagesAndDesignOpensTheDesignerOnTheReport) {
    QTemporaryDir folder;
    const QString templatePath = folder.filePath(QStringLiteral("names.rtm"));
    QFile file(templatePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kNamesTemplate);
    file.close();
    QStandardItemModel names(0, 1);
    names.setHorizontalHeaderLabels({QStringLiteral("Name")});
    names.appendRow(new QStandardItem(QStringLiteral("Ada")));

    PagewrightReport report;
    report.setData(QStringLiteral("Names"), names);
    report.load(templatePath);
    // What the template prints to otherwise; the preview leaves it so.
    report.report().SetDeviceType(QStringLiteral("Printer"));
    PagewrightWindows windows(report);

    int pageShown = 0;
    // The timer fires only once preview() is running its window's event loop, after the window is
    // shown.
    QTimer::singleShot(0, [&pageShown] {
        TppPrintPreview* form = openPreview();
        if (!form)
            return;
        TppViewer* viewer = form->Viewer();
        // Processes events for up to 10000 ms until the viewer reports a page number above 0.
        if (QTest::qWaitFor([viewer] { return viewer->AbsolutePageNo() > 0; }, 10000))
            pageShown = viewer->AbsolutePageNo();
        // Closing the window is what lets preview() return.
        form->Close();
    });
    windows.preview();
    // pageShown stays 0 when no preview was found or no page appeared in time.
    EXPECT_EQ(pageShown, 1) << "the preview opened on the first page";
    EXPECT_EQ(report.report().DeviceType(), QStringLiteral("Printer"));

    windows.design();
    TppDesignerWindow* designer = windows.designer().Form();
    ASSERT_NE(designer, nullptr);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_EQ(windows.designer().Report(), &report.report());
    designer->close();
    // Delivers any pending deferred deletions, so objects scheduled for deletion when the designer
    // closed are destroyed before the test returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
