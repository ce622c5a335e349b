// Processor parameter sets: construction from the parameter table, display rules, checksums and copies.
#include "model/tcSettings.h"

#include "base/tcCrc32.h"
#include "base/tcLe.h"

// ---- tcSettings

tcSettings::tcSettings(tcSettingsCallback callback, void* user, int processor)
    : tcParamSet(&param_lock(), true), m_callback(callback), m_user(user), m_processor(processor)
{}

tcSettings::~tcSettings() = default;

tcMutex& tcSettings::param_lock()
{
    // A function-local static: it is built on first use, and the same object is handed to every
    // processor set's base constructor.
    static tcMutex lock;
    return lock;
}

void tcSettings::set_callback(tcSettingsCallback callback, void* user)
{
    // Held so the pair changes together and cannot be swapped while raise_change, which runs under
    // this lock, is calling the old callback.
    tcMutexLocker hold(param_lock());
    m_callback = callback;
    m_user = user;
}

void tcSettings::raise_change(uint16_t id, int source)
{
    // A set without a callback applies its changes silently.
    if (m_callback)
        m_callback(m_user, id, m_processor, source);
}

void tcSettings::checksum_group(bool want_follow_io, bool want_secret, uint32_t& crc, uint16_t& count) const
{
    // Sized for every processor parameter at four bytes each, so any group fits; n counts only the
    // group's members.
    uint8_t bytes[kProcessorParamCount * 4];
    int n = 0;
    {
        tcMutexLocker hold(param_lock());
        for (int i = 0; kProcessorParams[i].id != kParamEnd; ++i) {
            const tcParamDesc& desc = kProcessorParams[i];
            // The secret flag decides first; the non-secret parameters are then split by
            // follow_io. Example: secret 0 and follow_io 1 belong to the follow_io group only,
            // never to main.
            const bool in_group = want_secret ? desc.secret == 1
                                              : (desc.secret == 0 && (desc.follow_io == 1) == want_follow_io);
            if (!in_group)
                continue;
            const MAP_TYPE* param = find_map(desc.id);
            // An id without an object still counts and adds four zero bytes, so the count stays
            // the group's table size.
            le_put32(bytes + 4 * n, param ? param->get_raw() : 0);
            ++n;
        }
    }
    // The CRC runs on the local copy after the lock is released, so other threads are not kept
    // waiting while it is computed.
    crc = crc32_of(bytes, static_cast<size_t>(4 * n));
    count = static_cast<uint16_t>(n);
}

void tcSettings::checksum_follow_io(uint32_t& crc, uint16_t& count) const
{
    checksum_group(true, false, crc, count);
}

void tcSettings::checksum_secret(uint32_t& crc, uint16_t& count) const
{
    checksum_group(false, true, crc, count);
}

void tcSettings::checksum_main(uint32_t& crc, uint16_t& count) const
{
    checksum_group(false, false, crc, count);
}

// The base versions do nothing; SETTINGS supplies the real resets.
void tcSettings::reset_all(uint32_t)
{}

void tcSettings::reset_tweaks(int)
{}

void tcSettings::assign_from(const tcSettings& other)
{
    // Checked before locking, so a self-assignment neither takes the lock nor touches any object.
    if (&other == this)
        return;
    tcMutexLocker hold(param_lock());
    for (int i = 0; kProcessorParams[i].id != kParamEnd; ++i) {
        const uint16_t id = kProcessorParams[i].id;
        switch (kProcessorParams[i].type) {
        case MAP_TYPE::kFloat: {
            MAP_FLOAT* to = find_float(id);
            const MAP_FLOAT* from = other.find_float(id);
            // The object's own setter is used, not the set's by-id one, so no change callback
            // runs; a parameter missing from either set is skipped.
            if (to && from)
                to->set_value(from->value());
            break;
        }
        default: {
            // Integers and flags carry their raw value; a flag stores it as 0 or 1.
            MAP_TYPE* to = find_map(id);
            const MAP_TYPE* from = other.find_map(id);
            if (to && from)
                to->set_raw(from->get_raw());
            break;
        }
        }
    }
}

int tcSettings::copy_params(const tcSettings* from, tcSettings* to, uint32_t options)
{
    // Refused before the lock is taken: a missing set, or options bit 0, answers -1 and copies
    // nothing.
    if (!from || !to || (options & 1))
        return -1;
    // The lock is recursive: each by-id setter below takes it again, while this outer hold spans
    // the whole copy.
    tcMutexLocker hold(param_lock());
    for (int i = 0; kProcessorParams[i].id != kParamEnd; ++i) {
        const uint16_t id = kProcessorParams[i].id;
        // Parameters that fail the keep-levels test keep the target's current value.
        if (!passes_keep_levels(id, options))
            continue;
        switch (kProcessorParams[i].type) {
        case MAP_TYPE::kFloat:
            // The setters answer 0 and raise nothing for an unchanged value, so the target's
            // callback sees source 4 only for values that really moved.
            to->set_value(id, from->get_value(id), kSourceFile);
            break;
        case MAP_TYPE::kInt:
            to->set_int(id, from->get_int(id), kSourceFile);
            break;
        case MAP_TYPE::kBool:
            to->set_flag(id, from->get_flag(id), kSourceFile);
            break;
        }
    }
    return 0;
}

// ---- SETTINGS

SETTINGS::SETTINGS(tcSettingsCallback callback, void* user, int processor)
    : tcSettings(callback, user, processor)
{
    // m_params[i] is built from kProcessorParams[i], and the find functions check
    // kProcessorParams[i].type before casting m_params[i], so both must stay in table order.
    for (int i = 0; i < kProcessorParamCount; ++i) {
        const tcParamDesc& d = kProcessorParams[i];
        const tcParamBuild& b = kProcessorBuild[i];
        switch (d.type) {
        case MAP_TYPE::kFloat:
            m_params[i] = std::make_unique<MAP_FLOAT>(d.id, d.float_default, d.float_lowest, d.float_highest,
                                                      b.table, b.count, d.name);
            // The format is set only when the build entry gives one; otherwise the object keeps
            // its own.
            if (b.format)
                m_params[i]->set_format(b.format);
            break;
        case MAP_TYPE::kInt:
            m_params[i] =
                std::make_unique<MAP_INT>(d.id, d.int_default, d.int_lowest, d.int_highest, b.labels, d.name);
            m_params[i]->set_format(nullptr);
            break;
        default:
            // Every type other than float and integer is built as a flag, with its default taken
            // as true when it is nonzero.
            m_params[i] = std::make_unique<MAP_BOOL>(d.id, d.flag_default != 0, d.name);
            break;
        }
    }
}

SETTINGS::~SETTINGS() = default;

tcString SETTINGS::raw_text(uint16_t id, uint32_t raw) const
{
    const int i = param_index(id);
    // An unknown id answers before the lock is taken.
    if (i < 0)
        return tcString(kUnknownValueText);
    tcMutexLocker hold(param_lock());
    const MAP_TYPE* param = m_params[i].get();
    // Each parameter's display rule comes from its build entry at the same index.
    switch (kProcessorBuild[i].show) {
    case kShowOff:
    case kShowMono:
        // Compared after clamping, so a raw value below the range shows as the lowest one does.
        if (param->clamp(raw) == param->get_min_raw())
            return tcString(kProcessorBuild[i].show == kShowOff ? kOffText : kMonoText);
        break;
    case kShowBracketed: {
        tcString text;
        // Example: a raw value of 7 shows as "[7]"; a raw value outside the range shows its
        // clamped value.
        text.format(kBracketFormat, static_cast<int>(param->clamp(raw)));
        return text;
    }
    default:
        break;
    }
    // Reached by parameters without a display rule, and by OFF and MONO parameters above their
    // lowest raw value.
    return param->raw_text(raw);
}

tcString SETTINGS::current_text(uint16_t id) const
{
    const int i = param_index(id);
    if (i < 0)
        return tcString(kUnknownValueText);
    tcMutexLocker hold(param_lock());
    // The raw value is read under the lock, and raw_text takes the same recursive lock again, so
    // the value and its text come from one state.
    return raw_text(id, m_params[i]->get_raw());
}

void SETTINGS::reset_all(uint32_t options)
{
    tcMutexLocker hold(param_lock());
    for (int i = 0; i < kProcessorParamCount; ++i) {
        // The reset goes straight to the objects, so no change callback runs; parameters that fail
        // the test keep their values.
        if (passes_keep_levels(kProcessorParams[i].id, options))
            m_params[i]->reset();
    }
}

void SETTINGS::reset_tweaks(int source)
{
    tcMutexLocker hold(param_lock());
    // Covers every id from kIdFirstTweak to kIdLastTweak; an id in that range that is not an
    // integer parameter gets no set, but its callback still runs.
    for (uint16_t id = kIdFirstTweak; id <= kIdLastTweak; ++id) {
        if (MAP_INT* tweak = find_int(id))
            tweak->set_raw(kTweakNeutral);
        // Raised for all ten, changed or not, so the unit and the display see the whole reset.
        raise_change(id, source);
    }
}

MAP_FLOAT* SETTINGS::find_float(uint16_t id) const
{
    const int i = param_index(id);
    // The table type decides the cast, so asking for the wrong type, or an unknown id, answers
    // null.
    return i >= 0 && kProcessorParams[i].type == MAP_TYPE::kFloat ? static_cast<MAP_FLOAT*>(m_params[i].get())
                                                                  : nullptr;
}

MAP_INT* SETTINGS::find_int(uint16_t id) const
{
    const int i = param_index(id);
    return i >= 0 && kProcessorParams[i].type == MAP_TYPE::kInt ? static_cast<MAP_INT*>(m_params[i].get())
                                                                : nullptr;
}

MAP_BOOL* SETTINGS::find_flag(uint16_t id) const
{
    const int i = param_index(id);
    return i >= 0 && kProcessorParams[i].type == MAP_TYPE::kBool ? static_cast<MAP_BOOL*>(m_params[i].get())
                                                                 : nullptr;
}
