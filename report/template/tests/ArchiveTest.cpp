/*
 * Writes the pages of a small generated report through TppArchiveDevice into a file in a temporary
 * folder, then reads them back with ReadArchive and ReadArchiveFile. The tests check the offset
 * table at the start of an archive, that every property survives the round trip, that outlines are
 * removed from all but the last page, the temporary file and a cancelled job, the temporary page
 * spool, an empty job and a file that cannot be created. A table of damaged archives, each made
 * from one good archive, must each fail with an ETemplateLoadError whose message names what is
 * wrong.
 */
#include "ArchiveReader.h"
#include "ComponentWriter.h"
#include "OutputClasses.h"
#include "PageDump.h"
#include "PagewrightErrors.h"
#include "TemporaryPageSpool.h"
#include "TppArchiveDevice.h"
#include "TppComponent.h"
#include "TppDetailBand.h"
#include "TppDrawShape.h"
#include "TppDrawText.h"
#include "TppOutlineDrawCommand.h"
#include "TppOutlineNode.h"
#include "TppPage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using Pages = std::vector<std::unique_ptr<TppPage>>;

// The outline as the engine leaves it at the end of page `number`: the
// report's entry with an entry per page so far.
TppOutlineDrawCommand* outlineUpTo(int number, int count) {
    // A root holding one report entry, "Main", with one child per page from 1 to `number`; only
    // the outline of the last page is marked completed.
    TppOutlineNode root;
    root.NodeType = ntRoot;
    root.PageReference = -1;
    auto* main = new TppOutlineNode;
    main->Caption = QStringLiteral("Main");
    main->NodeType = ntReport;
    main->PageReference = 1;
    main->SetParent(&root);
    for (int page = 1; page <= number; ++page) {
        auto* entry = new TppOutlineNode;
        entry->Caption = QStringLiteral("Page %1").arg(page);
        entry->NodeType = ntPage;
        entry->PageReference = page;
        entry->SetParent(main);
    }
    auto* command = new TppOutlineDrawCommand;
    command->Completed = number == count;
    command->SetTree(root);
    return command;
}

// Pages of a small report: a heading, a word-wrapped text, a coloured
// box, and an outline entry on every page as the engine makes them.
Pages reportPages(int count) {
    // Every page carries its full numbering and its own outline, which grows with the page, so
    // page 3 of 3 holds three page entries.
    Pages pages;
    for (int number = 1; number <= count; ++number) {
        auto page = std::make_unique<TppPage>();
        page->Final = true;
        page->AbsolutePageNo = page->PageNo = number;
        page->AbsolutePageCount = page->PageCount = count;
        page->FirstPage = number == 1;
        page->LastPage = number == count;
        page->DocumentName = QStringLiteral("Orders");
        auto* heading = new TppDrawText(page.get());
        heading->Text = QStringLiteral("Page %1, \"quoted\"").arg(number);
        heading->SetLeft(10000);
        heading->SetTop(12000);
        heading->SetWidth(80000);
        heading->SetHeight(5000);
        heading->Font.name = QStringLiteral("Liberation Serif");
        heading->Font.style = TppFont::fsBold;
        page->AddDrawCommand(heading);
        auto* memo = new TppDrawText(page.get());
        memo->Text = QStringLiteral("first line second line");
        memo->WordWrap = true;
        memo->WrappedText = QStringList{"first line", "second line"};
        memo->SetTop(20000);
        memo->SetWidth(30000);
        memo->SetHeight(10000);
        page->AddDrawCommand(memo);
        auto* box = new TppDrawShape(page.get());
        box->Brush.color = 0x00FF00;
        box->SetTop(40000);
        box->SetWidth(5000);
        box->SetHeight(5000);
        page->AddDrawCommand(box);
        page->AddDrawCommand(outlineUpTo(number, count));
        pages.push_back(std::move(page));
    }
    return pages;
}

// The page is streamed with itself as the root, so the bytes compare every property that is
// streamed.
QByteArray streamOf(const TppPage& page) {
    QByteArray bytes;
    WriteComponent(bytes, &page, page);
    return bytes;
}

class Archive : public testing::Test {
protected:
    // Registered once per suite, so that the reader can create the page and command classes by
    // name.
    static void SetUpTestSuite() { registerOutputClasses(); }

    // Runs a whole job through the device and returns what the file then holds.
    QByteArray archived(const Pages& pages, bool removeInnerOutlines = true) {
        TppArchiveDevice device;
        device.RemoveInnerOutlines = removeInnerOutlines;
        device.SetFileName(path);
        device.BeginJob();
        for (const auto& page : pages)
            device.AcceptPage(*page);
        device.FinishJob();
        return contents();
    }
    QByteArray contents() const {
        QFile file(path);
        // An empty array when the file cannot be opened, such as after a job that wrote nothing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    // Lies inside the temporary folder, which goes away with the fixture after each test.
    const QString path = folder.filePath("report.raf");
};

// The little-endian 32-bit word starting at byte `at`.
qint32 wordAt(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<qint32>(data.constData() + at);
}

TEST_F(Archive, AnArchiveOfThreePagesStartsWithItsOffsetTable) {
    const QByteArray data = archived(reportPages(3));
    // With three pages the table is 4 + 3 × 8 = 28 bytes, and the first word gives its length.
    // Entry i holds a page's offset at 4 + 8i and its number at 8 + 8i; offsets count from the end
    // of the table, so page 1 is at 28 + 0.
    EXPECT_EQ(wordAt(data, 0), 28) << "4 + 8 bytes per page";
    EXPECT_EQ(wordAt(data, 4), 0);
    EXPECT_EQ(wordAt(data, 8), 1);
    EXPECT_EQ(wordAt(data, 16), 2) << "the second entry's page number";
    EXPECT_EQ(data.mid(28, 4), "TPF0");
    EXPECT_EQ(data.mid(28 + wordAt(data, 12), 4), "TPF0") << "the second page where its offset says";
}

TEST_F(Archive, ReadsBackThePagesItWasWrittenFrom) {
    const Pages pages = reportPages(3);
    // Inner outlines are kept here, so every page can be compared whole.
    const Pages read = ReadArchive(archived(pages, false));
    ASSERT_EQ(read.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pageDumpLines(*read[i]), pageDumpLines(*pages[i]));
        EXPECT_EQ(streamOf(*read[i]), streamOf(*pages[i])) << "page " << i + 1 << ", every property";
    }
}

TEST_F(Archive, OnlyTheLastPageKeepsItsOutlineAndThePagesHandedOutKeepTheirs) {
    const Pages pages = reportPages(3);
    // Uses the default, which removes inner outlines.
    const Pages read = ReadArchive(archived(pages));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->FindOutlineDrawCommand(), nullptr);
    EXPECT_EQ(read[1]->FindOutlineDrawCommand(), nullptr);
    ASSERT_NE(read[2]->FindOutlineDrawCommand(), nullptr);
    EXPECT_TRUE(read[2]->FindOutlineDrawCommand()->IsSameAs(*pages[2]->FindOutlineDrawCommand()))
        << "the whole tree is kept: " << pageDumpLines(*read[2]).join(u'\n').toStdString();
    EXPECT_NE(pages[0]->FindOutlineDrawCommand(), nullptr) << "the archive works on a copy";
}

TEST_F(Archive, AppearsUnderItsNameOnlyOnceCompleteAndACancelledJobIsCompletedWhenTheDeviceGoes) {
    const Pages pages = reportPages(3);
    {
        TppArchiveDevice device;
        device.SetFileName(path);
        device.BeginJob();
        // The temporary file exists from BeginJob on, named with the "arc" prefix.
        EXPECT_TRUE(QFile::exists(device.TempFileName()));
        EXPECT_TRUE(QFileInfo(device.TempFileName()).fileName().startsWith("arc"));
        EXPECT_EQ(QFileInfo(device.TempFileName()).absolutePath(), QFileInfo(path).absolutePath())
            << "beside the archive, not in the system's folder, where a killed run would leave it";
        device.AcceptPage(*pages[0]);
        device.AcceptPage(*pages[1]);
        // Cancels after two of the three pages; leaving the block destroys the device, after which
        // the two pages are under the target name.
        device.AbortJob();
        EXPECT_FALSE(QFile::exists(path)) << "no half archive under the target name";
    }
    const Pages read = ReadArchive(contents());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]->AbsolutePageNo, 2);
}

// Pages that wait for the end of a one-pass job put their commands in
// memory and, beyond its room, in a temporary file: they come back with
// every property, and with the band and component each came from, which no
// stream keeps.
TEST_F(Archive, ATemporarySpoolGivesBackWhatItPutAwayWithTheCommandsSources) {
    const Pages pages = reportPages(2);
    TppDetailBand band;
    TppComponent component;
    for (const auto& page : pages)
        for (int i = 0; i < page->DrawCommandCount(); ++i) {
            page->DrawCommand(i)->SetSourceBand(&band);
            if (auto* text = dynamic_cast<TppDrawText*>(page->DrawCommand(i)))
                text->SetSourceComponent(&component);
        }
    const auto streamOfCommand = [](const TppDrawCommand& command) {
        QByteArray bytes;
        WriteComponent(bytes, command.Page(), command);
        return bytes;
    };
    // Room in memory for the first page, not for the second.
    const std::unique_ptr<PageSpool> spool = temporaryPageSpool(2);
    // The indices listed at put, 1 and 3 here, are left out of the page that take returns, so page
    // 1 comes back with two commands fewer.
    const qint64 first = spool->put(*pages[0], {1, 3});
    const qint64 second = spool->put(*pages[1], {});
    // Taken back in the reverse order, the page from the temporary file first, so take does not
    // depend on the order of put.
    for (const auto& [key, page, kept] : {std::tuple{second, pages[1].get(), std::vector<int>{}},
                                          std::tuple{first, pages[0].get(), std::vector<int>{1, 3}}}) {
        const std::unique_ptr<TppPage> back = spool->take(key);
        ASSERT_EQ(back->DrawCommandCount(), page->DrawCommandCount() - int(kept.size()));
        int at = 0;
        for (int i = 0; i < page->DrawCommandCount(); ++i) {
            if (std::find(kept.begin(), kept.end(), i) != kept.end())
                continue;
            const TppDrawCommand& command = *back->DrawCommand(at++);
            EXPECT_EQ(streamOfCommand(command), streamOfCommand(*page->DrawCommand(i)))
                << "page " << page->AbsolutePageNo << ", command " << i;
            // Compared by address: the very band and component they came from, not copies.
            EXPECT_EQ(command.SourceBand(), &band);
            if (const auto* text = dynamic_cast<const TppDrawText*>(&command)) {
                EXPECT_EQ(text->SourceComponent(), &component);
            }
        }
    }
}

TEST_F(Archive, AnEmptyJobIsAnArchiveOfNoPages) {
    const QByteArray data = archived({});
    // A table of no entries: only the length word, 4 + 8 × 0.
    EXPECT_EQ(data, QByteArray("\x04\0\0\0", 4));
    EXPECT_TRUE(ReadArchive(data).empty());
}

TEST_F(Archive, AFileThatCannotBeCreatedStopsTheJob) {
    TppArchiveDevice device;
    // The folder "missing" is never created, so the file cannot be opened.
    device.SetFileName(folder.filePath("missing/report.raf"));
    EXPECT_THROW(device.BeginJob(), EPrintError);
    EXPECT_FALSE(device.InJob());
}

// Damaged archives, each from a good one of two pages.
struct Damage {
    const char* name;
    std::function<void(QByteArray&)> apply;
    const char* says;
};

// Overwrites the four bytes at `at` with `value` in little-endian order and returns the changed
// copy.
QByteArray withWord(QByteArray data, qsizetype at, quint32 value) {
    qToLittleEndian(value, data.data() + at);
    return data;
}

TEST_F(Archive, RefusesDamagedArchivesSayingWhatIsWrong) {
    // With two pages the table is 4 + 2 × 8 = 20 bytes, so byte 20 is the first byte of page 1's
    // "TPF0", and the word at 12 is page 2's offset.
    const QByteArray good = archived(reportPages(2));
    const qint32 second = wordAt(good, 12);
    const Damage cases[] = {
        {"shorter than its header", [](QByteArray& d) { d.truncate(3); }, "fewer than the 4"},
        {"D not 4 plus 8 per page", [](QByteArray& d) { d = withWord(d, 0, 18); }, "not 4 plus 8 per page"},
        {"D past the end", [](QByteArray& d) { d = withWord(d, 0, 4 + 8 * 1000); }, "past its end"},
        {"offset of 2^31", [](QByteArray& d) { d = withWord(d, 12, 0x80000000u); }, "2^31 or more"},
        {"offset past the end", [](QByteArray& d) { d = withWord(d, 12, d.size()); }, "truncated"},
        {"first page not at the start", [second](QByteArray& d) { d = withWord(d, 4, second); }, "not where"},
        {"pages out of order", [](QByteArray& d) { d = withWord(d, 12, 0); }, "not after page 1"},
        {"page data without its signature", [](QByteArray& d) { d[20] = 'X'; }, "\"TPF0\""},
        {"truncated page stream", [](QByteArray& d) { d.chop(5); }, "page 2"},
        {"page number not the listed one", [](QByteArray& d) { d = withWord(d, 8, 7); }, "listed as page 7"},
    };
    // Each case starts from its own copy of the good archive, and reading it must throw rather
    // than return.
    for (const Damage& damage : cases) {
        QByteArray data = good;
        damage.apply(data);
        try {
            ReadArchive(data);
            ADD_FAILURE() << damage.name << ": read";
        } catch (const ETemplateLoadError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(damage.says)))
                << damage.name << ": " << error.message().toStdString();
        }
    }
}

// The message must name the file that was asked for.
TEST_F(Archive, AMissingFileIsRefusedWithItsName) {
    try {
        ReadArchiveFile(folder.filePath("none.raf"));
        FAIL();
    } catch (const ETemplateLoadError& error) {
        EXPECT_TRUE(error.message().contains("none.raf")) << error.message().toStdString();
    }
}

} // namespace
