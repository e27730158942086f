#pragma once

#include <memory>

class PagewrightReport;
class TppDesigner;

// The windows of a report, for a desktop program that embeds the engine:
// the preview window and the designer. The first one made registers the
// window layers (the preview, the print, cancel and search dialogs, the
// template dialogs, the wizards, the designer) and the printers of Qt's
// print support, so the preview's print button reaches the user's printers;
// errors and refusals are shown in message boxes. The program makes a
// QApplication first and keeps the report alive while its windows are open.
//
//     PagewrightReport report;
//     report.setData("Orders", ordersModel);
//     report.load("orders.rtm");
//     PagewrightWindows windows(report);
//     windows.preview();   // returns when the preview closes
//     windows.design();    // the designer stays open beside the program
class PagewrightWindows {
public:
    explicit PagewrightWindows(PagewrightReport& report);
    ~PagewrightWindows();
    PagewrightWindows(const PagewrightWindows&) = delete;
    PagewrightWindows& operator=(const PagewrightWindows&) = delete;

    // Shows the pages in the preview window, where they turn, zoom, are
    // searched and print; returns when the window closes.
    void preview();
    // Opens the designer on the report, or brings an open one to the front
    // as it is. It saves to the template the report was loaded from, and
    // "Show Report" afterwards prints what was saved.
    void design();
    // The designer, for its settings (caption, what it allows, its settings
    // folder) before design() opens it.
    TppDesigner& designer();

private:
    PagewrightReport& report_;
    std::unique_ptr<TppDesigner> designer_;
};
