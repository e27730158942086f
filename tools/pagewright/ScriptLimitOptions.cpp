#include "ScriptLimitOptions.h"

#include <algorithm>
#include <cmath>

namespace {

// The value of `option` in `arguments`, taken out with it; none when the
// option is not there. A value that is no number of 0 or more is an error.
std::optional<double> takeNumber(QStringList& arguments, const QString& option, const QString& unit,
                                 QString& error) {
    const qsizetype at = arguments.indexOf(option);
    if (at < 0)
        return std::nullopt;
    const QString text = arguments.value(at + 1);
    bool ok = false;
    const double value = text.toDouble(&ok);
    arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
    if (!ok || !std::isfinite(value) || value < 0)
        error = QStringLiteral("%1 expects a number of %2 (0 for none), not \"%3\"").arg(option, unit, text);
    else if (arguments.contains(option))
        error = QStringLiteral("%1 is given twice").arg(option);
    return value;
}

} // namespace

std::optional<TraScriptLimits> takeScriptLimits(QStringList& arguments, QString& error) {
    TraScriptLimits limits;
    error.clear();
    const std::optional<double> run =
        takeNumber(arguments, QStringLiteral("--script-timeout"), QStringLiteral("seconds"), error);
    const std::optional<double> total =
        takeNumber(arguments, QStringLiteral("--script-total-timeout"), QStringLiteral("seconds"), error);
    const std::optional<double> megabytes =
        takeNumber(arguments, QStringLiteral("--script-memory"), QStringLiteral("megabytes"), error);
    const std::optional<double> objects =
        takeNumber(arguments, QStringLiteral("--script-objects"), QStringLiteral("objects"), error);
    if (!error.isEmpty())
        return std::nullopt;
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
