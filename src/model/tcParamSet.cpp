// By-id operations over a parameter set: lookup by type, clamped stores, change reports, texts.
#include "model/tcParamSet.h"

#include <cstring>

namespace {
// Copies at most size - 1 bytes and always terminates the buffer: a size of 4 turns "Gain" into
// "Gai". A null buffer or zero size writes nothing.
void copy_text(const tcString& text, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    size_t length = static_cast<size_t>(text.length());
    if (length > size - 1)
        length = size - 1;
    std::memcpy(buffer, text.c_str(), length);
    buffer[length] = 0;
}

// One by-id read: under the set's lock, the object of the wanted kind, or none's answer.
template <typename Param, typename Read, typename Value>
Value read_locked(const tcParamSet& set, Param* (tcParamSet::*find)(uint16_t) const, uint16_t id, Read read,
                  Value none)
{
    // The lookup and the read happen under one hold, so the object cannot change between them. An
    // id with no object of the Param kind yields none.
    tcMutexLocker hold(set.lock());
    const Param* param = (set.*find)(id);
    return param ? static_cast<Value>(read(*param)) : none;
}
} // namespace

// The set keeps only the lock's address, so that mutex must outlive it; int_ops_take_flags decides
// whether set_int also drives flags.
tcParamSet::tcParamSet(tcMutex* lock, bool int_ops_take_flags)
    : m_lock(lock), m_int_takes_flags(int_ops_take_flags)
{}

tcParamSet::~tcParamSet() = default;

void tcParamSet::text_to_buffer(uint16_t id, char* buffer, size_t size) const
{
    copy_text(current_text(id), buffer, size);
}

tcString tcParamSet::raw_text(uint16_t id, uint32_t raw) const
{
    tcMutexLocker hold(*m_lock);
    const MAP_TYPE* param = find_map(id);
    return param ? param->raw_text(raw) : tcString(kUnknownValueText);
}

tcString tcParamSet::current_text(uint16_t id) const
{
    tcMutexLocker hold(*m_lock);
    const MAP_TYPE* param = find_map(id);
    return param ? param->current_text() : tcString(kUnknownValueText);
}

void tcParamSet::name_to_buffer(uint16_t id, char* buffer, size_t size) const
{
    copy_text(name_text(id), buffer, size);
}

tcString tcParamSet::name_text(uint16_t id) const
{
    tcMutexLocker hold(*m_lock);
    const MAP_TYPE* param = find_map(id);
    return param ? param->name() : tcString(kUnknownNameText);
}

MAP_TYPE* tcParamSet::find_map(uint16_t id) const
{
    // type_of comes from the subclass (for globals, global_param_type). An unknown id gives
    // kNoParamType and hence none, so each text and raw call falls back to its default.
    switch (type_of(id)) {
    case MAP_TYPE::kFloat:
        return find_float(id);
    case MAP_TYPE::kInt:
        return find_int(id);
    case MAP_TYPE::kBool:
        return find_flag(id);
    default:
        return nullptr;
    }
}

// Called with the lock already held. A change is reported only when set_raw answers true, so the
// callback, too, runs under the lock.
int tcParamSet::apply_raw(MAP_TYPE* param, uint32_t raw, int source)
{
    if (!param->set_raw(raw))
        return 0;
    raise_change(param->id(), source);
    return 1;
}

int tcParamSet::set_raw(uint16_t id, uint32_t raw, int source)
{
    tcMutexLocker hold(*m_lock);
    MAP_TYPE* param = find_map(id);
    return param ? apply_raw(param, raw, source) : 0;
}

uint32_t tcParamSet::get_raw(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_map, id, [](const MAP_TYPE& p) { return p.get_raw(); }, 0u);
}

uint32_t tcParamSet::get_min_raw(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_map, id, [](const MAP_TYPE& p) { return p.get_min_raw(); }, 0u);
}

uint32_t tcParamSet::get_max_raw(uint16_t id) const
{
    // Unlike the other raw reads, an unknown id answers 255 here.
    return read_locked(
        *this, &tcParamSet::find_map, id, [](const MAP_TYPE& p) { return p.get_max_raw(); }, 255u);
}

float tcParamSet::get_value(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_float, id, [](const MAP_FLOAT& p) { return p.value(); }, 0.0f);
}

float tcParamSet::get_default_value(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_float, id, [](const MAP_FLOAT& p) { return p.default_value(); }, 0.0f);
}

float tcParamSet::get_min_value(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_float, id, [](const MAP_FLOAT& p) { return p.min_value(); }, 0.0f);
}

float tcParamSet::get_max_value(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_float, id, [](const MAP_FLOAT& p) { return p.max_value(); }, 0.0f);
}

uint32_t tcParamSet::raw_of_value(uint16_t id, float value) const
{
    return read_locked(
        *this, &tcParamSet::find_float, id, [value](const MAP_FLOAT& p) { return p.raw_of_value(value); },
        0u);
}

int tcParamSet::set_value(uint16_t id, float value, int source)
{
    // Float parameters only: an integer or flag given a float would otherwise be driven to 0.
    tcMutexLocker hold(*m_lock);
    // The float is converted to a raw step first, then stored through the same path as set_raw.
    MAP_FLOAT* param = find_float(id);
    return param ? apply_raw(param, param->raw_of_value(value), source) : 0;
}

int tcParamSet::set_int(uint16_t id, uint32_t value, int source)
{
    tcMutexLocker hold(*m_lock);
    // Integers take the value as given. A flag is used only when the set allows it, and any
    // nonzero value becomes 1: set_int(0x0104, 7) stores 1 there and otherwise returns 0.
    if (MAP_INT* param = find_int(id))
        return apply_raw(param, value, source);
    if (m_int_takes_flags) {
        if (MAP_BOOL* flag = find_flag(id))
            return apply_raw(flag, value != 0, source);
    }
    return 0;
}

uint32_t tcParamSet::get_int(uint16_t id) const
{
    tcMutexLocker hold(*m_lock);
    // Reads a flag whether or not the set lets set_int write flags.
    if (const MAP_INT* param = find_int(id))
        return param->get_raw();
    if (const MAP_BOOL* flag = find_flag(id))
        return flag->get_raw();
    return 0;
}

uint32_t tcParamSet::get_int_default(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_int, id, [](const MAP_INT& p) { return p.default_raw(); }, 0u);
}

uint32_t tcParamSet::get_int_min(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_int, id, [](const MAP_INT& p) { return p.get_min_raw(); }, 0u);
}

uint32_t tcParamSet::get_int_max(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_int, id, [](const MAP_INT& p) { return p.get_max_raw(); }, 0u);
}

int tcParamSet::set_flag(uint16_t id, uint32_t value, int source)
{
    tcMutexLocker hold(*m_lock);
    // Any nonzero value stores 1.
    MAP_BOOL* flag = find_flag(id);
    return flag ? apply_raw(flag, value != 0, source) : 0;
}

uint8_t tcParamSet::get_flag(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_flag, id,
        [](const MAP_BOOL& p) { return static_cast<uint8_t>(p.get_raw()); }, uint8_t(0));
}

uint8_t tcParamSet::get_flag_default(uint16_t id) const
{
    return read_locked(
        *this, &tcParamSet::find_flag, id, [](const MAP_BOOL& p) { return p.default_flag(); }, uint8_t(0));
}
