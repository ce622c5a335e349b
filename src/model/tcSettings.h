// Processor parameter sets: the abstract tcSettings (callback, checksums, copy) and the concrete SETTINGS
// owning one parameter object per processor parameter. One recursive lock, the parameter lock, serialises
// every by-id operation on every processor set and is held while the change callback runs.
#pragma once

#include "model/tcParamDesc.h"
#include "model/tcParamSet.h"

#include <array>
#include <cstdint>
#include <memory>

// Change callback of a processor set: (user, parameter id, processor index, source). It runs on the
// thread that made the change, under the parameter lock; it must not block on the GUI.
using tcSettingsCallback = void (*)(void* user, uint16_t id, int processor, int source);

inline constexpr const char* kOffText = "OFF     ";
inline constexpr const char* kMonoText = "MONO    ";
inline constexpr const char* kBracketFormat = "[%d]";

class tcSettings : public tcParamSet
{
public:
    ~tcSettings() override;

    void set_callback(tcSettingsCallback callback, void* user);
    tcSettingsCallback callback() const { return m_callback; }
    void* user() const { return m_user; }
    int processor() const { return m_processor; }

    // CRC-32 over the raw values of a group, four bytes each, least significant first, in table order.
    // Groups: follow_io 1 and secret 0 (3 parameters); secret 1 (none: crc 0, count 0); the rest (93).
    virtual void checksum_follow_io(uint32_t& crc, uint16_t& count) const;
    virtual void checksum_secret(uint32_t& crc, uint16_t& count) const;
    virtual void checksum_main(uint32_t& crc, uint16_t& count) const;
    virtual void reset_all(uint32_t options);
    virtual void reset_tweaks(int source);

    // Every parameter in table order takes the other set's value (floats through their value); no change
    // callback runs. Assigning a set to itself does nothing.
    void assign_from(const tcSettings& other);
    // -1 when either set is missing or options bit 0 is set; otherwise every parameter that passes the
    // keep-levels test (options bit 1) is set on the target with source 4, raising its callback per change.
    static int copy_params(const tcSettings* from, tcSettings* to, uint32_t options);

    // The one lock of all processor sets.
    static tcMutex& param_lock();

protected:
    tcSettings(tcSettingsCallback callback, void* user, int processor);

    uint8_t type_of(uint16_t id) const override { return param_type(id); }
    void raise_change(uint16_t id, int source) override;

private:
    void checksum_group(bool want_follow_io, bool want_secret, uint32_t& crc, uint16_t& count) const;

    tcSettingsCallback m_callback;
    void* m_user;
    int m_processor;
};

class SETTINGS : public tcSettings
{
public:
    // All parameters at their defaults. Live sets pass their owner's callback and their processor index.
    explicit SETTINGS(tcSettingsCallback callback = nullptr, void* user = nullptr, int processor = 0);
    ~SETTINGS() override;

    // The object's text, then the display rules: "OFF     " and "MONO    " at the lowest raw value of
    // their parameters, the tweak values as "[%d]".
    tcString raw_text(uint16_t id, uint32_t raw) const override;
    tcString current_text(uint16_t id) const override;
    // Parameters that pass the keep-levels test go back to their defaults; no change callback runs.
    void reset_all(uint32_t options) override;
    // The ten tweak values go back to 5; the callback runs for each of the ten ids with the given source.
    void reset_tweaks(int source) override;

    MAP_FLOAT* find_float(uint16_t id) const override;
    MAP_INT* find_int(uint16_t id) const override;
    MAP_BOOL* find_flag(uint16_t id) const override;

private:
    std::array<std::unique_ptr<MAP_TYPE>, kProcessorParamCount> m_params; // in table order
};
