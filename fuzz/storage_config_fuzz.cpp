// Fuzz target: the configuration store's XML loader, then a write of what it loaded.
#include "storage/tcConfigStore.h"
#include "storage_fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString path = fuzz_write("Sondrel_zephan.ini", data, size);
    tcConfigStore store(path);
    store.get_int("OPTIONS", "ONLINE", 0);
    store.get_string("PRESETS", "packages", "");
    char buffer[20];
    store.get_string("DEVICE", "name", "????????", buffer, sizeof buffer);
    store.set_string("OPTIONS", "CONTROL", "0");
    store.flush();
    return 0;
}
