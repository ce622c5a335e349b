// Fuzz target: arbitrary bytes from a console, cut into chunks, fed to the stand-in unit's session
// after a valid login, so every request handler of the unit sees hostile frames. Any read past a
// message, overflow or undefined behaviour is a finding; every frame the unit answers must be whole.
#include "link/tcMessages.h"
#include "sim/tcUnitLog.h"
#include "sim/tcUnitSession.h"
#include "sim/tcUnitState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// Checks each answer's framing instead of sending it anywhere.
struct CheckedOutput : tcUnitOutput
{
    void send_frame(const uint8_t* frame, int length, bool) override
    {
        if (length < kFrameHeaderSize || length > kFrameMaxLength || frame_length(frame) != length)
            std::abort();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (unit_log::set_quiet(true), true);
    (void)quiet;
    if (size < 1)
        return 0;
    // First byte: bit 0 logs in first, bit 1 skips the login (picture on connect), bit 2 silent
    // presets, bits 4-7 the chunk size the rest is fed in (1..16 bytes).
    const uint8_t control = data[0];
    ++data, --size;

    tcUnitState state;
    CheckedOutput out;
    tcUnitBehaviour behaviour;
    behaviour.picture_on_connect = control & 2;
    behaviour.silent_presets = control & 4;
    tcUnitSession session(state, out, behaviour);
    session.start();
    if (control & 1) {
        tcFrame login(CONNECT_MSG);
        int n = build_connect(login, state.password_checksum());
        session.receive(login.data(), n);
    }
    const size_t chunk = 1 + (control >> 4);
    for (size_t at = 0; at < size; at += chunk) {
        size_t n = size - at < chunk ? size - at : chunk;
        session.receive(data + at, static_cast<int>(n));
    }
    // Changes made at the unit itself go out over whatever the input left behind.
    session.report_all_settings(static_cast<int>(control & 7));
    session.report_settings_info(static_cast<int>(control & 7));
    session.report_globals();
    session.send_meter_block(0.5);
    return 0;
}
