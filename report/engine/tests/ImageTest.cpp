/*
 * Tests how pictures enter the report engine: a static image's picture and its stored form, the
 * decoder's refusal of oversized bitmaps, the guarded reading of image files, and a data-bound
 * image that takes its picture from a blob field or from a file path in a text field. Small
 * helpers make solid red test images, encode them into a file format in memory, and pick the
 * QImage out of a picture's graphic variant. DBImageTest builds a three-record table whose rows
 * pair a good blob, a damaged blob and a JPEG blob with an existing file, a missing file and a
 * folder. Each test positions the pipeline and names a field before it reads the picture.
 */
#include "DataSource.h"
#include "GenerationFixture.h"
#include "GraphicTypes.h"
#include "ImageDecoding.h"
#include "ImageFile.h"
#include "MemoryTable.h"
#include "PagewrightErrors.h"
#include "TppDBImage.h"
#include "TppDBPipeline.h"
#include "TppImage.h"
#include "Units.h"

#include <QBuffer>
#include <QDataStream>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QImage testImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Writes the image through a QBuffer, so the bytes are exactly what QImage::save produces for the
// named format.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Null when the graphic variant holds any other alternative, including none at all, so tests can
// assert that a bitmap was decoded.
const QImage* shownImage(const TppPicture& picture) {
    return std::get_if<QImage>(&picture.graphic());
}

TEST(ImageTest, AutoSizeTakesThePicturesSizeAndEachChangeNamesANewPicture) {
    OwnedComponent form;
    auto* image = new TppImage(&form);
    image->SetName("Logo");
    image->SetAutoSize(true);
    // Taken before any change, so the last check can see that setting an image named a new
    // picture.
    const int serial = image->PictureSerial();
    image->Picture().Clear();
    // Clearing leaves the width at 50 screen pixels instead of shrinking it to nothing.
    EXPECT_EQ(image->mmWidth(), UnitsToMM(50, utScreenPixels)) << "an empty picture leaves the size";
    image->Picture().SetImage(testImage(120, 30));
    EXPECT_EQ(image->mmWidth(), UnitsToMM(120, utScreenPixels));
    // The height is converted with the vertical axis passed explicitly, while the width uses the
    // default.
    EXPECT_EQ(image->mmHeight(), UnitsToMM(30, utScreenPixels, Axis::Vertical));
    EXPECT_GT(image->PictureSerial(), serial);
}

TEST(ImageTest, StoredPictureDataReadsBackAndDamagedDataGivesNoPicture) {
    TppPicture picture;
    picture.SetImage(testImage(7, 5));
    const QByteArray data = picture.Data();
    // The stored form begins with a length byte and the class name it counts, here seven
    // characters.
    EXPECT_TRUE(data.startsWith("\x07TBitmap"));
    TppPicture copy;
    copy.SetData(data);
    ASSERT_NE(shownImage(copy), nullptr);
    EXPECT_EQ(copy.Size(), QSize(7, 5));

    // A known class name followed by bytes that are no picture must leave the picture empty.
    copy.SetData(QByteArray("\x07TBitmap\x04\0\0\0junk", 16));
    EXPECT_TRUE(copy.IsEmpty());
    // The length byte promises more name than the three bytes hold, so reading has to stop at the
    // end of the data.
    copy.SetData(QByteArray("\x30TB", 3));
    EXPECT_TRUE(copy.IsEmpty()) << "a class name longer than the data";

    // A JPEG file among stored data reaches the draw command as that file,
    // which a PDF keeps as it is.
    const QByteArray jpeg = encoded(testImage(8, 8), "JPEG");
    // Builds the stored form by hand: a length byte with the ten-character class name, then the
    // JPEG's byte count as a little-endian 32-bit value, then the JPEG itself.
    QByteArray stored("\x0ATJPEGImage", 11);
    QDataStream count(&stored, QIODevice::Append);
    count.setByteOrder(QDataStream::LittleEndian);
    count << quint32(jpeg.size());
    copy.SetData(stored + jpeg);
    TppDrawImage command;
    copy.CopyTo(command);
    // The draw command keeps the JPEG bytes as they came in, so the check compares byte for byte.
    EXPECT_EQ(command.EncodedPicture(), jpeg);
}

// A bitmap file header and an info header, with no pixels behind them.
QByteArray bitmapHeader(qint32 width, qint32 height) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The size fields claim three bytes per pixel, to match the 24 bits per pixel written below,
    // and no pixel bytes follow.
    const quint32 pixelBytes = quint32(width) * 3 * quint32(height);
    out.writeRawData("BM", 2);
    // File header: signature, total size, a reserved zero and the pixel offset 54, which is the
    // 14-byte file header plus the 40-byte info header.
    out << quint32(54 + pixelBytes) << quint32(0) << quint32(54);
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0) << pixelBytes
        << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    return bytes;
}

TEST(ImageTest, ImagesClaimingMorePixelsThanAPageHoldsAreRefusedUndecoded) {
    QElapsedTimer timer;
    timer.start();
    // Claims 3 by 16,711,683 pixels, which is 50,135,049 pixels and 150,405,147 pixel bytes, yet
    // the array holds only the 54 header bytes.
    const QByteArray huge = bitmapHeader(3, 16'711'683);
    EXPECT_TRUE(decodeImage(huge).isNull());
    // The graphic-type registry's decoder must refuse it too, returning the variant's empty
    // alternative.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(GraphicTypes::instance().Decode("Bitmap", huge)));
    TppPicture picture;
    picture.SetData("\x07TBitmap" + huge);
    EXPECT_TRUE(picture.IsEmpty()) << "a stored picture is refused the same way";
    EXPECT_LT(timer.elapsed(), 1000) << "the size is read from the header, no pixel is decoded";

    // A normal BMP through the same decoder shows that the limit is not so strict that every
    // bitmap fails.
    const QImage small = decodeImage(encoded(testImage(40, 20), "BMP"));
    EXPECT_EQ(small.size(), QSize(40, 20)) << "a picture of a sensible size still reads";
}

TEST(ImageTest, ImageFilesAreReadOnlyWhenRegularAndNotTooLarge) {
    QTemporaryDir dir;
    const QString small = dir.filePath("small.png");
    QFile file(small);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encoded(testImage(4, 4), "PNG"));
    file.close();
    const QString fifo = dir.filePath("pipe");
    // A named pipe: opening it for reading would wait for a writer, so it has to be rejected
    // before any read.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);

    EXPECT_FALSE(readImageFile(small).isEmpty());
    // A cap of ten bytes is far below this PNG's size, so the file is refused by its size alone.
    EXPECT_TRUE(readImageFile(small, 10).isEmpty()) << "over the size cap";
    EXPECT_TRUE(readImageFile(dir.path()).isEmpty()) << "a folder";
    EXPECT_TRUE(readImageFile(fifo).isEmpty()) << "a pipe would block the report";
    // /dev/zero has no regular size and reads without end, so a cap on the size reported by the
    // file system would not catch it.
    EXPECT_TRUE(readImageFile("/dev/zero").isEmpty()) << "a device never ends";
    EXPECT_TRUE(readImageFile(dir.filePath("missing.png")).isEmpty());
}

// A data-bound image over a table with a picture, a damaged picture and paths.
class DBImageTest : public testing::Test, public GenerationFixture {
protected:
    // The photo file is written after the rows, at 11 by 9 against the first blob's 8 by 6, so a
    // test can tell whether the field or the file supplied the picture.
    DBImageTest() {
        table.setFieldDefs({{"PICTURE", FieldType::Blob}, {"PATH", FieldType::String, 200}});
        table.open();
        addRow(encoded(testImage(8, 6), "PNG"), dir.filePath("photo.png"));
        addRow(QByteArray("not a picture"), dir.filePath("missing.png"));
        // The third path is the temporary folder itself, which must not be read as a picture file.
        addRow(encoded(testImage(3, 3), "JPEG"), dir.path());
        QFile photo(dir.filePath("photo.png"));
        photo.open(QIODevice::WriteOnly);
        photo.write(encoded(testImage(11, 9), "PNG"));
        photo.close();
        pipeline->SetName("ppPhotos");
        pipeline->SetDataSource(new DataSource(&form, &table));
        pipeline->Open();
        image->SetName("Photo");
        image->SetDataPipeline(pipeline);
    }
    void addRow(const QByteArray& picture, const QString& path) {
        table.append();
        table.setValue(0, picture);
        table.setValue(1, path);
        table.post();
    }
    // Moves from the first record forward index times and names the field last; the tests read the
    // picture straight after, at that record.
    void showRecord(int index, const char* field) {
        pipeline->First();
        for (int i = 0; i < index; ++i)
            pipeline->Next();
        image->SetDataField(QString::fromLatin1(field));
    }

    QTemporaryDir dir;
    MemoryTable table;
    TppDBPipeline* pipeline = new TppDBPipeline(&form);
    TppDBImage* image = add<TppDBImage>(0, 0, 10000, 10000);
};

TEST_F(DBImageTest, BlobFieldsDecodeAsTheirGraphicType) {
    showRecord(0, "PICTURE");
    ASSERT_NE(shownImage(image->Picture()), nullptr);
    // Under the default Bitmap type a PNG blob still decodes, at the blob's own 8 by 6.
    EXPECT_EQ(image->Picture().Size(), QSize(8, 6));

    image->SetGraphicType("Unknown");
    EXPECT_EQ(image->GraphicType(), "Bitmap") << "names outside the list are ignored";
    ASSERT_TRUE(GraphicTypes::instance().Contains("JPEG")) << "Qt reads JPEG here";
    // The type is set before moving to record 2, so the JPEG blob is decoded as JPEG.
    image->SetGraphicType("JPEG");
    showRecord(2, "PICTURE");
    EXPECT_EQ(image->Picture().Size(), QSize(3, 3));
    image->SetGraphicType("MetaFile");
    EXPECT_TRUE(image->DirectDraw()) << "metafiles draw directly";
}

TEST_F(DBImageTest, DamagedBlobIsAnErrorOnlyWhileThePrintingReportNeedsIt) {
    showRecord(1, "PICTURE");
    // Outside printing, the damaged blob simply gives an empty picture.
    EXPECT_TRUE(image->Picture().IsEmpty());
    report->SetPrinting(true);
    try {
        // Loading again while the report is printing must raise the error instead of printing
        // nothing.
        image->LoadPicture();
        ADD_FAILURE() << "a damaged picture printed silently";
    } catch (const EPrintError& error) {
        EXPECT_EQ(error.message(), "Invalid Image.");
    }
    // Returns the report to the non-printing state the test began in.
    report->SetPrinting(false);
}

TEST_F(DBImageTest, TextFieldsNameAFileThatIsShownOnlyWhenItIsARegularFile) {
    struct Case {
        const char* name;
        int record;
        QSize size;
    } cases[] = {
        {"an existing picture file", 0, QSize(11, 9)},
        {"a path that does not exist", 1, QSize()},
        {"a folder", 2, QSize()},
    };
    // Only record 0 names a real file, and its 11 by 9 size shows that the file was read, not the
    // 8 by 6 blob.
    for (const Case& c : cases) {
        showRecord(c.record, "PATH");
        EXPECT_EQ(image->Picture().Size(), c.size) << c.name;
    }
}

TEST_F(DBImageTest, WithoutAutoDisplayOnlyAHandlerSuppliesThePicture) {
    // With auto display off, reading the field supplies nothing; only the OnGetPicture handler may
    // supply the picture.
    image->SetAutoDisplay(false);
    showRecord(0, "PICTURE");
    startReport();
    runPass();
    // The image still issues its draw command, just without a picture.
    ASSERT_EQ(page.DrawCommandCount(), 1);
    EXPECT_FALSE(dynamic_cast<const TppDrawImage&>(*page.DrawCommand(0)).HasPicture()) << "prints nothing";

    // The handler is installed between two passes, so only the second pass shows its 2 by 2
    // picture.
    image->OnGetPicture.handler = [](TppCommunicator*, TppPicture* picture) {
        picture->SetImage(testImage(2, 2));
    };
    runPass();
    const auto& drawn = dynamic_cast<const TppDrawImage&>(*page.DrawCommand(0));
    EXPECT_EQ(drawn.PictureSize(), QSize(2, 2));
}

TEST_F(DBImageTest, DrawCommandCarriesTheBoxTheOptionsAndARecordSpecificName) {
    image->SetStretch(true);
    image->SetMaintainAspectRatio(true);
    showRecord(2, "PICTURE");
    image->SetGraphicType("JPEG");
    startReport();
    // Generates the band at 30000 down the page, the top the box must show; the left of 5000 comes
    // from the fixture's layout.
    runPass(30000);
    ASSERT_EQ(page.DrawCommandCount(), 1);
    const auto& drawn = dynamic_cast<const TppDrawImage&>(*page.DrawCommand(0));
    EXPECT_EQ(drawn.Box(), QRect(5000, 30000, 10000, 10000));
    EXPECT_TRUE(drawn.Stretch);
    EXPECT_TRUE(drawn.MaintainAspectRatio);
    // Center is true although this test never sets it.
    EXPECT_TRUE(drawn.Center);
    EXPECT_EQ(drawn.PictureSize(), QSize(3, 3));
    // The name joins the image's, the pipeline's and the field's names with the record index, so
    // each record's picture gets a name of its own, e.g. PhotoppPhotosPICTURE followed by record
    // 2's index.
    EXPECT_EQ(drawn.ImageName, "PhotoppPhotosPICTURE" + QString::number(pipeline->RecordIndex()));
}

} // namespace
