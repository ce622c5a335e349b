// tcSkinDlg: "Choose Skin", the packed skin files and skin folders of "gl_skins" (and the installed ones),
// with packing and unpacking where the caller allows them.
#pragma once

#include <QDialog>
#include <QDir>
#include <QIcon>

class QListWidget;
class QPushButton;
class tcPrompt;

class tcSkinDlg : public QDialog
{
    Q_OBJECT
public:
    // Option bits: files may be shown, folders may be shown, pack allowed, unpack allowed.
    enum
    {
        kShowFiles = 1,
        kShowFolders = 2,
        kPack = 4,
        kUnpack = 8
    };

    // app: where the packing program lives and writes its results (the application folder).
    tcSkinDlg(tcPrompt& prompt, QWidget* parent, int options, const QDir& skins, const QDir& app,
              const QIcon& file_icon, const QIcon& folder_icon);

    // An installed console: the installed skins are listed beside the operator's own (which win a name both
    // have); packing and unpacking still write only into the operator's skins folder, and the packing report
    // goes to report. Refills the list.
    void set_installed(const QDir& installed_skins, const QDir& report);

    // After OK: the chosen name ("name.skin" for a packed file, the folder name for a folder).
    const QString& chosen_name() const { return m_chosen_name; }
    bool chosen_is_file() const { return m_chosen_is_file; }
    bool file_view() const { return m_file_view; }

public slots:
    void slot_folder_click();
    void slot_file_click();
    void slot_pack_click();
    void slot_unpack_click();
    void accept() override;

private:
    void show_view(bool files);
    QString current_name() const;
    // Where the current item's file or folder lies (an installed skin lies outside the skins folder).
    QString current_path() const;

    tcPrompt& m_prompt;
    QDir m_skins;
    QDir m_app;
    QDir m_report;
    QList<QDir> m_roots; // listed in this order; the first holding a name wins
    QString m_chosen_name = QStringLiteral("default");
    bool m_chosen_is_file = false;
    int m_options;
    bool m_pack_allowed;
    bool m_unpack_allowed;
    bool m_to_folders_allowed;
    bool m_to_files_allowed;
    bool m_file_view = true;
    QIcon m_file_icon;
    QIcon m_folder_icon;
    QListWidget* m_list;
    QPushButton* m_show_folders;
    QPushButton* m_show_files;
    QPushButton* m_unpack;
    QPushButton* m_pack;
};
