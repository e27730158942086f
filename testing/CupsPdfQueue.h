#pragma once

// The cups-pdf print queue that ./test.sh sets up, and the PDF files its
// jobs land as, for the tests that print for real.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// A PDF page as a reader draws it at 72 pixels per inch (a pixel a point):
// its size, turned as the reader shows it, and the box its ink covers.
struct DrawnPage {
    QSize points;
    QRect ink;
};

struct CupsPdfQueue {
    QString name;
    // Why the queue cannot be printed to; empty when it can.
    QString missing;
    // Where the queue was set up (./test.sh, CI) its absence is a failure;
    // elsewhere the test is skipped.
    bool required = false;

    // The queue ./test.sh names in PW_PRINT_QUEUE, looked for among the
    // printers a catalogue lists.
    static CupsPdfQueue find(const QStringList& installedPrinters) {
        CupsPdfQueue queue;
        queue.name = qEnvironmentVariable("PW_PRINT_QUEUE", QStringLiteral("PagewrightPDF"));
        queue.required = qEnvironmentVariableIsSet("PW_PRINT_QUEUE") || qEnvironmentVariableIsSet("CI");
        if (qEnvironmentVariableIsSet("PW_PRINT_QUEUE_ERROR")) {
            queue.missing = QStringLiteral("no print queue: ") + qEnvironmentVariable("PW_PRINT_QUEUE_ERROR");
            queue.required = true;
        } else if (!installedPrinters.contains(queue.name)) {
            queue.missing =
                QStringLiteral("the CUPS queue %1 is not there (./test.sh starts CUPS and adds it)")
                    .arg(queue.name);
        }
        return queue;
    }

    // A job title no other run uses: cups-pdf names the file it writes after it.
    static QString uniqueTitle() {
        return QStringLiteral("pw-print-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    }

    // Where cups-pdf puts what the queue prints: its configuration's "Out",
    // with the user's home and name filled in.
    static QString outFolder() {
        if (qEnvironmentVariableIsSet("PW_PRINT_OUT"))
            return qEnvironmentVariable("PW_PRINT_OUT");
        QString out = QStringLiteral("${HOME}/PDF");
        QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
        if (conf.open(QIODevice::ReadOnly))
            for (const QByteArray& line : conf.readAll().split('\n'))
                if (line.startsWith("Out ") || line.startsWith("Out\t"))
                    out = QString::fromUtf8(line.mid(4).trimmed());
        return out.replace(QStringLiteral("${HOME}"), QDir::homePath())
            .replace(QStringLiteral("${USER}"),
                     qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME")));
    }

    // Waits up to 30 s for the job titled `title` to land complete and gives
    // what pdfinfo says of it (empty when nothing landed); the file is removed.
    static QString landedPdfInfo(const QString& title) {
        const QDir out(outFolder());
        QString landed;
        const QDeadlineTimer deadline(30000);
        while (landed.isEmpty() && !deadline.hasExpired()) {
            const QStringList found = out.entryList({title + "*.pdf"}, QDir::Files);
            if (!found.isEmpty() && QFileInfo(out.filePath(found.first())).size() > 0)
                landed = out.filePath(found.first());
            else
                QThread::msleep(100);
        }
        if (landed.isEmpty())
            return {};
        // The file is complete once ghostscript has closed it; pdfinfo says so.
        QString info;
        while (!deadline.hasExpired() && !(info = pdfInfo(landed)).contains("Pages:"))
            QThread::msleep(100);
        QFile::remove(landed);
        return info;
    }

    // Waits up to 30 s for `jobs` jobs titled `title` to land complete and
    // gives their pages, jobs in the order the queue took them (fewer when
    // fewer landed); the files are removed.
    static std::vector<DrawnPage> landedPages(const QString& title, int jobs) {
        const QDir out(outFolder());
        static const QRegularExpression jobNumber(QStringLiteral("job_(\\d+)\\.pdf$"));
        const auto number = [](const QString& file) { return jobNumber.match(file).captured(1).toInt(); };
        QStringList landed;
        const QDeadlineTimer deadline(30000);
        for (;;) {
            landed = out.entryList({title + "*.pdf"}, QDir::Files);
            const bool complete = std::all_of(landed.cbegin(), landed.cend(), [&](const QString& file) {
                return pdfInfo(out.filePath(file)).contains("Pages:");
            });
            if ((landed.size() >= jobs && complete) || deadline.hasExpired())
                break;
            QThread::msleep(100);
        }
        std::sort(landed.begin(), landed.end(),
                  [&](const QString& a, const QString& b) { return number(a) < number(b); });
        std::vector<DrawnPage> pages;
        for (const QString& file : landed) {
            for (const DrawnPage& page : drawnPages(out.filePath(file)))
                pages.push_back(page);
            QFile::remove(out.filePath(file));
        }
        return pages;
    }

    // Every page of a PDF file as pdftoppm draws it.
    static std::vector<DrawnPage> drawnPages(const QString& file) {
        QTemporaryDir folder;
        QProcess process;
        process.start(QStringLiteral("pdftoppm"), {"-r", "72", "-gray", file, folder.filePath("page")});
        process.waitForFinished(30000);
        // Page numbers are padded to one width, so the names sort in page order.
        std::vector<DrawnPage> pages;
        for (const QString& name : QDir(folder.path()).entryList({"page*.pgm"}, QDir::Files, QDir::Name)) {
            const QImage image(folder.filePath(name));
            QRect ink;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        ink |= QRect(x, y, 1, 1);
            pages.push_back({image.size(), ink});
        }
        return pages;
    }

    static QString pagesOf(const QString& info) {
        return info.section("Pages:", 1).section('\n', 0, 0).trimmed();
    }

private:
    static QString pdfInfo(const QString& file) {
        QProcess process;
        process.start(QStringLiteral("pdfinfo"), {file});
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

// The page landed on the paper it was drawn for with its ink where the page
// put it, within two points (the queue's paper sizes, ghostscript's
// rounding): upright, or, for a landscape page on a sheet fed upright,
// turned a quarter either way.
inline testing::AssertionResult landsAs(const DrawnPage& landed, const DrawnPage& drawn) {
    const auto near = [](const QRect& a, const QRect& b) {
        return std::abs(a.left() - b.left()) <= 2 && std::abs(a.top() - b.top()) <= 2 &&
               std::abs(a.right() - b.right()) <= 2 && std::abs(a.bottom() - b.bottom()) <= 2;
    };
    const QSize page = drawn.points;
    const QRect& ink = drawn.ink;
    const QRect turnedLeft(QPoint(ink.top(), page.width() - 1 - ink.right()),
                           QPoint(ink.bottom(), page.width() - 1 - ink.left()));
    const QRect turnedRight(QPoint(page.height() - 1 - ink.bottom(), ink.left()),
                            QPoint(page.height() - 1 - ink.top(), ink.right()));
    const bool upright = near(QRect(QPoint(), landed.points), QRect(QPoint(), page)) && near(landed.ink, ink);
    const bool turned = near(QRect(QPoint(), landed.points), QRect(QPoint(), page.transposed())) &&
                        (near(landed.ink, turnedLeft) || near(landed.ink, turnedRight));
    if (upright || turned)
        return testing::AssertionSuccess();
    const auto describe = [](const DrawnPage& p) {
        return QStringLiteral("%1 x %2 pt, ink %3,%4 to %5,%6")
            .arg(p.points.width())
            .arg(p.points.height())
            .arg(p.ink.left())
            .arg(p.ink.top())
            .arg(p.ink.right())
            .arg(p.ink.bottom())
            .toStdString();
    };
    return testing::AssertionFailure() << "drawn " << describe(drawn) << ", landed " << describe(landed);
}
