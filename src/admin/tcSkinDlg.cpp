// tcSkinDlg: the file and folder views, their buttons, and the pack and unpack questions.
#include "admin/tcSkinDlg.h"

#include "admin/tcSkinPacking.h"
#include "core/tcPrompt.h"
#include "skin/tcSkinName.h"
#include "skin/tcSkinUnpacker.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kWidth = 258;
constexpr int kHeight = 217;
const QString kSkinEnding = QStringLiteral(".skin");
constexpr int kPathRole = Qt::UserRole + 1;
} // namespace

tcSkinDlg::tcSkinDlg(tcPrompt& prompt, QWidget* parent, int options, const QDir& skins, const QDir& app,
                     const QIcon& file_icon, const QIcon& folder_icon)
    : QDialog(parent), m_prompt(prompt), m_skins(skins), m_app(app), m_report(app), m_roots{skins},
      m_file_icon(file_icon), m_folder_icon(folder_icon)
{
    // With neither view bit set, the file bit is forced on so there is a list to show; for example
    // options 8 (unpack only) becomes 9.
    if (!(options & (kShowFiles | kShowFolders)))
        options |= kShowFiles;
    m_options = options;
    m_pack_allowed = options & kPack;
    m_unpack_allowed = options & kUnpack;
    m_to_folders_allowed = options & kShowFolders;
    m_to_files_allowed = options & kShowFiles;

    setWindowTitle(QStringLiteral("Choose Skin"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(kWidth, kHeight);

    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("listWidget"));
    // Buttons are made non-auto-default so that Enter goes only to Ok, the one default button,
    // whichever button has the focus.
    auto button = [this](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* ok = button("Ok", "okButton");
    ok->setDefault(true);
    QPushButton* cancel = button("Cancel", "cancelButton");
    m_show_folders = button("Show Folders", "foldersButton");
    m_show_files = button("Show Files", "filesButton");
    m_unpack = button("Un-Pack", "unpackButton");
    m_pack = button("Pack", "packButton");
    connect(ok, &QPushButton::clicked, this, &tcSkinDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &tcSkinDlg::reject);
    // A double-click accepts the item under it just like Ok, through the same accept() checks.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &tcSkinDlg::accept);
    connect(m_show_folders, &QPushButton::clicked, this, &tcSkinDlg::slot_folder_click);
    connect(m_show_files, &QPushButton::clicked, this, &tcSkinDlg::slot_file_click);
    connect(m_pack, &QPushButton::clicked, this, &tcSkinDlg::slot_pack_click);
    connect(m_unpack, &QPushButton::clicked, this, &tcSkinDlg::slot_unpack_click);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {ok, cancel})
        side->addWidget(b);
    side->addStretch();
    for (QPushButton* b : {m_show_folders, m_show_files, m_unpack, m_pack})
        side->addWidget(b);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(side);

    // The dialog always opens on the file view; which switch and action buttons appear is then
    // decided by the allowed bits.
    show_view(true);
}

// The roots become the operator's folder first and the installed folder second, so show_view keeps
// the operator's skin when both hold a name, while m_report takes the place of the application
// folder for the packing report.
void tcSkinDlg::set_installed(const QDir& installed_skins, const QDir& report)
{
    m_roots = {m_skins, installed_skins};
    m_report = report;
    show_view(m_file_view);
}

// Lists one root after another, keeping each entry's first folder in entries and the first-seen
// order in order, then sorts and fills the list. Each item shows the name (without ".skin" in the
// file view) and carries the full entry name under Qt::UserRole and its absolute path under
// kPathRole.
void tcSkinDlg::show_view(bool files)
{
    m_file_view = files;
    m_list->clear();
    // Entry name -> its folder, in name order; a name an earlier folder has is not taken again.
    QMap<QString, QString> entries;
    QStringList order;
    for (const QDir& root : m_roots) {
        const QStringList names =
            files ? root.entryList({QStringLiteral("*.skin")}, QDir::Files, QDir::Name | QDir::IgnoreCase)
                  : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names) {
            // ".skin" goes whatever its letter case; the item keeps the file's real name to open it by.
            if (files && !name.endsWith(kSkinEnding, Qt::CaseInsensitive))
                continue;
            // Only what the console could load again, at the next start too.
            if (!is_plain_skin_name(name))
                continue;
            // Names match exactly, letter case included: "Blue.skin" in one root and "blue.skin"
            // in the other both appear.
            if (!entries.contains(name)) {
                entries.insert(name, root.absoluteFilePath(name));
                order << name;
            }
        }
    }
    // The roots are appended one after the other, so this merges them: operator names b, d and
    // installed a, c come in as b, d, a, c and are listed as a, b, c, d.
    std::sort(order.begin(), order.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : order) {
        // For example "blue.skin" has 9 characters; dropping the 5 of ".skin" shows "blue", and
        // "Blue.SKIN" is cut the same way.
        const QString text = files ? name.left(name.size() - kSkinEnding.size()) : name;
        auto* item = new QListWidgetItem(files ? m_file_icon : m_folder_icon, text, m_list);
        item->setData(Qt::UserRole, name);
        item->setData(kPathRole, entries.value(name));
    }
    // Each view shows the button to the other view and the action for its own items (Pack for
    // folders, Un-Pack for files), each only when its option bit was given.
    m_show_files->setVisible(!files && m_to_files_allowed);
    m_pack->setVisible(!files && m_pack_allowed);
    m_show_folders->setVisible(files && m_to_folders_allowed);
    m_unpack->setVisible(files && m_unpack_allowed);
}

// The shown text, so in the file view the name lacks ".skin"; empty when no item is current.
QString tcSkinDlg::current_name() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

// Taken from kPathRole, so an installed skin resolves to its own root, not to m_skins.
QString tcSkinDlg::current_path() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(kPathRole).toString() : QString();
}

void tcSkinDlg::slot_folder_click()
{
    show_view(false);
}

void tcSkinDlg::slot_file_click()
{
    show_view(true);
}

void tcSkinDlg::slot_pack_click()
{
    const QString name = current_name();
    // The slot is public and can be reached outside its button, so it checks again for the folder
    // view and a current item.
    if (m_file_view || name.isEmpty())
        return;
    const QString text =
        QStringLiteral("Are you sure\nYou will overwrite your existing \"%1\" file.").arg(name + kSkinEnding);
    if (!m_prompt.confirm(QStringLiteral("Pack Skin"), text, false, this))
        return;
    // The folder may lie in the installed root, but the file is always written into m_skins:
    // folder "blue" becomes "blue.skin" there, with the report going to m_report.
    const int rc =
        pack_skin_with_program(m_app, current_path(), m_skins.absoluteFilePath(name + kSkinEnding), m_report);
    // Only the program's result is told: 0 gives "Okay", anything else "Error"; details are in the
    // report file.
    m_prompt.ask({tcPrompt::Kind::Plain, rc == 0 ? QStringLiteral("Okay") : QStringLiteral("Error"),
                  QString(), tcPrompt::kOk, tcPrompt::kOk, this});
}

void tcSkinDlg::slot_unpack_click()
{
    // Only in the file view with a current item; the shown text lacks ".skin", so "blue.skin"
    // unpacks into folder "blue".
    const QListWidgetItem* item = m_list->currentItem();
    if (!m_file_view || !item)
        return;
    const QString name = item->text();
    const QString text =
        QStringLiteral("Are you sure\nYou will overwrite your existing \"%1\" folder.").arg(name);
    if (!m_prompt.confirm(QStringLiteral("UnPack Skin"), text, false, this))
        return;
    // The target folder is created in m_skins before unpacking, even when the source file lies in
    // the installed root.
    m_skins.mkpath(name);
    tcSkinUnpacker unpacker;
    const int rc = unpacker.unpack(current_path(), m_skins.absoluteFilePath(name));
    // An entry that could not be written stops the unpack half-way: that is no success either.
    if (rc == 0 && unpacker.fault_text().isEmpty())
        m_prompt.inform(QStringLiteral("Okay"), name, this);
    else
        m_prompt.critical(QStringLiteral("ERROR"), rc == 0 ? unpacker.fault_text() : unpacker.error_text(),
                          this);
}

void tcSkinDlg::accept()
{
    // With no current item Ok and double-click do nothing and the dialog stays open.
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    m_chosen_is_file = m_file_view;
    // The file view gives the full file name kept under Qt::UserRole, for example "blue.skin"; the
    // folder view gives the shown folder name. Without an accept, chosen_name() keeps its initial
    // value.
    m_chosen_name = m_file_view ? item->data(Qt::UserRole).toString() : item->text();
    QDialog::accept();
}
