// tcXmlData: the table-driven XML data file reader (skin, parameter map), streamed through expat,
// and tcXmlDataCrypt, the same reader over a file enciphered as a whole with RC4.
#pragma once

#include "base/tcRc4.h"
#include "base/tcString.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct XML_ParserStruct;
class tcXmlData;

// Callbacks of a grammar. `attrs` is expat's list: name, value, name, value, ..., nullptr.
using tcXmlStartFunc = void (*)(tcXmlData& reader, const char* name, const char** attrs);
using tcXmlAttrFunc = void (*)(tcXmlData& reader, const char* value, int32_t kind);
using tcXmlEndFunc = void (*)(tcXmlData& reader);

// Attribute record; a record with a null name ends the list.
struct tcXmlAttr
{
    const char* name;
    int32_t kind;
    tcXmlAttrFunc func;
};

// Element record; a record with a null name ends the list. The new level's state is set to
// `state` before `start` runs, so a grammar element that only opens a state needs no callback.
struct tcXmlElem
{
    const char* name;
    const tcXmlAttr* attrs = nullptr;
    tcXmlStartFunc start = nullptr;
    int32_t state = 1;
};

// State record: the elements allowed inside an element in `state`, and the callback that runs
// when an element in `state` ends. A record with state -1 ends the table.
struct tcXmlState
{
    int32_t state;
    const tcXmlElem* elems;
    tcXmlEndFunc end = nullptr;
};

// One level of the element stack. Level 0 is outside the root element. A state of -1 means the
// element and its whole subtree are skipped. The two user values belong to the grammar's
// callbacks (typically a value and the object being built).
struct tcXmlLevel
{
    int32_t state = -1;
    intptr_t user1 = 0;
    intptr_t user2 = 0;

    template <class T>
    T* object() const
    {
        return reinterpret_cast<T*>(user2);
    }
    void set_object(const void* p) { user2 = reinterpret_cast<intptr_t>(p); }
};

class tcXmlData
{
public:
    static constexpr int kLevels = 10; // levels 0 to 9; the root element is level 1
    static constexpr int kChunk = 1000;

    explicit tcXmlData(const char* path = nullptr);
    virtual ~tcXmlData();
    tcXmlData(const tcXmlData&) = delete;
    tcXmlData& operator=(const tcXmlData&) = delete;

    // The whole text of the file: 0, or -1 when there is nothing to write (the reader alone: the file is
    // then left as it is, never replaced by an empty one).
    virtual int write_body(QByteArray& text);
    // Writes write_body's text as a whole file (tcWholeFile): 0, or -1 (logged with the file and the
    // reason; the old file stays byte-identical and the data stays dirty).
    virtual int write_file();
    // (Re)loads the file: on_reset, load, then on_loaded or on_reset again. 0 or -1.
    virtual int read();
    virtual int remove_file();
    virtual int flush_if_dirty();
    // Returns the opened file, or nullptr (reported to the short log sink).
    virtual FILE* open_file(const char* path);
    // Returns the bytes read, or -1 on a read error.
    virtual long read_bytes(char* buffer, long size, FILE* file);
    virtual void on_reset() {}
    virtual void on_loaded() {}
    virtual const tcXmlState* grammar() const = 0;
    virtual int load(const char* path);

    const tcString& path() const { return m_path; }
    void set_path(const char* path) { m_path = path ? path : ""; }
    const QString& directory() const { return m_directory; }
    bool dirty() const { return m_dirty; }
    void set_dirty(bool dirty) { m_dirty = dirty; }
    void* log_context() const { return m_log_context; }

    // For callbacks while a load runs.
    int depth() const { return m_depth; }
    tcXmlLevel& level() { return m_levels[m_depth < kLevels ? m_depth : kLevels - 1]; }
    tcXmlLevel& parent() { return m_levels[m_depth > 0 ? m_depth - 1 : 0]; }
    tcXmlLevel& level_at(int depth)
    {
        return m_levels[depth < 0 ? 0 : (depth < kLevels ? depth : kLevels - 1)];
    }
    void set_state(int32_t state) { level().state = state; }
    // Line of the element being handled, in the file being parsed (an included file inside one).
    long line_number() const;
    // The file being parsed right now (the main file or an included one).
    const std::string& current_file() const { return m_current_file; }
    // Stops the load; it then fails. The callback logs its own reason first.
    void abort_load();

    // Adapters so a grammar can name member functions of the subclass:
    //   {"KNOB", kKnobAttrs, tcXmlData::start<&tcBenchMaster::start_knob>, kStateObject}
    template <auto Method>
    static void start(tcXmlData& reader, const char* name, const char** attrs)
    {
        (static_cast<typename member_class<decltype(Method)>::type&>(reader).*Method)(name, attrs);
    }
    template <auto Method>
    static void attr(tcXmlData& reader, const char* value, int32_t kind)
    {
        (static_cast<typename member_class<decltype(Method)>::type&>(reader).*Method)(value, kind);
    }
    template <auto Method>
    static void end(tcXmlData& reader)
    {
        (static_cast<typename member_class<decltype(Method)>::type&>(reader).*Method)();
    }

    // Looks up an attribute by name in expat's list; nullptr when absent.
    static const char* find_attr(const char** attrs, const char* name);

protected:
    // A file of the load could not be read or parsed (logged already): the line (0 when none) and why,
    // while current_file() names it.
    virtual void on_parse_error(long, const char*) {}

private:
    template <class M>
    struct member_class;
    template <class C, class R, class... A>
    struct member_class<R (C::*)(A...)>
    {
        using type = C;
    };

    static void on_start_element(void* user, const char* name, const char** attrs);
    static void on_end_element(void* user, const char* name);
    static int on_external_entity(XML_ParserStruct* parser, const char* context, const char* base,
                                  const char* system_id, const char* public_id);
    const tcXmlState* find_state(int32_t state) const;
    bool parse_file(XML_ParserStruct* parser, const std::string& path);
    void reset_levels_above(int depth);

    void* m_log_context = nullptr; // none in this system
    tcString m_path;
    QString m_directory;
    bool m_dirty = false;
    int m_depth = 0;
    tcXmlLevel m_levels[kLevels];
    XML_ParserStruct* m_parser = nullptr; // the parser running now (a sub-parser inside an include)
    std::string m_current_file;
    bool m_too_deep = false;
    bool m_aborted = false;
};

class tcXmlDataCrypt : public tcXmlData
{
public:
    tcXmlDataCrypt(const char* path, const void* key, size_t key_length);
    ~tcXmlDataCrypt() override;

    // Restarts the key stream, so every file (and every read of it) is one RC4 stream from its first byte.
    FILE* open_file(const char* path) override;
    long read_bytes(char* buffer, long size, FILE* file) override;

private:
    std::vector<uint8_t> m_key;
    // One key stream per open file: an included file must not disturb the stream of the file including it.
    std::vector<std::pair<FILE*, tcRc4>> m_streams;
};
