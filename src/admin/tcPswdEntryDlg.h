// tcPswdEntryDlg: the login password prompt after a rejected connection, and the password change
// (current, new and verify); answers the checksum of what was entered and whether to remember it.
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class tcConfigStore;
class tcPrompt;

class tcPswdEntryDlg : public QDialog
{
    Q_OBJECT
public:
    // store: where the "Hide Password" choice is read and written ("OPTIONS"/"dialog_hide_pswd"); uses,
    // does not own; may be none (the edits then hide what is typed).
    tcPswdEntryDlg(tcPrompt& prompt, QWidget* parent, bool change_mode, tcConfigStore* store = nullptr);

    // Change mode: the checksum the current password must match; set before running the dialog.
    void set_checksum(uint32_t checksum) { m_checksum = checksum; }
    // After OK: the entered password's checksum (login) or the new password's (change).
    uint32_t checksum() const { return m_checksum; }
    bool remember() const { return m_remember; }
    bool change_mode() const { return m_change_mode; }

    QLineEdit* edit_pswd() const { return m_edit_pswd; }
    QLineEdit* edit_new() const { return m_edit_new; }
    QLineEdit* edit_verify() const { return m_edit_verify; }
    QCheckBox* check_remember() const { return m_check_remember; }
    QCheckBox* check_hide() const { return m_check_hide; }

public slots:
    void accept() override;
    void slot_hide_changed(int state);

private:
    void apply_echo();
    // An information box titled "Incorrect Password"; the dialog stays open.
    void complain(const char* text);

    QLabel* m_label_pswd;
    QLineEdit* m_edit_pswd;
    QLabel* m_label_new;
    QLineEdit* m_edit_new;
    QLabel* m_label_verify;
    QLineEdit* m_edit_verify;
    QCheckBox* m_check_remember;
    QCheckBox* m_check_hide;
    QPushButton* m_ok;
    QPushButton* m_cancel;

    tcPrompt& m_prompt;
    uint32_t m_checksum = 0;
    bool m_remember = false;
    bool m_change_mode;
    bool m_hide = true;
    tcConfigStore* m_store;
};
