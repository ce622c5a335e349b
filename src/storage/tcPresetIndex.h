// tcPresetIndex: the per-folder preset order "sondrel_pset_idx.txt"; tcInstalledPackages: PRESETS/packages.
#pragma once

#include <QString>
#include <QStringList>

class tcConfigStore;

// Every operation rereads the index file and every change rewrites it whole (atomically: a temporary file
// renamed over the old one, tcWholeFile). Changes answer 0, or -1 when the file could not be written (the old
// index stays byte-identical; `error`, when given, names the file and the reason); an operation that
// changes nothing writes nothing and answers 0. Names compare exactly, case-sensitively. A name holds at
// most one line: rename, add and list_folder drop any second line of a name they meet.
class tcPresetIndex
{
public:
    static constexpr char kFileName[] = "sondrel_pset_idx.txt";

    static QString path_of(const QString& folder);
    // Empty lines are ignored; an absent file gives an empty list, as does a link or anything but a regular
    // file in its place (never read through; the next write replaces it).
    static QStringList read(const QString& folder);
    static int write(const QString& folder, const QStringList& names, QString* error = nullptr);
    // Removes every line equal to name.
    static int remove(const QString& folder, const QString& name, QString* error = nullptr);
    // Replaces the first line equal to old_name and drops the other lines equal to new_name.
    static int rename(const QString& folder, const QString& old_name, const QString& new_name,
                      QString* error = nullptr);
    // Appends unless an equal line exists; keeps only the first of equal lines.
    static int add(const QString& folder, const QString& name, QString* error = nullptr);
    static int move_up(const QString& folder, const QString& name, QString* error = nullptr);
    static int move_down(const QString& folder, const QString& name, QString* error = nullptr);

    // The presets of a favorites folder in the order shown: indexed names whose files exist, in index order,
    // then the other "*.qzl" files in name order ignoring case, which are appended to the index on the way
    // (second lines of a name are dropped then too). Symbolic links are never listed: a preset file the
    // console shows is one it may rewrite.
    // `write_rc` (optional) receives the result of that index update.
    static QStringList list_folder(const QString& folder, int* write_rc = nullptr);
    // A file name of the folder itself: not empty, no path separator, no leading dot (so no "..").
    static bool is_plain_name(const QString& name);
};

// The installed package list: top-level favorites folders that came from preset packages, kept in the
// application store as PRESETS/packages, names separated by ";". Changes reach the disk with the store's
// next flush.
class tcInstalledPackages
{
public:
    static constexpr char kSection[] = "PRESETS";
    static constexpr char kKey[] = "packages";

    // Uses the store, does not own it.
    tcInstalledPackages(tcConfigStore* store, const QString& favorites_dir);

    QStringList names() const;
    bool is_package(const QString& name) const;
    // True when folder is the favorites directory joined with a listed name.
    bool is_package_folder(const QString& folder) const;
    void add(const QString& name);
    void remove(const QString& name);
    const QString& favorites_dir() const { return m_favorites_dir; }

    // The list rules on the stored text itself, for callers that hold the text elsewhere.
    static QStringList split(const QString& text);
    static QString added(const QString& text, const QString& name);
    static QString removed(const QString& text, const QString& name);

private:
    tcConfigStore* m_store;
    QString m_favorites_dir;
};
