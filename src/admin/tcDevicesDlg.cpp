// tcDevicesDlg: the enabling rule of "Delete" and "Select", adding, editing and deleting device entries.
#include "admin/tcDevicesDlg.h"

#include "admin/tcDeviceEditDlg.h"
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "core/tcPrompt.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

tcDevicesDlg::tcDevicesDlg(tcPrompt& prompt, tcDeviceList* list, const QString& default_prefix,
                           QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_list(list), m_default_prefix(default_prefix)
{
    setWindowTitle(QStringLiteral("Devices"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_view = new QListWidget;
    m_view->setObjectName(QStringLiteral("listWidget"));
    // autoDefault is off, so no button becomes the Enter key's default when it gets focus.
    auto button = [this](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button("Add...", "pushBtn_ADD");
    QPushButton* edit = button("Edit...", "pushBtn_EDIT");
    m_delete = button("Delete", "pushBtn_DEL");
    m_select = button("Select", "pushBtn_SELECT");
    QPushButton* close = button("Close", "pushBtn_CLOSE");
    // Select goes through the overridden accept, which checks the highlighted row again.
    connect(m_select, &QPushButton::clicked, this, &tcDevicesDlg::accept);
    connect(close, &QPushButton::clicked, this, &tcDevicesDlg::reject);
    // A double-click acts like pressing Select; accept still refuses the device that is already
    // selected.
    connect(m_view, &QListWidget::itemDoubleClicked, m_select, [this] { m_select->animateClick(); });

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {add, edit, m_delete})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(m_select);
    side->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(side);

    // The dialog starts on the device the console works with, for which Delete and Select are
    // disabled.
    m_highlighted = m_list->selected_index();
    refill();
    // Connected by object name, after the first fill so that it starts from the selected entry.
    QMetaObject::connectSlotsByName(this);
}

void tcDevicesDlg::refill()
{
    // Saved before clear(), which would otherwise lose the highlighted row.
    const int keep = m_highlighted;
    // Blocks itemSelectionChanged during clear() and setCurrentRow, which would reset
    // m_highlighted to -1; the enabling rule is applied by hand below instead.
    const QSignalBlocker block(m_view);
    m_view->clear();
    for (int i = 0; i < m_list->count(); ++i) {
        auto* item = new QListWidgetItem(m_list->name(i), m_view);
        // The tooltip shows each device's address; it is set only when the list is refilled.
        item->setToolTip(m_list->entry(i)->address());
        // The device the console works with stands out, so the operator sees why it cannot be deleted.
        if (i == m_list->selected_index()) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
    // A row that no longer exists, for example past the end after a delete, leaves nothing
    // highlighted.
    m_highlighted = keep >= 0 && keep < m_list->count() ? keep : -1;
    if (m_highlighted >= 0)
        m_view->setCurrentRow(m_highlighted);
    apply_enabling_rule();
}

// Both buttons act on another device than the selected one, so they are enabled only for such a row.
void tcDevicesDlg::apply_enabling_rule()
{
    // With nothing highlighted, or only the selected device highlighted, both buttons are
    // disabled.
    const bool other = m_highlighted >= 0 && m_highlighted != m_list->selected_index();
    m_delete->setEnabled(other);
    m_select->setEnabled(other);
}

void tcDevicesDlg::on_listWidget_itemSelectionChanged()
{
    const QList<QListWidgetItem*> items = m_view->selectedItems();
    // Single selection is assumed: the first selected item decides, and none gives -1.
    m_highlighted = items.isEmpty() ? -1 : m_view->row(items.first());
    apply_enabling_rule();
}

void tcDevicesDlg::report_unsaved(const tcDeviceEntry& entry)
{
    m_prompt.warn(QStringLiteral("Devices"),
                  QStringLiteral("The device file of \"%1\" could not be written.\n%2")
                      .arg(entry.name(), entry.write_error()),
                  this);
}

void tcDevicesDlg::on_pushBtn_ADD_clicked()
{
    QString name;
    // The address edit starts with the prefix, for example "192.168.1.", so the operator types
    // only the last number.
    QString address = m_default_prefix;
    tcDeviceEditDlg dlg(m_prompt, &name, &address, false, this);
    // A second entry of an existing name would share that device's file, and deleting it would delete it.
    dlg.refuse_names_of(m_list);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The name was accepted by the edit dialog; the constructor opens maps/<name>.cfg.
    auto entry = std::make_unique<tcDeviceEntry>(name, m_list->maps());
    entry->set_address(address);
    // The reference stays valid after the move, because the list keeps the entry whether or not
    // the save succeeds.
    const tcDeviceEntry& added = *entry;
    if (m_list->add(std::move(entry)) != 0)
        report_unsaved(added);
    // Refilled so that the new device appears; the highlighted row keeps its index.
    refill();
}

void tcDevicesDlg::on_pushBtn_EDIT_clicked()
{
    tcDeviceEntry* entry = m_list->entry(m_highlighted);
    if (!entry)
        return;
    QString name = entry->name();
    QString address = entry->address();
    // The name is fixed (true), so editing only changes the address and the file name stays the
    // same.
    tcDeviceEditDlg dlg(m_prompt, &name, &address, true, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Compared before set_address, since afterwards both would be equal.
    const bool moved = address != entry->address();
    entry->set_address(address);
    if (entry->save() != 0)
        report_unsaved(*entry);
    // The link is told only when the device that was moved is the one it is connected to.
    if (moved && m_highlighted == m_list->selected_index())
        emit sig_selected_address_changed();
}

void tcDevicesDlg::on_pushBtn_DEL_clicked()
{
    tcDeviceEntry* entry = m_list->entry(m_highlighted);
    // The button is already disabled for these cases; this check also covers a call made directly.
    if (!entry || m_highlighted == m_list->selected_index())
        return;
    const QString name = entry->name();
    if (!m_prompt.confirm(QStringLiteral("Delete Device"),
                          QStringLiteral("Are you sure you want to delete the \"%1\" ?").arg(name), false,
                          this))
        return;
    if (m_list->remove(entry) != 0)
        m_prompt.warn(QStringLiteral("Devices"),
                      QStringLiteral("The device file of \"%1\" could not be deleted.").arg(name), this);
    // Removing the entry shifts the later indexes, so no row stays highlighted.
    m_highlighted = -1;
    refill();
}

void tcDevicesDlg::accept()
{
    if (m_highlighted < 0 || m_highlighted >= m_list->count() || m_highlighted == m_list->selected_index())
        return;
    // chosen() is set only here, so it stays -1 when the dialog is closed.
    m_chosen = m_highlighted;
    QDialog::accept();
}
