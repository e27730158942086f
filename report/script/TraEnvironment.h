#pragma once

#include "Clock.h"
#include "FormatSettings.h"
#include "Prompter.h"
#include "TraScriptLimits.h"

#include <QDateTime>
#include <functional>

class TraScriptObjects;

// What scripts reach of the world: the locale record for numbers and dates, the
// clock for "now", where messages go and how to beep. A code module owns one
// and hands it to its programs; nothing is read from the machine behind it.
struct TraEnvironment {
    FormatSettings settings = FormatSettings::invariant();
    const Clock* clock = nullptr; // none: the system clock
    Prompter* prompter = nullptr; // none: messages are dropped
    std::function<void()> beep;   // none: silent
    // Members that read or write files (SaveToFile, LoadFromFile ...) refuse
    // to run without it: templates from elsewhere carry their own scripts.
    bool allowFileAccess = true;
    // Called on every turn of a loop and on every call of a routine: a module
    // running in a report lets the window's messages through and stops a
    // script that is cancelled or goes past its limits. It may raise.
    std::function<void()> interrupt;
    // How long the scripts may run and what they may hold (TraScriptLimits).
    TraScriptLimits limits;
    // Where objects the scripts create live, with the budget they and the
    // strings the scripts make are held against; none: scripts cannot create
    // any, and nothing is counted.
    TraScriptObjects* objects = nullptr;

    // A string of `length` bytes is about to be made: a script error when it
    // would not fit in what the scripts may still hold.
    void checkStringLength(qint64 length) const;

    QDateTime now() const;
    // The current date and time as a day count (DateTimeDays.h).
    double nowInDays() const;

    // The environment of programs that belong to no module.
    static const TraEnvironment& standard();
};
