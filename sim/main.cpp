// sondrel-unit: the stand-in Sondrel unit. Listens for one console at a time and answers as the unit.
#include "base/tcBuildInfo.h"
#include "base/tcCrc32.h"
#include "base/tcLog.h"
#include "sim/tcUnitConfig.h"
#include "sim/tcUnitLog.h"
#include "sim/tcUnitServer.h"
#include "sim/tcUnitState.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
tcUnitServer* g_server = nullptr;

void on_stop_signal(int)
{
    if (g_server)
        g_server->stop();
}

// The library's own diagnostics go to the same place as the unit's lines.
void log_sink(int, void*, const char* fmt, va_list args)
{
    char text[512];
    vsnprintf(text, sizeof(text), fmt, args);
    std::string line(text);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    unit_log::line("%s", line.c_str());
}
void short_sink(const char* fmt, va_list args)
{
    log_sink(0, nullptr, fmt, args);
}

// The console takes the checksum of the password as 8-bit (Latin-1) text; the command line is in the
// locale's encoding, so the same typed password gives the same checksum on both sides.
uint32_t password_checksum(const std::string& text)
{
    QByteArray latin = QString::fromLocal8Bit(text.c_str()).toLatin1();
    return crc32_of(latin.constData(), static_cast<size_t>(latin.size()));
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--version") != args.end()) {
        std::printf("sondrel-unit %s\n", kVersionText);
        return 0;
    }
    tcUnitConfig config;
    std::string error;
    int parsed = parse_unit_options(args, config, error);
    if (parsed == 1) {
        std::fputs(unit_usage(), stdout);
        return 0;
    }
    if (parsed < 0) {
        std::fprintf(stderr, "sondrel-unit: %s\n", error.c_str());
        return 2;
    }
    unit_log::set_verbose(config.verbose);
    if (!config.log_path.empty() && unit_log::set_file(config.log_path.c_str()) != 0) {
        std::fprintf(stderr, "sondrel-unit: cannot open the log file %s: %s\n", config.log_path.c_str(),
                     std::strerror(errno));
        return 2;
    }
    tc_set_log_sinks(log_sink, short_sink);
    std::signal(SIGPIPE, SIG_IGN);

    tcUnitState state;
    bool loaded = false;
    if (!config.state_path.empty()) {
        int r = state.load(config.state_path, error);
        if (r < 0) {
            // A state file that cannot be read is left alone: overwriting it would lose the presets in it.
            std::fprintf(stderr, "sondrel-unit: %s\n", error.c_str());
            return 1;
        }
        loaded = r == 0;
        if (loaded)
            unit_log::line("state read from %s", config.state_path.c_str());
    }
    if (config.no_presets) {
        if (loaded)
            unit_log::line("--no-presets ignored: the presets of the state file are kept");
        else
            state.clear_presets();
    }
    if (config.have_password)
        state.set_password_checksum(password_checksum(config.password));
    // A new state file is written at once, so a folder that cannot take it shows now, not at the first
    // preset stored.
    if (!config.state_path.empty() && !loaded) {
        if (state.save(config.state_path, error) != 0) {
            std::fprintf(stderr, "sondrel-unit: %s\n", error.c_str());
            return 1;
        }
        unit_log::line("new state file %s", config.state_path.c_str());
    }

    tcUnitServer server(state, config);
    if (server.open(error) != 0) {
        std::fprintf(stderr, "sondrel-unit: %s\n", error.c_str());
        return 1;
    }
    g_server = &server;
    struct sigaction sa = {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);

    unit_log::line("%d presets, login %s, listening on %s:%u", state.used_slots(),
                   state.password_checksum() != 0 ? "with password" : "without password",
                   config.listen.c_str(), server.port());
    std::printf("listening on %s:%u\n", config.listen.c_str(), server.port());
    std::fflush(stdout);
    int rc = server.run();
    g_server = nullptr;
    return rc;
}
