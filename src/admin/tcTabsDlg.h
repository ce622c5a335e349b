// tcTabsDlg: "Processor Labels", the eight processor labels of the selected device.
#pragma once

#include <QDialog>

class QLineEdit;
class tcDeviceEntry;
class tcPrompt;

class tcTabsDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kEdits = 8;

    // device: the selected device (uses, does not own), or null: the defaults are shown and OK writes
    // nothing.
    tcTabsDlg(tcPrompt& prompt, tcDeviceEntry* device, bool online, QWidget* parent = nullptr);

    QLineEdit* edit(int index) const { return m_edits[index]; }

public slots:
    // Writes the eight labels into the device file (an empty text gives the default) and closes with OK.
    void accept() override;

private:
    tcPrompt& m_prompt;
    tcDeviceEntry* m_device;
    bool m_online; // kept from the opening, not used
    QLineEdit* m_edits[kEdits] = {};
};
