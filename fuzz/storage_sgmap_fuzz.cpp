// Fuzz target: the parameter map loader. The input is the plain XML; it is enciphered under the map key
// first, so the fuzzer explores the grammar rather than the cipher.
#include "base/tcKeys.h"
#include "base/tcRc4.h"
#include "storage/tcSgMaps.h"
#include "storage_fuzz_util.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    tcRc4(kSgMapKey, sizeof(kSgMapKey) - 1).apply(bytes.data(), bytes.size());
    QString path = fuzz_write("Sondrel_sgmap.bin", bytes.data(), bytes.size());
    std::string p = path.toStdString();
    tcSgMaps maps(p.c_str());
    int rc = maps.read();
    if (maps.map_version() < 1 || maps.map_version() > 4095 || (rc != 0 && maps.map_version() != 1))
        std::abort();
    return 0;
}
