/*
 * Checks PngFileWriter against QImage::save. Nine distinct pictures queued through one writer must
 * come out as files that are byte for byte what save writes for the same picture. A path inside a
 * folder that does not exist must raise an EPrintError whose message names that path.
 */
#include "PngFileWriter.h"
#include "PagewrightErrors.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each n gives a different width (60 + n) and a differently placed and coloured rectangle, so a
// picture written under another page's name would not match.
QImage numberedImage(int n) {
    QImage image(60 + n, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(n, n, 20, 10, QColor(40 * n % 256, 0, 255 - 30 * n % 256));
    return image;
}

// Encoded on two threads, written in the order given, each file holding
// what QImage::save writes.
TEST(PngFileWriter, WritesWhatQImageSavesForEveryPicture) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    PngFileWriter files(2);
    for (int n = 1; n <= 9; ++n)
        files.write(dir.filePath(QStringLiteral("page-%1.png").arg(n)), numberedImage(n));
    files.finish();
    for (int n = 1; n <= 9; ++n) {
        const QString saved = dir.filePath(QStringLiteral("saved-%1.png").arg(n));
        ASSERT_TRUE(numberedImage(n).save(saved, "PNG"));
        EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("page-%1.png").arg(n))), readBytes(saved))
            << "picture " << n;
    }
}

TEST(PngFileWriter, AFileThatCannotBeWrittenIsReported) {
    QTemporaryDir folder;
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("no-such-folder/page-1.png"));
    // Both encoder counts must report the failure; the try covers write and finish alike, so
    // either call may be the one that throws.
    for (const int encoders : {0, 2}) {
        PngFileWriter files(encoders);
        try {
            files.write(missing, numberedImage(1));
            files.finish();
            ADD_FAILURE() << encoders << " encoders: no error";
        } catch (const EPrintError& error) {
            EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
        }
    }
}

} // namespace
