// Global parameter set and its dirty flag holder.
#include "model/tcGlobals.h"

tcGlobals::tcGlobals(tcGlobalsCallback callback, void* user)
    : tcParamSet(&m_lock, false), m_callback(callback), m_user(user)
{}

tcGlobals::~tcGlobals() = default;

// The callback and its user are replaced together under the set's lock.
void tcGlobals::set_callback(tcGlobalsCallback callback, void* user)
{
    tcMutexLocker hold(m_lock);
    m_callback = callback;
    m_user = user;
}

void tcGlobals::raise_change(uint16_t id, int source)
{
    if (m_callback)
        m_callback(m_user, id, source);
}

GLOBALS::GLOBALS(tcGlobalsCallback callback, void* user) : tcGlobals(callback, user)
{
    // Both descriptors are dereferenced without a check, so both ids must be present in the global
    // table.
    const tcGlobalDesc& std_alone = *find_global_param(kIdStdAlone);
    const tcGlobalDesc& remote_pw = *find_global_param(kIdRemotePw);
    m_std_alone = std::make_unique<MAP_BOOL>(std_alone.id, std_alone.flag_default != 0, std_alone.name);
    m_remote_pw = std::make_unique<MAP_INT>(remote_pw.id, remote_pw.int_default, remote_pw.int_lowest,
                                            remote_pw.int_highest, nullptr, remote_pw.name);
    // The password is shown as eight upper-case hex digits, zero padded, for example 0000ABCD.
    m_remote_pw->set_format("%08X");
    m_std_alone->reset();
    m_remote_pw->reset();
}

GLOBALS::~GLOBALS() = default;

MAP_FLOAT* GLOBALS::find_float(uint16_t) const
{
    return nullptr;
}

MAP_INT* GLOBALS::find_int(uint16_t id) const
{
    return id == kIdRemotePw ? m_remote_pw.get() : nullptr;
}

MAP_BOOL* GLOBALS::find_flag(uint16_t id) const
{
    return id == kIdStdAlone ? m_std_alone.get() : nullptr;
}

// Only kIdRemotePw has a flag. Every other id, StdAlone included, is ignored by mark and clear,
// and test and take answer false for it.
void tcGlobalsDirty::mark(uint16_t id)
{
    if (id != kIdRemotePw)
        return;
    tcMutexLocker hold(m_mutex);
    m_flag = 1;
}

void tcGlobalsDirty::clear(uint16_t id)
{
    if (id != kIdRemotePw)
        return;
    tcMutexLocker hold(m_mutex);
    m_flag = 0;
}

bool tcGlobalsDirty::test(uint16_t id) const
{
    if (id != kIdRemotePw)
        return false;
    tcMutexLocker hold(m_mutex);
    return m_flag != 0;
}

// The flag is read and cleared under one lock, so a mark from another thread cannot fall between
// the two steps and be lost.
bool tcGlobalsDirty::take(uint16_t id)
{
    if (id != kIdRemotePw)
        return false;
    tcMutexLocker hold(m_mutex);
    const bool was = m_flag != 0;
    m_flag = 0;
    return was;
}
