// sondrel-tool's restore and the preset library's paste store the same presets into the same slots through
// the console core's one store: driven with the same inputs against two stand-in units started alike,
// they leave the same slots behind and report the same outcome (done, refused for a locked destination,
// stopped where the link dropped).
#include "presets/tcPDlgArcBox.h"
#include "presets/tcPresetsTestKit.h"
#include "tool_test_support.h"

#include "storage/tcPresetFile.h"

#include <QDir>

namespace {

constexpr int kFirst = 40; // the four presets go to slots 41 .. 44

// The same four presets as a backup folder (files and list, unlocked) and as a library clipboard.
void write_inputs(const QString& folder, tcPresetList& list)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray entries;
    for (int i = 0; i < 4; ++i) {
        SETTINGS set;
        set.set_value(kIdOutputGain, -2.0f * static_cast<float>(i + 1), kSourceFile);
        tcPresetSummary s;
        s.set_name(QString("Same %1").arg(i + 1));
        s.set_checksums(set);
        const QString file = QString("%1.qzl").arg(kFirst + i + 1);
        ASSERT_EQ(write_preset(s, set, folder + "/" + file), 0);
        entries += QString("%1\t0\t%2\n").arg(kFirst + i + 1).arg(file).toLocal8Bit();
        // What the pane pastes is what a file holds, read as the library reads it.
        tcPresetSummary back;
        SETTINGS back_set;
        ASSERT_EQ(read_complete_preset(back, back_set, folder + "/" + file), kPresetSuccess);
        list.append(back, &back_set);
    }
    QFile f(folder + "/sondrel_backup.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(entries);
}

// Stores a locked preset into `slot` through a link that is logged in.
void lock_slot(tcPresetPusher& pusher, tcApIface* link, int slot)
{
    SETTINGS set;
    tcPresetSummary s;
    s.set_name("Locked Before");
    ASSERT_EQ(pusher.push_preset(static_cast<uint8_t>(slot), set, s), 0);
    link->send_preset_lock(static_cast<uint8_t>(slot), kLockLocked);
}

TEST(RestoreAndPaste, TheSameInputsGiveTheSameResult)
{
    test_app();
    const struct
    {
        const char* what;
        std::vector<std::string> unit_args;
        bool locked_destination;
        int tool_code;
        QString pane_message;
        int stored; // how many of the four each unit holds afterwards
    } cases[] = {
        {"free slots", {}, false, 0, "", 4},
        {"a locked destination",
         {},
         true,
         4,
         "Preset Paste / One or more of the destination presets is locked.",
         0},
        // The login's 30 frames and the version reply, then two summary echoes: the third store is cut off.
        {"link dropped halfway",
         {"--drop-after", std::to_string(30 + 1 + 2)},
         false,
         2,
         "Preset Paste / Stored 2 of 4 presets; slots 43 to 44 were not stored: the link to the unit was "
         "lost.",
         // The unit took the third store before the link went but never confirmed it: both report it as not
         // stored, and both units hold it alike.
         3},
    };
    int address = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.filePath("backup");
        tcPresetList list;
        write_inputs(folder, list);

        // The tool's unit.
        std::string error;
        tcLinkedUnit faulty;
        ASSERT_TRUE(faulty.start("127.0.161." + std::to_string(++address), c.unit_args, error)) << error;
        if (c.locked_destination) {
            lock_slot(faulty.mirror.pusher, faulty.link.get(), kFirst + 2);
            ASSERT_TRUE(faulty.open()); // the lock is in the picture
        }
        faulty.close();
        const tcToolRun restore = run_tool({"restore", folder, faulty.address(), "--yes"});
        EXPECT_EQ(restore.code, c.tool_code) << restore.err.toStdString();

        // The pane's unit, started alike.
        tcTestConsole console;
        const std::string pane_address = "127.0.161." + std::to_string(++address);
        console.unit_address = pane_address.c_str();
        ASSERT_TRUE(console.go_online(c.unit_args));
        if (c.locked_destination) {
            lock_slot(console.ctx.tables->pusher, console.ctx.link, kFirst + 2);
            ASSERT_TRUE(console.sync());
        }
        console.ctx.tables->pusher.set_reply_limit_ms(600000); // only the drop may end a wait
        {
            tcPDlgArcBox pane(console.ctx, nullptr, true);
            pane.paste_presets_at(list, kFirst);
        }
        EXPECT_EQ(console.answers.texts(), c.pane_message);

        // Both units hold the same four slots now.
        ASSERT_TRUE(faulty.open());
        ASSERT_TRUE(console.log_in());
        int stored = 0;
        for (int slot = kFirst; slot < kFirst + 4; ++slot) {
            SCOPED_TRACE(slot + 1);
            const tcPresetSummary& a = *faulty.mirror.directory.row(slot);
            const tcPresetSummary& b = console.row(slot);
            EXPECT_EQ(a.used, b.used);
            EXPECT_EQ(a.name_text(), b.name_text());
            EXPECT_EQ(a.lock, b.lock);
            EXPECT_EQ(a.crc_main, b.crc_main);
            EXPECT_EQ(a.crc_unit, b.crc_unit);
            stored += b.name_qstring().startsWith("Same") ? 1 : 0;
        }
        EXPECT_EQ(stored, c.stored);
    }
}

} // namespace
