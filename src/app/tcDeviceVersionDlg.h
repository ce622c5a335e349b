// tcDeviceVersionDlg: the unit's version (numbers and two of its texts) as reported after a version query.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class tcVersionRecord;

class tcDeviceVersionDlg : public QDialog
{
    Q_OBJECT
public:
    // record: where the link keeps the unit's answer; uses, does not own.
    tcDeviceVersionDlg(QWidget* parent, const tcVersionRecord& record);

    QLabel* version_label() const { return m_version; }
    QLabel* text1_label() const { return m_text1; }
    QLabel* text3_label() const { return m_text3; }

public slots:
    void slot_recv_version();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const tcVersionRecord& m_record;
    QLabel* m_version;
    QLabel* m_text1;
    QLabel* m_text3;
    QPushButton* m_close;
};
