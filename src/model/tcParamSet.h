// tcParamSet: the by-id operations shared by the processor sets (tcSettings) and the global set
// (tcGlobals). Every operation holds the set's lock for its duration, also while the change callback runs.
#pragma once

#include "base/tcMutex.h"
#include "base/tcString.h"
#include "model/MAP_TYPE.h"

#include <cstddef>
#include <cstdint>

// Source of a change: decides which dirty trackers a change of a live value marks (tcDirtyRouter).
enum : int
{
    kSourcePresetFetch = 0, // preset data fetched for the library, not live
    kSourceOperator = 2,    // a control moved by the operator: goes to the unit
    kSourceUnit = 3,        // a value reported by the unit: goes to the display
    kSourceFile = 4,        // preset file, package or copy into a live set: goes both ways
};

// Texts shown for an id that is not in the set.
inline constexpr const char* kUnknownValueText = "????????";
inline constexpr const char* kUnknownNameText = "???";

class tcParamSet
{
public:
    tcParamSet(const tcParamSet&) = delete;
    tcParamSet& operator=(const tcParamSet&) = delete;
    virtual ~tcParamSet();

    // Copies current_text(id) into buffer, cut to size - 1 characters and always terminated.
    void text_to_buffer(uint16_t id, char* buffer, size_t size) const;
    virtual tcString raw_text(uint16_t id, uint32_t raw) const;
    virtual tcString current_text(uint16_t id) const;
    void name_to_buffer(uint16_t id, char* buffer, size_t size) const;
    virtual tcString name_text(uint16_t id) const;

    // By the id's type in the set's table; none for an id not in it. The object stays owned by the set and
    // is reached only under lock() by code running beside the receive thread.
    MAP_TYPE* find_map(uint16_t id) const;
    virtual MAP_FLOAT* find_float(uint16_t id) const = 0;
    virtual MAP_INT* find_int(uint16_t id) const = 0;
    virtual MAP_BOOL* find_flag(uint16_t id) const = 0;

    // By-id operations. An id not in the set, or of another type where a type is required, gives 0 and
    // changes nothing. The setters answer 1 when the value changed (and the change callback ran), else 0.
    int set_raw(uint16_t id, uint32_t raw, int source);
    uint32_t get_raw(uint16_t id) const;
    uint32_t get_min_raw(uint16_t id) const;
    uint32_t get_max_raw(uint16_t id) const; // 255 for an id not in the set

    // Float parameters only.
    float get_value(uint16_t id) const;
    float get_default_value(uint16_t id) const;
    float get_min_value(uint16_t id) const;
    float get_max_value(uint16_t id) const;
    uint32_t raw_of_value(uint16_t id, float value) const;
    int set_value(uint16_t id, float value, int source);

    // Integer parameters; in a processor set also flags (value != 0), in the global set integers only.
    int set_int(uint16_t id, uint32_t value, int source);
    uint32_t get_int(uint16_t id) const; // a flag reads as 0 or 1
    uint32_t get_int_default(uint16_t id) const;
    uint32_t get_int_min(uint16_t id) const;
    uint32_t get_int_max(uint16_t id) const;

    // Flag parameters only.
    int set_flag(uint16_t id, uint32_t value, int source);
    uint8_t get_flag(uint16_t id) const;
    uint8_t get_flag_default(uint16_t id) const;

    tcMutex& lock() const { return *m_lock; }

protected:
    // lock: the set's recursive lock, not owned (shared by all processor sets; the global set's own).
    tcParamSet(tcMutex* lock, bool int_ops_take_flags);

    // Type of the id in the set's table: 1 float, 2 integer, 3 flag, 255 none.
    virtual uint8_t type_of(uint16_t id) const = 0;
    // Called under the lock after an object reported a change.
    virtual void raise_change(uint16_t id, int source) = 0;

    // Stores raw into the object and raises the change callback when it changed; lock already held.
    int apply_raw(MAP_TYPE* param, uint32_t raw, int source);

private:
    tcMutex* m_lock;
    bool m_int_takes_flags;
};
