// The stand-in unit's network side: a listening socket on one address and port, one console connection
// at a time, the frame writer with its fault injection, the meter clock, the state-file saver and the
// optional front-panel commands, all in one poll loop on one thread.
#pragma once

#include "sim/tcUnitConfig.h"
#include "sim/tcUnitLog.h"
#include "sim/tcUnitSession.h"
#include "sim/tcUnitState.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class tcUnitServer : public tcUnitOutput
{
public:
    // state is used, not owned.
    tcUnitServer(tcUnitState& state, const tcUnitConfig& config);
    ~tcUnitServer() override;
    tcUnitServer(const tcUnitServer&) = delete;
    tcUnitServer& operator=(const tcUnitServer&) = delete;

    // Binds and listens; 0, or -1 with a message.
    int open(std::string& error);
    // The bound port (the chosen one when --port 0).
    uint16_t port() const { return m_port; }
    // Serves until stop() is called; saves the state on the way out. 0, or 1 when the last save failed.
    int run();
    // Safe from a signal handler and from any thread.
    void stop();

    void send_frame(const uint8_t* frame, int length, bool meter) override;
    void login_checked(bool accepted) override;
    bool keep_changes() override;
    bool answers_full() const override;

    // Front-panel command (one line); answers the text to print.
    std::string panel_command(const std::string& line);

private:
    struct tcChunk
    {
        std::vector<uint8_t> bytes;
        size_t sent = 0;
        int64_t due_ms = 0;
        bool meter = false;
        const char* close_after = nullptr; // the connection closes once this chunk is out, for this reason
    };

    void accept_console();
    void close_console(const char* why);
    void read_console();
    void write_console();
    void read_panel();
    void tick_meters(int64_t now);
    // A whole, synced save (periodic and at exit); quick appends to the journal before an answer. false
    // when it failed (logged once until a save works again).
    bool save_state(bool quick = false);
    // The console's requests wait (nothing is read) while its answers are full or requests are held.
    bool reading_paused() const;
    // When the next synced save is due.
    int64_t save_due() const;
    // Closes a connection that has not logged in in time, or a console gone silent or deaf.
    void check_deadlines(int64_t now);
    // When a connection that has not logged in is closed.
    int64_t login_due() const;
    int64_t next_wake(int64_t now) const;
    void queue(const uint8_t* bytes, size_t length, int64_t due, bool meter);
    // Every chunk goes through here, so the bound on what waits counts it.
    void push_chunk(tcChunk chunk);
    void add_garbage(int64_t due);
    uint32_t random();

    tcUnitState& m_state;
    tcUnitConfig m_config;
    int m_listen = -1;
    int m_client = -1;
    int m_wake[2] = {-1, -1};
    uint16_t m_port = 0;
    std::unique_ptr<tcUnitSession> m_session;
    // Sessions of closed connections, deleted at the end of the loop's turn: the close may come from
    // inside one of the session's own handlers.
    std::vector<std::unique_ptr<tcUnitSession>> m_ended_sessions;
    std::deque<tcChunk> m_out;
    size_t m_out_bytes = 0;     // what m_out holds, chunk bookkeeping included
    int m_meters_waiting = 0;   // meter blocks in m_out
    bool m_full_logged = false; // the answers of this connection reached their bound
    int64_t m_last_due = 0;
    int m_frames_sent = 0; // frames queued on this connection, meter blocks not counted
    int64_t m_connected_ms = 0;
    int64_t m_last_heard_ms = 0;   // when the console's last whole frame arrived
    int m_frames_heard = 0;        // the session's frame count at that time
    int64_t m_write_stuck_ms = -1; // since when the console has taken none of what is waiting; -1 not stuck
    int m_wrong_logins = 0;        // on this connection
    int64_t m_last_wrong_ms = 0;   // when the last of them came
    int64_t m_answer_delay_ms = 0; // added to the next answer (a wrong login's)
    const char* m_close_after_answer = nullptr;
    std::deque<int64_t> m_recent_failures; // wrong logins of the last minute, on any connection
    unit_log::tcThrottle m_refusal_log;
    unit_log::tcThrottle m_wrong_login_log;
    bool m_dropping = false;
    int64_t m_meter_start = 0;
    int64_t m_next_meter = 0;
    int64_t m_last_save = 0;
    int64_t m_last_journal = 0;
    bool m_save_failed = false;
    bool m_unsynced = false; // the journal holds changes the synced state file lacks
    std::string m_panel_line;
    bool m_panel_open = false;
    uint32_t m_seed = 0x9E3779B9u;
    int m_connections = 0;
};
