// tcVersionRecord: what the unit reports in VERSION_MSG, kept for the version dialog.
#pragma once

#include "link/tcMessages.h"

#include <QMutex>

#include <cstdint>
#include <cstring>

struct tcVersionFields
{
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t build = 0;
    char text1[kVersionTextSize + 1] = {}; // shown
    char text2[kVersionTextSize + 1] = {}; // stored, not shown
    char text3[kVersionTextSize + 1] = {}; // shown when not empty
    uint32_t word = 0;
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    uint16_t half = 0;
};

// Written on the receive thread, read on the GUI thread after sig_recv_version; the lock keeps a
// read from seeing half of a newer record.
class tcVersionRecord
{
public:
    // At most the first 116 bytes of the message are used; missing fields read as zeros.
    void set_from_message(const uint8_t* message, int length)
    {
        uint8_t rec[kVersionRecordSize] = {};
        std::memcpy(rec, message,
                    static_cast<size_t>(length < kVersionRecordSize ? length : kVersionRecordSize));
        tcVersionFields f;
        f.major = le_get16(rec + kVersionMajorOffset);
        f.minor = le_get16(rec + kVersionMinorOffset);
        f.build = le_get16(rec + kVersionBuildOffset);
        std::memcpy(f.text1, rec + kVersionText1Offset, kVersionTextSize);
        std::memcpy(f.text2, rec + kVersionText2Offset, kVersionTextSize);
        std::memcpy(f.text3, rec + kVersionText3Offset, kVersionTextSize);
        f.word = le_get32(rec + kVersionWordOffset);
        f.byte1 = rec[kVersionByte1Offset];
        f.byte2 = rec[kVersionByte2Offset];
        f.half = le_get16(rec + kVersionHalfOffset);
        QMutexLocker hold(&m_lock);
        m_fields = f;
    }
    void clear()
    {
        QMutexLocker hold(&m_lock);
        m_fields = tcVersionFields();
    }
    tcVersionFields fields() const
    {
        QMutexLocker hold(&m_lock);
        return m_fields;
    }

private:
    mutable QMutex m_lock;
    tcVersionFields m_fields;
};
