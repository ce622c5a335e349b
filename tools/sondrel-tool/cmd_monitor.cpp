// sondrel-tool monitor: connects to a unit with the console's own link, logs in, asks for meters, prints
// every message the unit sends and, at the end, what the console mirrored from it.
#include "tcToolCommands.h"

#include "base/tcCrc32.h"
#include "link/tcApIface.h"
#include "link/tcLinkTables.h"
#include "model/tcSettings.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {
// Process exit codes. run starts at kExitNoConnection, and the login signal handlers move it to
// accepted or rejected.
enum
{
    kExitAccepted = 0,
    kExitUsage = 1,
    kExitNoConnection = 2,
    kExitRejected = 3
};

const char kUsage[] =
    "usage: sondrel-tool monitor ADDR[:PORT] [--password TEXT] [--seconds N] [--json] [--show-secrets]\n"
    "\n"
    "Connects to the unit at ADDR (port 55901 unless given), logs in with the checksum of the password\n"
    "(none given: the empty password), asks for meters and prints every message the unit sends,\n"
    "one line each (--json: one JSON object per line). After N seconds (default 5) it prints the preset\n"
    "directory, each processor's summary with the reported and computed checksums, and the globals.\n"
    "The remote password checksum is a password equivalent and is shown only with --show-secrets.\n"
    "Exit code: 0 login accepted, 3 rejected, 2 no connection or no answer, 1 usage.\n";

// Frames are printed from dispatch_message and link status lines from the event loop. This mutex
// keeps each printed line whole when those two run on different threads.
std::mutex g_out_mutex;

// JSON string body of 8-bit text: quotes, backslash and control characters escaped, bytes above 0x7F as
// their Latin-1 code points.
std::string json_text(const char* s, size_t max)
{
    std::string out = "\"";
    for (size_t i = 0; i < max && s[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char buf[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            std::snprintf(buf, sizeof(buf), "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Printable form of 8-bit text (up to its first zero byte) for the plain output, in quotes.
std::string plain_text(const char* s, size_t max)
{
    // strnlen stops at the first zero byte or at max, so a field that fills its whole size with no
    // terminator is still read only within that size.
    return "\"" + printable(std::string_view(s, ::strnlen(s, max))) + "\"";
}

// One key=value pair of an output line.
struct Field
{
    std::string key;
    std::string value; // already formatted: a number or a quoted text
};

// Builds one line per message. JSON form: {"msg": "PING_MSG", "length": 8}. Plain form: RX
// PING_MSG length=8. Values go in unquoted because they are already formatted. The line is built
// before the lock is taken, so the lock covers only the print and the flush. The flush makes each
// line appear at once when stdout is a pipe.
void print_line(bool json, const char* what, const std::vector<Field>& fields)
{
    std::string line;
    if (json) {
        line = std::string("{\"msg\": \"") + what + "\"";
        for (const Field& f : fields)
            line += ", \"" + f.key + "\": " + f.value;
        line += "}";
    } else {
        line = std::string("RX ") + what;
        for (const Field& f : fields)
            line += " " + f.key + "=" + f.value;
    }
    std::lock_guard<std::mutex> hold(g_out_mutex);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string num(long long v)
{
    return std::to_string(v);
}

// Decodes one received frame into a line; reads nothing past the received length.
void describe(bool json, const uint8_t* m)
{
    // Each case below checks the received length before reading fields at fixed offsets. A frame
    // that is too short prints only its length.
    const int length = frame_length(m);
    const uint16_t id = frame_id(m);
    // Copies the field into a zero-filled 64-byte buffer, so max must not exceed 64. The
    // formatters then scan it only up to max or its first zero byte.
    auto text = [&](const uint8_t* p, size_t max) {
        char buf[64] = {};
        std::memcpy(buf, p, max);
        return json ? json_text(buf, max) : plain_text(buf, max);
    };
    std::vector<Field> f = {{"length", num(length)}};
    switch (id) {
    case NULL_MSG:
        print_line(json, "NULL_MSG", f);
        return;
    case PING_MSG:
        print_line(json, "PING_MSG", f);
        return;
    case CONNECT_MSG:
        // The result code is printed only when the reply is long enough to hold it.
        if (length >= kConnectReplyMinLength)
            f.push_back({"result", num(le_get16(m + kConnectResultOffset))});
        print_line(json, "CONNECT_MSG", f);
        return;
    case VERSION_MSG: {
        tcVersionRecord r;
        r.set_from_message(m, length);
        const tcVersionFields v = r.fields();
        f.push_back({"major", num(v.major)});
        f.push_back({"minor", num(v.minor)});
        f.push_back({"build", num(v.build)});
        // Each version text is read up to 32 bytes.
        f.push_back({"text1", json ? json_text(v.text1, 32) : plain_text(v.text1, 32)});
        f.push_back({"text3", json ? json_text(v.text3, 32) : plain_text(v.text3, 32)});
        print_line(json, "VERSION_MSG", f);
        return;
    }
    case METER_MSG:
        if (length >= kMeterBlockOffset + kMeterBlockSize) {
            const uint8_t* b = m + kMeterBlockOffset;
            // tagged only reports whether the block starts with kMeterTag. The version and
            // temperature fields are printed whether or not the tag matches.
            const bool tagged = std::memcmp(b, kMeterTag, kMeterTagSize) == 0;
            f.push_back({"tagged", tagged ? (json ? "true" : "yes") : (json ? "false" : "no")});
            f.push_back({"version", num(b[kMeterVersionOffset])});
            f.push_back({"temperature_tenths", num(le_get16(b + 20))});
        }
        print_line(json, "METER_MSG", f);
        return;
    case PSET_MSG:
        // The four header bytes lie before kPsetEntriesOffset, so a frame that reaches that offset
        // holds all of them.
        if (length >= kPsetEntriesOffset) {
            f.push_back({"slot", num(m[kPsetSlotOffset])});
            f.push_back({"part", num(m[kPsetPartOffset])});
            f.push_back({"parts", num(m[kPsetPartsOffset])});
            f.push_back({"entries", num(m[kPsetCountOffset])});
        }
        print_line(json, "PSET_MSG", f);
        return;
    case PSET_SUM_MSG: {
        // Leaving the switch here sends a summary frame that is too short to the UNKNOWN line
        // below, which carries its id.
        if (length < kListEntriesOffset)
            break;
        // n comes from entries_within, given the received length, the entry size and the claimed
        // count. The loop reads only n entries, while "count" prints the claimed number unchanged.
        const int n = entries_within(length, kListEntriesOffset, kSummaryEntrySize, m[kListCountOffset]);
        f.push_back({"count", num(m[kListCountOffset])});
        std::string slot_list = json ? "[" : "";
        for (int i = 0; i < n; ++i) {
            const uint8_t* e = m + kListEntriesOffset + i * kSummaryEntrySize;
            slot_list += (i ? "," : "") + num(e[kSumSlot]);
        }
        // With no slots, JSON gets [] and plain text gets "-", so the pair stays visible in the
        // plain line.
        f.push_back({"slots", json ? slot_list + "]" : (slot_list.empty() ? "-" : slot_list)});
        print_line(json, "PSET_SUM_MSG", f);
        return;
    }
    case PSET_RENAME_MSG:
        // The check accepts a frame up to one byte shorter than kPsetRenameMsgLength.
        if (length >= kPsetRenameMsgLength - 1) {
            f.push_back({"slot", num(m[kRenameSlotOffset])});
            f.push_back({"name", text(m + kRenameNameOffset, kSumNameSize)});
        }
        print_line(json, "PSET_RENAME_MSG", f);
        return;
    case PSET_DELETE_MSG:
        if (length >= kPsetDeleteMsgLength) {
            f.push_back({"first", num(le_get16(m + kDeleteFirstOffset))});
            f.push_back({"count", num(le_get16(m + kDeleteCountOffset))});
        }
        print_line(json, "PSET_DELETE_MSG", f);
        return;
    case PSET_LOCK_MSG:
        if (length >= kPsetLockMsgLength) {
            f.push_back({"slot", num(m[kLockSlotOffset])});
            f.push_back({"state", num(m[kLockStateOffset])});
        }
        print_line(json, "PSET_LOCK_MSG", f);
        return;
    case GLOBALS_MSG:
        if (length >= kListEntriesOffset)
            f.push_back({"count", num(m[kListCountOffset])});
        print_line(json, "GLOBALS_MSG", f);
        return;
    case SETTINGS_MSG:
        if (length >= kListEntriesOffset) {
            f.push_back({"processor", num(m[kListProcOffset])});
            f.push_back({"count", num(m[kListCountOffset])});
        }
        print_line(json, "SETTINGS_MSG", f);
        return;
    case SETTINGS_INFO_MSG:
        if (length >= kInfoEntryOffset + kSummaryEntrySize) {
            const uint8_t* e = m + kInfoEntryOffset;
            f.push_back({"processor", num(m[kInfoProcOffset])});
            f.push_back({"name", text(e + kSumName, kSumNameSize)});
            f.push_back({"crc_main", num(le_get32(e + kSumCrcMain))});
            // The flag is read as a signed 16-bit value, so 0xFFFF prints as -1.
            f.push_back({"sg_flag", num(static_cast<int16_t>(le_get16(e + kSumSgFlag)))});
        }
        print_line(json, "SETTINGS_INFO_MSG", f);
        return;
    case SGMAP_VERSION_MSG:
        if (length >= kSgmapVersionMsgLength)
            f.push_back({"version", num(le_get16(m + kSgmapVersionOffset))});
        print_line(json, "SGMAP_VERSION_MSG", f);
        return;
    default:
        break;
    }
    // Ids not handled above, and summary frames that are too short, are printed as UNKNOWN with
    // their numeric id.
    f.push_back({"id", num(id)});
    print_line(json, "UNKNOWN", f);
}

// The console's link, printing each frame before handling it.
class tcMonitorIface : public tcApIface
{
public:
    tcMonitorIface(const char* ip, uint16_t port, const tcQTcpCallbacks& cb, const tcLinkContext& ctx,
                   bool json)
        : tcApIface(ip, port, cb, ctx), m_json(json)
    {}
    // The link's thread is stopped here, while the derived object is still whole, so no frame
    // reaches the override below during destruction.
    ~tcMonitorIface() override { stop_thread(); }

protected:
    // The frame is printed before the base handles it, so its line comes before anything that
    // handling sets off, such as the login signals.
    void dispatch_message(const uint8_t* m) override
    {
        describe(m_json, m);
        tcApIface::dispatch_message(m);
    }

private:
    bool m_json;
};

struct Options
{
    std::string host;
    uint16_t port = kUnitPort;
    std::string password;
    int seconds = 5;
    bool json = false;
    bool show_secrets = false;
};

int parse(const std::vector<std::string>& args, Options& o)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--show-secrets") {
            o.show_secrets = true;
        } else if (a == "--password" && i + 1 < args.size()) {
            o.password = args[++i];
        } else if (a == "--seconds" && i + 1 < args.size()) {
            char* end = nullptr;
            long s = std::strtol(args[++i].c_str(), &end, 10);
            // A non-zero *end means text after the number, as in "5x". An empty value gives 0,
            // which fails s < 1.
            if (*end || s < 1 || s > 86400)
                return -1;
            o.seconds = static_cast<int>(s);
        } else if (!a.empty() && a[0] != '-' && o.host.empty()) {
            o.host = a;
        } else {
            return -1;
        }
    }
    if (o.host.empty())
        return -1;
    const size_t colon = o.host.find(':');
    if (colon != std::string::npos) {
        char* end = nullptr;
        long p = std::strtol(o.host.c_str() + colon + 1, &end, 10);
        if (*end || p < 1 || p > 65535)
            return -1;
        o.port = static_cast<uint16_t>(p);
        o.host.resize(colon);
    }
    return 0;
}

struct Checksums
{
    uint32_t main = 0, follow_io = 0, secret = 0;
};

// The three checksums of a processor's mirrored values, to set beside what the unit reported.
Checksums computed(const tcSettings& set)
{
    // Only the checksums are kept; the counts each call returns are discarded.
    Checksums c;
    uint16_t count;
    set.checksum_main(c.main, count);
    set.checksum_follow_io(c.follow_io, count);
    set.checksum_secret(c.secret, count);
    return c;
}

// Prints the preset directory, each processor's reported and computed checksum, and two globals,
// in JSON or plain form. The remote password checksum prints as its number only with
// --show-secrets. Otherwise a non-zero one prints as hidden and zero prints as 0.
void print_state(const Options& o, tcPresetDirectory& dir, tcLiveSettings& live, GLOBALS& globals)
{
    const uint32_t remote = globals.get_int(kIdRemotePw);
    std::string remote_text = o.show_secrets ? num(remote) : (remote ? "\"hidden\"" : "0");
    if (o.json) {
        std::string s = "{\"state\": {\"presets\": [";
        // Every slot is printed, including unused ones. The JSON slot numbers count from zero,
        // while the plain listing below adds one.
        for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot) {
            const tcPresetSummary& r = *dir.row(slot);
            s += std::string(slot ? ", " : "") + "{\"slot\": " + num(slot) +
                 ", \"name\": " + json_text(r.name, kPresetNameLength) + ", \"used\": " + num(r.used) +
                 ", \"lock\": " + num(r.lock) + ", \"sg_flag\": " + num(r.sg_flag) + "}";
        }
        s += "], \"processors\": [";
        for (int p = 0; p < live.count(); ++p) {
            const Checksums c = computed(*live.set(p));
            const tcPresetSummary& sum = *live.summary(p);
            s += std::string(p ? ", " : "") + "{\"index\": " + num(p) +
                 ", \"name\": " + json_text(sum.name, kPresetNameLength) +
                 ", \"crc_main_reported\": " + num(sum.crc_main) + ", \"crc_main\": " + num(c.main) +
                 ", \"crc_follow_io\": " + num(c.follow_io) + ", \"crc_secret\": " + num(c.secret) + "}";
        }
        s += "], \"globals\": {\"StdAlone\": " + num(globals.get_flag(kIdStdAlone)) +
             ", \"RemotePw\": " + remote_text + "}}}";
        std::printf("%s\n", s.c_str());
        return;
    }
    std::printf("\npresets (slot shown 1..80):\n");
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot) {
        const tcPresetSummary& r = *dir.row(slot);
        std::printf("  %2d %-42s used=%d lock=%d sg_flag=%d\n", slot + 1,
                    plain_text(r.name, kPresetNameLength).c_str(), r.used, r.lock, r.sg_flag);
    }
    std::printf("processors:\n");
    for (int p = 0; p < live.count(); ++p) {
        const Checksums c = computed(*live.set(p));
        const tcPresetSummary& sum = *live.summary(p);
        // Processors are lettered from 'A'. "(modified)" marks a processor whose mirrored values
        // no longer match the crc_main the unit reported.
        std::printf("  %c %-42s crc_main reported %08X computed %08X%s  follow_io %08X  secret %08X\n",
                    'A' + p, plain_text(sum.name, kPresetNameLength).c_str(), sum.crc_main, c.main,
                    sum.crc_main == c.main ? "" : " (modified)", c.follow_io, c.secret);
    }
    std::printf("globals: StdAlone=%d RemotePw=%s\n", globals.get_flag(kIdStdAlone),
                o.show_secrets ? num(remote).c_str() : (remote ? "hidden" : "0"));
}

int run(const std::vector<std::string>& args)
{
    if (tool_wants_help(args)) {
        std::printf("%s", kUsage);
        return 0;
    }
    Options o;
    if (parse(args, o) != 0) {
        std::fprintf(stderr, "%s", kUsage);
        return kExitUsage;
    }

    // QCoreApplication keeps references to argc and argv, so both are locals that stay alive for
    // as long as app does.
    int argc = 1;
    char name[] = "sondrel-tool";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    tcLinkTables tables;
    // All slots are cleared first, so slots the unit never reports print in their cleared state.
    tables.directory.clear(0, tcPresetDirectory::kSlots);
    tcLinkHub& hub = tables.hub;

    // These are written by the signal handlers and read after the event loop ends.
    std::atomic<int> result{kExitNoConnection};
    std::atomic<bool> ever_connected{false};
    tcMonitorIface* link = nullptr;

    auto status_line = [&](int status) {
        static const char* const kNames[] = {"disconnected", "connected", "connecting", "closed"};
        // Status values outside 0 to 3 print as "unknown".
        const char* n = (status >= 0 && status <= 3) ? kNames[status] : "unknown";
        std::lock_guard<std::mutex> hold(g_out_mutex);
        if (o.json)
            std::printf("{\"link\": \"%s\"}\n", n);
        else
            std::printf("LINK %s\n", n);
        std::fflush(stdout);
    };
    // Queued connections run each handler on the thread that runs app.exec(), not on the thread
    // that emits the signal.
    QObject::connect(
        &hub, &tcLinkHub::sig_link_status, &app,
        [&](int status) {
            status_line(status);
            // ever_connected later tells "no connection" apart from "no answer to the login". The
            // login sends the CRC-32 of the password's bytes, so no password sends the CRC of zero
            // bytes.
            if (status == TCP_STATUS_CONNECTED && link) {
                ever_connected = true;
                link->send_connect(crc32_of(o.password.data(), o.password.size()));
            }
        },
        Qt::QueuedConnection);
    QObject::connect(
        &hub, &tcLinkHub::sig_connect_accepted, &app,
        [&] {
            // After an accepted login, meters are requested. The loop keeps running until the
            // timer fires, so frames keep being printed.
            result = kExitAccepted;
            if (link)
                link->request_meters(tables.meters.next_sequence());
        },
        Qt::QueuedConnection);
    QObject::connect(
        &hub, &tcLinkHub::sig_connect_rejected, &app,
        [&] {
            // A rejected login ends the event loop at once instead of waiting for the timer.
            result = kExitRejected;
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);

    // The handlers are connected before the link is created, so the link's first status signals
    // already find them.
    link = new tcMonitorIface(o.host.c_str(), o.port, tcQTcpCallbacks{}, tables.context(), o.json);
    // The timer ends the run after N seconds in every case, so an accepted login does not end it
    // early.
    QTimer::singleShot(o.seconds * 1000, &app, [] { QCoreApplication::quit(); });
    app.exec();
    // Deleting the link stops its thread before the mirrored state is read. The pointer is cleared
    // so that any handler still queued skips the link.
    delete link;
    link = nullptr;
    QCoreApplication::processEvents(); // the last status lines

    // If result is still kExitNoConnection, either the link never connected or the unit sent
    // neither an accept nor a reject.
    if (result == kExitNoConnection) {
        std::fprintf(stderr, "sondrel-tool monitor: %s\n",
                     ever_connected ? "the unit did not answer the login" : "no connection to the unit");
    } else if (result == kExitRejected) {
        std::fprintf(stderr, "sondrel-tool monitor: login rejected\n");
    }
    // The mirrored state is printed in every outcome, failures included. After a failure it shows
    // whatever was received, or the cleared directory.
    print_state(o, tables.directory, tables.live, tables.globals);
    return result;
}

// A namespace-scope object, so it is constructed before main runs.
tcToolCommand reg("monitor", "connect to a unit, print what it sends and what was mirrored", run);
} // namespace
