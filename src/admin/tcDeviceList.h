// tcDeviceList: the known units, one tcDeviceEntry per device file of the "maps" folder, and which one is
// selected (the one the link connects to and whose labels are shown).
#pragma once

#include <QDir>
#include <QString>

#include <memory>
#include <vector>

class tcDeviceEntry;

class tcDeviceList
{
public:
    explicit tcDeviceList(const QDir& maps);
    ~tcDeviceList(); // closes every device file, writing pending changes
    tcDeviceList(const tcDeviceList&) = delete;
    tcDeviceList& operator=(const tcDeviceList&) = delete;

    // Appends an entry for every "*.cfg" file of the maps folder whose name is a valid device name, in name
    // order. Answers the number of entries added.
    int load();

    // Index of the entry named name, which becomes the selected one; -1 and no selection when there is none.
    int find(const QString& name);
    // Makes entry i the selected one (-1 or out of range: none).
    void select(int index);
    tcDeviceEntry* selected() const { return entry(m_selected); }
    int selected_index() const { return m_selected; }

    tcDeviceEntry* entry(int index) const;
    QString name(int index) const;
    int count() const { return int(m_entries.size()); }
    // Index of entry, or -1.
    int index_of(const tcDeviceEntry* entry) const;
    // Index of the entry whose name equals name ignoring letter case, or -1. Device names are unique in
    // this sense: two such names would be one file where file names ignore case.
    int index_of_name(const QString& name) const;

    // Appends the entry and saves it (its file is written). Answers the save's result, 0 or -1; the entry
    // is in the list either way.
    int add(std::unique_ptr<tcDeviceEntry> entry);
    // Takes the entry out of the list, deletes its device file and releases it. 0, or -1 when the entry is
    // not in the list or its file could not be deleted (it is out of the list all the same).
    int remove(tcDeviceEntry* entry);

    const QDir& maps() const { return m_maps; }

private:
    QDir m_maps;
    std::vector<std::unique_ptr<tcDeviceEntry>> m_entries;
    int m_selected = -1;
};
