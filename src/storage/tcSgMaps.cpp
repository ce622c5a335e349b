// tcSgMaps: state table and attribute rules of the parameter map file, product check, load log.
#include "tcSgMaps.h"

#include "base/tcKeys.h"
#include "base/tcLog.h"
#include "tcCNumber.h"

#include <cstdlib>
#include <cstring>

namespace {
enum
{
    // Ids of the grammar states, matched by the first field of each kGrammar row.
    kStateSgmap = 3,
    kStateSid = 4,
    kStateMap = 6,
    kStateAdj = 7
};
} // namespace

// The grammar's callbacks; a friend so they reach the parse-time fields.
struct tcSgMapsGrammar
{
    // Callbacks receive the tcXmlData base; this casts it back to the tcSgMaps being loaded.
    static tcSgMaps& self(tcXmlData& r) { return static_cast<tcSgMaps&>(r); }

    static void sgmap_mapver(tcXmlData& r, const char* v, int32_t)
    {
        self(r).m_map_version = tcSgMaps::parse_map_version(v);
    }
    static void sgmap_product(tcXmlData& r, const char* v, int32_t) { self(r).m_product = v; }
    static void sgmap_version(tcXmlData& r, const char* v, int32_t) { self(r).m_file_version = v; }

    static void sid_start(tcXmlData& r, const char*, const char**) { self(r).m_sid = tcSgSid(); }
    static void sid_name(tcXmlData& r, const char* v, int32_t) { self(r).m_sid.name = v; }
    static void sid_id(tcXmlData& r, const char* v, int32_t)
    {
        // The id is hexadecimal text: "1F" gives 31.
        self(r).m_sid.id = static_cast<uint32_t>(std::strtoul(v, nullptr, 16));
    }
    // Each sid is copied into m_names when its element ends, and adj_sid then searches that list
    // by name.
    static void sid_end(tcXmlData& r) { self(r).m_names.push_back(self(r).m_sid); }

    static void map_start(tcXmlData& r, const char*, const char**)
    {
        tcSgMaps& m = self(r);
        m.m_chosen = nullptr;
        m.m_pending_name = "";
        m.m_pending_offset = 0;
    }
    static void map_table(tcXmlData& r, const char* v, int32_t)
    {
        int n = std::atoi(v);
        // The file numbers tables from 1, storage from 0: table="1" chooses m_tables[0]; a number
        // outside 1..kTables chooses none, and that map's name, offset and adjustments are
        // dropped.
        self(r).m_chosen = (n >= 1 && n <= tcSgMaps::kTables) ? &self(r).m_tables[n - 1] : nullptr;
    }
    static void map_name(tcXmlData& r, const char* v, int32_t) { self(r).m_pending_name = v; }
    static void map_offset(tcXmlData& r, const char* v, int32_t) { self(r).m_pending_offset = std::atoi(v); }
    static void map_end(tcXmlData& r)
    {
        tcSgMaps& m = self(r);
        if (m.m_chosen) {
            // Name and offset are held until the element ends, so attribute order within the map
            // does not matter.
            m.m_chosen->name = m.m_pending_name;
            m.m_chosen->offset = m.m_pending_offset;
        }
        m.m_chosen = nullptr;
    }

    static void adj_start(tcXmlData& r, const char*, const char**)
    {
        tcSgMaps& m = self(r);
        // An adj with no chosen table sets state -1 and is not collected.
        if (!m.m_chosen) {
            r.set_state(-1);
            return;
        }
        m.m_adjust = tcSgAdjust();
    }
    static void adj_sid(tcXmlData& r, const char* v, int32_t)
    {
        // Only sids read earlier in the file are known.
        tcSgMaps& m = self(r);
        for (const tcSgSid& s : m.m_names) {
            if (s.name == v) {
                m.m_adjust.param_id = static_cast<uint16_t>(s.id);
                return;
            }
        }
        // An unknown name, or one whose sid comes later, gives id 0; the id is cut to 16 bits.
        m.m_adjust.param_id = 0;
    }
    static void adj_type(tcXmlData& r, const char* v, int32_t)
    {
        // Any other type text leaves the default type from tcSgAdjust().
        if (std::strcmp(v, "relative") == 0)
            self(r).m_adjust.type = tcSgAdjust::kRelative;
        else if (std::strcmp(v, "absolute") == 0)
            self(r).m_adjust.type = tcSgAdjust::kAbsolute;
    }
    static void adj_val(tcXmlData& r, const char* v, int32_t)
    {
        tcSgMaps::parse_values(v, self(r).m_adjust.values);
    }
    static void adj_end(tcXmlData& r)
    {
        tcSgMaps& m = self(r);
        if (m.m_chosen)
            m.m_chosen->adjusts.push_back(m.m_adjust);
    }
};

namespace {
using G = tcSgMapsGrammar;

const tcXmlAttr kSgmapAttrs[] = {
    {"mapver", 0, G::sgmap_mapver},
    {"product", 0, G::sgmap_product},
    {"sgmapver", 0, G::sgmap_version},
    {nullptr, 0, nullptr},
};
const tcXmlAttr kSidAttrs[] = {
    {"name", 0, G::sid_name},
    {"id", 0, G::sid_id},
    {nullptr, 0, nullptr},
};
const tcXmlAttr kMapAttrs[] = {
    {"table", 0, G::map_table},
    {"name", 0, G::map_name},
    {"offset", 0, G::map_offset},
    {nullptr, 0, nullptr},
};
const tcXmlAttr kAdjAttrs[] = {
    {"sid", 0, G::adj_sid},
    {"type", 0, G::adj_type},
    {"val", 0, G::adj_val},
    {nullptr, 0, nullptr},
};

const tcXmlElem kDocumentElems[] = {
    {"sgmap", kSgmapAttrs, nullptr, kStateSgmap},
    {nullptr},
};
const tcXmlElem kSgmapElems[] = {
    {"sid", kSidAttrs, G::sid_start, kStateSid},
    {"map", kMapAttrs, G::map_start, kStateMap},
    {nullptr},
};
const tcXmlElem kMapElems[] = {
    {"adj", kAdjAttrs, G::adj_start, kStateAdj},
    {nullptr},
};
const tcXmlElem kNoElems[] = {{nullptr}};

const tcXmlState kGrammar[] = {
    {0, kDocumentElems},
    {kStateSgmap, kSgmapElems},
    {kStateSid, kNoElems, G::sid_end},
    {kStateMap, kMapElems, G::map_end},
    {kStateAdj, kNoElems, G::adj_end},
    {-1, nullptr},
};
} // namespace

tcSgMaps::tcSgMaps(const char* map_path, const char* log_path)
    : tcXmlDataCrypt(map_path, kSgMapKey, sizeof(kSgMapKey) - 1), m_log_path(log_path ? log_path : "")
{
    // An empty or null log path starts no log file.
    if (!m_log_path.empty())
        tcLogFile::start(m_log_path.c_str());
}

tcSgMaps::~tcSgMaps() = default;

const tcXmlState* tcSgMaps::grammar() const
{
    return kGrammar;
}

void tcSgMaps::on_reset()
{
    // The tables are kept: a failed load leaves them as they stand, and the tweak group uses them so.
    m_map_version = 1;
    // The sid names and the chosen table are cleared; the map version returns to 1, the value a
    // file without mapver keeps.
    m_names.clear();
    m_chosen = nullptr;
}

int tcSgMaps::read()
{
    on_reset();
    // Product and version text start empty for every load, so a reload checks the file it reads. They are
    // not part of the reset: a load that fails after the product was read must not report it missing.
    m_product = "";
    m_file_version = "";
    int rc = tcXmlData::read();
    // The product is checked before the parse result, so a wrong or missing product is the error
    // logged even when parsing also failed.
    if (!(m_product == kProduct)) {
        if (m_product.empty())
            tc_log(kLogProgress, log_context(), "ERROR: Missing product code\n");
        else
            tc_log(kLogProgress, log_context(), "ERROR: Invalid product code: %s\n", m_product.c_str());
        // Either failure clears the sid names again; the tables keep what this load wrote into
        // them.
        on_reset();
        return -1;
    }
    if (rc == -1) {
        on_reset();
        return -1;
    }
    return 0;
}

const tcSgMapTable* tcSgMaps::get_table(int n) const
{
    // get_table indexes from 0, unlike the table attribute: get_table(0) is the file's table 1.
    return (n >= 0 && n < kTables) ? &m_tables[n] : nullptr;
}

uint16_t tcSgMaps::parse_map_version(const char* text)
{
    // "1000" is 0x1000 = 4096, above the highest version, so it becomes 4095.
    uint16_t v = static_cast<uint16_t>(std::strtoul(text, nullptr, 16));
    if (v > 4095)
        return 4095;
    // strtoul gives 0 for text that is not hex, and 0 becomes 1: "2A" gives 42, while "0" or "x"
    // gives 1.
    return v == 0 ? 1 : v;
}

void tcSgMaps::parse_values(const char* text, float (&values)[tcSgAdjust::kPositions])
{
    for (float& v : values)
        v = 0.0f;
    const char* p = text;
    // Pieces are taken in order up to kPositions; missing ones stay 0 and extra ones are ignored:
    // "1.5,2" sets the first two values to 1.5 and 2.
    for (int k = 0; k < tcSgAdjust::kPositions; ++k) {
        const char* comma = std::strchr(p, ',');
        size_t len = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
        std::string piece(p, len);
        // Each piece is copied to its own string so the conversion sees only that piece.
        values[k] = static_cast<float>(c_atof(piece.c_str()));
        if (!comma)
            break;
        p = comma + 1;
    }
}
