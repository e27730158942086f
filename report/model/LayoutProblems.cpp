#include "LayoutProblems.h"

#include "TppGroup.h"
#include "TppReportModel.h"

QStringList layoutProblems(const TppReportModel& report) {
    QStringList problems;
    // A group's footer ends each of its instances and moves the records on
    // to the next; its header brings the next record in. Without either the
    // detail band prints the same group again and again.
    for (const TppGroup* group : report.Groups()) {
        if (!group->HeaderBand())
            problems << QStringLiteral("%1 has no group header band").arg(group->Name());
        if (!group->FooterBand())
            problems << QStringLiteral("%1 has no group footer band").arg(group->Name());
    }
    return problems;
}
