#pragma once

#include "TraScriptLimits.h"

#include <QElapsedTimer>

// What the scripts of one report (its subreports' included) have used, held
// against the report's limits: the time of the program running now and of
// every run so far, the objects the scripts created and the bytes those
// objects hold. Going past a limit raises a script error before anything
// more is taken, so the error is reported while memory is still there.
class TraScriptBudget {
public:
    void setLimits(const TraScriptLimits& limits) { limits_ = limits; }
    const TraScriptLimits& limits() const { return limits_; }

    // The report starts generating: the time of all runs counts from 0.
    void startGeneration() { spentNs_ = 0; }
    // A program starts and ends running; a run inside another (a handler
    // fired by a method a script calls) belongs to the outer one.
    void enterRun();
    void leaveRun();
    int runDepth() const { return depth_; }
    // One loop turn or call of the running program: raises past the turn
    // limit, and every so many turns past a time limit. Answers whether the
    // clock was read, so the caller may do its own occasional work.
    bool turn();

    // Takes `bytes` more (fewer when negative); raises, taking nothing, when
    // that would pass the byte limit.
    void hold(qint64 bytes);
    // The same without the check: what must never fail (a free) still counts.
    void holdAnyway(qint64 bytes) { bytes_ += bytes; }
    qint64 heldBytes() const { return bytes_; }
    // A string of `length` bytes is about to be made: refused when it alone
    // would not fit in what the byte limit leaves.
    void checkString(qint64 length) const;

    // One more object the scripts created (refused past the object limit), one fewer.
    void addObject();
    void removeObject() { --objects_; }
    qint64 objectCount() const { return objects_; }

private:
    [[noreturn]] void refuseBytes() const;

    TraScriptLimits limits_;
    QElapsedTimer runClock_;
    qint64 spentNs_ = 0; // by the runs of this generation that ended
    qint64 runTurns_ = 0;
    unsigned turns_ = 0;
    int depth_ = 0;
    qint64 bytes_ = 0;
    qint64 objects_ = 0;
};

// What a script object holds in memory (lines, items, bytes), kept against
// the budget of the scripts that own it. An object no budget knows of holds
// freely.
class TraHeldBytes {
public:
    TraHeldBytes() = default;
    TraHeldBytes(const TraHeldBytes&) = delete;
    TraHeldBytes& operator=(const TraHeldBytes&) = delete;
    virtual ~TraHeldBytes();

    // From now on the object's bytes count against `budget`, those it holds already too.
    void countAgainst(TraScriptBudget& budget);
    qint64 bytesHeld() const { return bytes_; }

protected:
    // The object is about to hold `total` bytes in all: raises, changing
    // nothing, when that does not fit in the budget.
    void holdBytes(qint64 total);
    // The same for bytes that are there already (read from a report object):
    // counted, never refused.
    void countBytes(qint64 total);

private:
    TraScriptBudget* budget_ = nullptr;
    qint64 bytes_ = 0;
};
