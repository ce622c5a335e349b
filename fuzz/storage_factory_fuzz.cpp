// Fuzz target: read_factory_slots and install_factory_package (against an in-process unit) over arbitrary
// bytes. An install that pushes anything must have read every entry soundly.
#include "model/tcPresetDirectory.h"
#include "model/tcSettings.h"
#include "storage/tcFactoryPackage.h"
#include "storage_fuzz_util.h"

#include <cstdlib>

namespace {
// Stands in for a unit over loopback-free calls: always online, every fetch fails, and each push
// is counted after aborting on a slot outside 0..79, so a bad slot from the package stops the run
// at once.
class NullUnit : public tcPresetUnit
{
public:
    bool is_online() const override { return true; }
    const tcPresetDirectory& directory() const override { return dir; }
    int fetch_preset(int, tcSettings&) override { return -1; }
    int push_preset(int slot, const tcPresetSummary&, const tcSettings&) override
    {
        if (slot < 0 || slot > 79)
            std::abort();
        ++pushes;
        return 0;
    }
    void send_lock(int, int) override {}
    void summary_changed() override {}
    tcPresetDirectory dir;
    int pushes = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString path = fuzz_write("in.fpp", data, size);
    QList<int> slot_list = read_factory_slots(path);
    for (int s : slot_list)
        if (s < 0 || s > 79)
            std::abort();
    NullUnit unit;
    int rc = install_factory_package(path, unit);
    // A failed install must have pushed nothing, and a successful one exactly one preset per slot
    // that read_factory_slots listed: three slots read means three pushes.
    if (rc != 0 && unit.pushes != 0)
        std::abort();
    if (rc == 0 && unit.pushes != slot_list.size())
        std::abort();
    return 0;
}
