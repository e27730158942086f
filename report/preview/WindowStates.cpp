/*
 * Converts between Qt's window-state flags and the report's window state, and keeps a window's
 * bounds inside a screen's free area.
 */
#include "WindowStates.h"

#include <algorithm>

Qt::WindowStates withWindowState(Qt::WindowStates current, TppWindowState state) {
    current &= ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (state) {
    case wsNormal:
        break;
    case wsMinimized:
        current |= Qt::WindowMinimized;
        break;
    case wsMaximized:
        current |= Qt::WindowMaximized;
        break;
    }
    return current;
}

TppWindowState windowStateOf(Qt::WindowStates states) {
    if (states & Qt::WindowMinimized)
        return wsMinimized;
    return states & Qt::WindowMaximized ? wsMaximized : wsNormal;
}

QRect fitOnScreen(const QRect& bounds, const QRect& screenArea) {
    if (screenArea.isEmpty())
        return bounds;
    QRect fitted(bounds.topLeft(), bounds.size().boundedTo(screenArea.size()));
    // The size is bounded first, so the clamp's upper limit never falls below its lower: left 1800
    // and width 500 in an area from 0 to 1919 move to 1919 - 500 + 1 = 1420.
    fitted.moveLeft(std::clamp(fitted.left(), screenArea.left(), screenArea.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), screenArea.top(), screenArea.bottom() - fitted.height() + 1));
    return fitted;
}
