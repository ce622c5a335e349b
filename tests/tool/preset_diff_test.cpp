// sondrel-tool preset diff: the difference dialog's comparison on the command line, for files and slots.
#include "tool_test_support.h"

#include "model/tcSettings.h"
#include "storage/tcPresetFile.h"

#include <QTemporaryDir>

// A default preset is compared with a copy whose third tweak is set to 8: identical files exit 0
// with no output, differing ones exit 1 with one row per difference.
TEST(ToolPresetDiff, SameExitsZeroDifferentListsTheRows)
{
    QTemporaryDir dir;
    SETTINGS set;
    tcPresetSummary summary;
    summary.set_name("Morning");
    summary.set_checksums(set);
    const QString a = dir.filePath("a.qzl"), b = dir.filePath("b.qzl");
    ASSERT_EQ(write_preset(summary, set, a), 0);
    set.set_int(kIdFirstTweak + 2, 8, kSourceOperator);
    summary.set_checksums(set);
    ASSERT_EQ(write_preset(summary, set, b), 0);

    tcToolRun same = run_tool({"preset", "diff", a, a});
    EXPECT_EQ(same.code, 0) << same.err.toStdString();
    EXPECT_EQ(same.out, "");

    tcToolRun differ = run_tool({"preset", "diff", a, b});
    EXPECT_EQ(differ.code, 1) << differ.err.toStdString();
    const QList<QByteArray> rows = differ.out.trimmed().split('\n');
    // The changed value also changes the checksums, so a CRC row comes before the tweak row.
    ASSERT_EQ(rows.size(), 2) << differ.out.toStdString();
    EXPECT_TRUE(rows[0].startsWith("CRC\t"));
    EXPECT_EQ(rows[1], "Tweeker C\t[5]\t[8]");

    // A missing file exits 2, and so does the slot @81 with --unit.
    EXPECT_EQ(run_tool({"preset", "diff", a, dir.filePath("missing.qzl")}).code, 2);
    EXPECT_EQ(run_tool({"preset", "diff", a, "@81", "--unit", "127.0.0.1"}).code, 2);
}

// A slot fetched from a unit is compared with the file its backup wrote, and two slots of the same
// unit are compared with each other.
TEST(ToolPresetDiff, UnitSlotAgainstItsBackup)
{
    std::string error;
    tcLinkedUnit unit;
    ASSERT_TRUE(unit.start("127.0.17.4", {}, error)) << error;
    unit.close();
    QTemporaryDir dir;
    ASSERT_EQ(run_tool({"backup", unit.address(), dir.filePath("b")}).code, 0);
    tcToolRun same = run_tool(
        {"preset", "diff", "@2", dir.filePath("b/002 Pop Contemporary.qzl"), "--unit", unit.address()});
    EXPECT_EQ(same.code, 0) << same.out.toStdString() << same.err.toStdString();
    tcToolRun other = run_tool({"preset", "diff", "@1", "@2", "--unit", unit.address()});
    EXPECT_EQ(other.code, 1);
    // Differing slots start with the Name row, showing each side's name.
    EXPECT_TRUE(other.out.startsWith("Name\tFactory Default\tPop Contemporary\n")) << other.out.toStdString();
}
