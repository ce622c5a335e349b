// A factory preset package installed into the stand-in unit through the console's real link, preset
// grabber and pusher: every preset pushed to its slot and factory-locked.
#include "link/tcLinkMirror.h"
#include "model/tcSettings.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"
#include "storage/tcFactoryPackage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
auto* const g_qt = ::testing::AddGlobalTestEnvironment(new tcQtEnvironment);

// The unit as the main window offers it to factory packages: the mirrored directory, the grabber and
// pusher of the link, the lock request.
class tcLinkedUnit : public tcPresetUnit
{
public:
    explicit tcLinkedUnit(tcLinkMirror& mirror) : m(mirror) {}
    bool is_online() const override { return m.link && m.link->is_connected(); }
    const tcPresetDirectory& directory() const override { return m.directory; }
    int fetch_preset(int slot, tcSettings& set) override
    {
        return m.grabber.grab_preset(static_cast<uint8_t>(slot), &set);
    }
    int push_preset(int slot, const tcPresetSummary& summary, const tcSettings& set) override
    {
        return m.pusher.push_preset(static_cast<uint8_t>(slot), set, summary);
    }
    void send_lock(int slot, int state) override
    {
        m.link->send_preset_lock(static_cast<uint8_t>(slot), static_cast<uint8_t>(state));
    }
    void summary_changed() override { ++changes; }

    int changes = 0;

private:
    tcLinkMirror& m;
};
} // namespace

TEST(FactoryPackageUnit, InstallPushesAndFactoryLocksEveryPreset)
{
    tcUnitProcess unit;
    std::string error;
    ASSERT_TRUE(unit.start(std::string(SONDREL_STAGE_DIR) + "/sondrel-unit", {}, error)) << error;
    tcLinkMirror mirror;
    int accepted = 0;
    QObject::connect(&mirror.hub, &tcLinkHub::sig_connect_accepted, [&] { ++accepted; });
    auto link = std::make_unique<tcApIface>("127.0.0.1", unit.port(), tcQTcpCallbacks{}, mirror.context());
    mirror.link = link.get();
    ASSERT_TRUE(wait_for_event([&] { return link->is_connected(); }));
    link->send_connect(0);
    ASSERT_TRUE(wait_for_event([&] { return accepted > 0; }));
    tcLinkedUnit linked(mirror);

    // The package holds the unit's slot 11 ("Gentle Touch") and the empty slot 70.
    ASSERT_TRUE(wait_for_event([&] { return mirror.directory.row(11)->used == 1; }));
    QTemporaryDir dir;
    QString fpp = dir.filePath("factory.fpp");
    ASSERT_EQ(build_factory_package(fpp, {11, 70}, linked), 0);
    const uint32_t crc11 = mirror.directory.row(11)->crc_main;

    // Overwrite slot 11 and unlock it, so the install has something to restore.
    SETTINGS other;
    other.set_value(0x1286, 9.0f, kSourceFile);
    tcPresetSummary scratch;
    scratch.set_name("Scratch");
    scratch.set_checksums(other);
    ASSERT_EQ(mirror.pusher.push_preset(11, other, scratch), 0);
    link->send_preset_lock(11, kLockNone);
    ASSERT_TRUE(wait_for_event([&] { return mirror.directory.row(11)->lock == kLockNone; }));

    QStringList progress;
    auto report = [&](int i, int n, const QString& t) {
        progress << QString("%1/%2 %3").arg(i).arg(n).arg(t);
    };
    ASSERT_EQ(install_factory_package(fpp, linked, report), 0);
    EXPECT_EQ(progress, QStringList({"0/3 Reading Presets", "1/3 Gentle Touch", "2/3 Factory Reserved 071"}));
    EXPECT_EQ(linked.changes, 1);
    ASSERT_TRUE(wait_for_event([&] {
        return mirror.directory.row(11)->lock == kLockFactory &&
               mirror.directory.row(70)->lock == kLockFactory;
    }));
    EXPECT_EQ(mirror.directory.row(11)->name_text(), "Gentle Touch");
    EXPECT_EQ(mirror.directory.row(11)->crc_main, crc11);
    EXPECT_EQ(mirror.directory.row(11)->sg_flag, kSgFactory);
    EXPECT_EQ(mirror.directory.row(70)->name_text(), "Factory Reserved 071");

    SETTINGS back;
    ASSERT_EQ(mirror.grabber.grab_preset(70, &back), 0);
    SETTINGS defaults;
    uint32_t crc, want;
    uint16_t count;
    back.checksum_main(crc, count);
    defaults.checksum_main(want, count);
    EXPECT_EQ(crc, want);

    mirror.link = nullptr;
    link.reset();
    unit.stop();
}
