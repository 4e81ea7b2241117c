#pragma once
// Stands in for the old runtime's Screen object: the size of the primary screen in twips
// (15 per pixel, as everywhere), and its mouse pointer. Also keeps windows where they can be
// reached: wholly on a screen's available area, title bar and borders included.

class QMargins;
class QRect;
class QWidget;

namespace Screen {
double Width();
double Height();
// The part of the screen the window is on (the primary one until it is shown) that windows
// may take, without panels and docks; in pixels.
QRect availableArea(const QWidget& window);

// The window manager's frame around a top-level window's client area, as margins: as it is
// once the window has been framed; before that, as around the program's other shown windows,
// or else room for a title bar.
QMargins frameOf(const QWidget& window);
// The client area `window`, whose frame is `frame`, moved and shrunk as little as needed for
// the framed window to lie wholly inside `area`: at its place where that fits, moved onto the
// area where it does not, and shrunk where it is larger than the area. All in pixels.
QRect fittedInto(const QRect& window, const QMargins& frame, const QRect& area);
// The client area `client` of the top-level `window` fitted into the available area of the
// screen that shows most of it, or of the primary screen when it is off every screen.
QRect fittedOnScreen(const QWidget& window, const QRect& client);
} // namespace Screen

// Shows the hourglass pointer (MousePointer 11) for the life of the scope, so that an error
// never leaves it on.
class HourglassScope {
public:
    HourglassScope();
    ~HourglassScope();
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;
};
