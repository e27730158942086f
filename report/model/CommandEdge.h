#pragma once

#include <QTextStream>
#include <cstdio>
#include <functional>

// The edge of a command-line command: runs its body, which answers the exit
// status, and reports whatever the body throws on `err` after `name`
// ("pagewright render: ...") with status 1, so that no failure ends the
// program through std::terminate or leaves without a word. What the body
// wrote on `out` is flushed there; when it could not all be written (a full
// disk behind a redirection) that is a failure too.
//
// Running out of memory is told with fixed text written straight to
// `lastResort`, since building a message may need the memory that is missing.
int runAtCommandEdge(const char* name, QTextStream& out, QTextStream& err, const std::function<int()>& body,
                     std::FILE* lastResort = stderr);
