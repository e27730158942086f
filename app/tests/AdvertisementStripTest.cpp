/*
 * Checks how a page of advertisements becomes the main window's strip of three labels. Three
 * table-driven tests cover the page handling alone: parseAdvertisement splits one line,
 * advertisementLines keeps the lines before the end marker, and pageTextLines turns HTML or plain
 * text into the lines a browser would show. The fixture then runs the window against a loopback
 * HTTP server through a NetworkPageFetcher and scripts which advertisement the window picks
 * through a queue of indices. It checks what the labels show, what a click opens, the rotation
 * timer and how long text is cut.
 */
#include "AdvertisementStrip.h"
#include "AdvertisementPage.h"
#include "ElidedLabel.h"
#include "LoopbackHttpServer.h"
#include "MainWindowHarness.h"
#include "PageFetcher.h"

#include <QSignalSpy>
#include <QTest>
#include <deque>

namespace {

TEST(AdvertisementPage, ALineSplitsAtItsSeparatorsInOrder) {
    struct Case {
        const char* name;
        QString line;
        std::optional<Advertisement> expected;
    };
    // Empty text between separators still counts as a part: "||{}" gives an Advertisement with
    // every field empty, which is why a default-built Advertisement is the expected value.
    const Case cases[] = {
        {"all four parts", "Rates|Fixed for ten years|https://bank.example/{bank.example}",
         Advertisement{"Rates", "Fixed for ten years", "https://bank.example/", "bank.example"}},
        {"text after the closing brace is ignored", "A|B|https://c.example{C} and more}",
         Advertisement{"A", "B", "https://c.example", "C"}},
        {"empty parts are parts", "||{}", Advertisement{}},
        {"no second bar", "A|B https://c.example{C}", std::nullopt},
        {"no opening brace", "A|B|https://c.example C}", std::nullopt},
        {"no closing brace", "A|B|https://c.example{C", std::nullopt},
        {"braces before the bars do not count", "{C}A|B|https://c.example", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseAdvertisement(c.line), c.expected) << c.name;
}

TEST(AdvertisementPage, TheMarkerMustBeAmongTheFirstHundredLines) {
    QStringList ninetyNine;
    for (int i = 0; i < 99; ++i)
        ninetyNine << QStringLiteral("H%1|D|https://a.example{a}").arg(i);
    struct Case {
        const char* name;
        QStringList lines;
        QStringList expected;
    };
    const Case cases[] = {
        {"two advertisements, then the marker and more", {"a", "b", "##AdsEnd##", "c"}, {"a", "b"}},
        {"no marker", {"a", "b"}, {}},
        {"the marker first: none", {"##AdsEnd##", "a"}, {}},
        {"the marker as the 100th line", ninetyNine + QStringList{"##AdsEnd##"}, ninetyNine},
        {"the marker as the 101st line", ninetyNine + QStringList{"x", "##AdsEnd##"}, {}},
        {"only the exact marker counts", {"a", " ##AdsEnd##"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(advertisementLines(c.lines), c.expected) << c.name;
}

TEST(AdvertisementPage, TextLinesAsABrowserShowsThePage) {
    struct Case {
        const char* name;
        QByteArray html;
        QStringList lines;
    };
    // Head, title, style and script add no text. Blocks and <br> end lines, and runs of white
    // space collapse except inside <pre>. Table cells are joined with a tab. Known references are
    // decoded, while an unknown one such as &unknown; and a bare & stay as written.
    const Case cases[] = {
        {"blocks, breaks and entities; head, script and style show nothing",
         "<!DOCTYPE html><html><head><title>Ads</title><style>p { color: red }</style>"
         "<script>document.write('not shown')</script></head>\n<body>\n"
         "  <p>One|First &amp; best|https://one.example/{one}</p>\n"
         "<div>Two|Second   spaced\n out|http://two.example{two}</div>\n<br>##AdsEnd##\n</body></html>",
         {"One|First & best|https://one.example/{one}", "Two|Second spaced out|http://two.example{two}",
          "##AdsEnd##"}},
        {"text after a block starts a line of its own", "<div>a</div>b<p>c</p>d", {"a", "b", "c", "d"}},
        {"two breaks leave an empty line", "a<br><br>b", {"a", "", "b"}},
        {"blanks at the ends of lines do not show", "<p> a </p> <p>b </p>", {"a", "b"}},
        {"comments show nothing", "a<!-- x<br> -->b", {"ab"}},
        {"a \"<\" before a blank is text", "1 < 2<br>3", {"1 < 2", "3"}},
        {"a script may hold \"<\"", "<script>if (a < b) document.write('<p>x</p>')</script>y", {"y"}},
        {"preformatted text keeps its blanks", "<pre>a  b\nc</pre>", {"a  b", "c"}},
        {"table cells are separated by tabs",
         "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>",
         {"a\tb", "c"}},
        {"numeric and named references",
         "&#35;&#x23;AdsEnd&#35;# caf&eacute; &unknown; & co",
         {"##AdsEnd## caf\u00e9 &unknown; & co"}},
        {"an empty body", "<html><body> \n </body></html>", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageTextLines(c.html, "text/html"), c.lines) << c.name;
    // The charset parameter of the content type decides the decoding: the byte 0xE9 read as
    // ISO-8859-1 gives é.
    EXPECT_EQ(pageTextLines("<p>Caf\xe9</p>", "text/html; charset=ISO-8859-1"),
              QStringList{QStringLiteral("Caf\u00e9")});
    // With text/plain no markup is read: lines are split at CRLF and the blanks around each line
    // are trimmed.
    EXPECT_EQ(pageTextLines("  a|b|c{d}\r\n##AdsEnd##\r\n", "text/plain"),
              (QStringList{"a|b|c{d}", "##AdsEnd##"}));
}

// The window's strip over a real fetch from a web server on the loopback interface.
class AdvertisementWindowTest : public testing::Test, protected MainWindowHarness {
protected:
    // The fetcher and the chooser go into services before openWindow, because the window is built
    // over them.
    void SetUp() override {
        services.adsPage = &fetcher;
        // Returns the next queued index, or 0 once the queue is empty. The test fails if the index
        // is not below the count of advertisements the window offers. With two advertisements and
        // choice 1, "Second" is shown.
        services.chooseAdvertisement = [this](int count) {
            const int k = choices.empty() ? 0 : choices.front();
            if (!choices.empty())
                choices.pop_front();
            EXPECT_LT(k, count);
            return k;
        };
        openWindow();
    }
    // Writes CONFIG.INI into the program's folder. ID_4 is the page's URL; ID_8 to ID_11 are the
    // fallback headline, description, shown address and click target; ID_12 is the rotation in
    // seconds.
    void configure(const QUrl& page, const QByteArray& rotationSeconds = "30") {
        writeFile(QStringLiteral("CONFIG.INI"),
                  "[GENERAL]\nID_4=" + page.toEncoded() +
                      "\nID_8=Fallback headline\nID_9=Fallback description\n"
                      "ID_10=fallback.example\nID_11=https://fallback.example/\nID_12=" +
                      rotationSeconds + "\n");
    }
    // Activates the window and waits until the page has been fetched or given up.
    bool activate() {
        // The spy exists before FormActivate so that a fetch ending at once is not missed. wait
        // returns false if pageFinished has not come within 5000 ms.
        QSignalSpy finished(&window->advertisementStrip(), &AdvertisementStrip::pageFinished);
        window->FormActivate();
        return finished.wait(5000);
    }
    // Headline, description and shown address, in the order the test cases list them.
    QStringList strip() { return {text("LAds1"), text("LAds2"), text("LAdsURL")}; }
    // Clicking the description label hands the strip's target to the harness opener; an empty
    // string means nothing was opened.
    QString clickTheStrip() {
        opened.clear();
        QTest::mouseClick(child<QLabel>("LAds2"), Qt::LeftButton);
        return opened.value(0);
    }

    // Passed to the fetcher. The silent-server and nobody-listening cases must end well within the
    // 5000 ms that activate waits.
    static constexpr int kTimeoutMs = 300;
    LoopbackHttpServer server;
    NetworkPageFetcher fetcher{kTimeoutMs};
    // One index is taken for each choice the window makes.
    std::deque<int> choices;
};

const QByteArray kTwoAdvertisements =
    "<html><body>First|Desc one|https://one.example/{one.example}<br>"
    "Second|Desc two|http://two.example/{two.example}<br>##AdsEnd##</body></html>";

TEST_F(AdvertisementWindowTest, StripShowsWhatThePageGivesAndOpensOnlyWebTargets) {
    const QStringList fallbacks = {"Fallback headline", "Fallback description", "fallback.example"};
    const QString fallbackTarget = QStringLiteral("https://fallback.example/");
    server.serve("/two", {kTwoAdvertisements});
    server.serve("/nomarker", {"<p>First|Desc one|https://one.example/{one.example}</p>"});
    server.serve("/trailing", {"A|B|https://c.example/{C} more text}<br>##AdsEnd##"});
    // A file: URL and a bare program path are still shown, but a click hands neither to the
    // opener.
    server.serve("/file", {"Free|Open me|file:///etc/passwd{passwd}<br>##AdsEnd##"});
    server.serve("/program", {"Run|Now|/usr/bin/xterm{xterm}<br>##AdsEnd##"});
    server.serve("/markerfirst", {"##AdsEnd##<br>A|B|https://a.example/{A}"});
    server.serve("/broken", {"Only a headline|and a description<br>##AdsEnd##"});
    server.serve("/plain", {"Plain|Text page|https://plain.example/{plain}\n##AdsEnd##\n", "text/plain"});
    // The marker comes early, yet 2 << 20 = 2,097,152 trailing bytes follow it. The case expects
    // the fallbacks, so size alone rejects the page.
    server.serve("/huge", {"A|B|https://a.example/{A}<br>##AdsEnd##<br>" + QByteArray(2 << 20, 'x')});
    server.hang("/silent");
    struct Case {
        const char* name;
        QUrl page;
        int choice;
        QStringList shown;
        QString opens;
    };
    const Case cases[] = {
        {"two advertisements, the second chosen",
         server.url("/two"),
         1,
         {"Second", "Desc two", "two.example"},
         "http://two.example/"},
        {"no marker: the fallbacks", server.url("/nomarker"), 0, fallbacks, fallbackTarget},
        {"text after the closing brace is ignored",
         server.url("/trailing"),
         0,
         {"A", "B", "C"},
         "https://c.example/"},
        {"a local file is shown but never opened", server.url("/file"), 0, {"Free", "Open me", "passwd"}, ""},
        {"nor is a program", server.url("/program"), 0, {"Run", "Now", "xterm"}, ""},
        {"the marker on the first line: the fallbacks", server.url("/markerfirst"), 0, fallbacks,
         fallbackTarget},
        {"a line without its separators: the fallbacks", server.url("/broken"), 0, fallbacks, fallbackTarget},
        {"a plain-text page",
         server.url("/plain"),
         0,
         {"Plain", "Text page", "plain"},
         "https://plain.example/"},
        {"a page that is not there", server.url("/missing"), 0, fallbacks, fallbackTarget},
        {"a page far larger than a list of advertisements", server.url("/huge"), 0, fallbacks,
         fallbackTarget},
        {"a server that never answers", server.url("/silent"), 0, fallbacks, fallbackTarget},
        {"nobody listening", QUrl("http://127.0.0.1:1/"), 0, fallbacks, fallbackTarget},
    };
    // The same window is reconfigured and reactivated for each case. The choice queue is reset
    // each time, so an index a fallback case left unused does not shift the next case.
    for (const Case& c : cases) {
        configure(c.page);
        choices = {c.choice};
        ASSERT_TRUE(activate()) << c.name << ": the fetch never ended";
        EXPECT_EQ(strip(), c.shown) << c.name;
        EXPECT_EQ(clickTheStrip(), c.opens) << c.name;
    }
}

TEST_F(AdvertisementWindowTest, TimerRotatesAndEachActivationFetchesAnew) {
    server.serve("/two", {kTwoAdvertisements});
    // A rotation of "1" second gives an interval of 1000 ms. Choices 0 and then 1 make the first
    // tick switch from First to Second.
    configure(server.url("/two"), "1");
    choices = {0, 1};
    ASSERT_TRUE(activate());
    EXPECT_EQ(text("LAds1"), "First");
    EXPECT_EQ(window->rotationTimer().interval(), 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("LAds1") == "Second"; }, 3000)) << "one tick of the timer";
    EXPECT_EQ(clickTheStrip(), "http://two.example/");

    // A new body on the same path shows that the next activation fetches again rather than reusing
    // the earlier list.
    server.serve("/two", {"Third|Desc three|https://three.example/{three}<br>##AdsEnd##"});
    QSignalSpy finished(&window->advertisementStrip(), &AdvertisementStrip::pageFinished);
    window->FormActivate();
    // Until the new page arrives, the strip shows and opens the fallbacks, not the previous
    // advertisement.
    EXPECT_EQ(text("LAds1"), "Fallback headline") << "back to the fallbacks while the page loads";
    EXPECT_EQ(clickTheStrip(), "https://fallback.example/");
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(text("LAds1"), "Third");
}

// However long an advertisement, the window keeps its size and the strip cuts
// the text, offering the whole of it as a tool tip.
TEST_F(AdvertisementWindowTest, ALongAdvertisementIsCutToTheStripNotTheWindowWidened) {
    const QByteArray ordinary = "A description long enough to need more than the width of the strip, "
                                "as advertisers like to write them, with a few words more";
    // 660 characters with no blank give the label no word break to use.
    const QByteArray huge(660, 'w');
    for (const QByteArray& description : {ordinary, huge}) {
        server.serve("/long",
                     {"Headline|" + description + "|https://long.example/{long.example}<br>##AdsEnd##"});
        configure(server.url("/long"));
        // Showing the window runs the layout, so the label has a real width to cut the text
        // against.
        window->show();
        choices = {0};
        ASSERT_TRUE(activate());
        QCoreApplication::processEvents();
        auto* shown = child<ElidedLabel>("LAds2");
        EXPECT_EQ(shown->text(), QString::fromLatin1(description)) << "the label keeps the whole text";
        // The window keeps its 720 by 582 size for both the ordinary and the 660-character
        // description.
        EXPECT_EQ(window->size(), QSize(720, 582)) << description.size() << " characters";
        EXPECT_LE(window->minimumSizeHint().width(), 720) << "the window can still be shrunk to its size";
        // U+2026 is the ellipsis that marks cut text; the next check keeps the cut text within the
        // label's contents width.
        EXPECT_TRUE(shown->shownText().endsWith(QChar(0x2026))) << shown->shownText().toStdString();
        EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->shownText()), shown->contentsRect().width());
    }
}

} // namespace
