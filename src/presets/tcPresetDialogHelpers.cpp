// The preset error box, dialog centring and the name dialogs' layout.
#include "presets/tcPresetDialogHelpers.h"

#include "core/tcAppStatus.h"
#include "presets/tcCenterOnParent.h"
#include "storage/tcPresetFile.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

void report_preset_error(QWidget* parent, const QString& heading, const QString& file, int result)
{
    show_plain_message(QMessageBox::Warning, parent, "Error",
                       heading + "\n" + file + "\n" + preset_result_text(result));
}

void report_not_online(QWidget* parent, const QString& title)
{
    QMessageBox::information(parent, title, tcAppStatus::kNotOnlineText, QMessageBox::Ok);
}

void show_plain_message(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void center_on_parent(QDialog* dialog)
{
    center_dialog_on_parent(dialog);
}

QVBoxLayout* add_name_dialog_layout(QDialog* dialog, QLineEdit* edit, const QString& label)
{
    auto* layout = new QVBoxLayout(dialog);
    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(label, dialog));
    name_row->addWidget(edit);
    layout->addLayout(name_row);
    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton("OK", dialog);
    auto* cancel = new QPushButton("Cancel", dialog);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // accept() is virtual: the dialogs' own checks run.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return layout;
}
