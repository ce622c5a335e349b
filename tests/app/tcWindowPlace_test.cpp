// The main window's position between starts: stored at close, brought back at start, and moved onto a
// screen that is there when the stored one is gone.
#include "app/KX9Widget.h"
#include "app/tcWindowPlace.h"
#include "core/tcAppContext.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include "app_test_home.h"
#include "common/prompt_answers.h"
#include "common/test_app.h"

#include <QGuiApplication>
#include <QScreen>

TEST(WindowPlace, StoredPositionIsKeptOrMadeVisible)
{
    const QRect left(0, 0, 1600, 1000);
    const QRect right(1600, 0, 1280, 1024);
    const QSize size(500, 300);
    // Worked cases for a 500x300 window: at x 1400 it covers 200 pixels of the left screen and 300
    // of the right, so it moves to x 1600; at (1300, 900) on the left screen alone it is pulled
    // back to (1600-500, 1000-300) = (1100, 700); centred on the primary it is ((1600-500)/2,
    // (1000-300)/2) = (550, 350).
    struct Case
    {
        const char* what;
        QPoint stored;
        QList<QRect> screens;
        QPoint expected;
    } const cases[] = {
        {"wholly on the first screen", {100, 50}, {left, right}, {100, 50}},
        {"wholly on the second screen", {1700, 700}, {left, right}, {1700, 700}},
        {"astride both screens: onto the one it overlaps most", {1400, 100}, {left, right}, {1600, 100}},
        {"hanging over the right edge", {1300, 900}, {left}, {1100, 700}},
        {"above and left of the screen", {-200, -100}, {left}, {0, 0}},
        {"the second screen is gone: centred on the primary", {1700, 700}, {left}, {550, 350}},
        {"a window larger than its screen keeps its top left corner on it",
         {-50, -50},
         {QRect(0, 0, 400, 200)},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument is the primary screen, used when no listed screen holds the stored
        // position.
        EXPECT_EQ(visible_position(c.stored, size, c.screens, left), c.expected);
    }
}

TEST(WindowPlace, TheConsoleComesBackWhereItWasClosed)
{
    test_app();
    TempHome home;
    tcPromptAnswers answers;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint first;
    {
        // Each widget lives in its own scope so it is closed and gone before the next start reads
        // the stored position.
        KX9Widget w;
        w.set_prompt_answerer(&answers);
        w.initialise({"sondrel", "-data", "t"});
        // Nothing is stored yet, so this is where a first start places the window.
        first = w.pos(); // centred: nothing stored yet
        EXPECT_TRUE(screen.contains(QRect(first, w.size())));
        // An offset from the top left that differs from the centred place, so the next start shows
        // it was stored.
        w.move(screen.topLeft() + QPoint(7, 9));
        w.close();
    }
    {
        KX9Widget w;
        w.set_prompt_answerer(&answers);
        w.initialise({"sondrel", "-data", "t"});
        EXPECT_EQ(w.pos(), screen.topLeft() + QPoint(7, 9));
        w.close();
    }
    {
        // Closed on a screen that is not there now: back where a first start puts it.
        tcConfigStore store(home.data("t", "Sondrel_zephan.ini"));
        // 5000 pixels past the right edge of the available area, where no present screen lies.
        store.set_int("WINDOW", "x", screen.right() + 5000);
        store.set_int("WINDOW", "y", 40);
        // Written to the file before the next widget's start reads it.
        store.flush();
    }
    KX9Widget w;
    w.set_prompt_answerer(&answers);
    w.initialise({"sondrel", "-data", "t"});
    // Only visibility is required here, not an exact position.
    EXPECT_TRUE(screen.contains(QRect(w.pos(), w.size()))) << w.pos().x() << "," << w.pos().y();
}
