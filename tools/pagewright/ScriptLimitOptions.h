#pragma once

#include "TraScriptLimits.h"

#include <QCommandLineOption>
#include <QString>

class CommandOptions;

// The options that bound a template's scripts, for the commands that run them:
//   --script-timeout SECONDS        one run of a program; 0 lifts it, and the
//                                   limit for all runs unless that is given too
//   --script-total-timeout SECONDS  all runs of the report's programs together
//   --script-memory MEGABYTES       what the scripts may hold, and any one string
//   --script-objects COUNT          the objects they may hold at once
// Each left out keeps its default (TraScriptLimits); 0 lifts a limit.
QList<QCommandLineOption> scriptLimitOptions();
// The limits a command line's options give; UsageError when one is no
// number of 0 or more, or is given twice.
TraScriptLimits readScriptLimits(const CommandOptions& options);
