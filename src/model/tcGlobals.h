// The unit-wide global parameters: the abstract tcGlobals, the concrete GLOBALS ("StdAlone", "RemotePw")
// with its own recursive lock, and tcGlobalsDirty, the flag holder of one direction ("map" or "gui").
#pragma once

#include "base/tcMutex.h"
#include "model/tcParamDesc.h"
#include "model/tcParamSet.h"

// Change callback of the global set: (user, parameter id, source). Runs under the global lock on the
// thread that made the change.
using tcGlobalsCallback = void (*)(void* user, uint16_t id, int source);

class tcGlobals : public tcParamSet
{
public:
    ~tcGlobals() override;

    void set_callback(tcGlobalsCallback callback, void* user);

protected:
    tcGlobals(tcGlobalsCallback callback, void* user);

    uint8_t type_of(uint16_t id) const override { return global_param_type(id); }
    void raise_change(uint16_t id, int source) override;

private:
    mutable tcMutex m_lock; // the global lock, separate from the processor sets' parameter lock
    tcGlobalsCallback m_callback;
    void* m_user;
};

class GLOBALS : public tcGlobals
{
public:
    // Builds both globals from the global table, then resets them to their defaults.
    explicit GLOBALS(tcGlobalsCallback callback = nullptr, void* user = nullptr);
    ~GLOBALS() override;

    MAP_FLOAT* find_float(uint16_t id) const override; // no global is a float: always none
    MAP_INT* find_int(uint16_t id) const override;     // "RemotePw" (0x8008)
    MAP_BOOL* find_flag(uint16_t id) const override;   // "StdAlone" (0x8001)

private:
    std::unique_ptr<MAP_BOOL> m_std_alone;
    std::unique_ptr<MAP_INT> m_remote_pw;
};

// One 8-bit flag under its own lock. Only "RemotePw" (0x8008) has a flag: any other id marks, clears and
// takes nothing and tests false.
class tcGlobalsDirty
{
public:
    void mark(uint16_t id);
    void clear(uint16_t id);
    bool test(uint16_t id) const;
    // Test and clear in one locked step.
    bool take(uint16_t id);

private:
    mutable tcMutex m_mutex;
    uint8_t m_flag = 0;
};
