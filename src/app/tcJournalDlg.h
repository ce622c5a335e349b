// tcJournalDlg: the change journal window (File > "Change Journal...", Ctrl+J): newest first, filters by
// device, processor, parameter, origin and time, text search, a take's or tweak's changes expandable under
// its entry, and "Undo" / "Undo to here" sent to the unit through the live sets.
#pragma once

#include "journal/tcJournalEntry.h"
#include "journal/tcJournalReader.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct tcAppContext;

class tcJournalDlg : public QDialog
{
    Q_OBJECT
public:
    tcJournalDlg(tcAppContext& context, QWidget* parent);

    // The filter the controls describe.
    tcJournalFilter filter() const;
    // The entries of the selected rows.
    std::vector<tcJournalEntry> selected_entries() const;

public slots:
    void slot_refresh();
    void slot_undo();
    void slot_undo_to_here();

public:
    QComboBox* m_device = nullptr;
    QComboBox* m_processor = nullptr;
    QComboBox* m_param = nullptr;
    QComboBox* m_origin = nullptr;
    QLineEdit* m_since = nullptr;
    QLineEdit* m_until = nullptr;
    QLineEdit* m_search = nullptr;
    QTreeWidget* m_tree = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_undo_to_here = nullptr;
    QLabel* m_status = nullptr;

private:
    QTreeWidgetItem* item_of(const tcJournalEntry& e) const;
    bool open_reader();
    bool may_undo(const QString& title);
    void run_plan(const QString& title, const struct tcUndoPlan& plan);
    void fill_devices();

    tcAppContext& m_context;
    tcJournalReader m_reader;
    int64_t m_newest = -1;
};
