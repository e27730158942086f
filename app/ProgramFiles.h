#pragma once

#include <QString>

// The folder holding CONFIG.INI and Amortization.rtm for the program in
// `programFolder`: the program's own folder when they are beside it (a
// build, or a copy carried around with its files), else the installed
// share folder found from it (../share/kestrel from bin), so a packaged
// program finds the files installed with it wherever its prefix is. With
// neither, the program's folder, where the window's messages then say the
// files are missing.
QString programFilesFolder(const QString& programFolder);
