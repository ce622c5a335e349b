// Fuzz target: bytes as the unit might send them, cut into chunks, fed to a full tcApIface whose handlers
// write live sets, globals, the preset directory, the meter buffer, the version record and a pending
// preset read. Any read past a message, overflow or undefined behaviour is a finding.
#include "../tests/link/tcLoopbackPort.h"
#include "link/tcLinkTables.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace {
// A grabber and pusher whose awaited slot the input may set, so the preset-data path is reached.
struct FuzzGrabber : tcPresetGrabber
{
    using tcTransferWait::begin;
};
struct FuzzPusher : tcPresetPusher
{
    using tcTransferWait::begin;
};

struct World
{
    int argc = 1;
    char name[16] = "link_feed_fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    tcLinkTables tables;
    FuzzGrabber grabber;
    FuzzPusher pusher;
    tcApIface* link = nullptr;

    World()
    {
        // The handlers' debug lines would only slow the run down.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        tcLinkContext c = tables.context();
        c.grabber = &grabber;
        c.pusher = &pusher;
        // Nothing listens on the port: the link stays unconnected and its sends (meter
        // acknowledgements) are refused without blocking.
        link = new tcApIface("127.0.0.1", unused_loopback_port(), tcQTcpCallbacks{}, c);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World* world = new World;
    if (size < 2)
        return 0;
    // First byte: chunk size (1..256); second: the slot a preset read and store wait for.
    const size_t chunk = static_cast<size_t>(data[0]) + 1;
    world->grabber.begin(data[1]);
    world->pusher.begin(data[1]);
    world->link->reset();
    data += 2;
    size -= 2;
    for (size_t at = 0; at < size; at += chunk) {
        const size_t n = size - at < chunk ? size - at : chunk;
        world->link->feed(data + at, static_cast<int>(n));
    }
    uint8_t block[kMeterBlockSize];
    world->tables.meters.take(block);
    // The queued wake-ups of the transfer waits are delivered (and dropped: nobody waits).
    QCoreApplication::processEvents();
    return 0;
}
