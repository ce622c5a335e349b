// The change journal window: filters, the tree of entries, and undo through the plan of tcJournalUndo.
#include "app/tcJournalDlg.h"

#include "core/tcAppContext.h"
#include "core/tcPrompt.h"
#include "journal/tcJournalDb.h"
#include "journal/tcJournalFormat.h"
#include "journal/tcJournalRecorder.h"
#include "journal/tcJournalUndo.h"
#include "link/tcLinkTables.h"
#include "model/tcParamDesc.h"
#include "model/tcSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace {
const QString kTitle = QStringLiteral("Change Journal");
constexpr int kShown = 500;     // newest entries listed
constexpr int kFollowMs = 1000; // how often the window looks for new entries
// Each row keeps its entry's id in column 0 under this role; refresh, the kept selection and undo
// read the id back from there rather than from the shown text.
constexpr int kEntryRole = Qt::UserRole;

// Columns: the exported fields but the address and the raw values, which the tool and the exports carry.
const int kColumns[] = {0, 1, 2, 4, 6, 7, 8, 11, 12};

// Processors 0 to 7 become letters ('A' + 2 gives "C"), and kGlobal becomes "global".
QString processor_text(int p)
{
    return p == tcJournalEntry::kGlobal ? QStringLiteral("global") : QString(QChar('A' + p));
}
} // namespace

tcJournalDlg::tcJournalDlg(tcAppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(kTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* filters = new QGridLayout;
    m_device = new QComboBox(this);
    m_processor = new QComboBox(this);
    // "Any" carries kAnyProcessor, so filter() passes it on unchanged.
    m_processor->addItem(QStringLiteral("Any"), tcJournalFilter::kAnyProcessor);
    for (int p = 0; p < 8; ++p)
        m_processor->addItem(processor_text(p), p);
    // The global entry comes after the eight processor letters.
    m_processor->addItem(processor_text(tcJournalEntry::kGlobal), tcJournalEntry::kGlobal);
    m_param = new QComboBox(this);
    // "Any" carries kNoParam; filter() compares against it to decide whether groups are shown as
    // heads.
    m_param->addItem(QStringLiteral("Any"), int(tcJournalEntry::kNoParam));
    const SETTINGS names;
    // Every parameter from first_param() up to kParamEnd is listed, with its name trimmed.
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
        m_param->addItem(QString::fromLatin1(names.name_text(id).c_str()).trimmed(), int(id));
    m_origin = new QComboBox(this);
    // Origin 0 stands for "Any".
    m_origin->addItem(QStringLiteral("Any"), 0);
    for (int o = kJournalOriginFirst; o <= kJournalOriginLast; ++o)
        m_origin->addItem(journal_origin_name(o), o);
    m_since = new QLineEdit(this);
    m_until = new QLineEdit(this);
    m_since->setPlaceholderText(QStringLiteral("2026-12-15 09:30 (UTC)"));
    m_until->setPlaceholderText(QStringLiteral("now"));
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("name, value, preset, device"));
    m_search->setClearButtonEnabled(true);
    const struct
    {
        const char* label;
        QWidget* field;
    } row[] = {{"Device", m_device}, {"Processor", m_processor}, {"Parameter", m_param},
               {"Origin", m_origin}, {"From", m_since},          {"To", m_until},
               {"Search", m_search}};
    // Four label and field pairs go in each grid row; "To" (at = 5) lands in row 1, columns 2 and
    // 3.
    int at = 0;
    for (const auto& r : row) {
        auto* label = new QLabel(QString::fromLatin1(r.label), this);
        label->setBuddy(r.field);
        filters->addWidget(label, at / 4, (at % 4) * 2);
        filters->addWidget(r.field, at / 4, (at % 4) * 2 + 1);
        ++at;
    }
    m_tree = new QTreeWidget(this);
    // item_of picks its cells with the same kColumns indices, so the headers and the cells stay
    // matched.
    const QStringList titles = journal_field_titles();
    QStringList shown;
    for (int c : kColumns)
        shown << titles[c];
    m_tree->setHeaderLabels(shown);
    // Several rows may be chosen for Undo, while Undo to here needs exactly one.
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->header()->setStretchLastSection(true);
    m_status = new QLabel(this);
    auto* buttons = new QDialogButtonBox(this);
    m_undo = buttons->addButton(QStringLiteral("Undo"), QDialogButtonBox::ActionRole);
    m_undo_to_here = buttons->addButton(QStringLiteral("Undo to here"), QDialogButtonBox::ActionRole);
    QPushButton* refresh = buttons->addButton(QStringLiteral("Refresh"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    resize(1100, 600);

    // Close rejects the dialog, and WA_DeleteOnClose then deletes it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(refresh, &QPushButton::clicked, this, &tcJournalDlg::slot_refresh);
    connect(m_undo, &QPushButton::clicked, this, &tcJournalDlg::slot_undo);
    connect(m_undo_to_here, &QPushButton::clicked, this, &tcJournalDlg::slot_undo_to_here);
    // A change in any of these combo boxes refreshes the list at once.
    for (QComboBox* box : {m_device, m_processor, m_param, m_origin})
        connect(box, &QComboBox::currentIndexChanged, this, &tcJournalDlg::slot_refresh);
    for (QLineEdit* edit : {m_since, m_until, m_search})
        connect(edit, &QLineEdit::editingFinished, this, &tcJournalDlg::slot_refresh);
    // Search also refreshes on each keystroke, so finishing an edit may refresh a second time.
    connect(m_search, &QLineEdit::textChanged, this, &tcJournalDlg::slot_refresh);
    // The enabled states follow the checks in slot_undo (at least one entry) and slot_undo_to_here
    // (exactly one).
    auto update_buttons = [this] {
        const bool any = !m_tree->selectedItems().isEmpty();
        m_undo->setEnabled(any);
        m_undo_to_here->setEnabled(m_tree->selectedItems().size() == 1);
    };
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, update_buttons);
    // The ids under an opened entry are indented: the first column widens for them.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this] { m_tree->resizeColumnToContents(0); });
    // Nothing is selected yet, so both undo buttons start disabled.
    update_buttons();
    // New entries appear while the window is open; only a new newest entry refills the list.
    auto* follow = new QTimer(this);
    follow->setInterval(kFollowMs);
    connect(follow, &QTimer::timeout, this, [this] {
        // Only the single newest entry of all, groups' changes included, is read, and its id is
        // compared with m_newest as recorded by the last refresh.
        tcJournalFilter newest;
        newest.heads_only = false;
        newest.limit = 1;
        std::vector<tcJournalEntry> one;
        QString error;
        if (open_reader() && m_reader.list(newest, one, error) == 0 && !one.empty() &&
            one.front().id != m_newest)
            slot_refresh();
    });
    follow->start();
    // The device list is filled before the first refresh so that filter() reads a filled combo
    // box.
    fill_devices();
    slot_refresh();
}

// The reader opens lazily and stays open; on failure the error is shown, every caller stops, and
// the next call tries again.
bool tcJournalDlg::open_reader()
{
    if (m_reader.is_open())
        return true;
    QString error;
    if (m_reader.open(m_context.folders.data.absoluteFilePath(QString::fromLatin1(kJournalFileName)),
                      error) != 0) {
        m_status->setText(error);
        return false;
    }
    return true;
}

void tcJournalDlg::fill_devices()
{
    // Blocking signals keeps clear() and addItem from firing currentIndexChanged, which would
    // refresh once per item.
    m_device->blockSignals(true);
    m_device->clear();
    // "Any" carries an empty device name.
    m_device->addItem(QStringLiteral("Any"), QString());
    // The set drops duplicate names and sorts them.
    std::set<QString> names;
    std::vector<tcJournalEntry> all;
    tcJournalFilter f;
    f.limit = 5000; // the recent devices are enough to pick from
    QString error;
    // When the journal cannot be read, only "Any" is offered.
    if (open_reader() && m_reader.list(f, all, error) == 0)
        for (const tcJournalEntry& e : all)
            if (!e.device.isEmpty())
                names.insert(e.device);
    for (const QString& n : names)
        m_device->addItem(n, n);
    m_device->blockSignals(false);
}

tcJournalFilter tcJournalDlg::filter() const
{
    tcJournalFilter f;
    f.device = m_device->currentData().toString();
    f.processor = m_processor->currentData().toInt();
    f.param = m_param->currentData().toInt();
    f.origin = m_origin->currentData().toInt();
    // An unreadable time parses below zero and is clamped to 0; slot_refresh reports it in the
    // status line.
    f.since_ms = std::max<int64_t>(0, journal_parse_time(m_since->text()));
    f.until_ms = std::max<int64_t>(0, journal_parse_time(m_until->text()));
    f.text = m_search->text().trimmed();
    // A parameter or a text may be found among a group's changes: then every entry is a row of its own.
    f.heads_only = f.param == tcJournalEntry::kNoParam && f.text.isEmpty();
    f.limit = kShown;
    return f;
}

QTreeWidgetItem* tcJournalDlg::item_of(const tcJournalEntry& e) const
{
    // journal_fields gives every exported field, and only the kColumns ones are shown.
    const QStringList fields = journal_fields(e);
    QStringList shown;
    for (int c : kColumns)
        shown << fields[c];
    auto* item = new QTreeWidgetItem(shown);
    item->setData(0, kEntryRole, QVariant::fromValue(e.id));
    return item;
}

void tcJournalDlg::slot_refresh()
{
    if (!open_reader())
        return;
    std::vector<tcJournalEntry> heads;
    QString error;
    const tcJournalFilter f = filter();
    QStringList wrong;
    // A non-empty field that does not parse is only reported, since filter() already used 0 for
    // it.
    if (!m_since->text().trimmed().isEmpty() && journal_parse_time(m_since->text()) < 0)
        wrong << QStringLiteral("\"From\" is no time");
    if (!m_until->text().trimmed().isEmpty() && journal_parse_time(m_until->text()) < 0)
        wrong << QStringLiteral("\"To\" is no time");
    // On a failed query the tree keeps its old rows and the status shows the error.
    if (m_reader.list(f, heads, error) != 0) {
        m_status->setText(error);
        return;
    }
    // Keep what the operator opened and chose across the refill.
    std::set<qint64> expanded, chosen;
    // Expansion is remembered for top-level rows only, while selection is remembered for children
    // as well.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (m_tree->topLevelItem(i)->isExpanded())
            expanded.insert(m_tree->topLevelItem(i)->data(0, kEntryRole).toLongLong());
    for (QTreeWidgetItem* item : m_tree->selectedItems())
        chosen.insert(item->data(0, kEntryRole).toLongLong());
    m_tree->clear();
    QList<QTreeWidgetItem*> items;
    for (const tcJournalEntry& head : heads) {
        QTreeWidgetItem* item = item_of(head);
        std::vector<tcJournalEntry> changes;
        // Changes are fetched only for grouped heads and only in heads mode; if they cannot be
        // read, the head stays without children or count.
        if (head.group != 0 && f.heads_only && m_reader.children(head.group, changes, error) == 0) {
            for (const tcJournalEntry& c : changes)
                item->addChild(item_of(c));
            // Tree column 4 gets the count; a group of 3 shows "name (3 changes)".
            item->setText(4, changes.size() == 1
                                 ? QStringLiteral("%1 (1 change)").arg(head.name)
                                 : QStringLiteral("%1 (%2 changes)").arg(head.name).arg(changes.size()));
        }
        items << item;
    }
    // Expansion and selection are restored after the items are in the tree, where they take
    // effect.
    m_tree->addTopLevelItems(items);
    for (QTreeWidgetItem* item : items) {
        item->setExpanded(expanded.count(item->data(0, kEntryRole).toLongLong()) > 0);
        item->setSelected(chosen.count(item->data(0, kEntryRole).toLongLong()) > 0);
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setSelected(chosen.count(item->child(i)->data(0, kEntryRole).toLongLong()) > 0);
    }
    // Every column but the last is fitted, and the last one stretches.
    for (int c = 0; c < m_tree->columnCount() - 1; ++c)
        m_tree->resizeColumnToContents(c);
    tcJournalFilter newest;
    newest.heads_only = false;
    newest.limit = 1;
    std::vector<tcJournalEntry> one;
    // The timer compares against this id; 0 when the journal is empty or cannot be read.
    m_newest = m_reader.list(newest, one, error) == 0 && !one.empty() ? one.front().id : 0;
    // When the list reaches kShown, older entries were cut, and the status says "The newest 500
    // entries."
    QString status = heads.size() >= size_t(kShown) ? QStringLiteral("The newest %1 entries.").arg(kShown)
                                                    : QStringLiteral("%1 entries.").arg(heads.size());
    if (!wrong.isEmpty())
        status += QStringLiteral(" ") + wrong.join(QStringLiteral(", ")) + QStringLiteral(": not used.");
    m_status->setText(status);
}

// Each selected id is read again from the journal, and ids that no longer read are skipped; a
// selected head and its selected children both count.
std::vector<tcJournalEntry> tcJournalDlg::selected_entries() const
{
    std::vector<tcJournalEntry> out;
    QString error;
    for (QTreeWidgetItem* item : m_tree->selectedItems()) {
        tcJournalEntry e;
        if (m_reader.entry(item->data(0, kEntryRole).toLongLong(), e, error) == 0)
            out.push_back(e);
    }
    return out;
}

// Undo needs a connected unit and the live tables.
bool tcJournalDlg::may_undo(const QString& title)
{
    if (m_context.status.is_connected() && m_context.tables) {
        // A gesture the operator just made is part of what is undone or checked against.
        if (m_context.journal)
            m_context.journal->flush();
        return true;
    }
    // Off line, the operator is told and nothing is planned.
    m_context.prompt->inform(title, tcAppStatus::kNotOnlineText, this);
    return false;
}

void tcJournalDlg::run_plan(const QString& title, const tcUndoPlan& plan)
{
    // A refusal ends the undo with a message only.
    if (!plan.refusal.isEmpty()) {
        m_context.prompt->inform(title, plan.refusal, this);
        return;
    }
    // Conflicts list newer values that the undo would overwrite, and nothing is applied unless the
    // operator confirms.
    if (!plan.conflicts.isEmpty()) {
        const QString text = plan.conflicts.join(QLatin1Char('\n')) +
                             QStringLiteral("\n\nUndo anyway? The newer values are overwritten.");
        if (!m_context.prompt->confirm(title, text, false, this))
            return;
    }
    apply_undo(plan, m_context.tables->live, m_context.tables->globals, m_context.journal.get());
    // Flushing before the refresh lets the reader's list include what the recorder held.
    if (m_context.journal)
        m_context.journal->flush();
    slot_refresh();
}

void tcJournalDlg::slot_undo()
{
    const QString title = QStringLiteral("Undo");
    const std::vector<tcJournalEntry> chosen = selected_entries();
    if (chosen.empty() || !may_undo(title))
        return;
    // The plan is made from the chosen entries, the connected device's name and the current live
    // and global values.
    run_plan(title, plan_undo(m_reader, chosen, m_context.status.device_name(), m_context.tables->live,
                              m_context.tables->globals));
}

void tcJournalDlg::slot_undo_to_here()
{
    const QString title = QStringLiteral("Undo to here");
    const std::vector<tcJournalEntry> chosen = selected_entries();
    // Exactly one entry is required, as the button's enabling also requires.
    if (chosen.size() != 1 || !may_undo(title))
        return;
    run_plan(title, plan_undo_to_here(m_reader, chosen.front(), m_context.status.device_name(),
                                      m_context.tables->live, m_context.tables->globals));
}
