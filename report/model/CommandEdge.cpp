/*
 * Runs a command's body and turns its exit status, or whatever it throws, into the process exit
 * status, reporting each failure on `err` after the command's name. A normal return passes through
 * flushed, which turns lost standard output into a failure. Each thrown kind is described through
 * reported. Running out of memory is told only after the handler has finished.
 */
#include "CommandEdge.h"

#include "PagewrightErrors.h"

#include <QFileDevice>
#include <exception>
#include <new>

namespace {

// Answers 1 so that a handler can return it directly; if describing the failure throws too, the
// name and fixed text go to lastResort instead.
int reported(const char* name, QTextStream& err, const QString& message, std::FILE* lastResort) {
    try {
        err << name << ": " << message << "\n";
        err.flush();
    } catch (...) {
        std::fputs(name, lastResort);
        std::fputs(": the failure could not be described\n", lastResort);
    }
    return 1;
}

// A failure when `out` lost some of what the command wrote, through the
// stream or straight into its file.
int flushed(const char* name, QTextStream& out, QTextStream& err, int status, std::FILE* lastResort) {
    out.flush();
    auto* file = qobject_cast<QFileDevice*>(out.device());
    // A file device keeps its own buffer and error state, so the stream's status alone can miss a
    // write that failed beneath it.
    const bool fileFailed = file && (!file->flush() || file->error() != QFileDevice::NoError);
    if (out.status() == QTextStream::Ok && !fileFailed)
        return status;
    const QString cause = fileFailed ? file->errorString() : QString();
    reported(name, err,
             cause.isEmpty() ? QStringLiteral("the standard output could not be written")
                             : QStringLiteral("the standard output could not be written: %1").arg(cause),
             lastResort);
    // A body that already failed keeps its own status, and a success becomes a failure: 0 answers
    // 1, 3 stays 3.
    return status != 0 ? status : 1;
}

} // namespace

int runAtCommandEdge(const char* name, QTextStream& out, QTextStream& err, const std::function<int()>& body,
                     std::FILE* lastResort) {
    try {
        return flushed(name, out, err, body(), lastResort);
    } catch (const std::bad_alloc&) {
        // Told below, outside the handler, with nothing allocated.
    } catch (const Exception& error) {
        return reported(name, err, error.message(), lastResort);
    } catch (const std::exception& error) {
        return reported(name, err, QString::fromLocal8Bit(error.what()), lastResort);
    } catch (...) {
        return reported(name, err, QStringLiteral("the command failed in an unexpected way"), lastResort);
    }
    try {
        // What the command said before stays in front of this.
        err.flush();
    } catch (...) {
    }
    std::fputs(name, lastResort);
    std::fputs(": out of memory\n", lastResort);
    // Flushed so the message appears even when lastResort is buffered.
    std::fflush(lastResort);
    return 1;
}
