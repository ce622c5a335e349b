// tcDeviceEditDlg: "Edit Device", the name and IPv4 address of one device entry, edited in place.
#pragma once

#include <QDialog>

class QLineEdit;

class tcDeviceEditDlg : public QDialog
{
    Q_OBJECT
public:
    // name and address are read now and written back on OK; with name_fixed the name is shown, not edited.
    tcDeviceEditDlg(QString* name, QString* address, bool name_fixed, QWidget* parent = nullptr);

    QLineEdit* name_edit() const { return m_name_edit; }
    QLineEdit* address_edit() const { return m_address_edit; }

public slots:
    // Nothing happens while the name is empty; the address is taken with every blank removed.
    void accept() override;

private:
    QString* m_name;
    QString* m_address;
    QLineEdit* m_name_edit;
    QLineEdit* m_address_edit;
};
