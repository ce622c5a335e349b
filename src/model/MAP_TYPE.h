// Typed parameter objects: the abstract MAP_TYPE and its three kinds MAP_INT, MAP_BOOL and MAP_FLOAT.
// An object keeps one parameter's raw value, range, default and display text; it has no lock of its own
// (the parameter sets serialise access) and reports changes only through its return values.
#pragma once

#include "base/tcString.h"
#include "model/tcValueTables.h"

#include <cstdint>
#include <memory>

class MAP_TYPE
{
public:
    enum : int
    {
        kFloat = 1,
        kInt = 2,
        kBool = 3
    };

    MAP_TYPE(uint16_t id, const char* name);
    MAP_TYPE(const MAP_TYPE&) = delete;
    MAP_TYPE& operator=(const MAP_TYPE&) = delete;
    virtual ~MAP_TYPE();

    virtual int get_type() const = 0;
    // Clamps into [lowest, highest] (unsigned comparison) and answers whether the stored value changed.
    virtual bool set_raw(uint32_t raw) = 0;
    virtual uint32_t get_raw() const = 0;
    virtual uint32_t get_min_raw() const = 0;
    virtual uint32_t get_max_raw() const = 0;
    virtual bool reset() = 0;
    virtual tcString raw_text(uint32_t raw) const = 0;
    virtual tcString current_text() const;
    // Keeps an owned copy of fmt; none restores the kind's built-in format.
    virtual void set_format(const char* fmt);

    uint16_t id() const { return m_id; }
    const tcString& name() const { return m_name; }
    // Above highest gives highest; otherwise below lowest gives lowest. A negative integer seen as
    // unsigned is a very large raw value and so becomes highest.
    uint32_t clamp(uint32_t raw) const;

protected:
    const char* format_or(const char* builtin) const { return m_format ? m_format.get() : builtin; }

private:
    uint16_t m_id;
    std::unique_ptr<char[]> m_format;
    tcString m_name;
};

class MAP_INT : public MAP_TYPE
{
public:
    // labels: none, or one text per raw value from 0 to highest.
    MAP_INT(uint16_t id, uint32_t def, uint32_t lowest, uint32_t highest, const char* const* labels,
            const char* name);

    int get_type() const override { return kInt; }
    bool set_raw(uint32_t raw) override;
    uint32_t get_raw() const override { return m_current; }
    uint32_t get_min_raw() const override { return m_lowest; }
    uint32_t get_max_raw() const override { return m_highest; }
    bool reset() override { return set_raw(m_default); }
    tcString raw_text(uint32_t raw) const override;

    uint32_t default_raw() const { return m_default; }

private:
    uint32_t m_current;
    uint32_t m_default;
    uint32_t m_lowest;
    uint32_t m_highest;
    const char* const* m_labels;
};

class MAP_BOOL : public MAP_TYPE
{
public:
    MAP_BOOL(uint16_t id, bool def, const char* name);

    int get_type() const override { return kBool; }
    bool set_raw(uint32_t raw) override;
    uint32_t get_raw() const override { return m_current; }
    uint32_t get_min_raw() const override { return 0; }
    uint32_t get_max_raw() const override { return 1; }
    bool reset() override { return set_raw(m_default); }
    tcString raw_text(uint32_t raw) const override;

    uint8_t default_flag() const { return m_default; }

private:
    uint8_t m_current;
    uint8_t m_default;
};

class MAP_FLOAT : public MAP_TYPE
{
public:
    // With a table, count is its number of entries and the raw value is an index into it; without one,
    // count is the number of steps and the raw value runs from 0 to count.
    MAP_FLOAT(uint16_t id, float def, float lowest, float highest, const tcValueEntry* table, uint32_t count,
              const char* name);

    int get_type() const override { return kFloat; }
    bool set_raw(uint32_t raw) override;
    uint32_t get_raw() const override { return m_current; }
    uint32_t get_min_raw() const override { return m_lowest_raw; }
    uint32_t get_max_raw() const override { return m_highest_raw; }
    bool reset() override { return set_raw(raw_of_value(m_default)); }
    tcString raw_text(uint32_t raw) const override;

    float value_of_raw(uint32_t raw) const;
    float value() const { return value_of_raw(m_current); }
    uint32_t raw_of_value(float value) const;
    bool set_value(float value) { return set_raw(raw_of_value(value)); }

    float default_value() const { return m_default; }
    float min_value() const { return m_lowest; }
    float max_value() const { return m_highest; }
    const tcValueEntry* table() const { return m_table; }
    uint32_t table_count() const { return m_table ? m_count : 0; }

private:
    uint32_t m_current = 0;
    uint32_t m_lowest_raw = 0;
    uint32_t m_highest_raw = 0;
    float m_default;
    float m_lowest;
    float m_highest;
    const tcValueEntry* m_table;
    uint32_t m_count;
    int m_depth;
};
