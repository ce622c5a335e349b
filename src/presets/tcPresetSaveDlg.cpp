// The preset save dialog.
#include "presets/tcPresetSaveDlg.h"

#include "core/tcPrompt.h"
#include "model/tcPresetDirectory.h"
#include "presets/tcPresetNames.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

// Keeps m_number 1-based like the spin box: in unit mode it is always 1 .. 80 once the constructor
// returns, and the directory row read is m_number - 1. In favorites mode the number widgets are
// hidden and m_number stays as the caller gave it.
tcPresetSaveDlg::tcPresetSaveDlg(tcPrompt& prompt, int mode, int number, const tcPresetDirectory* directory,
                                 QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_number(number), m_mode(mode), m_directory(directory),
      m_number_label(new QLabel("Preset #:", this)), m_spin(new QSpinBox(this)), m_edit(new QLineEdit(this))
{
    setFixedSize(260, 80);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QApplication::windowIcon());
    // Forty characters stay below the 43 bytes that OkClicked copies into m_name, so a name typed
    // here reaches name() whole.
    m_edit->setMaxLength(40);

    auto* layout = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(m_number_label, 0, 0);
    grid->addWidget(m_spin, 0, 1);
    grid->addWidget(new QLabel("Name:", this), 1, 0);
    grid->addWidget(m_edit, 1, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    layout->addLayout(grid);
    auto* buttons = new QVBoxLayout;
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &tcPresetSaveDlg::OkClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (mode == kUnit) {
        setWindowTitle("Save as Preset in Sondrel");
        m_spin->setRange(1, 80);
        connect(m_spin, &QSpinBox::valueChanged, this, &tcPresetSaveDlg::slot_IndexChanged);
        // setValue reports only a change; the proposal is made once for the given number in any case.
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(number);
        // Called directly because the blocker swallows the signal. A number outside 1 .. 80 ends
        // the same way in both places: 0 puts the box at 1 and the slot clamps to slot 1 and
        // proposes its name.
        slot_IndexChanged(number);
    } else {
        setWindowTitle("Save as Preset in Favorites");
        m_spin->hide();
        m_number_label->hide();
    }
    m_edit->setFocus();
}

void tcPresetSaveDlg::slot_IndexChanged(int n)
{
    if (m_mode != kUnit)
        return;
    // The clamp keeps the row index m_number - 1 within 0 .. 79.
    m_number = std::clamp(n, 1, 80);
    // Without a directory every slot gets the generated name, as an unused slot does.
    const tcPresetSummary* row = m_directory ? m_directory->row(m_number - 1) : nullptr;
    if (row && row->used)
        m_edit->setText(row->name_qstring());
    else
        m_edit->setText(QString::asprintf("PSET %03d", m_number));
}

void tcPresetSaveDlg::OkClicked()
{
    QString reason;
    const QString text = m_edit->text();
    // A rejected name leaves the dialog open with the focus back in the edit. m_name keeps
    // whatever an earlier OK stored.
    if (!validate_preset_name(text, reason)) {
        m_prompt.inform("Save preset", "Illegal preset name\n" + reason, this);
        m_edit->setFocus();
        return;
    }
    const QByteArray bytes = text.toLatin1();
    // Zeroing first and copying at most sizeof(m_name) - 1 bytes keeps m_name NUL-terminated
    // whatever the text's length.
    std::memset(m_name, 0, sizeof(m_name));
    std::memcpy(m_name, bytes.constData(), std::min<size_t>(bytes.size(), sizeof(m_name) - 1));
    accept();
}
