// Packed skin files: hand-written bytes unpacked, unsafe names refused, the five messages, cut-short
// entries, clean-up, entries that cannot be written or named, planted links, and packing checked against
// the layout.
#include "skin/tcSkinUnpacker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {
// Builds one packed entry: two zero bytes, the name length as 16-bit little-endian, the data
// length as 32-bit little-endian, then the name bytes and the data. For example,
// entry("skin.xml\0", "<skin/>") yields 00 00 09 00 07 00 00 00 followed by 9 name bytes and 7
// data bytes, the same bytes the packer test expects for skin.xml.
QByteArray entry(const QByteArray& name_with_nul, const QByteArray& data, int declared_length = -1)
{
    // The explicit size keeps both zero bytes; the char-pointer constructor alone would stop at
    // the first NUL and give an empty array.
    QByteArray e("\x00\x00", 2);
    // The name length counts everything passed, including the NUL and any bytes after it, as in
    // the "pic.png\0junk" entry.
    const int n = name_with_nul.size();
    e += char(n & 0xFF);
    e += char(n >> 8);
    // A declared_length lets a test claim more data than follows, so the tail.bin entry can
    // declare 10 bytes while only 4 are present.
    const int d = declared_length < 0 ? data.size() : declared_length;
    e += char(d & 0xFF);
    e += char((d >> 8) & 0xFF);
    e += char((d >> 16) & 0xFF);
    e += char((d >> 24) & 0xFF);
    return e + name_with_nul + data;
}

// This 16-byte header is accepted by the unpacker. The explicit length keeps every byte.
const QByteArray kHeader("SKIN\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 16);

// Returns the marker "<missing>" when the file cannot be opened, so a missing file never matches
// expected contents, not even empty ones.
QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE in a void helper only returns from the helper, and the calling test then continues.
void write_all(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(tcSkinUnpacker, UnpacksEntriesSkipsUnsafeNamesAndKeepsACutShortTail)
{
    QTemporaryDir dir;
    // "evil" is a sibling of "out", so a "../evil/x" entry would land in it if the name were
    // followed.
    QDir(dir.path()).mkdir("out");
    QDir(dir.path()).mkdir("evil");
    const QString out = dir.filePath("out");
    // Five names are refused: "../evil/x", "sub\\y", "..", ".hidden" and the empty name. The count
    // of five is checked later. pic.png carries junk after its NUL, and tail.bin declares 10 bytes
    // where the file ends after 4.
    const QByteArray bytes = kHeader + entry(QByteArray("skin.xml\0", 9), "<skin/>") +
                             entry(QByteArray("../evil/x\0", 10), "bad") +
                             entry(QByteArray("sub\\y\0", 6), "bad") + entry(QByteArray("..\0", 3), "bad") +
                             entry(QByteArray(".hidden\0", 8), "bad") + entry(QByteArray("\0", 1), "bad") +
                             entry(QByteArray("pic.png\0junk", 12), "PNGDATA") +
                             entry(QByteArray("tail.bin\0", 9), "1234", 10);
    write_all(dir.filePath("t.skin"), bytes);

    tcSkinUnpacker u;
    // The unpack returns 0 despite the refused entries and the cut-short tail.
    ASSERT_EQ(u.unpack(dir.filePath("t.skin"), out), 0);
    EXPECT_EQ(read_all(out + "/skin.xml"), "<skin/>");
    EXPECT_EQ(read_all(out + "/pic.png"), "PNGDATA"); // the name ends at its NUL
    // A cut-short entry keeps the bytes that are actually present, here 4 of the declared 10.
    EXPECT_EQ(read_all(out + "/tail.bin"), "1234");
    // Hidden files are included, so a written ".hidden" would be counted. Three means only
    // skin.xml, pic.png and tail.bin were created.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_TRUE(QDir(dir.filePath("evil")).isEmpty());
    EXPECT_EQ(u.refused_entries(), 5);

    // clean_up removes the output folder itself, not just its contents.
    u.clean_up();
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(tcSkinUnpacker, Failures)
{
    QTemporaryDir dir;
    // short.skin is 6 bytes, shorter than the 16-byte header. wrong.skin is 16 bytes but begins
    // "SKIP" where "SKIN" is expected.
    write_all(dir.filePath("short.skin"), "SKIN\x00\x00");
    write_all(dir.filePath("wrong.skin"), QByteArray("SKIP").append(12, '\0'));
    struct Case
    {
        const char* file;
        const char* folder;
        QString message;
    };
    // The first case pairs a readable-but-short file with a folder that does not exist. Its
    // message shows that the folder is created before the header is read.
    const Case cases[] = {
        {"short.skin", "nofolder", "Failed attempting to create temporary skin directory"},
        {"missing.skin", ".",
         QString("Failed attempting to open skin \"%1\":\"missing.skin\"").arg(dir.path())},
        {"short.skin", ".", "Failed attempting to read header of skin \"short.skin\""},
        {"wrong.skin", ".", "Failed attempting to parse header of skin \"wrong.skin\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        tcSkinUnpacker u;
        // Every case returns -1, with the reason only in error_text.
        EXPECT_EQ(u.unpack(dir.filePath(c.file), dir.filePath(c.folder)), -1);
        EXPECT_EQ(u.error_text(), c.message);
    }
}

TEST(tcSkinPacker, WritesTheLayoutAndRoundTrips)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("skin");
    QDir(dir.path()).mkpath("images");
    write_all(dir.filePath("skin/skin.xml"), "<skin/>");
    write_all(dir.filePath("images/a.png"), "AA");
    // images/skin.xml also exists, but only the skin folder's skin.xml is packed. A name present
    // in both folders gives one entry, hence entry_count 2.
    write_all(dir.filePath("images/skin.xml"), "other");
    tcSkinPacker p;
    ASSERT_EQ(p.pack(dir.filePath("skin"), dir.filePath("x.skin"), dir.filePath("images")), 0);
    EXPECT_EQ(p.entry_count(), 2);
    // The expected bytes are the header, then a.png (8 + 6 name + 2 data = 16 bytes), then
    // skin.xml (8 + 9 + 7 = 24 bytes), in that order.
    const QByteArray expected = QByteArray("SKIN\x01\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00", 16) +
                                QByteArray("\x00\x00\x06\x00\x02\x00\x00\x00"
                                           "a.png\0"
                                           "AA",
                                           16) +
                                QByteArray("\x00\x00\x09\x00\x07\x00\x00\x00"
                                           "skin.xml\0"
                                           "<skin/>",
                                           24);
    EXPECT_EQ(read_all(dir.filePath("x.skin")), expected);

    QDir(dir.path()).mkpath("back");
    tcSkinUnpacker u;
    // Unpacking the packed file restores both entries byte for byte.
    ASSERT_EQ(u.unpack(dir.filePath("x.skin"), dir.filePath("back")), 0);
    EXPECT_EQ(read_all(dir.filePath("back/skin.xml")), "<skin/>");
    EXPECT_EQ(read_all(dir.filePath("back/a.png")), "AA");

    // Packing a folder that does not exist returns -1 and creates no output file.
    EXPECT_EQ(p.pack(dir.filePath("nothing"), dir.filePath("y.skin")), -1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("y.skin")));
}

TEST(tcSkinUnpacker, AnEntryTooLongToCreateStopsTheUnpackAndIsNamed)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("out");
    // 300 'n' characters plus ".png" make 304 characters, the count quoted in the fault text. The
    // file system cannot create a name this long, and the text ends with the system's reason.
    const QByteArray long_name = QByteArray(300, 'n') + ".png";
    write_all(dir.filePath("t.skin"), kHeader + entry("first.xml" + QByteArray(1, '\0'), "1") +
                                          entry(long_name + QByteArray(1, '\0'), "lost") +
                                          entry("after.png" + QByteArray(1, '\0'), "2"));
    tcSkinUnpacker u;
    // The unpack still returns 0. The stop is reported only through fault_text, and no entry after
    // the failing one is written.
    EXPECT_EQ(u.unpack(dir.filePath("t.skin"), dir.filePath("out")), 0); // the documented result stays
    EXPECT_EQ(read_all(dir.filePath("out/first.xml")), "1");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/after.png")));
    EXPECT_TRUE(u.fault_text().startsWith("Failed attempting to create \"nnnn"))
        << u.fault_text().toStdString();
    EXPECT_TRUE(u.fault_text().contains("(304 characters) of skin \"t.skin\": File name too long"))
        << u.fault_text().toStdString();

    // A clean unpack clears the text.
    write_all(dir.filePath("ok.skin"), kHeader + entry("a.xml" + QByteArray(1, '\0'), "A"));
    // Unpacking a good file with the same unpacker empties fault_text.
    EXPECT_EQ(u.unpack(dir.filePath("ok.skin"), dir.filePath("out")), 0);
    EXPECT_TRUE(u.fault_text().isEmpty());
}

TEST(tcSkinUnpacker, ANameThatIsNotValidTextStopsTheUnpackAndTheCleanUpLeavesNothing)
{
    struct Case
    {
        const char* what;
        QByteArray name;
        const char* shown; // in the fault text; empty when the name is text and unpacks
    } const cases[] = {
        {"Latin-1 byte", "caf\xe9.png", "\"caf?.png\""},
        {"lone continuation byte", "\x80x.png", "\"?x.png\""},
        {"sequence cut short", "a\xc3.png", "\"a?.png\""},
        {"overlong slash", "\xc0\xaf.png", "\"??.png\""},
        {"encoded surrogate", "s\xed\xa0\x80.png", "\"s???.png\""},
        {"valid UTF-8", "caf\xc3\xa9.png", ""},
        {"leading colon, a resource path to Qt", ":colon.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh temporary folder, so the final listing can only hold what this
        // case left.
        QTemporaryDir dir;
        const QString out = dir.filePath("out");
        QDir().mkpath(out);
        write_all(dir.filePath("t.skin"), kHeader + entry("first.xml" + QByteArray(1, '\0'), "1") +
                                              entry(c.name + QByteArray(1, '\0'), "N") +
                                              entry("after.png" + QByteArray(1, '\0'), "2"));
        tcSkinUnpacker u;
        // A name that is not valid text stops the unpack but still returns 0.
        EXPECT_EQ(u.unpack(dir.filePath("t.skin"), out), 0);
        EXPECT_EQ(read_all(out + "/first.xml"), "1");
        // A non-empty shown means the name must be refused.
        if (*c.shown) {
            EXPECT_EQ(u.fault_text(),
                      QString("Failed attempting to create %1 of skin \"t.skin\": the name is not valid text")
                          .arg(c.shown));
            EXPECT_FALSE(QFileInfo::exists(out + "/after.png"));
            // Hidden and System are listed too, so no partly created file with the bad name can go
            // unnoticed; only first.xml may exist.
            EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System),
                      QStringList{"first.xml"});
        } else {
            EXPECT_TRUE(u.fault_text().isEmpty()) << u.fault_text().toStdString();
            // decodeName turns the raw name bytes into the QString file name the entry should have
            // been written under.
            EXPECT_EQ(read_all(out + "/" + QFile::decodeName(c.name)), "N");
            EXPECT_EQ(read_all(out + "/after.png"), "2");
        }
        // clean_up reports 0.
        EXPECT_EQ(u.clean_up(), 0);
        EXPECT_FALSE(QFileInfo::exists(out));
        // After clean-up the temporary folder must hold only the packed file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"t.skin"});
    }
}

TEST(tcSkinUnpacker, LinksPlantedInTheFolderAreNeverWrittenThrough)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("out");
    QDir(dir.path()).mkdir("outside");
    write_all(dir.filePath("outside/victim"), "keep");
    // encodeName gives byte paths for the POSIX link calls below.
    const QByteArray out = QFile::encodeName(dir.filePath("out"));
    const QByteArray victim = QFile::encodeName(dir.filePath("outside/victim"));
    struct Case
    {
        const char* plant; // how the name "skin.xml" is taken in the folder
        const char* why;
    } const cases[] = {
        {"symlink to a file", "a symbolic link is in its place"},
        {"dangling symlink", "a symbolic link is in its place"},
        {"hard link", "a file linked elsewhere is in its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plant);
        // All cases share "out", so the plant from the previous case is unlinked first. On the
        // first pass there is nothing to remove.
        const QByteArray planted = out + "/skin.xml";
        ::unlink(planted.constData());
        // outside/new does not exist, so the dangling link would create it if written through. The
        // listing on the last line catches that.
        const QByteArray dangling = QFile::encodeName(dir.filePath("outside/new"));
        if (std::string(c.plant) == "symlink to a file")
            ASSERT_EQ(::symlink(victim.constData(), planted.constData()), 0);
        else if (std::string(c.plant) == "dangling symlink")
            ASSERT_EQ(::symlink(dangling.constData(), planted.constData()), 0);
        else
            ASSERT_EQ(::link(victim.constData(), planted.constData()), 0);
        write_all(dir.filePath("t.skin"), kHeader + entry("skin.xml" + QByteArray(1, '\0'), "EVIL"));

        tcSkinUnpacker u;
        // Each refusal returns 0 and names the reason in fault_text.
        EXPECT_EQ(u.unpack(dir.filePath("t.skin"), dir.filePath("out")), 0);
        EXPECT_EQ(u.fault_text(),
                  QString("Failed attempting to create \"skin.xml\" of skin \"t.skin\": %1").arg(c.why));
        // The file outside "out" keeps its contents in every case.
        EXPECT_EQ(read_all(dir.filePath("outside/victim")), "keep");
        EXPECT_EQ(QDir(dir.filePath("outside")).entryList(QDir::Files | QDir::Hidden), QStringList{"victim"});
    }
}

TEST(tcSkinPacker, RefusesFilesTheConsoleWouldNotUnpackAndWritesNothing)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("skin");
    write_all(dir.filePath("skin/skin.xml"), "<skin/>");
    // old.skin is the output path. A refused pack must leave its previous contents untouched.
    write_all(dir.filePath("old.skin"), "previous");
    struct Case
    {
        QByteArray file;
        const char* reason;
    } const cases[] = {
        {".hidden", "begins with a dot"},
        {QByteArray(101, 'l'), "longer than 100 characters"},
        {"caf\xc3\xa9.png", "not plain ASCII"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The bad name is decoded to a QString so the error text can be matched against the full
        // path.
        const QString bad = dir.filePath("skin/") + QFile::decodeName(c.file);
        write_all(bad, "x");
        tcSkinPacker p;
        EXPECT_EQ(p.pack(dir.filePath("skin"), dir.filePath("old.skin")), -1);
        EXPECT_TRUE(p.error_text().contains(c.reason)) << p.error_text().toStdString();
        // The error names the full path of the offending file, not just its reason.
        EXPECT_TRUE(p.error_text().contains(bad)) << p.error_text().toStdString();
        EXPECT_EQ(read_all(dir.filePath("old.skin")), "previous");
        // The bad file is removed so that each case has exactly one offending file.
        QFile::remove(bad);
    }
    tcSkinPacker p;
    // Once the offending files are gone, the same pack succeeds and replaces old.skin.
    EXPECT_EQ(p.pack(dir.filePath("skin"), dir.filePath("old.skin")), 0);
    EXPECT_EQ(p.entry_count(), 1);
    ASSERT_EQ(p.entries().size(), 1u);
    EXPECT_EQ(p.entries()[0].name, "skin.xml");
    // The size 7 is the byte count of "<skin/>".
    EXPECT_EQ(p.entries()[0].size, 7);
}
