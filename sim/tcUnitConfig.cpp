// Command-line options of sondrel-unit.
#include "sim/tcUnitConfig.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>

namespace {
// Accepts only whole decimal text inside [lowest, highest] and writes out only on success, so a
// failed parse leaves the caller's default in place; strtol still lets a leading sign or
// whitespace through, so "+5" and " 5" pass as 5.
bool parse_int(const std::string& text, int lowest, int highest, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno only on failure, so it is cleared first; without this an older error would
    // reject a good number.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // ERANGE catches text too large for a long; *end != 0 rejects trailing text, so "80ms" fails
    // while "80" passes, and the range check turns away 70000 for a port.
    if (errno != 0 || *end != 0 || v < lowest || v > highest)
        return false;
    out = static_cast<int>(v);
    return true;
}
} // namespace

const char* unit_usage()
{
    // A string literal, so the pointer stays valid for the whole run; main writes it with fputs
    // when parsing returns 1.
    return "Usage: sondrel-unit [options]\n"
           "\n"
           "The stand-in Sondrel unit: eight processors A-H, two globals and 80 preset slots, speaking\n"
           "the unit's side of the console protocol on one TCP port, one console at a time.\n"
           "\n"
           "Options:\n"
           "  --listen ADDR       IPv4 address to listen on (default 127.0.0.1)\n"
           "  --port N            TCP port (default 55901; 0 picks a free port). The bound address is\n"
           "                      printed on the standard output as \"listening on ADDR:PORT\".\n"
           "  --state FILE        keep processors, globals and presets in FILE (read at start, written\n"
           "                      atomically with owner-only permissions); without it the state lives\n"
           "                      in memory only\n"
           "  --password TEXT     login password (the unit keeps its checksum as global 0x8008)\n"
           "  --no-presets        start with no presets (the console then offers to install some);\n"
           "                      ignored when a state file was read\n"
           "  --picture-on-connect\n"
           "                      send the initial picture as soon as a console connects, for consoles\n"
           "                      set to skip the login; a unit with a password still waits for it\n"
           "  --panel             read front-panel commands from the standard input (\"help\" lists them)\n"
           "  --verbose           log every frame decoded\n"
           "  --log FILE          append the log to FILE instead of the standard error stream\n"
           "  --login-deadline-ms M\n"
           "                      close a connection that has not logged in after M milliseconds\n"
           "                      (default 5000)\n"
           "  --login-retry-ms M  after a wrong login, close the connection if the next right one\n"
           "                      has not come within M milliseconds (default 60000: an operator\n"
           "                      types the password meanwhile)\n"
           "  --idle-limit-ms M   close a logged-in console that sends nothing, or reads nothing the\n"
           "                      unit writes, for M milliseconds (default 45000; the console pings\n"
           "                      every 15 s)\n"
           "  --max-wrong-logins N\n"
           "                      close a connection after N wrong logins (default 5); wrong logins\n"
           "                      are also answered more slowly while they keep coming\n"
           "  --help              this text\n"
           "  --version           print the version and exit\n"
           "\n"
           "Faults for tests:\n"
           "  --drop-after N      close each connection when it would send frame N + 1 (meter blocks\n"
           "                      not counted)\n"
           "  --garbage           junk bytes between frames\n"
           "  --split             write every frame in random chunks, down to one byte\n"
           "  --delay-ms M        hold each frame M milliseconds behind the one before it\n"
           "  --silent-presets    never answer preset reads\n";
}

// Options are taken left to right; a repeated option overwrites the earlier value, and fields of c
// not named keep what they held. Returns 1 at the first help flag without looking at the rest, -1
// with error filled at the first bad option, or 0.
int parse_unit_options(const std::vector<std::string>& args, tcUnitConfig& c, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument as the value, whatever it looks like, and advances i past
        // it: "--log --verbose" logs to a file named "--verbose" and leaves verbose off.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            return 1;
        } else if (a == "--listen") {
            in_addr addr{};
            if (!value(v))
                return -1;
            // inet_pton with AF_INET accepts only a dotted IPv4 address, so a host name such as
            // "localhost" is refused here rather than at bind time.
            if (inet_pton(AF_INET, v.c_str(), &addr) != 1) {
                error = "--listen needs a dotted IPv4 address, not \"" + v + "\"";
                return -1;
            }
            c.listen = v;
        } else if (a == "--port") {
            if (!value(v))
                return -1;
            // 0 is accepted; the usage text documents it as picking a free port.
            if (!parse_int(v, 0, 65535, c.port)) {
                error = "--port needs a number from 0 to 65535, not \"" + v + "\"";
                return -1;
            }
        } else if (a == "--state") {
            if (!value(c.state_path))
                return -1;
            // value() accepts an empty argument, so an empty file name is caught here; by then
            // state_path already holds the empty text, but the -1 stops the program.
            if (c.state_path.empty()) {
                error = "--state needs a file name";
                return -1;
            }
        } else if (a == "--password") {
            if (!value(c.password))
                return -1;
            // The flag, not the text, marks a password as given, so an empty password still sets
            // one.
            c.have_password = true;
        } else if (a == "--no-presets") {
            c.no_presets = true;
        } else if (a == "--picture-on-connect") {
            c.picture_on_connect = true;
        } else if (a == "--panel") {
            c.panel = true;
        } else if (a == "--verbose") {
            c.verbose = true;
        } else if (a == "--log") {
            if (!value(c.log_path))
                return -1;
            if (c.log_path.empty()) {
                error = "--log needs a file name";
                return -1;
            }
        } else if (a == "--login-deadline-ms" || a == "--idle-limit-ms" || a == "--login-retry-ms") {
            // The three timing options share one range check and write through this reference into
            // their own field; the upper bound is one day in milliseconds, 86400000.
            int& out = a == "--login-deadline-ms" ? c.login_deadline_ms
                       : a == "--idle-limit-ms"   ? c.idle_limit_ms
                                                  : c.login_retry_ms;
            if (!value(v))
                return -1;
            if (!parse_int(v, 1, 24 * 3600 * 1000, out)) {
                error = a + " needs milliseconds of at least 1, not \"" + v + "\"";
                return -1;
            }
        } else if (a == "--max-wrong-logins") {
            if (!value(v))
                return -1;
            if (!parse_int(v, 1, 1000000, c.max_wrong_logins)) {
                error = "--max-wrong-logins needs a count of at least 1, not \"" + v + "\"";
                return -1;
            }
        } else if (a == "--drop-after") {
            if (!value(v))
                return -1;
            // At least one frame must pass, so 1 drops each connection when it would send its
            // second non-meter frame.
            if (!parse_int(v, 1, 1000000, c.faults.drop_after)) {
                error = "--drop-after needs a frame count of at least 1, not \"" + v + "\"";
                return -1;
            }
        } else if (a == "--garbage") {
            c.faults.garbage = true;
        } else if (a == "--split") {
            c.faults.split = true;
        } else if (a == "--delay-ms") {
            if (!value(v))
                return -1;
            // Unlike the other timings, 0 is allowed and means no extra hold.
            if (!parse_int(v, 0, 60000, c.faults.delay_ms)) {
                error = "--delay-ms needs milliseconds from 0 to 60000, not \"" + v + "\"";
                return -1;
            }
        } else if (a == "--silent-presets") {
            c.faults.silent_presets = true;
        } else {
            // Anything unmatched fails, bare words without dashes included, so no positional
            // arguments are accepted.
            error = "unknown option \"" + a + "\" (see --help)";
            return -1;
        }
    }
    return 0;
}
