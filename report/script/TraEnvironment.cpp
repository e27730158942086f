/*
 * Reads the time through the environment's clock when one is set, else the system clock, and skips
 * string accounting when there is no object store.
 */
#include "TraEnvironment.h"

#include "DateTimeDays.h"
#include "TraScriptObjects.h"

QDateTime TraEnvironment::now() const {
    if (clock)
        return clock->now();
    return QDateTime::currentDateTime();
}

void TraEnvironment::checkStringLength(qint64 length) const {
    if (objects)
        objects->budget().checkString(length);
}

double TraEnvironment::nowInDays() const {
    return daysFromDateTime(now());
}

const TraEnvironment& TraEnvironment::standard() {
    static const TraEnvironment environment;
    return environment;
}
