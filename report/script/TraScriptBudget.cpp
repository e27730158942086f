/*
 * Holds a report's scripts to their limits. enterRun and leaveRun keep a nesting depth, so only
 * the outermost run starts the clock and, when it ends, adds its time to the total for the
 * generation. turn is called for each loop turn or call: it checks the turn limit on every call
 * but reads the clock only on every 64th. hold, checkString and addObject throw TraRunError before
 * anything is counted, while holdAnyway counts without any check. TraHeldBytes keeps an object's
 * byte total in step with the budget it is attached to.
 */
#include "TraScriptBudget.h"

#include "TraRunError.h"

namespace {

QString bytesText(qint64 bytes) {
    // A whole number of megabytes is shown in MB: 268435456 (256 << 20) gives "256 MB", while 1000
    // gives "1000 bytes".
    constexpr qint64 kMegabyte = qint64(1) << 20;
    if (bytes % kMegabyte == 0)
        return QStringLiteral("%1 MB").arg(bytes / kMegabyte);
    return QStringLiteral("%1 bytes").arg(bytes);
}

qint64 nanoseconds(double seconds) {
    // Truncates toward zero: 0.5 gives 500000000.
    return qint64(seconds * 1e9);
}

} // namespace

void TraScriptBudget::enterRun() {
    // The post-increment tests the depth from before this call, so only the outermost entry sees 0
    // and restarts the clock and the turn count.
    if (depth_++ == 0) {
        runClock_.start();
        runTurns_ = 0;
    }
}

void TraScriptBudget::leaveRun() {
    // An inner run only lowers the depth, and its time is counted in the outer run.
    if (--depth_ > 0)
        return;
    // In nanoseconds: runs shorter than a millisecond would otherwise add
    // nothing, and many of them would never reach the limit for all runs.
    spentNs_ += runClock_.nsecsElapsed();
    runClock_.invalidate();
}

bool TraScriptBudget::turn() {
    if (limits_.maxTurns > 0 && ++runTurns_ > limits_.maxTurns)
        throw TraRunError(
            QStringLiteral("The script ran longer than %1 loop turns and calls").arg(limits_.maxTurns));
    // The clock is read only now and then: a tight loop costs a counter.
    if (++turns_ % 64 != 0)
        return false;
    // turns_ is never reset, so the 64-turn rhythm continues from one run to the next.
    if (!runClock_.isValid())
        return true; // a program run outside the module's runs: nothing to time
    const qint64 run = runClock_.nsecsElapsed();
    if (limits_.runSeconds > 0 && run > nanoseconds(limits_.runSeconds))
        throw TraRunError(QStringLiteral("The script ran longer than %1 seconds").arg(limits_.runSeconds));
    // spentNs_ grows only when a run ends, so the current run's elapsed time is added here to
    // catch the total limit while a long run is still going.
    if (limits_.totalSeconds > 0 && spentNs_ + run > nanoseconds(limits_.totalSeconds))
        throw TraRunError(QStringLiteral("The report's scripts ran longer than %1 seconds in all")
                              .arg(limits_.totalSeconds));
    return true;
}

void TraScriptBudget::refuseBytes() const {
    throw TraRunError(
        QStringLiteral("The report's scripts would hold more than %1").arg(bytesText(limits_.maxBytes)));
}

void TraScriptBudget::hold(qint64 bytes) {
    // A zero or negative amount is never refused, so giving bytes back cannot throw.
    if (bytes > 0 && limits_.maxBytes > 0 && bytes_ + bytes > limits_.maxBytes)
        refuseBytes();
    bytes_ += bytes;
}

void TraScriptBudget::checkString(qint64 length) const {
    if (limits_.maxBytes > 0 && bytes_ + length > limits_.maxBytes)
        refuseBytes();
}

void TraScriptBudget::addObject() {
    if (limits_.maxObjects > 0 && objects_ >= limits_.maxObjects)
        throw TraRunError(
            QStringLiteral("The report's scripts would hold more than %1 objects").arg(limits_.maxObjects));
    ++objects_;
}

TraHeldBytes::~TraHeldBytes() {
    if (budget_)
        budget_->holdAnyway(-bytes_);
}

// Moves the object's bytes from its old budget, if any, to the new one; holdAnyway is used so this
// move is never refused.
void TraHeldBytes::countAgainst(TraScriptBudget& budget) {
    if (budget_)
        budget_->holdAnyway(-bytes_);
    budget_ = &budget;
    budget.holdAnyway(bytes_);
}

void TraHeldBytes::holdBytes(qint64 total) {
    // Only the difference is charged. If hold throws, bytes_ keeps its old value and still matches
    // what the budget counted.
    if (budget_)
        budget_->hold(total - bytes_);
    bytes_ = total;
}

void TraHeldBytes::countBytes(qint64 total) {
    if (budget_)
        budget_->holdAnyway(total - bytes_);
    bytes_ = total;
}
