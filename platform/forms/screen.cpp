/*
 * Converts primary-screen sizes to twips and works out where a top-level window fits on a screen.
 * fittedOnScreen measures the frame with frameOf and picks the screen that overlaps most of the
 * framed window. It then passes the client rectangle, the frame and that screen's available area
 * to fittedInto. HourglassScope sets Qt's override cursor and restores it in pairs, so the cursor
 * stack stays balanced.
 */
#include "screen.h"
#include "units.h"

#include <QApplication>
#include <QCursor>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace Screen {

double Width() {
    // Twips from pixels: a screen 1920 pixels wide gives 1920 * twipsPerPixel, which is 28800 at
    // 15 per pixel.
    return QGuiApplication::primaryScreen()->geometry().width() * twipsPerPixel;
}

double Height() {
    return QGuiApplication::primaryScreen()->geometry().height() * twipsPerPixel;
}

QRect availableArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

namespace {
// Each margin is the gap between frameGeometry and geometry on that side. A window with no frame
// yet gives zero margins, which frameOf treats as unknown.
QMargins frameAround(const QWidget& window) {
    const QRect framed = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - framed.left(), client.top() - framed.top(), framed.right() - client.right(),
            framed.bottom() - client.bottom()};
}
} // namespace

QMargins frameOf(const QWidget& window) {
    if (window.isVisible()) {
        if (const QMargins frame = frameAround(window); !frame.isNull()) return frame;
    }
    // Where no window manager frames windows, the program's other windows have none either.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other != &window && other->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            return frameAround(*other);
    }
    // Until the window manager has framed a window, nothing tells its frame: room for borders
    // and a title bar.
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, border + style->pixelMetric(QStyle::PM_TitleBarHeight), border, border};
}

QRect fittedInto(const QRect& window, const QMargins& frame, const QRect& area) {
    const QRect room = area.marginsRemoved(frame);
    // The size shrinks to the room left inside the frame. expandedTo(0, 0) keeps a frame larger
    // than the area from giving a negative size.
    QRect fitted(window.topLeft(), window.size().boundedTo(room.size()).expandedTo(QSize(0, 0)));
    // The left edge is clamped. With room 0..999 and width 300, a left of 900 becomes 1000 - 300 =
    // 700, and a left of -50 becomes 0. The top is clamped the same way.
    fitted.moveTo(std::max(room.left(), std::min(fitted.left(), room.right() + 1 - fitted.width())),
                  std::max(room.top(), std::min(fitted.top(), room.bottom() + 1 - fitted.height())));
    return fitted;
}

QRect fittedOnScreen(const QWidget& window, const QRect& client) {
    const QMargins frame = frameOf(window);
    const QRect framed = client.marginsAdded(frame);
    const QScreen* shows = QGuiApplication::primaryScreen();
    qint64 shown = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry() & framed;
        // Overlap areas are computed in 64 bits because width times height can exceed int. The
        // comparison is strict, so on a tie the earlier screen stays, and with no overlap at all
        // the primary screen is kept.
        if (qint64(common.width()) * common.height() > shown) {
            shows = screen;
            shown = qint64(common.width()) * common.height();
        }
    }
    return fittedInto(client, frame, shows->availableGeometry());
}

} // namespace Screen

// Qt's override cursors stack, so each scope pushes one cursor and its destructor pops exactly
// that one, even when scopes nest.
HourglassScope::HourglassScope() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassScope::~HourglassScope() {
    QGuiApplication::restoreOverrideCursor();
}
