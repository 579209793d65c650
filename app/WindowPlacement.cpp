// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowPlacement.h"

#include <algorithm>

#include <QWidget>

#include "settings/SettingsStore.h"

namespace {

// Carries a window's position between the live widget, a plain record and the settings store.
// CapturePlacement and WritePlacement lead from window to store, ReadPlacement and ApplyPlacement
// lead back. FitToArea stands apart as plain arithmetic on rectangles, for a caller that knows the
// screen area.
constexpr std::string_view kSection = "Window placement";

} // namespace

WindowPlacement CapturePlacement(const QWidget& window) {
    WindowPlacement placement;
    const bool maximized = window.isMaximized();
    // geometry() is the frameless rectangle; normalGeometry() only differs while the window
    // is maximized or full screen.
    const QRect rect =
        (maximized || window.isFullScreen()) ? window.normalGeometry() : window.geometry();
    placement.showCmd =
        maximized ? WindowPlacement::SW_SHOWMAXIMIZED : WindowPlacement::SW_SHOWNORMAL;
    placement.left = rect.left();
    placement.top = rect.top();
    // Exclusive edge: left 100 and width 800 give 900, where QRect::right() would give 899.
    placement.right = rect.left() + rect.width();
    placement.bottom = rect.top() + rect.height();
    return placement;
}

void ApplyPlacement(QWidget& window, const WindowPlacement& placement) {
    Qt::WindowStates state = window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    if (state != window.windowState())
        window.setWindowState(state); // back to normal so the geometry is the normal one
    // Set before maximizing, so the window has these edges to return to when restored.
    window.setGeometry(placement.NormalRect());
    if (placement.showCmd == WindowPlacement::SW_SHOWMAXIMIZED)
        window.setWindowState(state | Qt::WindowMaximized);
}

bool ReadPlacement(ISettingsStore& store, WindowPlacement& placement) {
    // Filled aside and copied only when complete, so a failed read leaves the caller's record
    // alone.
    WindowPlacement read;
    int* const fields[] = {&read.flags, &read.showCmd, &read.left,
                           &read.top,   &read.right,   &read.bottom};
    constexpr std::string_view names[] = {"normal.flags", "normal.showCmd", "normal.left",
                                          "normal.top",   "normal.right",   "normal.bottom"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        *fields[i] = store.GetProfileInt(kSection, names[i], -1);
        if (*fields[i] == -1)
            return false;
    }
    placement = read;
    return true;
}

void WritePlacement(ISettingsStore& store, const WindowPlacement& placement) {
    store.WriteProfileInt(kSection, "normal.flags", placement.flags);
    store.WriteProfileInt(kSection, "normal.showCmd", placement.showCmd);
    store.WriteProfileInt(kSection, "normal.left", placement.left);
    store.WriteProfileInt(kSection, "normal.top", placement.top);
    store.WriteProfileInt(kSection, "normal.right", placement.right);
    store.WriteProfileInt(kSection, "normal.bottom", placement.bottom);
}

QRect FitToArea(QRect rect, const QRect& area, QSize usable) {
    if (!area.isValid())
        return rect;
    // The area is applied last and wins: a width of 300 with 640 usable in an area of 500 becomes
    // 500.
    QSize size = rect.size().expandedTo(usable).boundedTo(area.size());
    rect.setSize(size);
    // QRect::right() is inclusive, hence the + 1: an area from 0 to 999 lets a window 800 wide
    // start at 200 at most. The size already fits, so the upper bound never falls below the lower
    // one, as std::clamp requires.
    const int left = std::clamp(rect.left(), area.left(), area.right() + 1 - size.width());
    const int top = std::clamp(rect.top(), area.top(), area.bottom() + 1 - size.height());
    rect.moveTo(left, top);
    return rect;
}
