#include "CommandEdge.h"
#include "PagewrightErrors.h"

#include <QFile>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

struct EdgeCase {
    const char* name;
    std::function<int()> body;
    int status;
    QString said;          // on the command's error stream
    QByteArray lastResort; // written straight to the file, without allocating
};

// Whatever a command throws ends as status 1 with a word on standard error,
// never in std::terminate; what it answers by itself passes unchanged.
TEST(CommandEdge, EveryFailureIsToldAndEndsWithStatusOne) {
    const EdgeCase cases[] = {
        {"a status passes", [] { return 2; }, 2, "", ""},
        {"an error of ours gives its message",
         []() -> int { throw EDataError(QStringLiteral("The database \"x\" does not exist.")); }, 1,
         "pagewright render: The database \"x\" does not exist.\n", ""},
        {"a library's exception gives its text", []() -> int { throw std::length_error("vector too long"); },
         1, "pagewright render: vector too long\n", ""},
        {"anything else still ends in words", []() -> int { throw 42; }, 1,
         "pagewright render: the command failed in an unexpected way\n", ""},
        {"out of memory is told without a message built", []() -> int { throw std::bad_alloc(); }, 1, "",
         "pagewright render: out of memory\n"},
        {"so is an array too long to allocate", []() -> int { throw std::bad_array_new_length(); }, 1, "",
         "pagewright render: out of memory\n"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString said;
        QString printed;
        QTextStream out(&printed);
        QTextStream err(&said);
        std::FILE* lastResort = std::tmpfile();
        ASSERT_NE(lastResort, nullptr);
        EXPECT_EQ(runAtCommandEdge("pagewright render", out, err, c.body, lastResort), c.status);
        err.flush();
        EXPECT_EQ(said, c.said);
        std::rewind(lastResort);
        char buffer[256] = {};
        const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, lastResort);
        std::fclose(lastResort);
        EXPECT_EQ(QByteArray(buffer, qsizetype(read)), c.lastResort);
    }
}

} // namespace

namespace {

// Output that never arrived (a full disk behind a redirection) is a failure,
// not a success.
TEST(CommandEdge, StandardOutputThatCouldNotBeWrittenIsAFailure) {
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    QTextStream out(&full);
    QString said;
    QTextStream err(&said);
    const int status = runAtCommandEdge("pagewright render", out, err, [&] {
        out << "page 1 of 1\n";
        return 0;
    });
    err.flush();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, "pagewright render: the standard output could not be written: No space left on device\n");
}

} // namespace
