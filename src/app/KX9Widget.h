// KX9Widget: the product main window; owns the folders and the configuration store for the whole run.
#pragma once

#include "tcAppFolders.h"

#include <QWidget>

#include <memory>

class tcConfigStore;

class KX9Widget : public QWidget
{
    Q_OBJECT
public:
    explicit KX9Widget(QWidget* parent = nullptr);
    ~KX9Widget() override;

    // Start-up: "-data", folders, legacy store rename, configuration store, empty diagnostic log.
    // documents overrides the per-user documents folder (tests); empty means the platform's.
    void init(const QStringList& args, const QString& documents = QString());

    const tcAppFolders& folders() const { return m_folders; }
    tcConfigStore* config() const { return m_config.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    tcAppFolders m_folders;
    std::unique_ptr<tcConfigStore> m_config;
};

// The one main widget of the process, set right after it is created.
extern KX9Widget* g_main_widget;
