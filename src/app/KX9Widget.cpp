// KX9Widget start-up: the folder tree, the configuration store and the diagnostic log.
#include "KX9Widget.h"

#include "base/tcLog.h"
#include "storage/tcConfigStore.h"

#include <QCloseEvent>
#include <QDebug>
#include <QIcon>

KX9Widget* g_main_widget = nullptr;

KX9Widget::KX9Widget(QWidget* parent) : QWidget(parent)
{}

KX9Widget::~KX9Widget() = default;

void KX9Widget::init(const QStringList& args, const QString& documents)
{
    const QString data_name = data_folder_name(args);
    setWindowTitle(QStringLiteral("Sondrel Audio Processing Zephan"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/melkar_vee.png")));

    const QString app_dir = QDir::currentPath();
    qDebug("APP  DIR: %s", qPrintable(QDir(app_dir).absolutePath()));
    m_folders = make_app_folders(documents.isEmpty() ? documents_folder() : documents, data_name, app_dir);
    qDebug("DATA DIR: %s", qPrintable(m_folders.data.absolutePath()));

    rename_legacy_store(QDir(app_dir));
    m_config = std::make_unique<tcConfigStore>(
        m_folders.data.absoluteFilePath(QStringLiteral("Sondrel_zephan.ini")), tcConfigStore::kXmlStore);
    tcLogFile::start("skin.log");
    resize(800, 480);
}

void KX9Widget::closeEvent(QCloseEvent* event)
{
    m_config.reset(); // flushes
    event->accept();
}
