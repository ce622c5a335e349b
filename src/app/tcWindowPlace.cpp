// tcWindowPlace: the stored position, checked against the screens the platform has now.
#include "app/tcWindowPlace.h"

#include "storage/tcConfigStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
constexpr const char* kSection = "WINDOW";
// No stored position: a value no screen arrangement uses.
constexpr int kUnset = -1000000;

qint64 area(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

QPoint centred(QSize size, const QRect& screen)
{
    return screen.topLeft() +
           QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}
} // namespace

QPoint visible_position(QPoint stored, QSize size, const QList<QRect>& screens, const QRect& primary)
{
    const QRect window(stored, size);
    const QRect* best = nullptr;
    qint64 best_area = 0;
    for (const QRect& screen : screens) {
        if (screen.contains(window))
            return stored;
        const qint64 a = area(screen.intersected(window));
        if (a > best_area) {
            best_area = a;
            best = &screen;
        }
    }
    if (!best)
        return centred(size, primary);
    // Pushed inside, right and bottom edges first, so a window wider than the screen shows its left side.
    int x = std::min(stored.x(), best->right() + 1 - size.width());
    int y = std::min(stored.y(), best->bottom() + 1 - size.height());
    return QPoint(std::max(x, best->left()), std::max(y, best->top()));
}

bool restore_window_position(QWidget& window, const tcConfigStore& store)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint stored(store.get_int(kSection, "x", kUnset), store.get_int(kSection, "y", kUnset));
    if (!primary || stored.x() == kUnset || stored.y() == kUnset)
        return false;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    window.move(
        visible_position(stored, window.frameGeometry().size(), screens, primary->availableGeometry()));
    return true;
}

void store_window_position(const QWidget& window, tcConfigStore& store)
{
    // Every write marks the store for rewriting; an unmoved window leaves it as it is.
    const QPoint pos = window.pos();
    if (store.get_int(kSection, "x", kUnset) != pos.x())
        store.set_int(kSection, "x", pos.x());
    if (store.get_int(kSection, "y", kUnset) != pos.y())
        store.set_int(kSection, "y", pos.y());
}
