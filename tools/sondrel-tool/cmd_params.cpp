// sondrel-tool params: the processor and global parameter tables as TSV or JSON.
#include "tcToolCommands.h"

#include "model/MAP_TYPE.h"
#include "model/tcGlobals.h"
#include "model/tcParamDesc.h"
#include "model/tcSettings.h"

#include <cstdio>
#include <string>

namespace {
// Ranges wider than this (the 32-bit "RemotePw") get no "texts" list: it would hold billions of lines.
constexpr uint64_t kMaxTexts = 65536;

// Any type other than kFloat or kInt prints as "bool".
const char* type_name(int type)
{
    switch (type) {
    case MAP_TYPE::kFloat:
        return "float";
    case MAP_TYPE::kInt:
        return "int";
    default:
        return "bool";
    }
}

// Only quotes, backslashes and bytes below 0x20 are escaped. Bytes from 0x7F up pass through
// unchanged, so UTF-8 names stay as they are.
std::string json_string(const char* text)
{
    std::string out = "\"";
    for (const char* p = text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// One parameter set and how to walk it: first gives the first id, and next gives each following id
// until kParamEnd.
struct Table
{
    const char* key;
    const tcParamSet* set;
    tcParamSet* scratch; // a second set of the same kind, for turning raw values into wire values
    uint16_t (*first)();
    uint16_t (*next)(uint16_t);
    int (*type)(uint16_t);
};

// Adapters that give the type lookups the function-pointer signature Table needs.
int processor_type(uint16_t id)
{
    return param_type(id);
}
int global_type(uint16_t id)
{
    return global_param_type(id);
}

// One TSV line per id in table order. Raw values print as unsigned numbers, and the set's current
// values are printed as the defaults.
void print_tsv(const Table& t)
{
    for (uint16_t id = t.first(); id != kParamEnd; id = t.next(id))
        std::printf("%s\t0x%04X\t%s\t%s\t%u\t%u\t%u\t%s\n", t.key, id, t.set->name_text(id).c_str(),
                    type_name(t.type(id)), t.set->get_min_raw(id), t.set->get_max_raw(id), t.set->get_raw(id),
                    t.set->current_text(id).c_str());
}

// sep puts "\n" before the first object and ",\n" before each later one, so the array has no
// trailing comma.
void print_json(const Table& t, bool all_texts)
{
    tcParamSet* scratch = t.scratch;
    std::printf("%s: [", json_string(t.key).c_str());
    const char* sep = "\n";
    for (uint16_t id = t.first(); id != kParamEnd; id = t.next(id)) {
        uint32_t lo = t.set->get_min_raw(id), hi = t.set->get_max_raw(id);
        std::printf("%s  {\"id\": %u, \"name\": %s, \"type\": \"%s\", \"min_raw\": %u, \"max_raw\": %u, "
                    "\"default_raw\": %u, \"default_text\": %s",
                    sep, id, json_string(t.set->name_text(id).c_str()).c_str(), type_name(t.type(id)), lo, hi,
                    t.set->get_raw(id), json_string(t.set->current_text(id).c_str()).c_str());
        // The width is computed in 64 bits, so a range of up to 65536 values gets lists and a
        // 32-bit-wide one is skipped. Example: lo 0 and hi 1 give two texts and two wire values.
        if (all_texts && uint64_t(hi) - lo < kMaxTexts) {
            std::printf(", \"texts\": [");
            for (uint64_t raw = lo; raw <= hi; ++raw)
                std::printf("%s%s", raw == lo ? "" : ", ",
                            json_string(t.set->raw_text(id, static_cast<uint32_t>(raw)).c_str()).c_str());
            std::printf("]");
            // What travels on the wire for each raw value: the engineering value of a float parameter
            // (an IEEE single), the number of an integer or flag one.
            std::printf(", \"wire\": [");
            for (uint64_t raw = lo; raw <= hi; ++raw) {
                // Values are set on the scratch set, so the table's own set keeps the defaults
                // that were printed as default_raw and default_text.
                scratch->set_raw(id, static_cast<uint32_t>(raw), 0);
                // %.9g gives enough significant digits to reproduce any IEEE single exactly.
                if (t.type(id) == MAP_TYPE::kFloat)
                    std::printf("%s%.9g", raw == lo ? "" : ", ", static_cast<double>(scratch->get_value(id)));
                else
                    std::printf("%s%u", raw == lo ? "" : ", ", scratch->get_int(id));
            }
            std::printf("]");
        }
        std::printf("}");
        sep = ",\n";
    }
    std::printf("\n]");
}

int run(const std::vector<std::string>& args)
{
    if (tool_wants_help(args)) {
        std::printf("usage: sondrel-tool params [--json [--all-texts]]\n\n"
                    "Prints the processor and global parameter tables in table order.\n"
                    "Default: TSV lines (set, id, name, type, min_raw, max_raw, default_raw, default_text).\n"
                    "--json       one object {\"processor\": [...], \"globals\": [...]}\n"
                    "--all-texts  with --json: every raw value's display text as \"texts\" and the value\n"
                    "             that travels on the wire for it as \"wire\" (ranges of more than %llu\n"
                    "             values, i.e. \"RemotePw\", are left out)\n",
                    static_cast<unsigned long long>(kMaxTexts));
        return 0;
    }
    bool json = false, all_texts = false;
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else if (a == "--all-texts")
            all_texts = true;
        else {
            std::fprintf(stderr, "sondrel-tool params: unknown argument \"%s\"\n", a.c_str());
            return 2;
        }
    }
    // --all-texts without --json is refused with code 2.
    if (all_texts && !json) {
        std::fprintf(stderr, "sondrel-tool params: --all-texts needs --json\n");
        return 2;
    }
    // These sets are freshly constructed and never changed, so their current values are what the
    // output calls defaults.
    SETTINGS processor, processor_scratch;
    GLOBALS globals, globals_scratch;
    Table tables[] = {
        {"processor", &processor, &processor_scratch, first_param, next_param, processor_type},
        {"globals", &globals, &globals_scratch, first_global_param, next_global_param, global_type}};
    if (!json) {
        std::printf("set\tid\tname\ttype\tmin_raw\tmax_raw\tdefault_raw\tdefault_text\n");
        for (const Table& t : tables)
            print_tsv(t);
        return 0;
    }
    // Both tables go into one JSON object, under the keys "processor" and "globals".
    std::printf("{");
    print_json(tables[0], all_texts);
    std::printf(",\n");
    print_json(tables[1], all_texts);
    std::printf("}\n");
    return 0;
}

tcToolCommand reg("params", "print the parameter tables (TSV or --json)", run);
} // namespace
