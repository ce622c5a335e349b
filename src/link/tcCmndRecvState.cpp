// The receive state machine: sync pair, length, body; silent resynchronisation on a bad length.
#include "link/tcCmndRecvState.h"

#include <cstring>

namespace tcIddApGui {

void tcCmndRecvState::reset()
{
    m_state = RECV_WAIT_SYNC1;
    m_length = 0;
    m_count = 0;
}

void tcCmndRecvState::feed(const uint8_t* bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        if (m_state == RECV_BODY) {
            // Body bytes are stored as a block: same result as one byte at a time, fewer branches.
            int take = m_length - m_count;
            if (take > count - i)
                take = count - i;
            std::memcpy(m_message + m_count, bytes + i, static_cast<size_t>(take));
            m_count += take;
            i += take - 1;
            if (m_count >= m_length) {
                m_state = RECV_WAIT_SYNC1;
                dispatch_message(m_message);
            }
            continue;
        }
        const uint8_t b = bytes[i];
        switch (m_state) {
        case RECV_WAIT_SYNC1:
            if (b == kFrameSyncByte)
                m_state = RECV_WAIT_SYNC2;
            break;
        case RECV_WAIT_SYNC2:
            // The byte that broke the pair is not looked at again, even if it is 0xA5.
            m_state = b == kFrameSyncByte ? RECV_LEN_LO : RECV_WAIT_SYNC1;
            break;
        case RECV_LEN_LO:
            m_length = b;
            m_state = RECV_LEN_HI;
            break;
        case RECV_LEN_HI:
            m_length = static_cast<uint16_t>(m_length + b * 256);
            if (m_length < kFrameMinLength || m_length > kFrameMaxLength) {
                m_state = RECV_WAIT_SYNC1;
                break;
            }
            le_put16(m_message, kFrameSync);
            le_put16(m_message + 2, m_length);
            // A 5-byte frame carries only the low byte of its id; the high byte reads as 0
            // rather than as a leftover of an earlier frame.
            m_message[5] = 0;
            m_count = 4;
            m_state = RECV_BODY;
            break;
        default:
            reset();
            break;
        }
    }
}

} // namespace tcIddApGui
