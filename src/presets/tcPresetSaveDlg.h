// tcPresetSaveDlg: asks for the number and name under which the current processor's settings are stored
// as a unit preset ("Save as Preset in Sondrel"), or for the name of a new favorite ("Save as Preset in
// Favorites").
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;
class tcPresetDirectory;
class tcPrompt;

class tcPresetSaveDlg : public QDialog
{
    Q_OBJECT
public:
    enum Mode
    {
        kUnit = 0,
        kFavorites = 1
    };

    // directory: the unit's presets, whose names are proposed in unit mode (uses, does not own).
    tcPresetSaveDlg(tcPrompt& prompt, int mode, int number, const tcPresetDirectory* directory,
                    QWidget* parent = nullptr);

    int number() const { return m_number; }
    // The accepted name as NUL-terminated 8-bit text.
    const char* name() const { return m_name; }

    QSpinBox* spin_box() const { return m_spin; }
    QLineEdit* name_edit() const { return m_edit; }

public slots:
    void OkClicked();
    void slot_IndexChanged(int n);

private:
    tcPrompt& m_prompt;
    int m_number;
    int m_mode;
    char m_name[44] = {};
    const tcPresetDirectory* m_directory;
    QLabel* m_number_label;
    QSpinBox* m_spin;
    QLineEdit* m_edit;
};
