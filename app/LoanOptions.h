#pragma once

#include "Clock.h"
#include "CommandOptions.h"
#include "LoanInputs.h"
#include "MemoryTable.h"

#include <QTextStream>

// The loan options of `kestrel schedule`, `report` and `export`, for the
// command's CommandOptions.
QList<QCommandLineOption> loanOptions();

// The loan options as the texts the edit boxes would hold; dates and months
// are checked here, numbers by the edit boxes' readers later. The commands
// take no positional argument. Raises UsageError.
LoanInputs readLoanOptions(const CommandOptions& options, const Clock& clock);

// The schedule of `inputs` in `table`, which it defines, as the commands
// compute it; a refused input prints its message on `err` and answers false.
bool computeCommandSchedule(const LoanInputs& inputs, MemoryTable& table, const FormatSettings& settings,
                            QTextStream& err);
