// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

class ISettingsStore;
class QWidget;

// The window placement record: flags, show command and the normal (restored) edges of the
// window without its frame. right and bottom are exclusive, as left + width.
struct WindowPlacement {
    enum : int { SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3 };

    int flags = 0;
    int showCmd = SW_SHOWNORMAL;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    QRect NormalRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const WindowPlacement&) const = default;
};

// The window's placement now: maximized or normal (a minimized window counts as normal).
WindowPlacement CapturePlacement(const QWidget& window);
// Puts the window at the placement's normal edges in its show state; a hidden window stays
// hidden and opens in that state when shown.
void ApplyPlacement(QWidget& window, const WindowPlacement& placement);

// Section "Window placement". Reading fails, changing nothing, as soon as a value is -1
// (absent or deleted).
bool ReadPlacement(ISettingsStore& store, WindowPlacement& placement);
void WritePlacement(ISettingsStore& store, const WindowPlacement& placement);

// A window rectangle brought within the available area: at least `usable` large (as far
// as the area allows), no larger than the area, and moved inside it.
QRect FitToArea(QRect rect, const QRect& area, QSize usable);
