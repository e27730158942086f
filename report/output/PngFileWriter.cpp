#include "PngFileWriter.h"

#include "LanguageStringNumbers.h"
#include "PagewrightErrors.h"
#include "TppResourceManager.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <algorithm>

namespace {

// Pictures given and not yet written, beyond which the caller waits: enough
// for every encoder to have one and the caller to draw the next. A picture
// so large that two of them pass the byte budget is encoded at once, as it
// would be without encoders: a Letter page at 600 dpi is 130 MB.
constexpr qsizetype kQueuedBytes = qsizetype(128) << 20;

void writeFile(const QString& path, const QByteArray& png, const QString& encodeError) {
    const auto failed = [&path](const QString& cause) {
        return EPrintError(QStringLiteral("%1 %2").arg(LanguageStringFmt(kMsgCannotOpenFile, {path}), cause));
    };
    if (png.isEmpty())
        throw failed(encodeError);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(png) != png.size() ||
        !file.flush())
        throw failed(file.errorString());
}

} // namespace

QByteArray encodePng(const QImage& image, QString* error) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (writer.write(image))
        return png;
    if (error)
        *error = writer.errorString();
    return {};
}

int PngFileWriter::defaultEncoders() {
    return std::max(1, int(std::thread::hardware_concurrency()));
}

PngFileWriter::PngFileWriter(int encoders) : encoderCount_(std::max(encoders, 0)) {}

PngFileWriter::~PngFileWriter() {
    stopEncoders();
}

void PngFileWriter::stopEncoders() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& encoder : encoders_)
        encoder.join();
    encoders_.clear();
}

void PngFileWriter::encodeLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto next = [this] {
            return std::find_if(pictures_.begin(), pictures_.end(),
                                [](const Picture& p) { return !p.taken; });
        };
        queued_.wait(lock, [&] { return stopping_ || next() != pictures_.end(); });
        if (stopping_)
            return;
        Picture& picture = *next();
        picture.taken = true;
        // The deque only grows at its back and shrinks at its front once a
        // picture is encoded, so this one stays where it is meanwhile.
        const QImage image = std::exchange(picture.image, QImage());
        lock.unlock();
        QString error;
        QByteArray png = encodePng(image, &error);
        lock.lock();
        picture.png = std::move(png);
        picture.encodeError = std::move(error);
        picture.encoded = true;
        encoded_.notify_all();
    }
}

void PngFileWriter::writeEncoded(std::unique_lock<std::mutex>& lock, bool wait) {
    if (wait && !pictures_.empty())
        encoded_.wait(lock, [this] { return pictures_.front().encoded; });
    while (!pictures_.empty() && pictures_.front().encoded) {
        Picture done = std::move(pictures_.front());
        pictures_.pop_front();
        lock.unlock();
        // A failure leaves the later pictures to abandon() or the destructor.
        struct Relock {
            std::unique_lock<std::mutex>& lock;
            ~Relock() { lock.lock(); }
        } relock{lock};
        writeFile(done.path, done.png, done.encodeError);
    }
}

void PngFileWriter::write(const QString& path, QImage image) {
    std::unique_lock lock(mutex_);
    const qsizetype bytes = std::max<qsizetype>(image.sizeInBytes(), 1);
    const std::size_t limit =
        std::min<std::size_t>(std::size_t(encoderCount_) + 1, std::size_t(kQueuedBytes / bytes));
    if (encoderCount_ == 0 || limit < 2 || stopping_) {
        while (!pictures_.empty())
            writeEncoded(lock, true);
        lock.unlock();
        QString error;
        const QByteArray png = encodePng(image, &error);
        writeFile(path, png, error);
        return;
    }
    if (encoders_.empty())
        for (int i = 0; i < encoderCount_; ++i)
            encoders_.emplace_back([this] { encodeLoop(); });
    writeEncoded(lock, false);
    while (pictures_.size() >= limit)
        writeEncoded(lock, true);
    pictures_.push_back({path, std::move(image), {}, {}, false, false});
    queued_.notify_one();
}

void PngFileWriter::finish() {
    std::unique_lock lock(mutex_);
    while (!pictures_.empty())
        writeEncoded(lock, true);
}

void PngFileWriter::abandon() {
    stopEncoders();
    pictures_.clear();
}
