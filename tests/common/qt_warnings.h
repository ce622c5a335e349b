// Every test program fails a test on a Qt warning, critical or fatal message it did not declare
// (tests/common/qt_warnings.cpp installs the message handler in every test program). A test that expects a
// warning declares it for a scope:
//
//     tcExpectedQtWarning gone("cannot open .*\\.qzl");
//     ... code that warns ...
//
// Messages matching the pattern (a regular expression searched in the message text) are taken as expected
// while the object lives; the test fails when none came by its end.
#pragma once

#include <QRegularExpression>
#include <QString>

#include <atomic>

class tcExpectedQtWarning
{
public:
    explicit tcExpectedQtWarning(const QString& pattern);
    ~tcExpectedQtWarning();
    tcExpectedQtWarning(const tcExpectedQtWarning&) = delete;
    tcExpectedQtWarning& operator=(const tcExpectedQtWarning&) = delete;

    // How many messages matched so far.
    int count() const { return m_count.load(); }
    // Whether text is one of the declared messages (counts it). Any thread.
    bool take(const QString& text);

private:
    QRegularExpression m_pattern;
    std::atomic<int> m_count{0};
};
