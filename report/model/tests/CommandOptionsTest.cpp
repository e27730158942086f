/*
 * Checks how CommandOptions reads a command line against a list of QCommandLineOption. A value may
 * be written as "--name=value" or as the next word, "--" ends the options, and one dash works like
 * two. What it cannot read throws a UsageError whose message names the option. asksForHelp looks
 * for -h or --help only before "--".
 */
#include "CommandOptions.h"

#include <gtest/gtest.h>

namespace {

// One switch and two options that take a value; the value names ("FILE", "NAME=SOURCE") mark the
// options that take one.
QList<QCommandLineOption> someOptions() {
    return {QCommandLineOption(QStringLiteral("dump")),
            QCommandLineOption(QStringLiteral("pdf"), QString(), QStringLiteral("FILE")),
            QCommandLineOption(QStringLiteral("data"), QString(), QStringLiteral("NAME=SOURCE"))};
}

TEST(CommandOptions, ReadsBothSpellingsOfAValueAmongPositionalArguments) {
    CommandOptions options(someOptions());
    options.read({"t.rtm", "--pdf=out.pdf", "--data", "a=x.csv", "--", "--dump", "--data=b=y.csv"});
    EXPECT_EQ(options.value("pdf"), "out.pdf");
    EXPECT_EQ(options.values("data"), QStringList{"a=x.csv"}) << "a value may hold an equals sign";
    EXPECT_FALSE(options.isSet("dump")) << "\"--\" ends the options";
    EXPECT_EQ(options.positional(), (QStringList{"t.rtm", "--dump", "--data=b=y.csv"}));
    EXPECT_FALSE(options.value("missing").has_value());

    CommandOptions singleDash(someOptions());
    singleDash.read({"-dump"});
    EXPECT_TRUE(singleDash.isSet("dump")) << "one dash or two, as the parser reads words";
}

TEST(CommandOptions, RefusesWhatItCannotReadNamingTheOption) {
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--quiet"}, "unknown option \"--quiet\""}, {{"-q"}, "unknown option \"-q\""},
        {{"-quiet=1"}, "unknown option \"-quiet\""}, {{"t.rtm", "--pdf"}, "--pdf needs a value"},
        {{"--dump=yes"}, "--dump takes no value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        CommandOptions options(someOptions());
        try {
            options.read(c.arguments);
            ADD_FAILURE() << "read";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.message.toStdString(), c.message);
        }
    }
    // An option given twice is read without complaint; asking for its single value then throws,
    // since there is no one value to give.
    CommandOptions twice(someOptions());
    twice.read({"--pdf", "a.pdf", "--pdf", "b.pdf"});
    EXPECT_THROW((void)twice.value("pdf"), UsageError);
}

TEST(CommandOptions, HelpIsAskedForBeforeTheEndOfTheOptions) {
    EXPECT_TRUE(asksForHelp({"--amount", "5", "--help"}));
    EXPECT_TRUE(asksForHelp({"-h"}));
    EXPECT_FALSE(asksForHelp({"--", "--help"}));
    // The whole word must match, so "--helpful" is not a request for help.
    EXPECT_FALSE(asksForHelp({"--helpful"}));
}

} // namespace
