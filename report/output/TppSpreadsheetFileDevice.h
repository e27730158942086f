#pragma once

#include "TppFileDevice.h"

class ScratchFile;

#include <map>
#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
class TppDrawText;

// Exports the records a text file would hold to a workbook (.xlsx): one
// sheet named after the document, a heading row (the texts' column labels
// or names) over columns as wide as the texts, then one row per record (a
// generated band instance whose texts are saved), one column per saved text
// in SaveOrder. Numbers, dates and times keep the value the page shows,
// with the display format as the cell's number format, so the sheet shows
// what the page shows; everything else, and what the workbook cannot show
// alike, is written as the text the page shows. Rows are written as they
// come and not kept, and the workbook appears under its name only once it
// is complete.
class TppSpreadsheetFileDevice : public TppFileDevice {
public:
    PW_CLASS_INFO

    explicit TppSpreadsheetFileDevice(OwnedComponent* owner = nullptr);
    ~TppSpreadsheetFileDevice() override;

    QString DeviceName() const override { return QStringLiteral("SpreadsheetFile"); }
    static const FileDeviceTraits& Traits();

    void BeginJob() override;
    void DiscardFile() override;

protected:
    void WritePage(TppPage& page) override;
    void CompleteFile() override;

private:
    void addSheet(const QString& documentName);
    void writeHeadings(const QList<TppDrawText*>& record);
    void writeCell(int column, const TppDrawText& item, int currentYear);
    lxw_format* formatFor(const QString& numberFormat);
    void check(int error);
    void closeWorkbook();

    std::unique_ptr<ScratchFile> pending_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::map<QString, lxw_format*> formats_;
    lxw_format* headingFormat_ = nullptr;
    int row_ = 0;
    bool headed_ = false;
    int error_ = 0;
};
