// A locale whose decimal point is ",", built for a test: the console's Qt application takes LC_NUMERIC
// from the operator's environment, so decimal text must read the same under one like it.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>

// Compiles the locale into dir and switches LC_NUMERIC to it. False when the machine has no localedef
// or charmap to build it with. Undo with restore_c_locale().
inline bool use_comma_locale(const QTemporaryDir& dir)
{
    const QString source = dir.filePath("comma.src");
    QFile f(source);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write("LC_NUMERIC\n"
            "decimal_point \"<U002C>\"\n"
            "thousands_sep \"<U002E>\"\n"
            "grouping 3;3\n"
            "END LC_NUMERIC\n");
    f.close();
    QProcess localedef;
    localedef.start("localedef", {"-c", "-f", "UTF-8", "-i", source, dir.filePath("comma")});
    if (!localedef.waitForFinished(60000) || !QFileInfo(dir.filePath("comma/LC_NUMERIC")).isFile())
        return false;
    setenv("LOCPATH", dir.path().toLocal8Bit().constData(), 1);
    return std::setlocale(LC_NUMERIC, "comma") != nullptr;
}

inline void restore_c_locale()
{
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
}
