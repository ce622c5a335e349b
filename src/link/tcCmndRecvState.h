// The receive state machine: cuts the unit's byte stream into frames and hands each complete frame on.
#pragma once

#include "link/tcMessages.h"

#include <cstdint>

namespace tcIddApGui {

class tcCmndRecvState
{
public:
    enum
    {
        RECV_WAIT_SYNC1 = 0,
        RECV_WAIT_SYNC2 = 1,
        RECV_LEN_LO = 2,
        RECV_LEN_HI = 3,
        RECV_BODY = 4
    };

    tcCmndRecvState() = default;
    virtual ~tcCmndRecvState() = default;

    // Runs every byte of one received chunk through the machine, in order.
    void feed(const uint8_t* bytes, int count);
    // Back to hunting for a sync pair; a partial frame is discarded.
    void reset();

    int state() const { return m_state; }

protected:
    // Called once per complete frame (header included); frame_length() of it is 5..1200 and
    // every byte up to that length was received.
    virtual void dispatch_message(const uint8_t* message) = 0;

private:
    int m_state = RECV_WAIT_SYNC1;
    uint16_t m_length = 0;
    int m_count = 0;
    uint8_t m_message[kFrameMaxLength] = {};
};

} // namespace tcIddApGui
