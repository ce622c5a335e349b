// tcTabsDlg: the grid of captions and edits, and writing the labels into the device file.
#include "admin/tcTabsDlg.h"

#include "admin/tcDeviceEntry.h"
#include "core/tcPrompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
constexpr int kWidth = 300;
constexpr int kHeight = 100;
constexpr int kButtonColumn = 4;
} // namespace

tcTabsDlg::tcTabsDlg(tcPrompt& prompt, tcDeviceEntry* device, bool online, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_device(device), m_online(online)
{
    Q_UNUSED(m_online);
    setWindowTitle(QStringLiteral("Processor Labels"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    resize(kWidth, kHeight);

    auto* grid = new QGridLayout(this);
    // Each row holds the default caption in column 0 and its edit in column 1, rows 0 to 7.
    for (int i = 0; i < kEdits; ++i) {
        grid->addWidget(new QLabel(tcDeviceEntry::default_label(i)), i, 0);
        m_edits[i] = new QLineEdit;
        // The edits are named edit_A to edit_H for indexes 0 to 7.
        m_edits[i]->setObjectName(QStringLiteral("edit_%1").arg(QChar(u'A' + i)));
        m_edits[i]->setMaxLength(tcDeviceEntry::kLabelMax);
        // A label is one line: typing or pasting a line feed or another control character is refused.
        m_edits[i]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\P{Cc}*")), m_edits[i]));
        // Without a device the defaults are shown, and accept() writes nothing.
        m_edits[i]->setText(device ? device->label(i) : tcDeviceEntry::default_label(i));
        grid->addWidget(m_edits[i], i, 1);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Ok and Cancel sit in column 4 beside rows 2 and 3.
    grid->addWidget(ok, 2, kButtonColumn);
    grid->addWidget(cancel, 3, kButtonColumn);
    connect(ok, &QPushButton::clicked, this, &tcTabsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &tcTabsDlg::reject);
}

void tcTabsDlg::accept()
{
    // With no device, OK only closes the dialog.
    if (m_device) {
        for (int i = 0; i < kEdits; ++i) {
            // All eight are checked before any is set: one bad label leaves every label of the
            // device as it was and keeps the dialog open.
            if (!tcDeviceEntry::is_valid_label(m_edits[i]->text())) {
                m_prompt.warn(QStringLiteral("Processor Labels"),
                              QStringLiteral("The label of %1 holds a line feed or another control "
                                             "character; a label is one line of text.")
                                  .arg(tcDeviceEntry::default_label(i)),
                              this);
                return;
            }
        }
        // Labels are set only after every text has passed the check.
        for (int i = 0; i < kEdits; ++i)
            m_device->set_label(i, m_edits[i]->text());
        // Written now rather than at close: labels typed by the operator survive a crash.
        if (m_device->flush() != 0)
            m_prompt.warn(QStringLiteral("Processor Labels"),
                          QStringLiteral("The labels could not be written to the device file of \"%1\".\n%2")
                              .arg(m_device->name(), m_device->write_error()),
                          this);
    }
    QDialog::accept();
}
