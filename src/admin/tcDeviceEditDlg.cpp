// tcDeviceEditDlg: the name validator, the address mask and what OK takes from them.
#include "admin/tcDeviceEditDlg.h"

#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "core/tcPrompt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// The dialog is a fixed size, set with setFixedSize in the constructor.
constexpr int kWidth = 284;
constexpr int kHeight = 137;
constexpr int kEditPointSize = 9;
} // namespace

// name and address are written only when accept succeeds. name_fixed shows the name read-only and
// skips every check on it.
tcDeviceEditDlg::tcDeviceEditDlg(tcPrompt& prompt, QString* name, QString* address, bool name_fixed,
                                 QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_name(name), m_address(address), m_name_fixed(name_fixed)
{
    setWindowTitle(QStringLiteral("Edit Device"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(kWidth, kHeight);

    QFont font = this->font();
    font.setPointSize(kEditPointSize);
    m_name_edit = new QLineEdit(*name);
    m_name_edit->setObjectName(QStringLiteral("edit_name"));
    m_name_edit->setFont(font);
    // The validator, owned by the edit, stops typing that cannot match the entry's name pattern.
    m_name_edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(tcDeviceEntry::kNamePattern)), m_name_edit));
    // A fixed name is shown without a frame and disabled, so it cannot be edited.
    if (name_fixed) {
        m_name_edit->setFrame(false);
        m_name_edit->setEnabled(false);
    }
    m_address_edit = new QLineEdit;
    m_address_edit->setObjectName(QStringLiteral("edit_address"));
    m_address_edit->setFont(font);
    // Four groups of one to three digits with dots between them; unfilled positions show as
    // spaces.
    m_address_edit->setInputMask(QStringLiteral("009.009.009.009; "));
    // The text is set after the mask so that it is fitted into the mask.
    m_address_edit->setText(*address);

    auto* box = new QGroupBox(QStringLiteral("Device Info: "));
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Name:")), 0, 0);
    grid->addWidget(m_name_edit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("IP Address:")), 1, 0);
    grid->addWidget(m_address_edit, 1, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // OK goes through the overridden accept, which may refuse the input and keep the dialog open.
    connect(ok, &QPushButton::clicked, this, &tcDeviceEditDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &tcDeviceEditDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(box);
    layout->addLayout(buttons);
    (name_fixed ? m_address_edit : m_name_edit)->setFocus();
}

// Checks run in order: the name's rules, then duplicates, then the address. Only the first refusal
// is shown, in one warning, and the dialog stays open after it.
void tcDeviceEditDlg::accept()
{
    const QString name = m_name_edit->text();
    // An empty name returns without any warning and leaves the dialog open.
    if (name.isEmpty())
        return;
    // name_refusal gives an empty string for an acceptable name, or a reason that goes into the
    // message.
    QString refusal = m_name_fixed ? QString() : tcDeviceEntry::name_refusal(name);
    if (!refusal.isEmpty())
        refusal = QStringLiteral("\"%1\" cannot name a device: %2.").arg(name, refusal);
    // The duplicate check runs only when a device list was given and the name can be edited. The
    // message quotes the existing entry's name as the list holds it.
    if (refusal.isEmpty() && !m_name_fixed && m_taken) {
        const int same = m_taken->index_of_name(name);
        if (same >= 0)
            refusal = QStringLiteral("A device named \"%1\" already exists. Choose another name.")
                          .arg(m_taken->name(same));
    }
    // An empty result from canonical_address means the text is not a usable address.
    const QString address = tcDeviceEntry::canonical_address(m_address_edit->text());
    if (refusal.isEmpty() && address.isEmpty())
        refusal =
            QStringLiteral("\"%1\" is not an IP address: it needs four numbers from 0 to 255, separated "
                           "by dots.")
                .arg(tcDeviceEntry::address_without_blanks(m_address_edit->text()));
    if (!refusal.isEmpty()) {
        m_prompt.warn(QStringLiteral("Edit Device"), refusal, this);
        return;
    }
    *m_name = name;
    *m_address = address;
    // The outputs are written before the dialog closes, so the caller reads them after an accepted
    // exec.
    QDialog::accept();
}
