// tcConfigStore: the exact written layout, escaping, get_int through atoi, dirty/flush rules, the INI
// backend.
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

namespace {
// "<missing>" keeps a file that does not exist apart from one that exists but is empty.
std::string read_file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

// The ASSERT inside this void helper only leaves the helper, so the test itself carries on after a
// failed open.
void write_file(const QString& path, const std::string& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

// Every written file starts with this declaration and the opening root tag. The tests append the
// expected sections and then "</INI>\n".
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<INI>\n";
} // namespace

class ConfigStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The same file name is used later, where a folder of that name is made to block writes.
    QString path = dir.filePath("Sondrel_zephan.ini");
};

TEST_F(ConfigStoreTest, WrittenLinesMatchTheLayout)
{
    struct Case
    {
        const char* name;
        void (*fill)(tcConfigStore&);
        std::string body;
    } cases[] = {
        {"ten-line example",
         [](tcConfigStore& s) {
             s.set_string("SKIN", "name", "default");
             s.set_int("OPTIONS", "ONLINE", 1);
             s.set_bool("SKIN", "file", true);
         },
         "<OPTIONS\n    ONLINE=\"1\"\n/>\n<SKIN\n    file=\"1\"\n    name=\"default\"\n/>\n"},
        {"sections in key order",
         [](tcConfigStore& s) {
             s.set_string("SKIN", "name", "default");
             s.set_string("OPTIONS", "ONLINE", "0");
             s.set_string("DEVICE", "name", "Studio 1");
             s.set_string("OPTIONS", "CONTROL", "0");
         },
         "<DEVICE\n    name=\"Studio 1\"\n/>\n<OPTIONS\n    CONTROL=\"0\"\n    ONLINE=\"0\"\n/>\n"
         "<SKIN\n    name=\"default\"\n/>\n"},
        {"escaping, apostrophe left alone",
         [](tcConfigStore& s) { s.set_string("DEVICE", "name", "A&B <x> \"q\" 'a' &amp;"); },
         "<DEVICE\n    name=\"A&amp;B &lt;x&gt; &quot;q&quot; 'a' &amp;amp;\"\n/>\n"},
        {"tab, line feed and carriage return as character references",
         [](tcConfigStore& s) { s.set_string("NOTES", "text", "a\tb\nc\rd"); },
         "<NOTES\n    text=\"a&#9;b&#10;c&#13;d\"\n/>\n"},
        {"upper case sorts before lower case (UTF-16 code units)",
         [](tcConfigStore& s) {
             s.set_int("a", "k", 1);
             // "B" is 0x42 and "a" is 0x61, so B is written first.
             s.set_int("B", "k", 2);
         },
         "<B\n    k=\"2\"\n/>\n<a\n    k=\"1\"\n/>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        {
            // The store lives only in this block. The file is written when the store is destroyed,
            // which the check after the block relies on.
            tcConfigStore store(path);
            c.fill(store);
            EXPECT_EQ(read_file(path), "<missing>") << "nothing reaches the disk before a flush";
        }
        EXPECT_EQ(read_file(path), kHead + c.body + "</INI>\n");
    }
    // An empty store still produces the declaration and an empty root.
    EXPECT_EQ(tcConfigStore::written_text({}).toStdString(), kHead + "</INI>\n");
}

TEST_F(ConfigStoreTest, ValuesReadBackUnchanged)
{
    const QString tricky = QString::fromUtf8("A&B <x> \"q\" 'a' Grüße");
    {
        tcConfigStore store(path);
        store.set_string("DEVICE", "name", tricky);
        store.set_int("OPTIONS", "ONLINE", -5);
    }
    tcConfigStore again(path);
    // The default differs from the stored text, so a value that never came back would show.
    EXPECT_EQ(again.get_string("DEVICE", "name", "????????"), tricky);
    EXPECT_EQ(again.get_int("OPTIONS", "ONLINE", 0), -5);
    // Loading a file does not mark the store dirty.
    EXPECT_FALSE(again.is_dirty());
}

TEST_F(ConfigStoreTest, RefusesNamesAndValuesItCouldNotReadBack)
{
    const QString lines = QString::fromUtf8("two\nlines\tand\r\nmore \xF0\x9F\x8E\x9A");
    {
        tcConfigStore store(path);
        // Valid entries are written before the refusals, to check that a refusal loses none of
        // them.
        ASSERT_EQ(store.set_string("DEVICE", "name", "Studio"), 0);
        ASSERT_EQ(store.set_string("NOTES", "text", lines), 0);
        struct Case
        {
            const char* section;
            const char* key;
            QString value;
            const char* says;
        } cases[] = {
            {"B<x", "k", "v", "\"B<x\" is not a name"},
            {"DEVICE", "a:b", "v", "\"a:b\" is not a name"},
            {"", "k", "v", "\"\" is not a name"},
            {"1st", "k", "v", "\"1st\" is not a name"},
            {"Gr\xC3\xBC\xC3\x9F", "k", "v", "is not a name"},
            {"INI", "k", "v", "\"INI\" is the store's root"},
            {"A", "k", QString("bell\a"), "holds a control character"},
            {"A", "k", QString(QChar(0xFFFF)), "holds a control character"},
            {"A", "k", QString(QChar(0xD800)), "holds a control character"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.says);
            EXPECT_EQ(store.set_string(c.section, c.key, c.value), -1);
            EXPECT_TRUE(store.error_text().contains(c.says)) << store.error_text().toStdString();
            // A refused entry is not stored, so the default comes back.
            EXPECT_EQ(store.get_string(c.section, c.key, "none"), "none");
        }
        // The refusals do not stop the flush.
        EXPECT_EQ(store.flush(), 0);
    }
    tcConfigStore again(path);
    EXPECT_EQ(again.get_string("DEVICE", "name", ""), "Studio");
    // Tabs, line breaks and non-ASCII text in a value survive the round trip.
    EXPECT_EQ(again.get_string("NOTES", "text", ""), lines);
}

TEST_F(ConfigStoreTest, LoadTakesNestedElementsIgnoresRootAndLaterWins)
{
    // Elements nested inside another element are read, attributes on the root are not, and the
    // second A overwrites x from 1 to 3.
    write_file(path, "<?xml version=\"1.0\"?>\n<INI version=\"9\">\n<A x=\"1\"/>\n"
                     "<OUTER><B y=\"2\"/></OUTER>\n<A x=\"3\" z=\"&amp;&lt;\"/>\n</INI>\n");
    tcConfigStore store(path);
    EXPECT_EQ(store.get_string("INI", "version", "none"), "none");
    EXPECT_EQ(store.get_string("B", "y", ""), "2");
    EXPECT_EQ(store.get_string("A", "x", ""), "3");
    EXPECT_EQ(store.get_string("A", "z", ""), "&<");
}

TEST_F(ConfigStoreTest, DamagedFileKeepsWhatParsed)
{
    // The parse stops at the broken element: A before it is kept and B is lost.
    write_file(path, "<INI>\n<A x=\"1\"/>\n<B y=\"2\" <<<broken\n");
    tcConfigStore store(path);
    EXPECT_EQ(store.get_string("A", "x", ""), "1");
    EXPECT_EQ(store.get_string("B", "y", "gone"), "gone");
}

TEST_F(ConfigStoreTest, GetIntFollowsAtoiThroughTwentyBytes)
{
    struct Case
    {
        const char* value; // nullptr: no entry
        int def;
        int expected;
    } cases[] = {
        {"42", 7, 42},
        {"12ab", 7, 12},
        {"ab12", 7, 0},
        {"", 7, 0},
        {nullptr, 7, 7},
        {nullptr, -3, -3},
        {"  -8", 7, -8},
        {"00000000000000001239999", 7, 123}, // only the first 19 characters count
        {"000000000000000000045", 7, 0},     // "0000000000000000000"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        QFile::remove(path);
        tcConfigStore store(path);
        if (c.value)
            store.set_string("S", "k", QString::fromLatin1(c.value));
        EXPECT_EQ(store.get_int("S", "k", c.def), c.expected);
        // get_bool follows get_int: any non-zero number is true.
        EXPECT_EQ(store.get_bool("S", "k", c.def != 0), c.expected != 0);
    }
}

TEST_F(ConfigStoreTest, GetStringIntoBufferCutsAndTerminates)
{
    tcConfigStore store(path);
    char buf[6];
    // A 6-byte buffer holds 5 characters and the terminator. The default is cut the same way as a
    // stored value.
    store.get_string("S", "k", "default-long", buf, sizeof buf);
    EXPECT_STREQ(buf, "defau");
    store.set_string("S", "k", "abcdefgh");
    store.get_string("S", "k", "x", buf, sizeof buf);
    EXPECT_STREQ(buf, "abcde");
}

TEST_F(ConfigStoreTest, DirtyAndFlushRules)
{
    tcConfigStore store(path);
    EXPECT_FALSE(store.is_dirty());
    EXPECT_EQ(store.flush(), 0);
    // A flush with nothing changed does not create the file.
    EXPECT_FALSE(QFile::exists(path)) << "a clean store does not touch the file";

    store.set_string("SKIN", "name", "default");
    EXPECT_EQ(store.flush(), 0);
    EXPECT_FALSE(store.is_dirty());
    QFileInfo before(path);
    // The text is written by hand behind the store's back.
    write_file(path, "replaced by hand");
    EXPECT_EQ(store.flush(), 0);
    EXPECT_EQ(read_file(path), "replaced by hand") << "not dirty: the file is left alone";

    store.set_string("SKIN", "name", "default"); // same value still marks dirty
    EXPECT_TRUE(store.is_dirty());
    EXPECT_EQ(store.flush(), 0);
    // The file is rebuilt from memory, which replaces the hand-written text.
    EXPECT_EQ(read_file(path), kHead + "<SKIN\n    name=\"default\"\n/>\n</INI>\n");
}

TEST_F(ConfigStoreTest, FailedFlushStaysDirtyAndRetries)
{
    tcConfigStore store(path);
    store.set_string("SKIN", "name", "other");
    // A folder standing where the file should go makes every write fail, even for root.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Sondrel_zephan.ini"));
    // A failed write returns -1 and keeps the store dirty. error_text names the path and the
    // system's reason.
    EXPECT_EQ(store.flush(), -1);
    EXPECT_TRUE(store.is_dirty());
    EXPECT_EQ(store.error_text(), "Cannot write \"" + path + "\": Is a directory");
    EXPECT_TRUE(QFileInfo(path).isDir()) << "what stood there is left alone";
    ASSERT_TRUE(QDir(dir.path()).rmdir("Sondrel_zephan.ini"));
    // The same pending data is written once the folder is gone.
    EXPECT_EQ(store.flush(), 0) << "the next flush retries";
    EXPECT_FALSE(store.is_dirty());
    EXPECT_NE(read_file(path).find("other"), std::string::npos);
}

TEST_F(ConfigStoreTest, ProfileBackendIsCaseInsensitiveAndCutsLongValues)
{
    QString ini = dir.filePath("ap_scale.ini");
    write_file(ini, "; scale of the skin\n[Scale]\nx = 1.5\n\n[other]\nX=9\n[SCALE]\nLong=" +
                        std::string(3000, 'v') + "\n");
    tcConfigStore store(ini, tcConfigStore::kProfileFile);
    // In the profile backend, section and key names match regardless of case and the spaces around
    // '=' are dropped. [Scale] and [SCALE] both answer to "scale".
    EXPECT_EQ(store.get_string("scale", "X", "1.0"), "1.5");
    EXPECT_EQ(store.get_string("scale", "Y", "1.0"), "1.0");
    // A value longer than kProfileValueMax is cut to that length.
    EXPECT_EQ(store.get_string("scale", "long", "").size(), tcConfigStore::kProfileValueMax);
    EXPECT_EQ(store.get_int("other", "x", 0), 9);
    EXPECT_EQ(store.get_int("missing", "x", 4), 4);

    store.set_string("scale", "Y", "2.0");
    store.set_string("scale", "X", "1.25");
    store.set_string("New", "k", "v");
    EXPECT_TRUE(store.is_dirty());
    // This second store opens the file while the first is still alive and has not flushed, yet it
    // reads the new values. So in this backend each set reaches the file at once, even though
    // is_dirty stays true.
    tcConfigStore reread(ini, tcConfigStore::kProfileFile);
    EXPECT_EQ(reread.get_string("SCALE", "x", ""), "1.25");
    EXPECT_EQ(reread.get_string("scale", "y", ""), "2.0");
    EXPECT_EQ(reread.get_string("new", "K", ""), "v");
    EXPECT_EQ(reread.get_int("OTHER", "X", 0), 9);

    tcConfigStore missing(dir.filePath("none.ini"), tcConfigStore::kProfileFile);
    // A profile file that does not exist returns the defaults.
    EXPECT_EQ(missing.get_string("scale", "X", "1.0"), "1.0");
}
