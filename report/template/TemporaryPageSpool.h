#pragma once

#include "PageStream.h"

// Commands kept in memory before pages go to the file: copies in memory
// cost little time and about a kilobyte each, while a command through the
// component stream and back costs as much as generating it several times
// over. So short reports wait in memory, as fast as ever, and long ones in
// flat memory (16,000 commands are some 90 pages of a listing).
inline constexpr int kSpooledCommandsInMemory = 16000;

// A spool in memory up to `commandsInMemory` commands, then in a temporary
// file ("pgs…" in the system's temporary folder, removed with the spool):
// the draw commands of each waiting page as the component stream an
// archive holds, so that a job whose pages wait for the page count (one
// pass) keeps its memory flat. What no stream keeps, the band and the
// component a command came from, is restored from a table of the report's
// objects the spool keeps.
std::unique_ptr<PageSpool> temporaryPageSpool(int commandsInMemory = kSpooledCommandsInMemory);
