#pragma once

#include "Clock.h"
#include "PagewrightCommand.h"
#include "ReportOutputs.h"

// `pagewright render TEMPLATE [--data NAME=SOURCE ...] [--pass one|two]
// [--pages LIST] (--dump | --png DIR)`: loads any template, gives its
// pipelines the data named for them, generates the pages and writes them.
// The report reads today's date and the time from `clock`.
int runRenderCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, const Clock& clock);

// The render `options` describe, after parseRenderOptions and their clash
// check, adding what it wrote to `outcome`. EPagewrightError when the
// template, the data or an output fails (the status is 1), RenderUsageError
// for a --search value the template's criterion does not take (status 2).
void renderWithOptions(const RenderOptions& options, QTextStream& out, QTextStream& err, const Clock& clock,
                       RenderOutcome& outcome);

extern const PagewrightCommand renderCommand;
