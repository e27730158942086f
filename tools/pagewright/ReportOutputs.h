#pragma once

#include "RenderOptions.h"

#include <QStringList>
#include <QTextStream>
#include <optional>

class TppPageRequest;
class TppReport;

// What a render wrote: the pages its outputs were given and every file
// that now holds them (each picture on its own).
struct RenderOutcome {
    int pages = 0;
    QStringList files;
};

// Where one run of a report goes: the dump or pictures, and the files.
struct ReportOutputs {
    std::optional<PageOutput> pages;
    FileOutputs files;
    // When the --pdf file says it was made.
    std::optional<QDateTime> pdfCreated;
};

// Runs one print job of `report` for the request into the outputs (the
// dump on `out`) and adds what it wrote to `outcome`. EPagewrightError when
// the job or an output fails; every file is then left as it was.
void writeReportOutputs(TppReport& report, const TppPageRequest& request, const ReportOutputs& outputs,
                        QTextStream& out, RenderOutcome& outcome);

// EPrintError when the report's script cancelled it (Report.Cancel): nothing
// else cancels a render, no dialog asks and no window closes, and the file
// outputs of a cancelled job have kept none of its pages.
void refuseCancelled(const TppReport& report);
