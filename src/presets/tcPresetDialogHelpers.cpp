// The preset error box, dialog centring and the name dialogs' layout.
#include "presets/tcPresetDialogHelpers.h"

#include "core/tcAppStatus.h"
#include "core/tcPrompt.h"
#include "presets/tcCenterOnParent.h"
#include "storage/tcPresetFile.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

void report_preset_error(tcPrompt& prompt, QObject* anchor, const QString& heading, const QString& file,
                         int result)
{
    // The heading, the file and the result text go on three separate lines. preset_result_text
    // turns the read result code into words.
    prompt.warn("Error", heading + "\n" + file + "\n" + preset_result_text(result), anchor);
}

void report_not_online(tcPrompt& prompt, QObject* anchor, const QString& title)
{
    prompt.inform(title, tcAppStatus::kNotOnlineText, anchor);
}

void center_on_parent(QDialog* dialog)
{
    center_dialog_on_parent(dialog);
}

// The layout gets the dialog as its parent and so becomes the dialog's layout. The label and
// buttons are parented to the dialog, and addWidget places the edit in it as well.
QVBoxLayout* add_name_dialog_layout(QDialog* dialog, QLineEdit* edit, const QString& label)
{
    auto* layout = new QVBoxLayout(dialog);
    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(label, dialog));
    name_row->addWidget(edit);
    layout->addLayout(name_row);
    auto* buttons = new QHBoxLayout;
    // The expanding spacer pushes OK and Cancel to the right edge of the row.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton("OK", dialog);
    auto* cancel = new QPushButton("Cancel", dialog);
    // As the default button, OK is pressed when Enter is hit in the edit.
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // accept() is virtual: the dialogs' own checks run.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return layout;
}
