#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// Runs the jobs it is given one after another, in the order given, on a
// thread of its own, while the giver goes on. A few jobs wait at most: the
// giver waits for room, so what is queued does not grow. The first job that
// throws stops the rest, and its exception is thrown again to the giver from
// the next post() or from finish().
class JobThread {
public:
    explicit JobThread(std::size_t waiting = 4);
    ~JobThread() { stop(); }
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    void post(std::function<void()> job);
    // Waits until every job has run.
    void finish();
    // Drops the jobs not begun yet, waits for the one running, runs `last`
    // on the thread whatever failed before (what was made on a thread may
    // have to go there too: Qt's fonts do), and ends the thread.
    void stop(std::function<void()> last = {});

private:
    void run();
    void rethrowFailure();

    const std::size_t waiting_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::function<void()> last_;
    std::thread thread_;
};
