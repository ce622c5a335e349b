// Fuzz target: read_preset over arbitrary file bytes (binary SG, older binary and legacy text passes).
#include "model/tcSettings.h"
#include "storage/tcPresetFile.h"
#include "storage_fuzz_util.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString path = fuzz_write("in.qzl", data, size);
    tcPresetSummary summary;
    SETTINGS set;
    int rc = read_preset(summary, set, path);
    if (rc != kPresetSuccess && rc != kPresetInvalidType)
        std::abort();
    // Every value read lies inside its parameter's range.
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
        if (set.get_raw(id) < set.get_min_raw(id) || set.get_raw(id) > set.get_max_raw(id))
            std::abort();
    return 0;
}
