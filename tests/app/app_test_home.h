// A fresh home for one console run in a test: HOME points at a temporary folder (so the documents folder
// lies inside it) and the working directory, the application folder, is its "app".
#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

class TempHome
{
public:
    TempHome() : m_old_home(qgetenv("HOME")), m_old_cwd(QDir::currentPath())
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DOCUMENTS_DIR");
        QDir(m_dir.path()).mkdir("app");
        QDir::setCurrent(m_dir.filePath("app"));
    }
    ~TempHome()
    {
        QDir::setCurrent(m_old_cwd);
        qputenv("HOME", m_old_home);
    }
    QString path(const QString& rel) const { return m_dir.filePath(rel); }
    QString app(const QString& rel) const { return m_dir.filePath("app/" + rel); }
    // The data folder of the "-data" name.
    QString data(const QString& name, const QString& rel = QString()) const
    {
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QDir(docs).filePath("Melkar/" + name + (rel.isEmpty() ? QString() : "/" + rel));
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_old_home;
    QString m_old_cwd;
};
