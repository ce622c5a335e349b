// The password dialog: checks in change mode, the checksum of what was entered, the persistent hide choice.
#include "admin/tcPswdEntryDlg.h"

#include "admin/tcPswdChecksum.h"
#include "core/tcPrompt.h"
#include "storage/tcConfigStore.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kHideSection[] = "OPTIONS";
const char kHideKey[] = "dialog_hide_pswd";

QLineEdit* make_edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // All three edits use the same fixed-pitch font.
    e->setFont(QFont("Lucida Console", 9));
    e->setMinimumWidth(180); // room for a passphrase, and for the title in the window frame
    return e;
}
QLabel* make_label(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(name);
    return l;
}
} // namespace

tcPswdEntryDlg::tcPswdEntryDlg(tcPrompt& prompt, QWidget* parent, bool change_mode, tcConfigStore* store)
    : QDialog(parent), m_prompt(prompt), m_change_mode(change_mode), m_store(store)
{
    setWindowTitle("Login Password");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_label_pswd = make_label(this, "label_pswd", "Password:");
    m_edit_pswd = make_edit(this, "edit_pswd");
    m_label_new = make_label(this, "label_new", "New Password:");
    m_edit_new = make_edit(this, "edit_new");
    m_label_verify = make_label(this, "label_verify", "Verify:");
    m_edit_verify = make_edit(this, "edit_verify");
    m_check_remember = new QCheckBox("Remember This Password", this);
    m_check_remember->setObjectName("check_remember");
    m_check_hide = new QCheckBox("Hide Password", this);
    m_check_hide->setObjectName("check_hide");
    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("okButton");
    m_ok->setDefault(true);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("cancelButton");

    auto* fields = new QGridLayout;
    fields->addWidget(m_label_pswd, 0, 0);
    fields->addWidget(m_edit_pswd, 0, 1);
    fields->addWidget(m_label_new, 1, 0);
    fields->addWidget(m_edit_new, 1, 1);
    fields->addWidget(m_label_verify, 2, 0);
    fields->addWidget(m_edit_verify, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(m_check_remember);
    all->addWidget(m_check_hide);
    all->addLayout(buttons);

    // In login mode only the Password row is shown; the new and verify rows are made only for
    // change mode.
    for (QWidget* w : {static_cast<QWidget*>(m_label_new), static_cast<QWidget*>(m_edit_new),
                       static_cast<QWidget*>(m_label_verify), static_cast<QWidget*>(m_edit_verify)})
        w->setVisible(change_mode);

    // Hiding is the default both without a store and when the key is missing.
    m_hide = m_store ? m_store->get_bool(kHideSection, kHideKey, true) : true;
    // This runs before the stateChanged connection below, so the initial check does not write to
    // the store.
    m_check_hide->setChecked(m_hide);
    apply_echo();

    connect(m_ok, &QPushButton::clicked, this, &tcPswdEntryDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &tcPswdEntryDlg::reject);
    connect(m_check_hide, &QCheckBox::stateChanged, this, &tcPswdEntryDlg::slot_hide_changed);
    m_edit_pswd->setFocus();
}

void tcPswdEntryDlg::apply_echo()
{
    // Applied to all three edits, hidden ones included, so change mode inherits the same choice.
    const QLineEdit::EchoMode mode = m_hide ? QLineEdit::Password : QLineEdit::Normal;
    for (QLineEdit* e : {m_edit_pswd, m_edit_new, m_edit_verify})
        e->setEchoMode(mode);
}

void tcPswdEntryDlg::slot_hide_changed(int state)
{
    // Any state other than Unchecked, partially checked included, counts as hiding.
    const bool hide = state != Qt::Unchecked;
    // Skips writing the store when nothing changed.
    if (hide == m_hide)
        return;
    m_hide = hide;
    apply_echo();
    if (m_store) {
        m_store->set_bool(kHideSection, kHideKey, hide);
        // The choice takes effect at once even when it could not be saved; the warning only says
        // it was not kept.
        if (m_store->flush() != 0)
            m_prompt.warn(QStringLiteral("Settings Not Saved"), m_store->error_text(), this);
    }
}

void tcPswdEntryDlg::complain(const char* text)
{
    m_prompt.inform(QStringLiteral("Incorrect Password"), QString::fromLatin1(text), this);
}

void tcPswdEntryDlg::accept()
{
    // In login mode this is the answer; in change mode it is first checked against the checksum
    // from set_checksum.
    uint32_t c = pswd_checksum(m_edit_pswd->text());
    if (m_change_mode) {
        if (c != m_checksum) {
            complain("Incorrect current password.\n");
            // Only the current-password edit is cleared; the new and verify texts are kept for the
            // next try.
            m_edit_pswd->clear();
            m_edit_pswd->setFocus();
            return;
        }
        // The texts themselves are compared, so two empty edits match and give the empty
        // password's checksum.
        if (m_edit_new->text() != m_edit_verify->text()) {
            complain(
                "The new password did not match the verify password.\nPlease re-enter the new password.\n");
            m_edit_new->clear();
            m_edit_verify->clear();
            m_edit_new->setFocus();
            return;
        }
        c = pswd_checksum(m_edit_new->text());
    }
    // m_checksum changes only on OK, so a failed attempt is checked again against the same
    // expected checksum.
    m_checksum = c;
    // The Remember box is read only when OK succeeds; Cancel leaves remember() false.
    m_remember = m_check_remember->isChecked();
    QDialog::accept();
}
