// The message handler of every test program: Qt's warning, critical and fatal messages fail the running test
// unless a tcExpectedQtWarning declared them; debug and info messages go on to Qt's own handler.
#include "common/qt_warnings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {
std::mutex g_mutex; // guards g_expected: messages come from any thread
std::vector<tcExpectedQtWarning*> g_expected;
QtMessageHandler g_previous = nullptr;

// What the offscreen platform of the tests says it cannot do (raise a window, grab the keyboard for a popup,
// pass size hints on): the platform's limits, not the console's faults.
bool platform_limit(const QString& text)
{
    return text.startsWith(QLatin1String("This plugin does not support "));
}

bool declared(const QString& text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::any_of(g_expected.begin(), g_expected.end(),
                       [&](tcExpectedQtWarning* e) { return e->take(text); });
}

void pass_on(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_previous)
        g_previous(type, context, text);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

void fail_on_warnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        pass_on(type, context, text);
        return;
    }
    if (platform_limit(text) || declared(text))
        return;
    pass_on(type, context, text);
    const char* kind = type == QtWarningMsg ? "warning" : type == QtCriticalMsg ? "critical" : "fatal";
    ADD_FAILURE_AT(context.file ? context.file : "(Qt)", context.file ? context.line : 0)
        << "undeclared Qt " << kind << ": " << text.toStdString();
}

// Tests run outside a desktop session as well (CI, a console over ssh), where Qt would warn that it has no
// runtime folder: they get one of their own, private to the user as Qt requires.
void ensure_runtime_folder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray folder =
        QDir::tempPath().toLocal8Bit() + "/sondrel-tests-runtime-" + QByteArray::number(getuid());
    ::mkdir(folder.constData(), 0700);
    ::chmod(folder.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", folder);
}

// Installed as the program loads, before any test or application object exists.
[[maybe_unused]] const bool g_installed = [] {
    ensure_runtime_folder();
    g_previous = qInstallMessageHandler(fail_on_warnings);
    return true;
}();
} // namespace

tcExpectedQtWarning::tcExpectedQtWarning(const QString& pattern) : m_pattern(pattern)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_expected.push_back(this);
}

tcExpectedQtWarning::~tcExpectedQtWarning()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_expected.erase(std::find(g_expected.begin(), g_expected.end(), this));
    }
    EXPECT_GT(count(), 0) << "the expected Qt warning matching \"" << m_pattern.pattern().toStdString()
                          << "\" never came";
}

bool tcExpectedQtWarning::take(const QString& text)
{
    if (!m_pattern.match(text).hasMatch())
        return false;
    ++m_count;
    return true;
}
