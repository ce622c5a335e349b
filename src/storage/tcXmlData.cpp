// tcXmlData: state-table XML reader over expat; tcXmlDataCrypt: the same over an RC4-enciphered file.
#include "tcXmlData.h"

#include "base/tcLog.h"
#include "base/tcWholeFile.h"

#include <QDir>
#include <QFileInfo>

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// A null path is stored as an empty string, and read, write_file and remove_file then return -1
// without touching the disk.
tcXmlData::tcXmlData(const char* path) : m_path(path ? path : "")
{}

tcXmlData::~tcXmlData() = default;

int tcXmlData::write_body(QByteArray&)
{
    // The base reader has no text of its own, so write_file stops here rather than replace the
    // file with empty text.
    return -1;
}

int tcXmlData::write_file()
{
    tc_log(kLogProgress, m_log_context, "Flushing database: %s\n", m_path.c_str());
    QByteArray text;
    // An empty path or a failing write_body returns before any file is opened, so the file on disk
    // stays as it was.
    if (m_path.empty() || write_body(text) != 0)
        return -1;
    QString error;
    if (write_whole_file(QString::fromLocal8Bit(m_path.c_str()), text, &error) != 0) {
        tc_log(kLogError, m_log_context, "%s\n", error.toLocal8Bit().constData());
        return -1;
    }
    return 0;
}

int tcXmlData::read()
{
    tc_log(kLogProgress, m_log_context, "Reading file: %s\n", m_path.c_str());
    // Resetting first means a skipped or failed load never leaves data from an earlier read; after
    // a -1 the second on_reset drops what the partial parse built, and only a complete parse
    // reaches on_loaded.
    on_reset();
    if (m_path.empty())
        return -1;
    int rc = load(m_path.c_str());
    if (rc == -1)
        on_reset();
    else
        on_loaded();
    return rc;
}

int tcXmlData::remove_file()
{
    if (m_path.empty())
        return -1;
    return std::remove(m_path.c_str()) == 0 ? 0 : -1;
}

int tcXmlData::flush_if_dirty()
{
    // Clean data writes nothing, and the flag is cleared only after a successful write, so a
    // failed flush is tried again on the next call.
    if (!m_dirty)
        return 0;
    if (write_file() != 0)
        return -1;
    m_dirty = false;
    return 0;
}

FILE* tcXmlData::open_file(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        tc_slog("Error %s reading: %s", std::strerror(errno), path);
    return file;
}

long tcXmlData::read_bytes(char* buffer, long size, FILE* file)
{
    // A short count is an error only when ferror says so; otherwise it is end of file, and
    // parse_file takes the short count as the final chunk.
    size_t n = std::fread(buffer, 1, static_cast<size_t>(size), file);
    if (n < static_cast<size_t>(size) && std::ferror(file))
        return -1;
    return static_cast<long>(n);
}

long tcXmlData::line_number() const
{
    // Zero when no load is running.
    return m_parser ? static_cast<long>(XML_GetCurrentLineNumber(m_parser)) : 0;
}

void tcXmlData::abort_load()
{
    // The flag outlives the stop, so parse_file can tell a callback's abort from a syntax error,
    // and the element callbacks expat still delivers from the buffer do nothing.
    m_aborted = true;
    if (m_parser)
        XML_StopParser(m_parser, XML_FALSE);
}

const char* tcXmlData::find_attr(const char** attrs, const char* name)
{
    // A null list is treated as an empty one.
    for (int i = 0; attrs && attrs[i]; i += 2)
        if (std::strcmp(attrs[i], name) == 0)
            return attrs[i + 1];
    return nullptr;
}

const tcXmlState* tcXmlData::find_state(int32_t state) const
{
    // A subclass without a grammar yields nullptr, so on_start_element skips every element.
    const tcXmlState* s = grammar();
    if (!s)
        return nullptr;
    for (; s->state != -1; ++s)
        if (s->state == state)
            return s;
    return s; // the terminator: no elements, no callback
}

void tcXmlData::reset_levels_above(int depth)
{
    // Levels above `depth` are cleared so elements abandoned by a failed include leave no state or
    // object for the next element opened there; user1 is left as it is.
    for (int i = depth + 1; i < kLevels; ++i) {
        m_levels[i].state = -1;
        m_levels[i].user2 = 0;
    }
}

int tcXmlData::load(const char* path)
{
    // The main file's directory is kept for resolving every include, nested ones too.
    m_directory = QFileInfo(QString::fromLocal8Bit(path)).absolutePath();
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        tc_log(kLogError, m_log_context, "Couldn't allocate memory for %s XML parser\n", path);
        return -1;
    }
    // The reader itself is expat's user data; the static callbacks cast it back.
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &tcXmlData::on_start_element, &tcXmlData::on_end_element);
    XML_SetExternalEntityRefHandler(parser, &tcXmlData::on_external_entity);

    // Level 0 in state 0 stands outside the root, so the grammar's state 0 lists the allowed root
    // elements; every deeper level starts skipped.
    m_depth = 0;
    m_levels[0].state = 0;
    for (int i = 1; i < kLevels; ++i)
        m_levels[i].state = -1;
    for (tcXmlLevel& l : m_levels)
        l.user2 = 0;
    m_too_deep = false;
    m_aborted = false;

    bool ok = parse_file(parser, path);
    // Cleared so line_number and abort_load do not use the parser freed below.
    m_parser = nullptr;
    XML_ParserFree(parser);
    return ok ? 0 : -1;
}

bool tcXmlData::parse_file(XML_Parser parser, const std::string& path)
{
    // The outer parser and file name are saved because an include calls this method recursively;
    // restoring them at the end makes line_number and current_file report the including file
    // again.
    XML_Parser outer_parser = m_parser;
    std::string outer_file = m_current_file;
    m_parser = parser;
    m_current_file = path;

    bool ok = false;
    FILE* file = open_file(path.c_str());
    if (!file) {
        tc_log(kLogError, m_log_context, "Failed to open file: %s\n", path.c_str());
        on_parse_error(0, "Failed to open file");
    } else {
        for (;;) {
            // Bytes are read straight into expat's own buffer, kChunk at a time.
            void* buffer = XML_GetBuffer(parser, kChunk);
            if (!buffer) {
                tc_log(kLogError, m_log_context,
                       "XML memory allocation error at line %d:%s of the xml file: %s\n",
                       static_cast<int>(XML_GetCurrentLineNumber(parser)),
                       XML_ErrorString(XML_GetErrorCode(parser)), path.c_str());
                break;
            }
            long n = read_bytes(static_cast<char*>(buffer), kChunk, file);
            if (n < 0) {
                tc_log(kLogError, m_log_context, "XML file read error: %s\n", path.c_str());
                on_parse_error(0, "XML file read error");
                break;
            }
            // A short read marks the last chunk: a 2500-byte file is parsed as 1000, 1000 and 500
            // bytes with final set on the third, while a 2000-byte file needs a third read of 0
            // bytes to finish.
            bool final = n < kChunk;
            XML_Status status = XML_ParseBuffer(parser, static_cast<int>(n), final);
            // Checked before the status because the stop also makes the status fail; the failure
            // is then reported as nesting, not as a syntax error.
            if (m_too_deep) {
                tc_log(kLogError, m_log_context,
                       "XML nesting exceeded max depth at line %d of the xml file: %s\n",
                       static_cast<int>(XML_GetCurrentLineNumber(parser)), path.c_str());
                on_parse_error(long(XML_GetCurrentLineNumber(parser)), "XML nesting exceeded max depth");
                break;
            }
            if (m_aborted)
                break; // the callback that stopped the load has said why
            if (status != XML_STATUS_OK) {
                tc_log(kLogError, m_log_context, "Parse error at line %d:%s of the xml file: %s\n",
                       static_cast<int>(XML_GetCurrentLineNumber(parser)),
                       XML_ErrorString(XML_GetErrorCode(parser)), path.c_str());
                on_parse_error(long(XML_GetCurrentLineNumber(parser)),
                               XML_ErrorString(XML_GetErrorCode(parser)));
                break;
            }
            // Success needs a final chunk parsed without error, stop or abort.
            if (final) {
                ok = true;
                break;
            }
        }
        std::fclose(file);
    }
    tc_log(kLogProgress, m_log_context, "Leaving file: %s - %s\n", path.c_str(), ok ? "SUCCESS" : "FAILURE");
    m_parser = outer_parser;
    m_current_file = outer_file;
    return ok;
}

void tcXmlData::on_start_element(void* user, const char* name, const char** attrs)
{
    tcXmlData& self = *static_cast<tcXmlData*>(user);
    // After a depth stop or an abort, elements still in the buffer are ignored.
    if (self.m_too_deep || self.m_aborted)
        return;
    // With kLevels 10 the deepest usable level is 9, so an element that would open level 10 stops
    // the parse.
    if (self.m_depth + 1 >= kLevels) {
        // Levels beyond 9 are never touched; the parse loop reports the nesting failure.
        self.m_too_deep = true;
        XML_StopParser(self.m_parser, XML_FALSE);
        return;
    }
    int depth = ++self.m_depth;
    tcXmlLevel& lvl = self.m_levels[depth];
    lvl.user2 = 0;
    lvl.state = -1;
    // A skipped parent resolves to the terminator, whose null element list keeps this element, and
    // so its whole subtree, skipped.
    const tcXmlState* parent_state = self.find_state(self.m_levels[depth - 1].state);
    if (!parent_state || !parent_state->elems)
        return;
    lvl.state = 1;
    const tcXmlElem* elem = parent_state->elems;
    for (; elem->name; ++elem)
        if (std::strcmp(elem->name, name) == 0)
            break;
    // An element the parent's state does not list is skipped with its subtree.
    if (!elem->name) {
        lvl.state = -1;
        return;
    }
    // The state is set before start runs, so start can change it; a start that sets -1 also
    // prevents the attribute callbacks below.
    lvl.state = elem->state;
    if (elem->start)
        elem->start(self, name, attrs);
    // Table order, not document order: a grammar may rely on one attribute being known before another.
    for (const tcXmlAttr* a = elem->attrs; a && a->name && lvl.state != -1 && !self.m_aborted; ++a) {
        // An attribute the table lists but the element lacks calls nothing.
        for (int i = 0; attrs[i]; i += 2)
            if (std::strcmp(attrs[i], a->name) == 0 && a->func)
                a->func(self, attrs[i + 1], a->kind);
    }
}

void tcXmlData::on_end_element(void* user, const char*)
{
    tcXmlData& self = *static_cast<tcXmlData*>(user);
    // After a stop, expat still reports the end of an empty element that was never entered.
    if (self.m_too_deep || self.m_depth <= 0)
        return;
    // The end callback still sees its level's state and object; after an abort it is skipped, but
    // the stack still unwinds.
    tcXmlLevel& lvl = self.m_levels[self.m_depth];
    if (!self.m_aborted) {
        const tcXmlState* s = self.find_state(lvl.state);
        if (s && s->end)
            s->end(self);
    }
    // Cleared so the next sibling at this depth starts from nothing.
    lvl.state = -1;
    lvl.user2 = 0;
    --self.m_depth;
}

int tcXmlData::on_external_entity(XML_Parser parser, const char* context, const char*, const char* system_id,
                                  const char*)
{
    tcXmlData& self = *static_cast<tcXmlData*>(XML_GetUserData(parser));
    // An entity with no system id cannot be resolved, so the parse fails.
    if (!system_id)
        return XML_STATUS_ERROR;
    // The entity's own context (not a fixed one) keeps expat's check against an entity that includes itself.
    XML_Parser sub = XML_ExternalEntityParserCreate(parser, context, nullptr);
    if (!sub) {
        tc_log(kLogError, self.m_log_context, "Couldn't allocate memory for XML parser\n");
        return XML_STATUS_ERROR;
    }
    // Includes resolve against the main file's directory, also when nested.
    QString resolved = QDir(self.m_directory).filePath(QString::fromUtf8(system_id));
    // Kept so a failed include can drop the elements it left open.
    int depth_before = self.m_depth;
    // The level stack is shared across files, so the included file's elements nest under the
    // element holding the reference.
    bool ok = self.parse_file(sub, resolved.toLocal8Bit().toStdString());
    XML_ParserFree(sub);
    if (self.m_too_deep || self.m_aborted)
        return XML_STATUS_ERROR; // the stack is no longer sound: the whole load fails
    if (!ok) {
        // A broken include is logged and skipped; elements it left open are dropped from the stack.
        self.m_depth = depth_before;
        self.reset_levels_above(depth_before);
    }
    return XML_STATUS_OK;
}

// The key bytes are copied into the reader, so the caller's buffer need not outlive it.
tcXmlDataCrypt::tcXmlDataCrypt(const char* path, const void* key, size_t key_length)
    : tcXmlData(path), m_key(static_cast<const uint8_t*>(key), static_cast<const uint8_t*>(key) + key_length)
{}

tcXmlDataCrypt::~tcXmlDataCrypt()
{
    // The key bytes are overwritten before the vector frees them.
    std::fill(m_key.begin(), m_key.end(), 0);
}

FILE* tcXmlDataCrypt::open_file(const char* path)
{
    FILE* file = tcXmlData::open_file(path);
    if (!file)
        return nullptr;
    // A FILE* seen before belongs to a file closed since; its stream starts over.
    auto it =
        std::find_if(m_streams.begin(), m_streams.end(), [file](const auto& s) { return s.first == file; });
    if (it == m_streams.end())
        it = m_streams.emplace(m_streams.end(), file, tcRc4());
    // Keying at each open deciphers every read from the file's first byte, also when fopen hands
    // back a FILE* address used before.
    it->second.set_key(m_key.data(), m_key.size());
    return file;
}

long tcXmlDataCrypt::read_bytes(char* buffer, long size, FILE* file)
{
    // Only bytes actually read advance the key stream: a -1 or 0 leaves it where it was, and a
    // FILE* that never went through open_file is returned undeciphered.
    long n = tcXmlData::read_bytes(buffer, size, file);
    auto it =
        std::find_if(m_streams.begin(), m_streams.end(), [file](const auto& s) { return s.first == file; });
    if (n > 0 && it != m_streams.end())
        it->second.apply(buffer, static_cast<size_t>(n));
    return n;
}
