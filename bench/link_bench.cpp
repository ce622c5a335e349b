// Link benchmarks: framing alone and framing with dispatch beside memcpy of the same stream, applying one
// received 96-entry SETTINGS_MSG to a live set with dirty marking, and the CPU a connected link uses while
// meter blocks arrive ten times a second.
#include "../tests/link/tcLoopbackPort.h"
#include "link/tcLinkTables.h"
#include "link/tcWire.h"
#include "model/tcSettings.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;

void append(Bytes& out, const tcFrame& f, int length)
{
    out.insert(out.end(), f.data(), f.data() + length);
}

Bytes meter_frame()
{
    tcFrame f(METER_MSG);
    std::memcpy(f.data() + kMeterBlockOffset, kMeterTag, kMeterTagSize);
    f[kMeterBlockOffset + kMeterVersionOffset] = kMeterVersion;
    const int n = f.finish(kMeterMsgLength);
    return Bytes(f.data(), f.data() + n);
}

Bytes settings_frame(int processor, float output_gain)
{
    SETTINGS set;
    set.set_value(0x0180, output_gain, 0);
    tcFrame f(SETTINGS_MSG);
    f[kListProcOffset] = static_cast<uint8_t>(processor);
    for (int i = 0; i < param_count(); ++i) {
        const uint16_t id = kProcessorParams[i].id;
        put_param_entry(f.data(), kListEntriesOffset, i, id, wire_value(set, id, param_type(id)));
    }
    f[kListCountOffset] = static_cast<uint8_t>(param_count());
    const int n = f.finish(kSettingsMsgLength);
    return Bytes(f.data(), f.data() + n);
}

// A stream of what a unit sends: meter blocks, settings, summaries, globals, keep-alives.
Bytes mixed_stream()
{
    Bytes out;
    tcFrame f(PING_MSG);
    tcPresetSummary summary;
    summary.set_name("Benchmark");
    const Bytes meter = meter_frame();
    while (out.size() < 256 * 1024) {
        for (int i = 0; i < 8; ++i)
            out.insert(out.end(), meter.begin(), meter.end());
        const Bytes s = settings_frame(static_cast<int>(out.size() % 8), -6.0f);
        out.insert(out.end(), s.begin(), s.end());
        append(out, f, build_preset_summary(f, static_cast<uint8_t>(out.size() % 80), summary));
        f.start(GLOBALS_MSG);
        f[kListCountOffset] = 1;
        put_param_entry(f.data(), kListEntriesOffset, 0, kIdStdAlone, 1);
        append(out, f, f.finish(kListEntriesOffset + kParamEntrySize));
        append(out, f, build_plain(f, PING_MSG));
    }
    return out;
}

class CountingState : public tcIddApGui::tcCmndRecvState
{
public:
    int64_t frames = 0;

protected:
    void dispatch_message(const uint8_t* m) override { frames += m[4]; }
};

void BM_Memcpy(benchmark::State& state)
{
    const Bytes stream = mixed_stream();
    Bytes copy(stream.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), stream.data(), stream.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_Memcpy);

// The receive state machine alone, fed in 8192-byte chunks as the transport delivers them.
void BM_Framing(benchmark::State& state)
{
    const Bytes stream = mixed_stream();
    CountingState parser;
    for (auto _ : state) {
        for (size_t at = 0; at < stream.size(); at += tcQTcp::kRecvBufferSize) {
            const size_t n = std::min<size_t>(tcQTcp::kRecvBufferSize, stream.size() - at);
            parser.feed(stream.data() + at, static_cast<int>(n));
        }
        benchmark::DoNotOptimize(parser.frames);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_Framing);

// Framing plus every handler writing the live sets, directory, globals and meter buffer.
void BM_FramingAndDispatch(benchmark::State& state)
{
    const Bytes stream = mixed_stream();
    tcLinkTables mirror;
    tcApIface link("127.0.0.1", unused_loopback_port(), tcQTcpCallbacks{}, mirror.context());
    for (auto _ : state) {
        for (size_t at = 0; at < stream.size(); at += tcQTcp::kRecvBufferSize) {
            const size_t n = std::min<size_t>(tcQTcp::kRecvBufferSize, stream.size() - at);
            link.feed(stream.data() + at, static_cast<int>(n));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_FramingAndDispatch);

// One received 96-entry SETTINGS_MSG applied to a live set, with dirty marking; two frames alternate so
// every pass changes a value.
void BM_ApplySettings96(benchmark::State& state)
{
    const Bytes a = settings_frame(2, -6.0f);
    const Bytes b = settings_frame(2, -12.0f);
    tcLinkTables mirror;
    tcApIface link("127.0.0.1", unused_loopback_port(), tcQTcpCallbacks{}, mirror.context());
    bool flip = false;
    for (auto _ : state) {
        const Bytes& m = flip ? a : b;
        flip = !flip;
        link.feed(m.data(), static_cast<int>(m.size()));
    }
    state.counters["marked"] = mirror.gui_dirty.test(2, 0x0180);
}
BENCHMARK(BM_ApplySettings96);

// A connected link receiving ten meter blocks a second from an in-process unit, for five seconds: the
// process CPU time (receive thread, meter acknowledgements, and the tiny sending side) per wall second.
void BM_IdleLinkCpuAtTenMetersPerSecond(benchmark::State& state)
{
    for (auto _ : state) {
        int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        ::listen(listener, 1);
        socklen_t len = sizeof(a);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);

        tcLinkTables mirror;
        tcApIface link("127.0.0.1", ntohs(a.sin_port), tcQTcpCallbacks{}, mirror.context());
        int unit = ::accept(listener, nullptr, nullptr);
        const Bytes meter = meter_frame();

        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        for (int i = 0; i < 50; ++i) {
            next += std::chrono::milliseconds(100);
            std::this_thread::sleep_until(next);
            ::send(unit, meter.data(), meter.size(), MSG_NOSIGNAL);
            char acks[64];
            ::recv(unit, acks, sizeof(acks), MSG_DONTWAIT);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::getrusage(RUSAGE_SELF, &after);
        auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
        const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                           seconds(before.ru_stime);
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
        ::close(unit);
        ::close(listener);
    }
}
BENCHMARK(BM_IdleLinkCpuAtTenMetersPerSecond)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
