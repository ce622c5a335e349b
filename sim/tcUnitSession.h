// One console connection as the unit sees it: the login, the initial picture, the answers to every
// request of the catalogue, meter blocks while the console asks for them, and reports of changes made
// at the unit itself.
#pragma once

#include "link/tcCmndRecvState.h"
#include "sim/tcMeterGen.h"
#include "sim/tcUnitState.h"

#include <cstdint>
#include <memory>

// Where a session's frames go: the server's connection with its fault injection, or a test's capture.
class tcUnitOutput
{
public:
    virtual ~tcUnitOutput() = default;
    // One whole frame (header included). Meter blocks are marked so the writer may treat them apart.
    virtual void send_frame(const uint8_t* frame, int length, bool meter) = 0;
    // A login was checked, just before its answer is sent; the server slows down and cuts off guessing.
    virtual void login_checked(bool accepted) { (void)accepted; }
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
    // Preset parts from the console collect here until the last part of the slot arrives.
    std::unique_ptr<SETTINGS> m_incoming;
    int m_incoming_slot = -1;
};

// Processor index as the front panel names it: 0 is "A".
inline char processor_letter(int p)
{
    return static_cast<char>('A' + p);
}
