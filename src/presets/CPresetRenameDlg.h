// CPresetRenameDlg: asks for a new name of a preset, favorite file or favorite folder, checked by the
// preset name rule before it closes.
#pragma once

#include <QDialog>

class tcPrompt;

class QLineEdit;

class CPresetRenameDlg : public QDialog
{
    Q_OBJECT
public:
    enum Kind
    {
        kPreset = 0,
        kFavoriteFile = 1,
        kFavoriteFolder = 2
    };

    CPresetRenameDlg(tcPrompt& prompt, int kind, QWidget* parent = nullptr);

    void set_name(const QString& name);
    // The name the operator accepted.
    const QString& name() const { return m_name; }
    QLineEdit* line_edit() const { return m_edit; }

public slots:
    void accept() override;

private:
    tcPrompt& m_prompt;
    QLineEdit* m_edit;
    QString m_name;
};
