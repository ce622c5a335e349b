// tcDevicesDlg: "Devices", the device list with Add, Edit, Delete and Select. Accepted when the operator
// selected another device; chosen() then names its index.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class tcDeviceEntry;
class tcDeviceList;
class tcPrompt;

class tcDevicesDlg : public QDialog
{
    Q_OBJECT
public:
    // default_prefix pre-fills the address of a new device ("192.168.1.").
    tcDevicesDlg(tcPrompt& prompt, tcDeviceList* list, const QString& default_prefix,
                 QWidget* parent = nullptr);

    // The index the operator selected (valid after the dialog was accepted), else -1.
    int chosen() const { return m_chosen; }
    int highlighted() const { return m_highlighted; }

signals:
    // The selected device's address was edited (and saved): the link should move to it now.
    void sig_selected_address_changed();

public slots:
    void on_listWidget_itemSelectionChanged();
    void on_pushBtn_ADD_clicked();
    void on_pushBtn_EDIT_clicked();
    void on_pushBtn_DEL_clicked();
    // Accepted only for a highlighted device other than the selected one.
    void accept() override;

private:
    void refill();
    void apply_enabling_rule();
    // Tells the operator that a device file could not be written, naming the file and the reason.
    void report_unsaved(const tcDeviceEntry& entry);

    tcPrompt& m_prompt;
    tcDeviceList* m_list;
    QString m_default_prefix;
    int m_highlighted = -1;
    int m_chosen = -1;
    QListWidget* m_view;
    QPushButton* m_delete;
    QPushButton* m_select;
};
