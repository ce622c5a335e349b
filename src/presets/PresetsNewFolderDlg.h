// PresetsNewFolderDlg: asks for the name of a new favorite folder, checked by the folder name rule.
#pragma once

#include <QDialog>

class tcPrompt;

class QLineEdit;

class PresetsNewFolderDlg : public QDialog
{
    Q_OBJECT
public:
    explicit PresetsNewFolderDlg(tcPrompt& prompt, QWidget* parent = nullptr);

    const QString& folder_name() const { return m_name; }
    QLineEdit* line_edit() const { return m_edit; }

public slots:
    void accept() override;

private:
    tcPrompt& m_prompt;
    QLineEdit* m_edit;
    QString m_name;
};
