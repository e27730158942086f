#pragma once

#include <QtGlobal>

// How far the scripts of one report may go, so that a template's script can
// never hang or exhaust the program that runs it. 0 lifts a limit. The
// defaults are far beyond what a report's handlers need: they stop a runaway
// script, not a slow report.
struct TraScriptLimits {
    static constexpr double kRunSeconds = 30;
    static constexpr double kTotalSeconds = 600;
    static constexpr qint64 kObjects = 100000;
    static constexpr qint64 kBytes = qint64(256) << 20;

    // One run of a program (an event handler, the start program ...).
    double runSeconds = kRunSeconds;
    // Every run of the report's programs together, its subreports' included.
    double totalSeconds = kTotalSeconds;
    // Loop turns and calls of one run: a bound that does not depend on the
    // machine's speed, for tests and fuzzing.
    qint64 maxTurns = 0;
    // Objects the scripts created that are still there.
    qint64 maxObjects = kObjects;
    // Bytes those objects hold (lines, list items, stream bytes), and the
    // longest string a script may make.
    qint64 maxBytes = kBytes;

    static TraScriptLimits none() { return {0, 0, 0, 0, 0}; }
};
