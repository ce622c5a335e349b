// tcApIface: the link to one unit while the console is on line: transport, receive state machine, every
// sender and every handler of the message catalogue.
#pragma once

#include "link/tcCmndRecvState.h"
#include "link/tcMessages.h"
#include "link/tcQTcp.h"

#include <atomic>
#include <chrono>
#include <cstdint>

class tcGlobals;
class tcGlobalsDirty;
class tcLinkHub;
class tcLiveSettings;
class tcLiveSettingsDirty;
class tcMeterBuffer;
class tcPresetDirectory;
class tcPresetGrabber;
class tcPresetPusher;
class tcSettings;
class tcVersionRecord;
struct tcPresetSummary;

// The application-wide objects the link reads and writes. None is owned; each may be none, and a handler
// whose object is missing ignores its message. The application keeps them alive longer than the link.
struct tcLinkContext
{
    tcLiveSettings* live = nullptr; // on_settings, on_settings_info, on_sgmap_version, send_settings
    tcLiveSettingsDirty* map_dirty = nullptr; // the "map" marks that send_settings takes
    tcGlobals* globals = nullptr;             // on_globals, send_globals
    tcPresetDirectory* directory = nullptr;   // summaries, rename, delete, lock
    tcPresetGrabber* grabber = nullptr;       // on_preset_data
    tcPresetPusher* pusher = nullptr;         // on_preset_summaries
    tcMeterBuffer* meters = nullptr;          // on_meter_data
    tcVersionRecord* version = nullptr;       // on_version
    tcLinkHub* hub = nullptr;                 // where the handlers' signals are emitted
};

class tcApIface : public tcQTcpClient, public tcIddApGui::tcCmndRecvState
{
public:
    // callbacks: the application's status callback and user pointer (its on_receive is not used: received
    // bytes always feed this link's state machine). Connecting starts at once on the receive thread.
    tcApIface(const char* ip_text, uint16_t port, const tcQTcpCallbacks& callbacks,
              const tcLinkContext& context);
    ~tcApIface() override;

    bool try_connect() override;

    // ---- senders (GUI thread). Each answers what send_data answered for its last frame, 0 when there
    // was nothing to send, -1 when the frame was refused or the link is down.
    // Writes sync and length into a frame whose id and body are filled; sends only below 1200 bytes.
    int send_message(tcFrame& frame, int length);
    int request_version();
    int send_connect(uint32_t checksum);
    int request_meters(uint8_t sequence);
    int send_ping();
    int request_preset(uint8_t n);
    int send_preset(uint8_t n, const tcSettings& settings);
    int send_preset_summary(uint8_t n, const tcPresetSummary& summary); // n above 79: nothing
    int send_preset_rename(uint8_t n, const char* name);                // name: up to 40 bytes
    int send_preset_delete(uint16_t first, uint16_t count);
    int send_preset_lock(uint8_t n, uint8_t state);
    int send_preset_recall(uint16_t processor, uint16_t n);
    int send_globals(tcGlobalsDirty& tracker);
    int send_settings(int processor);
    int send_settings_info(uint8_t processor, const tcPresetSummary& summary);
    int send_sgmap_version(uint16_t version);

    bool factory_prompt_pending() const { return m_factory_prompt_pending.load(); }
    const tcLinkContext& context() const { return m_context; }

protected:
    void dispatch_message(const uint8_t* message) override;

    // Handlers, on the receive thread. `length` is the received length (5..1200); none reads past it.
    virtual void on_connect_reply(const uint8_t* m, int length);
    virtual void on_version(const uint8_t* m, int length);
    virtual void on_globals(const uint8_t* m, int length);
    virtual void on_settings(const uint8_t* m, int length);
    virtual void on_settings_info(const uint8_t* m, int length);
    virtual void on_preset_data(const uint8_t* m, int length);
    virtual void on_preset_summaries(const uint8_t* m, int length);
    virtual void on_preset_rename(const uint8_t* m, int length);
    virtual void on_preset_delete(const uint8_t* m, int length);
    virtual void on_preset_lock(const uint8_t* m, int length);
    virtual void on_sgmap_version(const uint8_t* m, int length);
    virtual void on_meter_data(const uint8_t* m, int length);

private:
    static void receive_callback(void* self, const uint8_t* bytes, int count);
    static void status_callback(void* self, int status);
    void log_unknown(uint16_t id);

    tcQTcpCallbacks m_app;
    tcLinkContext m_context;
    std::atomic<bool> m_factory_prompt_pending{true};
    // A status report may come from the GUI thread (failed send) while the receive thread is inside
    // feed(): the state machine is then reset by the receive thread before its next chunk.
    std::atomic<bool> m_reset_pending{false};
    // Receive thread only.
    std::chrono::steady_clock::time_point m_unknown_quiet_until{};
    int m_unknown_left_out = 0;
};
