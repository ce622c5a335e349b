// Device entries and the device list: the device file's exact text, owner-only atomic writes, loading,
// selection, labels and deletion.
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"

#include <gtest/gtest.h>

#include "admin_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Returns the permission bits of path, or 07777 when stat fails. No expected mode equals that
// value, so a missing file fails the check instead of reading as mode 0.
mode_t mode_of(const QString& path)
{
    struct stat st = {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? (st.st_mode & 0777) : 07777;
}

const QByteArray kNewDeviceFile = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                  "<INI>\n"
                                  "<Device\n"
                                  "    IPAddr=\"10.1.2.3\"\n"
                                  "/>\n"
                                  "<TABS\n"
                                  "    chA=\"Proc. A\"\n"
                                  "    chB=\"Proc. B\"\n"
                                  "    chC=\"Proc. C\"\n"
                                  "    chD=\"Proc. D\"\n"
                                  "    chE=\"Proc. E\"\n"
                                  "    chF=\"Proc. F\"\n"
                                  "    chG=\"Proc. G\"\n"
                                  "    chH=\"Proc. H\"\n"
                                  "/>\n"
                                  "</INI>\n";
} // namespace

TEST(tcDeviceList, AddedEntryWritesAddressAndDefaultLabelsOwnerOnly)
{
    QTemporaryDir dir;
    QDir maps(dir.path());
    tcDeviceList list(maps);
    auto e = std::make_unique<tcDeviceEntry>("Studio 1", maps);
    EXPECT_EQ(e->address(), "0.0.0.0");
    e->set_address("10.1.2.3");
    ASSERT_EQ(list.add(std::move(e)), 0);
    const QString path = maps.filePath("Studio 1.cfg");
    EXPECT_EQ(read_all(path), kNewDeviceFile);
    EXPECT_EQ(mode_of(path), 0600u);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.selected(), nullptr);
}

TEST(tcDeviceList, RewritesReplaceTheFileWholeAndTightenAnOpenFile)
{
    QTemporaryDir dir;
    QDir maps(dir.path());
    const QString path = maps.filePath("U.cfg");
    const QByteArray before = "<INI><Device IPAddr=\"1.2.3.4\"/></INI>";
    write_all(path, before);
    ::chmod(path.toLocal8Bit().constData(), 0644);
    // A second name for the old file: a rewrite in place would change what it shows.
    ASSERT_EQ(::link(path.toLocal8Bit().constData(), maps.filePath("old").toLocal8Bit().constData()), 0);

    tcDeviceEntry e("U", maps);
    EXPECT_EQ(e.address(), "1.2.3.4");
    ASSERT_EQ(e.remember_login(0xDEADBEEFu), 0);
    EXPECT_EQ(read_all(maps.filePath("old")), before);
    EXPECT_TRUE(read_all(path).contains("rcrc=\"-559038737\""));
    EXPECT_EQ(mode_of(path), 0600u);
    // Exactly these two names must remain, so no temporary file is left beside them.
    EXPECT_EQ(maps.entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({"U.cfg", "old"}));

    tcDeviceEntry again("U", maps);
    EXPECT_EQ(again.login_checksum(), 0xDEADBEEFu);
}

TEST(tcDeviceList, ReadsAccessValuesAndKeepsThemOnSave)
{
    QTemporaryDir dir;
    QDir maps(dir.path());
    write_all(maps.filePath("U.cfg"), "<INI><Access rcrc=\"17\" ucrc=\"5\" rcrd=\"6\" uflg=\"7\" ulck=\"1\"/>"
                                      "<TABS chB=\"Talk\"/></INI>");
    tcDeviceEntry e("U", maps);
    EXPECT_EQ(e.address(), "0.0.0.0");
    EXPECT_EQ(e.login_checksum(), 17u);
    EXPECT_EQ(e.ucrc(), 5u);
    EXPECT_EQ(e.rcrd(), 6u);
    EXPECT_EQ(e.uflg(), 7u);
    EXPECT_TRUE(e.ulck());
    EXPECT_EQ(e.label(0), "Proc. A");
    EXPECT_EQ(e.label(1), "Talk");
    // save must keep the values it read (rcrc, chB) and must also write the default chA it never
    // read.
    ASSERT_EQ(e.save(), 0);
    const QByteArray text = read_all(maps.filePath("U.cfg"));
    EXPECT_TRUE(text.contains("rcrc=\"17\"")) << text.constData();
    EXPECT_TRUE(text.contains("chB=\"Talk\""));
    EXPECT_TRUE(text.contains("chA=\"Proc. A\""));
}

TEST(tcDeviceList, LabelsTakeDefaultsAndAreCutToEightCharacters)
{
    QTemporaryDir dir;
    QDir maps(dir.path());
    // a and b use the same folder, but each keeps its own labels in memory until it is flushed.
    tcDeviceEntry a("A", maps);
    tcDeviceEntry b("B", maps);
    struct Case
    {
        int index;
        QString typed;
        QString stored;
    } const cases[] = {
        {2, "", "Proc. C"},           {0, "FM", "FM"}, {7, "12345678", "12345678"},
        {3, "123456789", "12345678"}, {1, "  ", "  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        a.set_label(c.index, c.typed);
        EXPECT_EQ(a.label(c.index), c.stored);
        EXPECT_EQ(b.label(c.index), tcDeviceEntry::default_label(c.index)); // never another entry's
    }
    // Only after flush does a new entry for "A" read the shortened label back from the file.
    ASSERT_EQ(a.flush(), 0);
    tcDeviceEntry reread("A", maps);
    EXPECT_EQ(reread.label(3), "12345678");
}

TEST(tcDeviceList, LoadsValidDeviceFilesInNameOrderAndSelectsByName)
{
    QTemporaryDir dir;
    QDir maps(dir.path());
    const QString too_long = QString(41, QChar('x')) + ".cfg";
    for (const QString& f : {QString("beta.cfg"), QString("Alpha.cfg"), QString(".hidden.cfg"),
                             QString("x.txt"), too_long, QString("gamma 2.cfg")})
        write_all(maps.filePath(f), "<INI><Device IPAddr=\"10.0.0.9\"/></INI>");
    tcDeviceList list(maps);
    EXPECT_EQ(list.load(), 3);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.name(0), "Alpha");
    EXPECT_EQ(list.name(1), "beta");
    EXPECT_EQ(list.name(2), "gamma 2");
    EXPECT_EQ(list.entry(2)->address(), "10.0.0.9");
    // An index outside 0..count-1 gives nullptr from entry and an empty name from name.
    EXPECT_EQ(list.entry(-1), nullptr);
    EXPECT_EQ(list.entry(3), nullptr);
    EXPECT_EQ(list.name(3), "");

    // find selects what it finds. A failed find clears the selection, so the selected index
    // becomes -1.
    EXPECT_EQ(list.find("beta"), 1);
    EXPECT_EQ(list.selected(), list.entry(1));
    EXPECT_EQ(list.find("????????"), -1);
    EXPECT_EQ(list.selected(), nullptr);
    EXPECT_EQ(list.selected_index(), -1);
}

TEST(tcDeviceList, RemoveDeletesTheFileAndKeepsTheSelection)
{
    QTemporaryDir dir;
    QDir maps(dir.path());
    tcDeviceList list(maps);
    for (const char* n : {"a", "b", "c"})
        ASSERT_EQ(list.add(std::make_unique<tcDeviceEntry>(n, maps)), 0);
    // Selects "c". Removing "a" below it must shift the selected index from 2 to 1 and still point
    // at "c".
    list.select(2);
    ASSERT_EQ(list.remove(list.entry(0)), 0);
    EXPECT_FALSE(QFile::exists(maps.filePath("a.cfg")));
    EXPECT_TRUE(QFile::exists(maps.filePath("b.cfg")));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.selected_index(), 1);
    EXPECT_EQ(list.selected()->name(), "c");
    ASSERT_EQ(list.remove(list.selected()), 0);
    EXPECT_EQ(list.selected(), nullptr);
    tcDeviceEntry stranger("x", maps);
    // An entry that was never added to the list is not removed, and the result is -1.
    EXPECT_EQ(list.remove(&stranger), -1);
}

TEST(tcDeviceList, DeviceNamesThatMayNameAFile)
{
    struct Case
    {
        QString name;
        bool valid;
    } const cases[] = {
        {"Studio_1 FM", true}, {QString(40, 'a'), true},
        {"", false},           {QString(41, 'a'), false},
        {".hidden", false},    {"..", false},
        {"a/b", false},        {"a\\b", false},
        {"[Main]^`", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(tcDeviceEntry::is_valid_name(c.name), c.valid);
    }
}

// The one address check of the device dialog and sondrel-tool: four numbers 0..255, answered in the plain
// decimal the link's parser takes (it reads "010" as no address at all).
TEST(tcDeviceEntry, AddressesAreFourNumbersUpTo255)
{
    // Each case is a typed address and its expected canonical form.
    struct Case
    {
        const char* typed;
        QString canonical; // empty: refused
    } const cases[] = {
        {"10.1.2.3", "10.1.2.3"},
        {"10 .1  .2  .3  ", "10.1.2.3"},
        {"010.001.2.30", "10.1.2.30"},
        {"0.0.0.0", "0.0.0.0"},
        {"255.255.255.255", "255.255.255.255"},
        {"300.1.2.3", ""},
        {"1.2.3.256", ""},
        {"192.168.1.", ""},
        {"192.168.1.   ", ""},
        {"1.2.3", ""},
        {"1.2.3.4.5", ""},
        {"1.2.3.-4", ""},
        {"1.2.3.+4", ""},
        {"1.2.3.0x1", ""},
        {"1.2.3.1000", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(tcDeviceEntry::canonical_address(c.typed), c.canonical);
    }
}

TEST(tcDeviceList, NamesAreUniqueIgnoringLetterCase)
{
    QTemporaryDir dir;
    QDir maps(dir.path());
    tcDeviceList list(maps);
    ASSERT_EQ(list.add(std::make_unique<tcDeviceEntry>("Studio 1", maps)), 0);
    // Lookup ignores letter case, so "STUDIO 1" finds the entry named "Studio 1". An empty
    // name_refusal means the name is accepted.
    EXPECT_EQ(list.index_of_name("Studio 1"), 0);
    EXPECT_EQ(list.index_of_name("STUDIO 1"), 0);
    EXPECT_EQ(list.index_of_name("Studio 2"), -1);
    EXPECT_EQ(tcDeviceEntry::name_refusal("Studio 2"), "");
    EXPECT_NE(tcDeviceEntry::name_refusal("  "), "");
    EXPECT_NE(tcDeviceEntry::name_refusal("Studio-2"), "");
}
