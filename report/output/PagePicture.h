#pragma once

#include "PngFileWriter.h"

#include <QImage>
#include <QString>

class TppPage;

// The page as the preview shows it at 100 %: the screen device's page
// bitmap, the page framed by a quarter inch of grey.
QImage pagePictureAt100Percent(const TppPage& page);

// The paper alone, drawn as the preview draws it, at `pixelsPerInch` (96:
// the page as the preview shows it at 100 %; a Letter page is 816 x 1056).
QImage pagePicture(const TppPage& page, int pixelsPerInch = 96);

// "page-0001.png": the name of the picture of a page, by its absolute number.
QString pagePictureName(int absolutePageNo);

// The picture's file in `folder`: "page-0001.png", the absolute page number
// in four digits.
QString pagePictureFile(const TppPage& page, const QString& folder);

// Writes pagePicture as pagePictureFile into `folder` and returns the
// file's path; EPagewrightError when the file cannot be written.
QString writePagePicture(const TppPage& page, const QString& folder, int pixelsPerInch = 96);

// The folder the command line writes page pictures into, filled all at once:
// the pictures go into a hidden folder inside it while the job runs and
// take their names there only at commit, so a run that fails leaves the
// folder as it was (no new pages, earlier ones unchanged, and a folder the
// run had to make removed again). The hidden folder of a run killed before
// it could clean up goes with the next run into the folder on that machine.
class PictureFolder {
public:
    PictureFolder(const QString& folder, int pixelsPerInch);
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    // Draws the page and keeps its picture aside, encoded on other threads
    // while the next page is made (PngFileWriter); the folder is made with
    // the first page. EPagewrightError when it cannot be, or when an
    // earlier picture could not be written.
    void write(const TppPage& page);
    // Every picture kept takes its name in the folder, replacing an older
    // one of that name.
    void commit();
    // Drops the pictures kept and the folders made for them.
    void discard();

private:
    void prepare();

    QString folder_;
    int pixelsPerInch_;
    QString staging_;      // the hidden folder, once made
    QStringList made_;     // folders this run made, outermost first
    QStringList pictures_; // the names kept in staging_
    PngFileWriter files_;
};
