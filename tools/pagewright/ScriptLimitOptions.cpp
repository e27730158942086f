/*
 * Declares the four script-limit options for a command's parser and reads them back into a
 * TraScriptLimits. limitValue turns each option's text into a finite number of 0 or more, or
 * throws UsageError. readScriptLimits then replaces only the defaults whose options were given. A
 * run timeout of 0 also clears the total timeout, but an explicit total timeout still wins because
 * it is applied afterwards.
 */
#include "ScriptLimitOptions.h"

#include "CommandOptions.h"

#include <algorithm>
#include <cmath>

namespace {

// An option's name without its dashes, and the unit that the usage error names.
struct LimitOption {
    const char* name;
    const char* unit;
};

constexpr LimitOption kRun{"script-timeout", "seconds"};
constexpr LimitOption kTotal{"script-total-timeout", "seconds"};
constexpr LimitOption kMemory{"script-memory", "megabytes"};
constexpr LimitOption kObjects{"script-objects", "objects"};

// A limit's value, none when its option is not given: a number of 0 or more.
// Raises UsageError.
std::optional<double> limitValue(const CommandOptions& options, const LimitOption& option) {
    const std::optional<QString> text = options.value(QLatin1String(option.name));
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    // This refuses text that is not a number, infinities, NaN and negatives; for example
    // "--script-memory -1" throws here.
    if (!ok || !std::isfinite(value) || value < 0)
        throw UsageError{QStringLiteral("--%1 expects a number of %2 (0 for none), not \"%3\"")
                             .arg(QLatin1String(option.name), QLatin1String(option.unit), *text)};
    return value;
}

} // namespace

QList<QCommandLineOption> scriptLimitOptions() {
    QList<QCommandLineOption> options;
    for (const LimitOption& option : {kRun, kTotal, kMemory, kObjects})
        options << valuedOption(option.name, "N");
    return options;
}

TraScriptLimits readScriptLimits(const CommandOptions& options) {
    TraScriptLimits limits;
    const std::optional<double> run = limitValue(options, kRun);
    const std::optional<double> total = limitValue(options, kTotal);
    const std::optional<double> megabytes = limitValue(options, kMemory);
    const std::optional<double> objects = limitValue(options, kObjects);
    // A run limit of 0 lifts the total limit too, but the total is assigned afterwards, so
    // "--script-timeout 0 --script-total-timeout 60" still leaves a 60-second total.
    if (run) {
        limits.runSeconds = *run;
        if (*run == 0)
            limits.totalSeconds = 0;
    }
    if (total)
        limits.totalSeconds = *total;
    // Far past any machine's memory, and still inside a 64-bit count of bytes.
    constexpr double kMostMegabytes = 1e12;
    if (megabytes)
        limits.maxBytes = qint64(std::min(*megabytes, kMostMegabytes) * double(qint64(1) << 20));
    if (objects)
        limits.maxObjects = qint64(std::min(*objects, kMostMegabytes));
    return limits;
}
