#pragma once

#include "TppPreviewFormSettings.h"

#include <QRect>
#include <Qt>

// A window's states with its minimized and maximized flags set as the
// report's window state says; the other flags (full screen, active) stay.
Qt::WindowStates withWindowState(Qt::WindowStates current, TppWindowState state);

// The report's window state of a window in these states.
TppWindowState windowStateOf(Qt::WindowStates states);

// A window's bounds moved, and shrunk where they must be, to lie wholly in a
// screen's free area: at a large scale factor a window laid out for a bigger
// screen would otherwise open partly off it, its title bar out of reach.
QRect fitOnScreen(const QRect& bounds, const QRect& screenArea);
