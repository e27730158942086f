// The listing users write (listing.rtm: default properties, the outline on
// as its default, "Page n of m" in two passes; rows from listing_rows.py,
// 44 a page) rendered as `pagewright render` renders it, each case in a
// process of its own, since peak memory is a process's.
//
//   listing_benchmark outline   the dump and a file output with the outline
//                               as the template has it and switched off, at
//                               3,600, 36,000 and 100,000 rows: the outline
//                               must cost what each page adds, so the ratio
//                               stays flat
//   listing_benchmark memory    peak memory of every output at 3,600 and
//                               36,000 rows, in two passes (the template's)
//                               and one: it must not grow with the pages
//   listing_benchmark pictures  pages a second of --png
//   listing_benchmark case ...  one render, for the above: prints
//                               "seconds cpu-seconds peak-KiB"
#include "RenderCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

constexpr int kRowsPerPage = 44;

struct Figures {
    double seconds = 0;
    double cpu = 0;
    long peakKiB = 0;
    bool ok = false;
};

int pagesOf(int rows) {
    return (rows + kRowsPerPage - 1) / kRowsPerPage;
}

// One render in this process; its output, text included, goes nowhere.
int renderCase(const QStringList& arguments) {
    QFile nowhere(QStringLiteral("/dev/null"));
    nowhere.open(QIODevice::WriteOnly);
    QTextStream out(&nowhere);
    QString errors;
    QTextStream err(&errors);
    QElapsedTimer timer;
    timer.start();
    const std::clock_t started = std::clock();
    const int status = runRenderCommand(arguments, out, err, SystemClock());
    out.flush();
    if (status != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(errors));
        return status;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f %.3f %ld", timer.elapsed() / 1000.0, double(std::clock() - started) / CLOCKS_PER_SEC,
                usage.ru_maxrss);
    return 0;
}

class Bench {
public:
    explicit Bench(QString program) : program_(std::move(program)) {
        QFile listing(QStringLiteral(PW_BENCH_DIR "/listing.rtm"));
        listing.open(QIODevice::ReadOnly);
        const QByteArray text = listing.readAll();
        writeFile(QStringLiteral("outline.rtm"), text);
        // The same report with its outline switched off, for comparison,
        // in the template's own line ends (CR LF as it is stored).
        const QByteArray lineEnd = text.contains("\r\n") ? "\r\n" : "\n";
        const qsizetype report = text.indexOf(lineEnd) + lineEnd.size();
        QByteArray off = text;
        off.insert(report, "  OutlineSettings.Enabled = False" + lineEnd);
        writeFile(QStringLiteral("no-outline.rtm"), off);
    }

    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    void ensureRows(int rows) {
        const QString database = rowsFile(rows);
        if (QFile::exists(database))
            return;
        QProcess::execute(QStringLiteral("python3"),
                          {QStringLiteral(PW_BENCH_DIR "/listing_rows.py"), QString::number(rows), database});
    }

    Figures run(const QString& templateName, int rows, const QStringList& more) {
        ensureRows(rows);
        QProcess child;
        child.start(program_, QStringList{"case", path(templateName), "--data",
                                          "customers=sqlite:" + rowsFile(rows) + "?table=customers"} +
                                  more);
        child.waitForFinished(-1);
        const QStringList parts = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || parts.size() != 3) {
            std::fprintf(stderr, "%s %d rows %s failed: %s\n", qPrintable(templateName), rows,
                         qPrintable(more.join(u' ')), child.readAllStandardError().constData());
            return {};
        }
        return {parts[0].toDouble(), parts[1].toDouble(), parts[2].toLong(), true};
    }

private:
    QString rowsFile(int rows) const { return path(QStringLiteral("rows%1.db").arg(rows)); }
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    QString program_;
    QTemporaryDir folder_;
};

void outlineTable(Bench& bench) {
    std::printf("| rows | pages | output | outline on: time (cpu) | outline off: time (cpu) | cpu ratio |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const int rows : {3600, 36000, 100000})
        for (const QStringList& output :
             {QStringList{"--dump"}, QStringList{"--text", bench.path("out.txt")}}) {
            const Figures on = bench.run(QStringLiteral("outline.rtm"), rows, output);
            const Figures off = bench.run(QStringLiteral("no-outline.rtm"), rows, output);
            std::printf("| %d | %d | %s | %.2f s (%.2f) | %.2f s (%.2f) | %.2f |\n", rows, pagesOf(rows),
                        qPrintable(output.first()), on.seconds, on.cpu, off.seconds, off.cpu,
                        on.cpu / std::max(off.cpu, 0.001));
            std::fflush(stdout);
        }
}

void memoryTable(Bench& bench) {
    const QStringList outputs[] = {
        {"--dump"},
        {"--text", bench.path("out.txt")},
        {"--report-text", bench.path("out-grid.txt")},
        {"--archive", bench.path("out.raf")},
        {"--pdf", bench.path("out.pdf")},
        {"--xlsx", bench.path("out.xlsx")},
        {"--png", bench.path("pictures")},
    };
    std::printf("| output | passes | 3,600 rows: peak (time) | 36,000 rows: peak (time) | difference |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const QStringList& output : outputs)
        for (const char* passes : {"two", "one"}) {
            const QStringList arguments = output + QStringList{"--pass", passes};
            const Figures small = bench.run(QStringLiteral("outline.rtm"), 3600, arguments);
            const Figures large = bench.run(QStringLiteral("outline.rtm"), 36000, arguments);
            std::printf("| %s | %s | %.1f MiB (%.2f s) | %.1f MiB (%.2f s) | %+.1f MiB |\n",
                        qPrintable(output.first()), passes, small.peakKiB / 1024.0, small.seconds,
                        large.peakKiB / 1024.0, large.seconds, (large.peakKiB - small.peakKiB) / 1024.0);
            std::fflush(stdout);
        }
}

void picturesTable(Bench& bench) {
    std::printf("| rows | pages | time (cpu) | pages/s | peak |\n|---|---|---|---|---|\n");
    const int rows = 3600;
    const Figures png = bench.run(QStringLiteral("outline.rtm"), rows,
                                  {"--png", bench.path(QStringLiteral("pictures-%1").arg(rows))});
    std::printf("| %d | %d | %.2f s (%.2f) | %.1f | %.1f MiB |\n", rows, pagesOf(rows), png.seconds, png.cpu,
                pagesOf(rows) / std::max(png.seconds, 0.001), png.peakKiB / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == u"case")
        return renderCase(arguments.mid(2));
    Bench bench(arguments[0]);
    const QString which = arguments.value(1);
    if (which.isEmpty() || which == u"outline")
        outlineTable(bench);
    if (which.isEmpty() || which == u"memory")
        memoryTable(bench);
    if (which.isEmpty() || which == u"pictures")
        picturesTable(bench);
    return 0;
}
