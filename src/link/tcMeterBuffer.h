// tcMeterBuffer: the newest meter block from the unit, handed from the receive thread to the meter timer.
#pragma once

#include "link/tcMessages.h"

#include <QMutex>

#include <cstdint>
#include <cstring>

class tcMeterBuffer
{
public:
    // Increments the request sequence number (modulo 256) and answers the new value.
    uint8_t next_sequence()
    {
        QMutexLocker hold(&m_lock);
        return ++m_sequence;
    }
    uint8_t sequence() const
    {
        QMutexLocker hold(&m_lock);
        return m_sequence;
    }
    // Receive thread: keeps a copy of a checked block and raises the new-block flag.
    void store(const uint8_t* block)
    {
        QMutexLocker hold(&m_lock);
        std::memcpy(m_block, block, kMeterBlockSize);
        m_new_block = true;
    }
    // GUI thread: copies the block out and lowers the flag; false when nothing arrived since the last take.
    bool take(uint8_t* out)
    {
        QMutexLocker hold(&m_lock);
        if (!m_new_block)
            return false;
        std::memcpy(out, m_block, kMeterBlockSize);
        m_new_block = false;
        return true;
    }
    bool has_new_block() const
    {
        QMutexLocker hold(&m_lock);
        return m_new_block;
    }

private:
    mutable QMutex m_lock;
    uint8_t m_sequence = 0;
    bool m_new_block = false;
    uint8_t m_block[kMeterBlockSize] = {};
};
