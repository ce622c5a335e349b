// tcDeviceEditDlg: "Edit Device", the name and IPv4 address of one device entry, edited in place.
#pragma once

#include <QDialog>

class QLineEdit;
class tcDeviceList;
class tcPrompt;

class tcDeviceEditDlg : public QDialog
{
    Q_OBJECT
public:
    // name and address are read now and written back on OK; with name_fixed the name is shown, not edited.
    tcDeviceEditDlg(tcPrompt& prompt, QString* name, QString* address, bool name_fixed,
                    QWidget* parent = nullptr);

    // For a new device: names of list's devices (ignoring letter case) are refused on OK.
    void refuse_names_of(const tcDeviceList* list) { m_taken = list; }

    QLineEdit* name_edit() const { return m_name_edit; }
    QLineEdit* address_edit() const { return m_address_edit; }

public slots:
    // Nothing happens while the name is empty; a name or address the console cannot use is refused with a
    // warning and the dialog stays open; the address is taken in plain decimal, blanks removed.
    void accept() override;

private:
    tcPrompt& m_prompt;
    QString* m_name;
    QString* m_address;
    bool m_name_fixed;
    const tcDeviceList* m_taken = nullptr;
    QLineEdit* m_name_edit;
    QLineEdit* m_address_edit;
};
