// The stand-in unit's command line: where it listens, where it keeps its state, how it behaves and
// which faults it injects for tests.
#pragma once

#include <string>
#include <vector>

struct tcUnitFaults
{
    int drop_after = 0;          // close each connection after this many frames (meter blocks not counted)
    bool garbage = false;        // junk bytes between frames that the console must skip
    bool split = false;          // every frame written in random chunks down to one byte
    int delay_ms = 0;            // each frame waits this long behind the one before it
    bool silent_presets = false; // preset reads are never answered
};

struct tcUnitConfig
{
    std::string listen = "127.0.0.1";
    int port = 55901; // 0: any free port, printed on the standard output
    std::string state_path;
    bool have_password = false;
    std::string password;
    bool no_presets = false;
    bool picture_on_connect = false;
    bool verbose = false;
    bool panel = false;   // front-panel commands on the standard input
    std::string log_path; // log lines appended here instead of the standard error stream
    // A connection that has not logged in within this time is closed, so a silent client cannot hold the
    // one console place.
    int login_deadline_ms = 5000;
    // After a wrong login the console's operator is typing the password: the next login may take this
    // long (a guessing client is cut off by max_wrong_logins).
    int login_retry_ms = 60000;
    // A logged-in console that sends no frame for this long (it pings every 15 s), or stops reading what
    // the unit writes for this long, is closed.
    int idle_limit_ms = 45000;
    // Wrong logins on one connection before the unit closes it.
    int max_wrong_logins = 5;
    tcUnitFaults faults;
};

// 0 when the options are good, 1 when --help was asked (usage printed), -1 with a message in error.
int parse_unit_options(const std::vector<std::string>& args, tcUnitConfig& config, std::string& error);
// The text of --help.
const char* unit_usage();
