// The new favorite folder dialog.
#include "presets/PresetsNewFolderDlg.h"

#include "presets/tcPresetNames.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

PresetsNewFolderDlg::PresetsNewFolderDlg(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit(this))
{
    setWindowTitle("New Folder");
    setWindowIcon(QApplication::windowIcon());
    setSizeGripEnabled(false);
    resize(271, 73);
    m_edit->setMaxLength(100);

    auto* layout = new QVBoxLayout(this);
    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel("Folder Name:", this));
    name_row->addWidget(m_edit);
    layout->addLayout(name_row);
    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &PresetsNewFolderDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PresetsNewFolderDlg::accept()
{
    const QString text = m_edit->text();
    QString message;
    switch (check_new_folder_name(text, message)) {
    case tcFolderNameCheck::kOk:
        m_name = text;
        QDialog::accept();
        return;
    case tcFolderNameCheck::kRefused:
        QMessageBox::information(this, "New Folder", message, QMessageBox::Ok);
        break;
    case tcFolderNameCheck::kEmpty:
        break;
    }
    m_edit->setFocus();
}
