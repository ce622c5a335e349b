// The new favorite folder dialog.
#include "presets/PresetsNewFolderDlg.h"

#include "core/tcPrompt.h"
#include "presets/tcPresetDialogHelpers.h"
#include "presets/tcPresetNames.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

PresetsNewFolderDlg::PresetsNewFolderDlg(tcPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_edit(new QLineEdit(this))
{
    setWindowTitle("New Folder");
    setWindowIcon(QApplication::windowIcon());
    setSizeGripEnabled(false);
    resize(271, 73);
    // Names longer than 100 characters cannot be typed.
    m_edit->setMaxLength(100);

    add_name_dialog_layout(this, m_edit, "Folder Name:");
}

void PresetsNewFolderDlg::accept()
{
    const QString text = m_edit->text();
    QString message;
    // The name is stored only when the check passes. A refused name shows the rule's message, and
    // an empty name is ignored silently; in both cases the dialog stays open.
    switch (check_new_folder_name(text, message)) {
    case tcFolderNameCheck::kOk:
        m_name = text;
        QDialog::accept();
        return;
    case tcFolderNameCheck::kRefused:
        m_prompt.inform("New Folder", message, this);
        break;
    case tcFolderNameCheck::kEmpty:
        break;
    }
    // Focus returns to the field so the operator can correct the name.
    m_edit->setFocus();
}
