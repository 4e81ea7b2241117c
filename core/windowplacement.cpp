/*
 * Turns the settings store's text values into the main window's placement: any finite number is
 * accepted as a position, only a positive one as a size, only one of the three window states as
 * the state, and each absent or unreadable value takes a default.
 */
#include "windowplacement.h"
#include "forms/form.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
std::optional<double> readMeasure(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> readSize(const QString& text) {
    const std::optional<double> value = readMeasure(text);
    if (value && *value > 0) return value;
    return std::nullopt;
}

int readState(const QString& text) {
    bool ok = false;
    const int state = text.trimmed().toInt(&ok);
    if (ok && (state == vbWindowNormal || state == vbMinimized || state == vbMaximized)) return state;
    return vbWindowNormal;
}
} // namespace

WindowPlacement placeWindow(const StoredPlacement& stored, double screenWidth, double screenHeight,
                            double neededWidth) {
    WindowPlacement placement;
    // With a 9000-twip screen and no stored width: a needed width of 4000 gives max(3000, 4000) =
    // 4000, while a needed width of 12000 is held to the screen's 9000.
    placement.width =
        readSize(stored.width).value_or(std::min(screenWidth, std::max(screenWidth / 3, neededWidth)));
    placement.height = readSize(stored.height).value_or(screenHeight / 3);
    // Left and top are worked out after width and height, so a default position centres the window
    // at its final size.
    placement.left = readMeasure(stored.left).value_or((screenWidth - placement.width) / 2);
    placement.top = readMeasure(stored.top).value_or((screenHeight - placement.height) / 2);
    placement.state = readState(stored.state);
    return placement;
}
