// tcDeviceList: loading the device files of the "maps" folder, selection, adding and deleting entries.
#include "admin/tcDeviceList.h"

#include "admin/tcDeviceEntry.h"
#include "base/tcLog.h"

#include <QFile>

tcDeviceList::tcDeviceList(const QDir& maps) : m_maps(maps)
{}

tcDeviceList::~tcDeviceList() = default;

int tcDeviceList::load()
{
    int added = 0;
    const QStringList files = m_maps.entryList({QStringLiteral("*.cfg")}, QDir::Files | QDir::Hidden,
                                               QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        // Drops the four characters of ".cfg", so "Lab.cfg" gives "Lab".
        const QString name = file.left(file.size() - 4);
        // A file the console could not have written (hidden, over-long name) is no device of ours.
        if (!tcDeviceEntry::is_valid_name(name))
            continue;
        // Each entry opens its own file now; entries are appended after any already in the list.
        m_entries.push_back(std::make_unique<tcDeviceEntry>(name, m_maps));
        ++added;
    }
    return added;
}

int tcDeviceList::find(const QString& name)
{
    // The comparison is case sensitive, unlike index_of_name; a miss clears the selection instead
    // of keeping the old one.
    m_selected = -1;
    for (int i = 0; i < count(); ++i) {
        if (m_entries[i]->name() == name) {
            m_selected = i;
            break;
        }
    }
    return m_selected;
}

void tcDeviceList::select(int index)
{
    // Any out-of-range index clears the selection, so selected() then answers null.
    m_selected = index >= 0 && index < count() ? index : -1;
}

tcDeviceEntry* tcDeviceList::entry(int index) const
{
    return index >= 0 && index < count() ? m_entries[index].get() : nullptr;
}

QString tcDeviceList::name(int index) const
{
    const tcDeviceEntry* e = entry(index);
    return e ? e->name() : QString();
}

int tcDeviceList::index_of(const tcDeviceEntry* entry) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_entries[i].get() == entry)
            return i;
    }
    return -1;
}

int tcDeviceList::index_of_name(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_entries[i]->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int tcDeviceList::add(std::unique_ptr<tcDeviceEntry> entry)
{
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    tcDeviceEntry* e = entry.get();
    m_entries.push_back(std::move(entry));
    // The entry stays in the list even when the save fails; the caller reports that failure.
    return e->save();
}

int tcDeviceList::remove(tcDeviceEntry* entry)
{
    const int index = index_of(entry);
    if (index < 0)
        return -1;
    std::unique_ptr<tcDeviceEntry> taken = std::move(m_entries[index]);
    m_entries.erase(m_entries.begin() + index);
    // Later indexes shift down by one: with entry 3 selected, removing entry 1 leaves it selected
    // as 2.
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    const QString path = taken->file_path();
    // Released first: closing the entry writes pending changes, which must not recreate the file.
    taken.reset();
    // A file that never reached the disk is not an error; only a failed delete of an existing file
    // answers -1.
    if (QFile::exists(path) && !QFile::remove(path)) {
        tc_log(kLogError, nullptr, "Device file %s: cannot delete\n", path.toLocal8Bit().constData());
        return -1;
    }
    return 0;
}
