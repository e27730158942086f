/*
 * Writes each page's saved texts to a text file, one line per record. savedTexts collects the
 * page's texts whose band and component are both saved, in save order. WritePage groups them by
 * band save number, formats each with valueOf by TextFileType, offers it to OnSaveText and joins
 * the values with the type's separator. The position flags and counters set before each OnSaveText
 * call describe where that value falls, and BeginJob and FinishJob clear them so each job starts
 * from zero.
 */
#include "TppTextFileDevice.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "PadText.h"
#include "TppDrawText.h"
#include "TppPage.h"
#include "TppResourceManager.h"

#include <algorithm>

namespace {

constexpr int kTextFile = 37; // "Text File"

} // namespace

const ClassInfo& TppTextFileDevice::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppTextFileDevice>("TppTextFileDevice", &TppFileDevice::staticClassInfo(), [](auto& c) {
            using T = TppTextFileDevice;
            c.property("TextFileType", &T::TextFileType, &T::SetTextFileType)
                .names(enumerationNames("TppFileType"))
                .withDefault(ftComma);
        });
    return info;
}

const FileDeviceTraits& TppTextFileDevice::Traits() {
    static const FileDeviceTraits traits{[] { return LanguageString(kTextFile); }, QStringLiteral("txt"),
                                         QStringLiteral("Text files|*.TXT|All files|*.*")};
    return traits;
}

TppTextFileDevice::TppTextFileDevice(OwnedComponent* owner) : TppFileDevice(owner) {}

TppTextFileDevice::~TppTextFileDevice() {
    markDestroying();
    FinishOnDestroy();
}

// The type is ignored while a job runs, so one file keeps one separator and one way of quoting.
void TppTextFileDevice::SetTextFileType(TppFileType value) {
    if (!InJob())
        textFileType_ = value;
}

void TppTextFileDevice::resetState() {
    firstValueOfPage_ = firstValueOfRecord_ = lastValueOfRecord_ = false;
    lastRecordOfPage_ = firstRecordOfReport_ = lastRecordOfReport_ = false;
    valueIndex_ = recordIndex_ = 0;
}

// Whether a job was already running is read before the base BeginJob runs; a BeginJob inside a
// running job keeps the record count and flags.
void TppTextFileDevice::BeginJob() {
    const bool starting = !InJob();
    TppFileDevice::BeginJob();
    if (starting)
        resetState();
}

void TppTextFileDevice::FinishJob() {
    resetState();
    TppFileDevice::FinishJob();
}

// The sort is stable, so texts with equal save numbers keep their order on the page.
QList<TppDrawText*> savedTexts(const TppPage& page) {
    QList<TppDrawText*> items;
    for (int i = 0; i < page.DrawCommandCount(); ++i)
        if (auto* text = dynamic_cast<TppDrawText*>(page.DrawCommand(i));
            text && text->BandSave && text->ComponentSave)
            items.append(text);
    // Numbers, not their "%8d" texts: a SaveOrder of -1 (never ordered)
    // would otherwise sort between 9 and 10.
    std::stable_sort(items.begin(), items.end(), [](const TppDrawText* a, const TppDrawText* b) {
        return std::pair(a->BandSaveNo, a->ComponentSaveNo) < std::pair(b->BandSaveNo, b->ComponentSaveNo);
    });
    return items;
}

QString TppTextFileDevice::valueOf(const TppDrawText& item) const {
    QString value = item.Text;
    switch (textFileType_) {
    case ftFixedLength:
        // PadText fits the value to SaveLength, placing it by the text's alignment.
        value = PadText(value, item.SaveLength, item.TextAlignment());
        break;
    case ftComma:
        // An enclosed value doubles its quotes, so a reader finds where it
        // ends; a bare value keeps its quotes as they are. A line break
        // left bare would end the record in the middle of the value.
        if (value.contains(u',') || value.contains(u' ') || value.contains(u'\n') || value.contains(u'\r'))
            value = u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
        break;
    case ftTab:
    case ftCustom:
        break;
    }
    return value;
}

void TppTextFileDevice::WritePage(TppPage& page) {
    const QList<TppDrawText*> items = savedTexts(page);
    if (items.isEmpty())
        return;
    // Fixed-length and custom files join values with nothing between them.
    const QString separator = textFileType_ == ftComma ? QStringLiteral(",")
                              : textFileType_ == ftTab ? QStringLiteral("\t")
                                                       : QString();
    // The items are sorted, so this is the page's highest band save number; on the last page it
    // marks the report's last record.
    const int lastRecord = items.last()->BandSaveNo;
    firstValueOfPage_ = true;
    lastRecordOfPage_ = false;
    firstRecordOfReport_ = page.AbsolutePageNo == 1;
    for (qsizetype i = 0; i < items.size();) {
        const int record = items[i]->BandSaveNo;
        valueIndex_ = 0;
        firstValueOfRecord_ = true;
        lastValueOfRecord_ = false;
        lastRecordOfReport_ = page.LastPage && record == lastRecord;
        QString line;
        for (; i < items.size() && items[i]->BandSaveNo == record; ++i) {
            TppDrawText& item = *items[i];
            // These flags are set before OnSaveText runs, so the handler sees them for this value.
            if (i + 1 == items.size())
                lastValueOfRecord_ = lastRecordOfPage_ = true;
            else if (items[i + 1]->BandSaveNo != record)
                lastValueOfRecord_ = true;
            QString value = valueOf(item);
            // The handler may change the value; the separator is added after it, so the handler
            // never sees a separator.
            if (OnSaveText)
                OnSaveText(this, item.SourceComponent(), value);
            firstValueOfPage_ = false;
            if (firstValueOfRecord_)
                firstValueOfRecord_ = false;
            else
                value.prepend(separator);
            line += value;
            ++valueIndex_;
        }
        // Example: comma type, band 1 texts a and b and band 2 text c on the last page write a,b
        // then a line break, then c with no line break after it; custom files get no line breaks
        // at all.
        if (!line.isEmpty())
            Write(line.toUtf8());
        const bool endOfReport = page.LastPage && i == items.size();
        if (textFileType_ != ftCustom && !endOfReport)
            Write("\r\n");
        firstRecordOfReport_ = false;
        ++recordIndex_;
    }
}
