#include "ComponentReader.h"
#include "ComponentStream.h"
#include "ComponentWriter.h"
#include "EngineClasses.h"
#include "PagewrightErrors.h"
#include "StreamFixtures.h"
#include "TemplateClasses.h"
#include "TppChildReport.h"
#include "TppCustomReport.h"
#include "TppReport.h"
#include "TppReportTemplate.h"
#include "TppSubReport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Reads damaged data into a form that already holds a pipeline: the read
// either fails with the stream's own errors, leaving the form exactly as it
// was, or succeeds. Under the sanitizer build this also shows that no
// damage makes the reader overrun, leak or touch freed objects.
class MalformedStreamTest : public testing::Test {
protected:
    void expectErrorOrCleanLoad(const QByteArray& data, const std::string& what) {
        const QList<OwnedComponent*> before = target.form.components();
        try {
            const ReadResult result = ReadComponents(data, target.form);
            for (OwnedComponent* component : result.components)
                delete component;
            ++loaded;
        } catch (const ETemplateLoadError&) {
            ++refused;
        } catch (const EInvalidTemplateError&) {
            ++refused;
        }
        // What a clean load made beyond its top-level objects is the form's;
        // clear it for the next round.
        for (OwnedComponent* component : target.form.components())
            if (!before.contains(component))
                delete component;
        ASSERT_EQ(target.form.components(), before) << what;
    }

    SampleForm sample;
    SampleForm target{SampleForm::PipelineOnly};
    int loaded = 0;
    int refused = 0;
};

TEST_F(MalformedStreamTest, TruncatedOrMutatedAtEveryByteTheBinaryFormFailsCleanly) {
    const QByteArray stream = WriteComponents({sample.report}, &sample.form);
    for (qsizetype length = 0; length < stream.size(); ++length)
        expectErrorOrCleanLoad(stream.first(length), "truncated to " + std::to_string(length) + " bytes");
    EXPECT_EQ(loaded, 0) << "a stream cut short anywhere, even just before its end-of-list byte, is refused";

    // Each byte flipped, cleared and set: lengths, tags, counts and names
    // all take each of these somewhere in the stream.
    for (qsizetype at = 0; at < stream.size(); ++at)
        for (const char replacement : {char(~stream[at]), '\0', '\xff'}) {
            QByteArray damaged = stream;
            damaged[at] = replacement;
            expectErrorOrCleanLoad(damaged, "byte " + std::to_string(at) + " set to " +
                                                std::to_string(quint8(replacement)));
        }
    EXPECT_GT(refused, int(stream.size())) << "most damage is noticed";
}

TEST_F(MalformedStreamTest, TruncatedAtEveryByteTheTextFormFailsCleanly) {
    const QByteArray text = WriteComponents({sample.report}, &sample.form, StreamForm::Text);
    for (qsizetype length = 0; length < text.size(); length += 3)
        expectErrorOrCleanLoad(text.first(length), "text truncated to " + std::to_string(length) + " bytes");
    for (qsizetype at = 0; at < text.size(); at += 2) {
        QByteArray damaged = text;
        damaged[at] = '\'';
        expectErrorOrCleanLoad(damaged, "an apostrophe at " + std::to_string(at));
    }
}

// A whole template load over damaged bytes: the report either takes the
// layout or keeps the one it had, and the form holds nothing else.
TEST(MalformedTemplateTest, TruncatedOrMutatedAtEveryByteATemplateLoadsOrLeavesTheReportAsItWas) {
    SampleForm form(SampleForm::PipelineOnly);
    registerTemplateClasses();
    auto* report = new TppCustomReport(&form.form);
    report->SetName("Report1");
    addSampleLayout(form.form, report, form.pipeline);
    const QByteArray stored = WriteComponents({report}, &form.form);
    const QByteArray before = WriteComponents({report}, &form.form, StreamForm::Text);
    const QList<OwnedComponent*> components = form.form.components();
    TppReportTemplate& reportTemplate = ReportTemplate(*report);

    int loaded = 0;
    const auto load = [&](const QByteArray& bytes, const std::string& what) {
        try {
            reportTemplate.LoadFromBytes(bytes);
            ++loaded;
            // Back to the original layout for the next round.
            reportTemplate.LoadFromBytes(stored);
            return;
        } catch (const EPagewrightError&) {
        }
        ASSERT_EQ(WriteComponents({report}, &form.form, StreamForm::Text), before) << what;
        ASSERT_EQ(form.form.components().size(), components.size()) << what;
    };
    for (qsizetype length = 0; length < stored.size(); ++length)
        load(stored.first(length), "truncated to " + std::to_string(length) + " bytes");
    for (qsizetype at = 0; at < stored.size(); ++at) {
        QByteArray damaged = stored;
        damaged[at] = char(~damaged[at]);
        load(damaged, "byte " + std::to_string(at) + " inverted");
    }
    EXPECT_GT(loaded, 0) << "some damage still reads (a changed value)";
    EXPECT_EQ(WriteComponents({report}, &form.form, StreamForm::Text), before);
}

// Objects a report holds once (a kind of band, a group's header, a
// subreport's child report) are refused the second time, by name, in either
// form; skipping the error keeps the first and frees nothing still read.
TEST(MalformedTemplateTest, ASecondOfWhatAReportHoldsOnceIsARefusedObject) {
    struct Case {
        const char* name;
        const char* inside; // the objects inside the report, two spaces in
        const char* refused;
    };
    const Case cases[] = {
        {"a second child report of a subreport",
         "  object ppDetailBand1: TppDetailBand\r\n"
         "    object ppSubReport1: TppSubReport\r\n"
         "      object ppChildReport1: TppChildReport\r\n      end\r\n"
         "      object ppChildReport2: TppChildReport\r\n      end\r\n"
         "    end\r\n  end\r\n",
         "Error reading ppChildReport2: its subreport holds a child report already (ppChildReport1)"},
        {"a second detail band",
         "  object ppDetailBand1: TppDetailBand\r\n  end\r\n"
         "  object ppDetailBand2: TppDetailBand\r\n  end\r\n",
         "Error reading ppDetailBand2: its report holds a TppDetailBand already (ppDetailBand1)"},
        {"a second title band",
         "  object ppTitleBand1: TppTitleBand\r\n  end\r\n"
         "  object ppTitleBand2: TppTitleBand\r\n  end\r\n",
         "Error reading ppTitleBand2: its report holds a TppTitleBand already (ppTitleBand1)"},
        {"a second footer of a group",
         "  object ppGroup1: TppGroup\r\n"
         "    object ppGroupFooterBand1: TppGroupFooterBand\r\n    end\r\n"
         "    object ppGroupFooterBand2: TppGroupFooterBand\r\n    end\r\n"
         "  end\r\n",
         "Error reading ppGroupFooterBand2: its group holds a TppGroupFooterBand already "
         "(ppGroupFooterBand1)"},
    };
    registerEngineClasses();
    registerTemplateClasses();
    for (const Case& c : cases) {
        const QByteArray text = QByteArray("object Report1: TppReport\r\n") + c.inside + "end\r\n";
        for (const auto& [form, bytes] :
             {std::pair{"text", text}, std::pair{"binary", ObjectTextToBinary(text) + char(0)}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + form);
            OwnedComponent owner;
            auto* report = new TppReport(&owner);
            report->SetName(QStringLiteral("Report1"));
            TppReportTemplate& reportTemplate = ReportTemplate(*report);
            try {
                reportTemplate.LoadFromBytes(bytes);
                ADD_FAILURE() << "loaded";
            } catch (const ETemplateLoadError& error) {
                EXPECT_TRUE(error.message().startsWith(QLatin1String(c.refused)))
                    << error.message().toStdString();
            }
            QStringList skipped;
            reportTemplate.OnReadError = [&skipped](const QString& message) {
                skipped << message;
                return true;
            };
            reportTemplate.LoadFromBytes(bytes);
            ASSERT_EQ(skipped.size(), 1);
            EXPECT_TRUE(skipped[0].startsWith(QLatin1String(c.refused))) << skipped[0].toStdString();
            for (const TppBand* band : report->Bands())
                EXPECT_FALSE(band->Name().endsWith(u'2')) << band->Name().toStdString();
            for (OwnedComponent* component : owner.components())
                if (auto* subReport = dynamic_cast<TppSubReport*>(component)) {
                    ASSERT_NE(subReport->ChildReportIfAny(), nullptr);
                    EXPECT_EQ(subReport->ChildReportIfAny()->Name(), QStringLiteral("ppChildReport1"));
                }
        }
    }
}

// Texts far longer than any report holds are refused as they are read, by
// name: formatting, measuring and wrapping them would otherwise cost the
// render time and memory in proportion to a damaged file.
TEST(MalformedTemplateTest, ATextLongerThanItsPropertyTakesIsARefusedValue) {
    struct Case {
        const char* name;
        const char* property;
        qsizetype length;
        const char* refused;
    };
    const Case cases[] = {
        {"a display format", "DisplayFormat", 1001, "a text of 1001 characters where at most 1000 belong"},
        {"a caption", "Caption", 65536, "a text of 65536 characters where at most 65535 belong"},
        {"any other text", "UserName", (1 << 20) + 1,
         "a text of 1048577 characters where at most 1048576 belong"},
    };
    registerEngineClasses();
    registerTemplateClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = QByteArray("object Report1: TppReport\r\n"
                                           "  object ppDetailBand1: TppDetailBand\r\n"
                                           "    object ppLabel1: TppLabel\r\n      ") +
                                c.property + " = '" + QByteArray(c.length, 'h') +
                                "'\r\n    end\r\n  end\r\nend\r\n";
        OwnedComponent owner;
        auto* report = new TppReport(&owner);
        report->SetName(QStringLiteral("Report1"));
        TppReportTemplate& reportTemplate = ReportTemplate(*report);
        QStringList skipped;
        reportTemplate.OnReadError = [&skipped](const QString& message) {
            skipped << message;
            return true;
        };
        reportTemplate.LoadFromBytes(text);
        ASSERT_EQ(skipped.size(), 1);
        EXPECT_TRUE(skipped[0].contains(QLatin1String(c.property))) << skipped[0].toStdString();
        EXPECT_TRUE(skipped[0].contains(QLatin1String(c.refused))) << skipped[0].toStdString();
    }
}

// Each object read looks up names among those read before it; the lookups
// cost the same however many there are, or a template of thousands of
// labels or hundreds of groups takes minutes to open.
TEST(MalformedTemplateTest, ATemplateOfManyObjectsLoadsInTimeLinearInThem) {
    QByteArray text = "object Report1: TppReport\r\n  object ppDetailBand1: TppDetailBand\r\n";
    const int labels = 10000;
    const int groups = 500;
    for (int i = 1; i <= labels; ++i)
        text += QStringLiteral("    object ppLabel%1: TppLabel\r\n      UserName = 'Label%1'\r\n    end\r\n")
                    .arg(i)
                    .toLatin1();
    text += "  end\r\n";
    for (int i = 1; i <= groups; ++i)
        text += QStringLiteral("  object ppGroup%1: TppGroup\r\n"
                               "    object ppGroupHeaderBand%1: TppGroupHeaderBand\r\n    end\r\n"
                               "    object ppGroupFooterBand%1: TppGroupFooterBand\r\n    end\r\n  end\r\n")
                    .arg(i)
                    .toLatin1();
    text += "end\r\n";
    registerEngineClasses();
    registerTemplateClasses();
    QElapsedTimer timer;
    timer.start();
    {
        OwnedComponent owner;
        auto* report = new TppReport(&owner);
        report->SetName(QStringLiteral("Report1"));
        ReportTemplate(*report).LoadFromBytes(text);
        EXPECT_EQ(report->Groups().size(), groups);
        EXPECT_EQ(report->GetBand(btDetail)->ObjectCount(), labels);
    }
    // Well under a second here; a search over every object for each one
    // read took half a minute.
    EXPECT_LT(timer.elapsed(), 10000);
}

} // namespace
