// A listing printed to PDF as a user renders it, against the floor: the
// same texts drawn straight onto a QPdfWriter with no engine. The listing
// is listing.rtm (default properties: opaque texts, the outline on; four
// data texts a row from the SQLite table listing_rows.py writes, 44 rows a
// Letter page under a title, "Page n of m" at the foot in two passes);
// 36,000 rows make 819 pages.
//
//   pdf_benchmark               writes the tables, runs every case in a
//                               process of its own (peak memory is a
//                               process's) and prints them side by side
//   pdf_benchmark floor DB PDF  the floor alone over DB, into PDF
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The listing's layout, in thousandths of a millimetre: half-inch margins on
// Letter, a header of 10.16 mm with the title, rows of 5.08 mm with four
// texts 47.625 mm wide, the page number 5.08 mm into a footer of 20.32 mm.
constexpr int kMargin = 12700;
constexpr int kHeader = 10160;
constexpr int kRow = 5080;
constexpr int kColumn = 47625;
constexpr int kFooter = 20320;
constexpr int kPaperHeight = 279400;
constexpr int kRowsPerPage = 44;
constexpr int kPixelsPerInch = 600;

int px(int microns) {
    return int(std::lround(microns * double(kPixelsPerInch) / 25400));
}

// What a program without the engine does: count the rows for "of m", read
// them with one query and draw every text where the listing puts it, on
// its baseline below the top of its box.
void runFloor(const QString& database, const QString& pdf) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
    db.setDatabaseName(database);
    db.open();
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM customers"));
    count.next();
    const int pages = (count.value(0).toInt() + kRowsPerPage - 1) / kRowsPerPage;
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(kPixelsPerInch);
    writer.setTitle(QStringLiteral("Loan schedule"));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(px(3528)); // 10 points
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    painter.setFont(font);
    const int ascent = painter.fontMetrics().ascent();
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    rows.exec(QStringLiteral("SELECT CompanyName, Address, Phone, Fax FROM customers"));
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(px(kMargin), px(kMargin) + ascent, QStringLiteral("Loan schedule"));
        for (int line = 0; line < kRowsPerPage && rows.next(); ++line) {
            const int top = px(kMargin + kHeader + line * kRow) + ascent;
            for (int column = 0; column < 4; ++column)
                painter.drawText(px(kMargin + column * kColumn), top, rows.value(column).toString());
        }
        painter.drawText(px(kMargin), px(kPaperHeight - kMargin - kFooter + kRow) + ascent,
                         QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    }
}

struct Figures {
    double seconds = 0;
    double cpu = 0;
    qint64 bytes = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs a program to its end, measured as the kernel counts it.
Figures measure(const QString& program, const QStringList& arguments, const QString& output) {
    std::vector<std::string> texts{program.toStdString()};
    for (const QString& argument : arguments)
        texts.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Figures figures;
    figures.seconds = timer.elapsed() / 1000.0;
    figures.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                  usage.ru_stime.tv_usec / 1e6;
    figures.peakMiB = usage.ru_maxrss / 1024.0;
    figures.bytes = QFileInfo(output).size();
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && figures.bytes > 0;
    if (!figures.ok)
        std::fprintf(stderr, "%s failed\n", qPrintable(program + u' ' + arguments.join(u' ')));
    return figures;
}

QString row(const char* name, const Figures& f, const Figures& floor) {
    return QStringLiteral("| %1 | %2 s | %3 s | %4 | %5 MB | %6 | %7 MiB |")
        .arg(QLatin1String(name))
        .arg(f.seconds, 0, 'f', 2)
        .arg(f.cpu, 0, 'f', 2)
        .arg(f.cpu / std::max(floor.cpu, 0.001), 0, 'f', 2)
        .arg(f.bytes / 1e6, 0, 'f', 2)
        .arg(double(f.bytes) / std::max<qint64>(floor.bytes, 1), 0, 'f', 2)
        .arg(f.peakMiB, 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == u"floor") {
        runFloor(arguments[2], arguments[3]);
        return 0;
    }
    QTemporaryDir folder;
    const QString listing = QStringLiteral(PW_BENCH_DIR "/listing.rtm");
    // The same listing with the outline off, to see the PDF's part alone.
    QFile original(listing);
    original.open(QIODevice::ReadOnly);
    QByteArray withoutOutline = original.readAll();
    withoutOutline.replace("  AutoStop = False", "  AutoStop = False\r\n  OutlineSettings.Enabled = False");
    const QString plain = folder.filePath(QStringLiteral("listing-no-outline.rtm"));
    QFile plainFile(plain);
    plainFile.open(QIODevice::WriteOnly);
    plainFile.write(withoutOutline);
    plainFile.close();

    std::printf("| case | wall | processor | ratio | size | ratio | peak |\n|---|---|---|---|---|---|---|\n");
    for (const int rows : {3600, 36000}) {
        const QString database = folder.filePath(QStringLiteral("rows%1.db").arg(rows));
        QProcess::execute(QStringLiteral("python3"),
                          {QStringLiteral(PW_BENCH_DIR "/listing_rows.py"), QString::number(rows), database});
        const QString data = QStringLiteral("customers=sqlite:%1?table=customers").arg(database);
        const QString floorPdf = folder.filePath(QStringLiteral("floor.pdf"));
        const QString enginePdf = folder.filePath(QStringLiteral("engine.pdf"));
        const Figures floor = measure(arguments[0], {QStringLiteral("floor"), database, floorPdf}, floorPdf);
        const Figures engine = measure(QStringLiteral(PW_PAGEWRIGHT),
                                       {QStringLiteral("render"), listing, QStringLiteral("--data"), data,
                                        QStringLiteral("--pdf"), enginePdf},
                                       enginePdf);
        const Figures noOutline = measure(QStringLiteral(PW_PAGEWRIGHT),
                                          {QStringLiteral("render"), plain, QStringLiteral("--data"), data,
                                           QStringLiteral("--pdf"), enginePdf},
                                          enginePdf);
        const int pages = (rows + kRowsPerPage - 1) / kRowsPerPage;
        std::printf("| **%d rows, %d pages** | | | | | | |\n", rows, pages);
        std::printf("%s\n", qPrintable(row("floor", floor, floor)));
        std::printf("%s\n", qPrintable(row("engine, outline on", engine, floor)));
        std::printf("%s\n", qPrintable(row("engine, outline off", noOutline, floor)));
        std::fflush(stdout);
    }
    return 0;
}
