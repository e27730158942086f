#pragma once

#include <QImage>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Writes pictures as PNG files: the encoding, most of the cost of a page
// picture, runs on worker threads while the caller draws the next page, and
// the files are written by the caller in the order it gave them, with the
// bytes QImage::save writes. The pictures given and not yet written are
// bounded (by count, and by bytes for large pictures, which are encoded at
// once), so memory does not grow with the pages: the caller waits for the
// oldest when it gives one more.
class PngFileWriter {
public:
    // `encoders` worker threads, started with the first picture; 0 encodes
    // in the caller.
    explicit PngFileWriter(int encoders = defaultEncoders());
    ~PngFileWriter();
    PngFileWriter(const PngFileWriter&) = delete;
    PngFileWriter& operator=(const PngFileWriter&) = delete;

    // Queues `image` for the file `path`. EPrintError naming the file and the
    // cause when a picture given before could not be written.
    void write(const QString& path, QImage image);
    // Writes every picture given; EPrintError as above.
    void finish();
    // Drops the pictures not yet written.
    void abandon();

    // One a processor.
    static int defaultEncoders();

private:
    struct Picture {
        QString path;
        QImage image;
        QByteArray png;
        QString encodeError; // why png is empty
        bool taken = false;
        bool encoded = false;
    };

    void encodeLoop();
    // Writes the oldest pictures that are encoded; with `wait`, waits for
    // the oldest first. Called with the lock held.
    void writeEncoded(std::unique_lock<std::mutex>& lock, bool wait);
    void stopEncoders();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable encoded_;
    std::deque<Picture> pictures_; // in the order given
    bool stopping_ = false;
    int encoderCount_;
    std::vector<std::thread> encoders_;
};

// The PNG bytes QImage::save writes for `image`; empty, with the reason in
// `error`, when it cannot.
QByteArray encodePng(const QImage& image, QString* error = nullptr);
