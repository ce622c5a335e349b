// The rename dialog of presets, favorite files and favorite folders.
#include "presets/CPresetRenameDlg.h"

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

CPresetRenameDlg::CPresetRenameDlg(tcPrompt& prompt, int kind, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_edit(new QLineEdit(this))
{
    struct KindText
    {
        const char* title;
        int max_length;
    };
    static const KindText kKinds[] = {
        {"Rename Preset", 40}, {"Rename Favorite File", 40}, {"Rename Favorite Folder", 100}};
    // A kind outside 0 .. 2 falls back to the title "Rename" with 40 characters. Example: kind 2
    // gives "Rename Favorite Folder" with 100.
    const KindText k = kind >= 0 && kind < 3 ? kKinds[kind] : KindText{"Rename", 40};

    setWindowTitle(k.title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QApplication::windowIcon());
    resize(241, 63);
    // This caps only what can be typed; 40 is also the length of a summary's name field.
    m_edit->setMaxLength(k.max_length);

    QVBoxLayout* layout = add_name_dialog_layout(this, m_edit, "Name:");
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);

    // Called after resize, so the centring uses the dialog's final size.
    center_on_parent(this);
}

void CPresetRenameDlg::set_name(const QString& name)
{
    m_edit->setText(name);
}

void CPresetRenameDlg::accept()
{
    const QString text = m_edit->text();
    QString reason;
    // An invalid name keeps the dialog open and returns focus to the field, leaving m_name as it
    // was.
    if (!validate_preset_name(text, reason)) {
        m_prompt.inform("Rename", "Illegal name\n" + reason, this);
        m_edit->setFocus();
        return;
    }
    // Stored before QDialog::accept closes the dialog, so a caller reading the name after exec
    // finds the accepted text.
    m_name = text;
    QDialog::accept();
}
