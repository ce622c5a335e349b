// One console connection as the unit sees it: the login, the initial picture, the answers to every
// request of the catalogue, meter blocks while the console asks for them, and reports of changes made
// at the unit itself.
#pragma once

#include "link/tcCmndRecvState.h"
#include "sim/tcMeterGen.h"
#include "sim/tcUnitState.h"

#include <cstdint>
#include <memory>
#include <vector>

// Where a session's frames go: the server's connection with its fault injection, or a test's capture.
class tcUnitOutput
{
public:
    virtual ~tcUnitOutput() = default;
    // One whole frame (header included). Meter blocks are marked so the writer may treat them apart.
    virtual void send_frame(const uint8_t* frame, int length, bool meter) = 0;
    // A login was checked, just before its answer is sent; the server slows down and cuts off guessing.
    virtual void login_checked(bool accepted) { (void)accepted; }
    // Makes the changes a request made durable before its answer tells the console they are done; false
    // when they could not be (the session then takes them back and does not answer).
    virtual bool keep_changes() { return true; }
    // True while the answers waiting for the console are over their bound: the session holds the
    // console's further requests back until run_held() finds room.
    virtual bool answers_full() const { return false; }
};

struct tcUnitBehaviour
{
    bool picture_on_connect = false;
    bool silent_presets = false;
};

class tcUnitSession : public tcIddApGui::tcCmndRecvState
{
public:
    // state and out are used, not owned; both outlive the session.
    tcUnitSession(tcUnitState& state, tcUnitOutput& out, const tcUnitBehaviour& behaviour);

    // The connection is up: with --picture-on-connect (and no password) the picture goes out now.
    void start();
    void receive(const uint8_t* bytes, int count) { feed(bytes, count); }
    // The connection is gone: requests still in hand or arriving are dropped, nothing more is sent. The
    // owner may call this from inside one of the session's own handlers, so it keeps the session alive
    // until that handler has returned.
    void end() { m_ended = true; }
    bool ended() const { return m_ended; }
    // Requests held back while the answers were full: handled in order as long as there is room; true
    // when none are left.
    bool run_held();
    bool holding() const { return m_held_at < m_held.size(); }

    bool logged_in() const { return m_logged_in; }
    bool meters_on() const { return m_meters_on; }
    // Whole frames received on this connection (the idle limit watches it move).
    int frames_received() const { return m_frames_received; }
    // The next meter block, t seconds after streaming started.
    void send_meter_block(double t);

    // Changes made at the unit itself, reported to a logged-in console.
    void report_settings(int processor, const uint16_t* ids, int count);
    void report_all_settings(int processor);
    void report_settings_info(int processor);
    void report_globals();

protected:
    void dispatch_message(const uint8_t* message) override;

private:
    using tcHandler = void (tcUnitSession::*)(const uint8_t* m, int length);
    struct tcRoute
    {
        uint16_t id;
        int min_length;    // shorter frames are dropped before the handler runs
        bool before_login; // answered before the console has logged in
        tcHandler handler;
    };
    static const tcRoute kRoutes[];

    void on_connect(const uint8_t* m, int length);
    void on_version_req(const uint8_t* m, int length);
    void on_meter_req(const uint8_t* m, int length);
    void on_preset_req(const uint8_t* m, int length);
    void on_preset_part(const uint8_t* m, int length);
    void on_preset_summaries(const uint8_t* m, int length);
    void on_preset_rename(const uint8_t* m, int length);
    void on_preset_delete(const uint8_t* m, int length);
    void on_preset_lock(const uint8_t* m, int length);
    void on_preset_recall(const uint8_t* m, int length);
    void on_globals(const uint8_t* m, int length);
    void on_settings(const uint8_t* m, int length);
    void on_settings_info(const uint8_t* m, int length);
    void on_sgmap_version(const uint8_t* m, int length);

    void handle(const uint8_t* message);
    // The output keeps this request's changes, or they are taken back (false: no answer goes out).
    bool changes_kept();
    void send(uint8_t* frame, int length, bool meter = false);
    void send_picture();
    // Summaries of slots [first, first + count) in messages of at most 7 entries.
    void send_summaries(int first, int count);
    void send_summary(int slot);
    void send_preset(int slot);

    tcUnitState& m_state;
    tcUnitOutput& m_out;
    tcUnitBehaviour m_behaviour;
    tcMeterGen m_meters;
    bool m_logged_in = false;
    bool m_meters_on = false;
    int m_frames_received = 0;
    bool m_ended = false;
    // Whole frames received while the answers were full, back to back, and how far they are handled.
    std::vector<uint8_t> m_held;
    size_t m_held_at = 0;
    // Preset parts from the console collect here; the slot takes them with the summary that completes
    // the store, so values and summary change (and are journalled, or refused) together.
    std::unique_ptr<SETTINGS> m_incoming;
    int m_incoming_slot = -1;
    bool m_incoming_complete = false;
};

// Processor index as the front panel names it: 0 is "A".
inline char processor_letter(int p)
{
    return static_cast<char>('A' + p);
}
