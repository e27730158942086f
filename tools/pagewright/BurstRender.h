#pragma once

#include "Clock.h"
#include "ReportOutputs.h"

class RenderData;

// `--burst-by PIPELINE.FIELD`: the report once per value of the field, each
// value's outputs named by it ("out/{value}.pdf"). The pipeline's rows are
// read once, in order, a run of rows with one value after another, so the
// rows of a value must stand together (a table sorted by the field, as a
// group needs); each run is rendered as the report alone over those rows
// would be: a template loaded afresh, its own page numbers and count, its
// title, summary and totals, its scripts' variables new.
//
// Each value's files are complete before the next value starts. EDataError
// when a value cannot name its files (empty, too long), when its files
// would be files of an earlier value (the value comes again further down,
// or the file system does not tell two names apart, as one that ignores
// case does with "ACME" and "Acme"), or would replace an input; the files of
// the values before stay. RenderUsageError for a --search value that does
// not read.
void renderBurst(const RenderOptions& options, RenderData& data, QTextStream& out, QTextStream& err,
                 const Clock& clock, RenderOutcome& outcome);
