#pragma once

#include <QStringList>

class TppReportModel;

// What makes a report's layout unprintable, one sentence each; empty when
// it can print. The engine refuses to generate such a report (its pages
// would never end) and `pagewright check` lists the sentences.
QStringList layoutProblems(const TppReportModel& report);
