// The test programs' Qt message handler: an undeclared warning fails the running test, from any thread; a
// declared one is taken silently, and a declaration whose warning never comes fails.
#include "common/qt_warnings.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QtGlobal>

#include <thread>

TEST(QtWarnings, UndeclaredWarningsFailTheTestFromAnyThread)
{
    EXPECT_NONFATAL_FAILURE(qWarning("stray %d", 1), "undeclared Qt warning: stray 1");
    EXPECT_NONFATAL_FAILURE(qCritical("broken"), "undeclared Qt critical: broken");
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { qWarning("from the receive thread"); }).join(),
                                           "undeclared Qt warning: from the receive thread");
    // Debug output is no failure.
    qDebug("just saying");
}

TEST(QtWarnings, DeclaredWarningsAreTakenAndMustCome)
{
    {
        tcExpectedQtWarning expected("^cannot open \"[^\"]+\\.qzl\"$");
        qWarning("cannot open \"Night.qzl\"");
        qWarning("cannot open \"Day.qzl\"");
        EXPECT_EQ(expected.count(), 2);
        // Another text is still a failure while the declaration lives.
        EXPECT_NONFATAL_FAILURE(qWarning("cannot open \"Night.txt\""), "undeclared Qt warning");
    }
    // The scope has ended.
    EXPECT_NONFATAL_FAILURE(qWarning("cannot open \"Night.qzl\""), "undeclared");
    EXPECT_NONFATAL_FAILURE({ tcExpectedQtWarning never("never said"); }, "\"never said\" never came");
}
