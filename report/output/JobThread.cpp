/*
 * Runs posted jobs in order on one worker thread, with a queue of at most `waiting_` jobs, all
 * guarded by `lock_` and signalled through `changed_`. post() waits for room, run() takes jobs
 * from the front, and finish() waits until the queue is empty and no job runs. When a job throws,
 * run() keeps the exception and clears the queue, and the next post() or finish() throws it again.
 * stop() drops queued jobs, runs `last_` on the worker and joins it.
 */
#include "JobThread.h"

// thread_ is declared last in the class, so the worker starts only after the mutex, queue and
// flags are built.
JobThread::JobThread(std::size_t waiting) : waiting_(waiting), thread_([this] { run(); }) {}

void JobThread::stop(std::function<void()> last) {
    // After a first stop() the thread is no longer joinable, so the destructor's call returns
    // here.
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard<std::mutex> locked(lock_);
        stopping_ = true;
        jobs_.clear();
        last_ = std::move(last);
    }
    changed_.notify_all();
    thread_.join();
}

void JobThread::rethrowFailure() {
    if (failure_)
        std::rethrow_exception(failure_);
}

void JobThread::post(std::function<void()> job) {
    std::unique_lock<std::mutex> locked(lock_);
    // Also wakes on failure: after a failure run() clears the queue, but it stays stopped, so the
    // caller rethrows.
    changed_.wait(locked, [this] { return jobs_.size() < waiting_ || failure_; });
    rethrowFailure();
    jobs_.push_back(std::move(job));
    changed_.notify_all();
}

void JobThread::finish() {
    std::unique_lock<std::mutex> locked(lock_);
    changed_.wait(locked, [this] { return (jobs_.empty() && !running_) || failure_; });
    rethrowFailure();
}

void JobThread::run() {
    std::unique_lock<std::mutex> locked(lock_);
    for (;;) {
        changed_.wait(locked, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            if (last_) {
                try {
                    last_();
                } catch (...) {
                    // Ending, there is no one left to tell.
                }
            }
            return;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        changed_.notify_all();
        // Unlocked while the job runs, so post() and finish() can go on meanwhile.
        locked.unlock();
        std::exception_ptr failed;
        try {
            job();
        } catch (...) {
            failed = std::current_exception();
        }
        // What the job holds goes before the lock is taken again.
        job = nullptr;
        locked.lock();
        running_ = false;
        if (failed) {
            failure_ = failed;
            // Jobs queued after the failed one are dropped, never run.
            jobs_.clear();
        }
        changed_.notify_all();
    }
}
