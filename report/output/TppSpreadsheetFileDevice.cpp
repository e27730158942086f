#include "TppSpreadsheetFileDevice.h"

#include "ClassBuilder.h"
#include "DateTimeDays.h"
#include "DateTimeParse.h"
#include "NumberParse.h"
#include "OutputFile.h"
#include "PropertyInfo.h"
#include "TppComponent.h"
#include "TppCustomReport.h"
#include "TppDrawText.h"
#include "TppPage.h"
#include "TppTextFileDevice.h"
#include "WorkbookColumns.h"
#include "WorkbookFormat.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>
#include <optional>
#include <utility>
#include <xlsxwriter.h>

namespace {

// A workbook's sheet holds at most this many rows; later records would be lost.
constexpr int kMaxRows = 1048576;

// The workbook's day 61 is 1 March 1900; before it the workbook counts a
// 29 February 1900 that never was, and before day 0 it has no dates.
constexpr double kFirstWorkbookDay = 61;

bool isNumber(TppDataType type) {
    switch (type) {
    case dtInteger:
    case dtSingle:
    case dtDouble:
    case dtExtended:
    case dtCurrency:
    case dtLongint:
    case dtLargeInt:
        return true;
    default:
        return false;
    }
}

bool isDateOrTime(TppDataType type) {
    return type == dtDate || type == dtTime || type == dtDateTime;
}

// The display format of the text's component, read through the class
// registry: the draw command keeps only the text it made.
QString displayFormatOf(const TppDrawText& item) {
    const TppComponent* component = item.SourceComponent();
    const PropertyInfo* format =
        component ? component->classInfo().property(QStringLiteral("DisplayFormat")) : nullptr;
    return format && format->get ? format->get(*component).toString() : QString();
}

// The locale the text was written in: its report's.
const FormatSettings& settingsOf(const TppDrawText& item) {
    static const FormatSettings invariant = FormatSettings::invariant();
    const TppComponent* component = item.SourceComponent();
    const auto* report = component ? dynamic_cast<const TppCustomReport*>(component->Report()) : nullptr;
    return report ? report->LocaleSettings() : invariant;
}

// A value as a number, read as the display formats read it.
std::optional<long double> numberOf(const QVariant& value, const FormatSettings& settings) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return static_cast<long double>(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return static_cast<long double>(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return parseFloat(value.toString().trimmed(), settings);
    default:
        return std::nullopt;
    }
}

// A value as a day count (days since 30 December 1899), read as the
// display formats read it.
std::optional<double> daysOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QString: {
        const QDateTime read = value.toDateTime();
        return read.isValid() ? std::optional(daysFromDateTime(read)) : std::nullopt;
    }
    case QMetaType::QDate:
        return daysFromDateTime(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC));
    case QMetaType::QTime:
        return daysFromDateTime(QDateTime(QDate(1899, 12, 30), value.toTime(), Qt::UTC));
    default: {
        bool ok = false;
        const double days = value.toDouble(&ok);
        return ok ? std::optional(days) : std::nullopt;
    }
    }
}

// Reading a text back by its picture serves texts that carry no value (a
// handler wrote them, or they show a value known only later): a date
// or time picture as Qt reads it, when it holds nothing but days (d, dd),
// months (m, mm), years (yy, yyyy), hours (h, hh), minutes (n, nn),
// seconds (s, ss) and separators; else none.
struct QtPicture {
    QString picture;
    bool twoDigitYear = false;
};

std::optional<QtPicture> qtPicture(const QString& picture) {
    QtPicture qt;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i].toLower();
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run].toLower() == c)
            ++run;
        if (c == u'y' && (run == 2 || run == 4)) {
            qt.picture += QString(run, u'y');
            qt.twoDigitYear = run == 2;
        } else if (run > 2 && QStringLiteral("dmhns").contains(c)) {
            return std::nullopt;
        } else if (c == u'd' || c == u'h' || c == u's') {
            qt.picture += QString(run, c);
        } else if (c == u'm') {
            qt.picture += QString(run, u'M');
        } else if (c == u'n') {
            qt.picture += QString(run, u'm');
        } else if (c.isLetterOrNumber() || c == u'\'' || c == u'"') {
            return std::nullopt;
        } else {
            qt.picture += QString(run, picture[i]);
        }
        i += run;
    }
    return qt;
}

// The day count a text shows by its picture; a two-digit year is read in the
// century window the locale gives two-digit years.
std::optional<double> daysShown(TppDataType type, const QString& text, const QString& picture,
                                const FormatSettings& settings, int currentYear) {
    const std::optional<QtPicture> qt = picture.isEmpty() ? std::nullopt : qtPicture(picture);
    if (!qt)
        return std::nullopt;
    QDateTime read = QDateTime::fromString(text, qt->picture);
    if (!read.isValid())
        return std::nullopt;
    if (qt->twoDigitYear) {
        const QDate date = read.date();
        const int year = widenTwoDigitYear(date.year() % 100, settings, currentYear);
        read.setDate(QDate(year, date.month(), date.day()));
        if (!read.date().isValid())
            return std::nullopt;
    }
    constexpr double msPerDay = 86400000.0;
    const double time = read.time().msecsSinceStartOfDay() / msPerDay;
    if (type == dtTime)
        return time;
    const double days = double(QDate(1899, 12, 30).daysTo(read.date()));
    return type == dtDate ? days : days + time;
}

// A sheet name the workbook accepts: none of []:*?/\ (each becomes "_"), no
// control characters, no apostrophe (nor blank) at either end, at most 31
// characters, not empty.
QString sheetName(const QString& documentName) {
    QString name;
    for (QChar c : documentName)
        name += QStringLiteral("[]:*?/\\").contains(c) ? u'_'
                : c.category() == QChar::Other_Control ? u' '
                                                       : c;
    name.truncate(31);
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    const auto atEdge = [](QChar c) { return c == u'\'' || c.isSpace(); };
    while (!name.isEmpty() && atEdge(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && atEdge(name.back()))
        name.chop(1);
    // "History" is the workbook's own.
    if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        name += u'_';
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

// Column widths in the workbook's pixels, at 96 to the inch.
int pixelsOf(int thousandthsOfMillimetre) {
    return int(std::lround(thousandthsOfMillimetre / 25400.0 * 96));
}

} // namespace

const ClassInfo& TppSpreadsheetFileDevice::staticClassInfo() {
    static const ClassInfo info = describeClass<TppSpreadsheetFileDevice>(
        "TppSpreadsheetFileDevice", &TppFileDevice::staticClassInfo(), [](auto&) {});
    return info;
}

const FileDeviceTraits& TppSpreadsheetFileDevice::Traits() {
    static const FileDeviceTraits traits{[] { return QStringLiteral("Spreadsheet File"); },
                                         QStringLiteral("xlsx"),
                                         QStringLiteral("Spreadsheet files|*.XLSX|All files|*.*")};
    return traits;
}

TppSpreadsheetFileDevice::TppSpreadsheetFileDevice(OwnedComponent* owner) : TppFileDevice(owner) {}

TppSpreadsheetFileDevice::~TppSpreadsheetFileDevice() {
    markDestroying();
    FinishOnDestroy();
    if (book_) {
        // Never completed: the writer still frees what it holds.
        workbook_close(book_);
        book_ = nullptr;
    }
}

void TppSpreadsheetFileDevice::BeginJob() {
    const bool starting = !InJob() && !FileOpen();
    TppFileDevice::BeginJob();
    if (!starting)
        return;
    // The writer puts the workbook together in a file of its own, which
    // becomes the output's content once the workbook is closed. It and the
    // writer's own scratch files lie beside the output, where the user
    // finds what a killed run left, never in the system's folder.
    const QString folder = scratchFolderFor(FileName());
    pending_ = std::make_unique<ScratchFile>(folder, QFileInfo(FileName()).fileName());
    if (pending_->fileName().isEmpty())
        throw EPrintError(
            QStringLiteral("Unable to open file: %1. %2").arg(FileName(), pending_->errorString()));
    lxw_workbook_options options{};
    // Rows go to disk as they are finished instead of being kept.
    options.constant_memory = LXW_TRUE;
    const QByteArray tmpdir = QFile::encodeName(folder);
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    book_ = workbook_new_opt(QFile::encodeName(pending_->fileName()).constData(), &options);
    if (!book_)
        throw EPrintError(QStringLiteral("Unable to open file: %1.").arg(FileName()));
    // The sheet is named after the document of the first page.
    sheet_ = nullptr;
    formats_.clear();
    headingFormat_ = nullptr;
    row_ = 0;
    headed_ = false;
    error_ = LXW_NO_ERROR;
}

void TppSpreadsheetFileDevice::addSheet(const QString& documentName) {
    sheet_ = workbook_add_worksheet(book_, sheetName(documentName).toUtf8().constData());
    // A name the writer still refuses gives way to its own.
    if (!sheet_)
        sheet_ = workbook_add_worksheet(book_, nullptr);
    if (!sheet_)
        throw EWriteError(QStringLiteral("Stream write error: the workbook has no sheet"));
}

void TppSpreadsheetFileDevice::DiscardFile() {
    if (book_)
        workbook_close(std::exchange(book_, nullptr));
    sheet_ = nullptr;
    pending_.reset();
    TppFileDevice::DiscardFile();
}

void TppSpreadsheetFileDevice::check(int error) {
    if (error != LXW_NO_ERROR && error_ == LXW_NO_ERROR)
        error_ = error;
}

lxw_format* TppSpreadsheetFileDevice::formatFor(const QString& numberFormat) {
    if (numberFormat.isEmpty())
        return nullptr;
    auto& format = formats_[numberFormat];
    if (!format) {
        format = workbook_add_format(book_);
        format_set_num_format(format, numberFormat.toUtf8().constData());
    }
    return format;
}

void TppSpreadsheetFileDevice::writeCell(int column, const TppDrawText& item, int currentYear) {
    if (item.Text.isEmpty())
        return;
    const QString picture = displayFormatOf(item);
    const FormatSettings& settings = settingsOf(item);
    // A number keeps the value the text was made from, shown by the display
    // format; a text without one is read back (grouping aside) as a number.
    if (isNumber(item.DataType())) {
        std::optional<long double> number =
            item.Value.isValid() ? numberOf(item.Value, settings) : std::nullopt;
        if (!number && !item.Value.isValid())
            number = parseFloat(QString(item.Text).remove(settings.thousandSeparator).trimmed(), settings);
        const std::optional<QString> format =
            number ? workbookNumberFormat(picture, item.DataType(), *number, settings) : std::nullopt;
        if (format && std::isfinite(double(*number))) {
            check(worksheet_write_number(sheet_, row_, column, double(*number), formatFor(*format)));
            return;
        }
    }
    // A date or time is a day count shown by its picture.
    if (isDateOrTime(item.DataType())) {
        const std::optional<double> days =
            item.Value.isValid() ? daysOf(item.Value)
                                 : daysShown(item.DataType(), item.Text, picture, settings, currentYear);
        const std::optional<QString> format =
            days ? workbookDateFormat(picture, item.DataType(), dateTimeFromDays(*days), settings)
                 : std::nullopt;
        const bool inRange =
            days && (item.DataType() == dtTime ? *days >= 0 && *days < 1 : *days >= kFirstWorkbookDay);
        if (format && inRange) {
            check(worksheet_write_number(sheet_, row_, column, *days, formatFor(*format)));
            return;
        }
    }
    check(worksheet_write_string(sheet_, row_, column, item.Text.toUtf8().constData(), nullptr));
}

void TppSpreadsheetFileDevice::writeHeadings(const QList<TppDrawText*>& record) {
    QList<const TppComponent*> texts;
    for (int column = 0; column < int(record.size()); ++column) {
        const TppComponent* component = record[column]->SourceComponent();
        const int width = component ? component->mmWidth() : record[column]->Width();
        check(worksheet_set_column_pixels(sheet_, column, column, pixelsOf(width), nullptr));
        texts << component;
    }
    const QStringList headings = columnHeadings(texts);
    // Pages read back from an archive know no components to name the columns by.
    if (std::all_of(headings.cbegin(), headings.cend(), [](const QString& h) { return h.isEmpty(); }))
        return;
    if (!headingFormat_) {
        headingFormat_ = workbook_add_format(book_);
        format_set_bold(headingFormat_);
    }
    for (int column = 0; column < int(headings.size()); ++column)
        check(worksheet_write_string(sheet_, row_, column, headings[column].toUtf8().constData(),
                                     headingFormat_));
    ++row_;
}

void TppSpreadsheetFileDevice::WritePage(TppPage& page) {
    if (!book_)
        return;
    if (!sheet_)
        addSheet(page.PrinterSetup().DocumentName());
    const int currentYear =
        page.PrintDateTime.isValid() ? page.PrintDateTime.date().year() : QDate::currentDate().year();
    const QList<TppDrawText*> items = savedTexts(page);
    for (qsizetype i = 0; i < items.size();) {
        const int record = items[i]->BandSaveNo;
        qsizetype end = i;
        while (end < items.size() && items[end]->BandSaveNo == record)
            ++end;
        // The first record's texts name the columns.
        if (!headed_) {
            headed_ = true;
            writeHeadings(items.mid(i, end - i));
        }
        if (row_ >= kMaxRows)
            throw EWriteError(
                QStringLiteral("The workbook's sheet holds no more than %1 rows.").arg(kMaxRows));
        for (int column = 0; i < end; ++i, ++column)
            writeCell(column, *items[i], currentYear);
        ++row_;
    }
    if (error_ != LXW_NO_ERROR)
        throw EWriteError(
            QStringLiteral("Stream write error: %1").arg(QString::fromUtf8(lxw_strerror(lxw_error(error_)))));
}

void TppSpreadsheetFileDevice::CompleteFile() {
    // A workbook holds at least one sheet, even for a report without pages.
    if (book_ && !sheet_)
        addSheet(QString());
    closeWorkbook();
}

void TppSpreadsheetFileDevice::closeWorkbook() {
    if (!book_)
        return;
    const lxw_error closed = workbook_close(std::exchange(book_, nullptr));
    sheet_ = nullptr;
    if (closed != LXW_NO_ERROR)
        throw EWriteError(
            QStringLiteral("Stream write error: %1").arg(QString::fromUtf8(lxw_strerror(closed))));
    QFile workbook(pending_->fileName());
    if (!workbook.open(QIODevice::ReadOnly))
        throw EWriteError(QStringLiteral("Stream write error: %1").arg(workbook.errorString()));
    while (!workbook.atEnd())
        Write(workbook.read(1 << 16));
    pending_.reset();
}
