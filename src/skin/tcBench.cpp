// tcBench: object list, containers, scale, painting and pointer dispatch of a loaded skin.
#include "skin/tcBench.h"

#include "base/tcLog.h"
#include "skin/tcGuiFrame.h"
#include "skin/tcGuiLabel.h"
#include "skin/tcGuiObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSet>

#include <cstdio>
#include <utility>

// The font starts from the record's default family at 11 pixels, upright and of normal weight. The
// skin's font attributes change these one at a time, so a font element that sets none of them
// keeps them all.
tcFontRecord::tcFontRecord()
{
    font.setFamily(family);
    font.setPixelSize(11);
    font.setStyle(QFont::StyleNormal);
    font.setWeight(QFont::Normal); // weight 50 of the skin format
}

tcBench::tcBench(const QString& skin_folder) : m_folder(skin_folder), m_scratch(10, 10)
{
    // Without a folder the file name stays empty and no reader path is set, so
    // tcBenchMaster::read_skin skips loading and leaves only its built-in fonts.
    if (!skin_folder.isEmpty()) {
        // The absolute path is also given to the XML reader in local 8-bit form; parsed_file
        // decodes it back with QFile::decodeName.
        m_file_name = QFileInfo(QDir(skin_folder).filePath(QStringLiteral("skin.xml"))).absoluteFilePath();
        set_path(m_file_name.toLocal8Bit().constData());
    }
}

tcBench::~tcBench()
{
    // clear_skin is virtual; subclasses clear their own records in their destructors.
    tcBench::clear_skin();
}

bool tcBench::is_edit_blocked(int)
{
    return false;
}

void tcBench::paint(QPainter* p, const QRect& dirty)
{
    paint_all(p, dirty);
}

void tcBench::paint_all(QPainter* p, const QRect& dirty)
{
    // save and restore keep the scale out of the caller's painter. The dirty rectangle is
    // converted because, once the scale is set, objects test and draw in skin pixels. In list
    // order, later objects paint over earlier ones.
    p->save();
    QRect r = dirty;
    if (m_scaling) {
        p->scale(m_sx, m_sy);
        r = dirty_to_skin(dirty);
    }
    for (const auto& object : m_objects) {
        if (object->is_visible() && object->intersects(r))
            object->draw(p);
    }
    p->restore();
}

QRect tcBench::dirty_to_skin(const QRect& dirty) const
{
    if (!m_scaling)
        return dirty;
    // sx 2: widget (10,10)-(29,29) becomes skin (5,5)-(14,14).
    QRect r;
    // int() truncates, unlike to_skin_x, which adds 0.5 first: at sx 2 a right edge of 29 is 14
    // here but 15 through to_skin_x.
    r.setCoords(int(dirty.left() / m_sx), int(dirty.top() / m_sy), int(dirty.right() / m_sx),
                int(dirty.bottom() / m_sy));
    return r;
}

void tcBench::tick()
{
    for (const auto& object : m_objects)
        object->tick();
}

void tcBench::clear_skin()
{
    // The captures point into m_objects, so they are dropped before the objects are destroyed; a
    // release after a reload then finds nothing to call.
    m_captured = nullptr;
    m_right_captured = nullptr;
    m_object_index.clear();
    m_objects.clear();
    m_container_index.clear();
    m_containers.clear();
    m_hfont = QFont();
    m_monofont = QFont();
}

void tcBench::add_object(tcGuiObject* object)
{
    // The bench takes ownership by wrapping the pointer in the list's unique_ptr. A later object
    // with a name already taken still paints and takes input, but it is not found by name.
    m_objects.emplace_back(object);
    // The first object of a name is the one found.
    if (!m_object_index.contains(object->name()))
        m_object_index.insert(object->name(), object);
}

tcFontRecord* tcBench::find_font(const QString&)
{
    return nullptr;
}

void tcBench::report(tcSkinMessage message)
{
    // The record is kept even without a log line; on_parse_error leaves the line empty because the
    // XML reader has already logged it.
    if (!message.log_line.isEmpty())
        log_message("%s", message.log_line.toUtf8().constData());
    m_load_messages.push_back(std::move(message));
}

const QString& tcBench::parsed_file()
{
    const char* path = current_file().empty() ? this->path().c_str() : current_file().c_str();
    // Made once per file, not once per object created in it.
    if (m_parsed_path != path || (m_parsed_file.isEmpty() && *path)) {
        // The decoded name is rebuilt when the reader's path text changes, or when it is still
        // empty while the path is not. std::string compares the text, not the pointer.
        m_parsed_path = path;
        m_parsed_file = QFile::decodeName(path);
    }
    return m_parsed_file;
}

bool tcBench::is_decoration(const tcGuiObject* object) const
{
    // Every other object is asked whether this one is its frame or one of its labels. An object
    // that names itself is skipped, the same rule that show_whole_skin applies.
    for (const auto& owner : m_objects) {
        if (owner.get() == object)
            continue;
        if (owner->m_frame == object)
            return true;
        for (const tcGuiLabel* label : owner->labels()) {
            if (label == object)
                return true;
        }
    }
    return false;
}

void tcBench::show_whole_skin()
{
    // The decorations gathered once: asking is_decoration per object would grow with the square.
    QSet<const tcGuiObject*> decorations;
    for (const auto& owner : m_objects) {
        // Self-references are left out, as in is_decoration, so an object that is its own frame or
        // label is still shown.
        if (owner->m_frame && owner->m_frame != owner.get())
            decorations.insert(owner->m_frame);
        for (const tcGuiLabel* label : owner->labels()) {
            if (label != owner.get())
                decorations.insert(label);
        }
    }
    for (const auto& object : m_objects) {
        if (!decorations.contains(object.get()))
            object->show(true);
    }
}

tcGuiObject* tcBench::find_object(const QString& name) const
{
    return m_object_index.value(name, nullptr);
}

const tcContainerRecord* tcBench::find_container(const QString& name) const
{
    return m_container_index.value(name, nullptr);
}

void tcBench::add_container_record(std::unique_ptr<tcContainerRecord> record)
{
    // The index keeps the raw record pointer, taken before the move. It stays valid because the
    // vector holds the unique_ptr, not the record, so growth moves only the pointers.
    if (!m_container_index.contains(record->name))
        m_container_index.insert(record->name, record.get());
    m_containers.push_back(std::move(record));
}

void tcBench::set_default_fonts(const QFont& hfont, const QFont& mono)
{
    m_hfont = hfont;
    m_monofont = mono;
}

void tcBench::set_scale(float sx, float sy)
{
    m_sx = sx;
    m_sy = sy;
    // The comparison is exact: only factors of exactly 1 turn scaling off, and then every
    // conversion returns its input unchanged.
    m_scaling = sx != 1.0f || sy != 1.0f;
}

int tcBench::to_widget_x(int v) const
{
    // For positive values this rounds to nearest: skin 7 at sx 1.5 is 10.5 + 0.5, which gives 11.
    return m_scaling ? int(v * m_sx + 0.5f) : v;
}

int tcBench::to_widget_y(int v) const
{
    return m_scaling ? int(v * m_sy + 0.5f) : v;
}

int tcBench::to_skin_x(int v) const
{
    // Widget 11 at sx 1.5 is 7.33 + 0.5, truncated to 7, which maps back to 11 through
    // to_widget_x.
    return m_scaling ? int(v / m_sx + 0.5f) : v;
}

int tcBench::to_skin_y(int v) const
{
    return m_scaling ? int(v / m_sy + 0.5f) : v;
}

tcGuiObject* tcBench::first_hit(int x, int y, bool (tcGuiObject::*accepts)() const) const
{
    for (const auto& object : m_objects) {
        // Input goes to the earliest-added match, while paint_all puts later objects on top.
        if ((object.get()->*accepts)() && object->hit(x, y))
            return object.get();
    }
    return nullptr;
}

int tcBench::dispatch_press(int x, int y)
{
    x = to_skin_x(x);
    y = to_skin_y(y);
    // A capture left by a press without a release is dropped before the hit test. A declined press
    // leaves nothing captured, so the moves that follow go to hover and the release returns false.
    m_captured = nullptr;
    tcGuiObject* object = first_hit(x, y, &tcGuiObject::accepts_press);
    if (!object)
        return kDispatchNoObject;
    if (!object->press(x, y))
        return kDispatchDeclined;
    m_captured = object;
    return kDispatchCaptured;
}

int tcBench::dispatch_right_press(int x, int y)
{
    x = to_skin_x(x);
    y = to_skin_y(y);
    m_right_captured = nullptr;
    tcGuiObject* object = first_hit(x, y, &tcGuiObject::accepts_right_press);
    if (!object)
        return kDispatchNoObject;
    if (!object->right_press(x, y))
        return kDispatchDeclined;
    m_right_captured = object;
    return kDispatchCaptured;
}

bool tcBench::dispatch_release(int x, int y)
{
    // The capture is cleared before release is called, so each captured press gets at most one
    // release.
    tcGuiObject* object = std::exchange(m_captured, nullptr);
    if (object)
        object->release(to_skin_x(x), to_skin_y(y));
    return object != nullptr;
}

bool tcBench::dispatch_right_release(int x, int y)
{
    tcGuiObject* object = std::exchange(m_right_captured, nullptr);
    if (object)
        object->right_release(to_skin_x(x), to_skin_y(y));
    return object != nullptr;
}

bool tcBench::dispatch_move(int x, int y, int modifiers)
{
    x = to_skin_x(x);
    y = to_skin_y(y);
    // While the left button holds a capture, only the captured object gets the move, as a drag,
    // even outside its area. Otherwise every object that tracks hover gets it, whether it is hit
    // or not.
    if (m_captured) {
        m_captured->drag(x, y, modifiers);
        return true;
    }
    for (const auto& object : m_objects) {
        if (object->tracks_hover())
            object->hover(x, y, modifiers);
    }
    return false;
}

bool tcBench::dispatch_wheel(int x, int y, int step, int modifiers)
{
    tcGuiObject* object = first_hit(to_skin_x(x), to_skin_y(y), &tcGuiObject::accepts_wheel);
    if (object)
        object->wheel(step, modifiers);
    return object != nullptr;
}

bool tcBench::dispatch_double_click(int x, int y)
{
    x = to_skin_x(x);
    y = to_skin_y(y);
    tcGuiObject* object = first_hit(x, y, &tcGuiObject::accepts_double_click);
    if (object)
        object->double_click(x, y);
    return object != nullptr;
}

QString tcBench::next_anonymous_name()
{
    // The counter is incremented first, so the first name is "anonymous_1". clear_skin leaves the
    // counter alone, so names keep counting across reloads.
    return QLatin1String("anonymous_") + QString::number(++m_anonymous);
}

QString tcBench::resolve_image_path(const QString& file) const
{
    // An empty folder stands for the working directory. The first candidate is checked through
    // skin_file_exists with the held files; the second is checked only on disk.
    const QDir folder(m_folder.isEmpty() ? QStringLiteral(".") : m_folder);
    const QString first = QFileInfo(folder.filePath(file)).absoluteFilePath();
    if (skin_file_exists(m_files.get(), first))
        return first;
    const QString second =
        QFileInfo(folder.filePath(QStringLiteral("../../skin_images/") + file)).absoluteFilePath();
    if (QFileInfo::exists(second))
        return second;
    return first;
}

bool tcBench::read_file(const QString& path, QByteArray& bytes) const
{
    return read_skin_file(m_files.get(), path, bytes);
}

FILE* tcBench::open_file(const char* path)
{
    const QString name = QFile::decodeName(path);
    // Held files decide first. A name they hold is served from memory, and a name inside their
    // coverage that they do not hold fails without a disk lookup.
    const QByteArray* held = m_files ? m_files->find(name) : nullptr;
    if (!held && m_files && m_files->covers(name)) {
        tc_slog("Error %s reading: %s", "no such file in the skin", path);
        return nullptr;
    }
    // With no held files, or a name outside them, the reader's own file opening is used.
    if (!held)
        return tcXmlData::open_file(path);
    // An empty held file opens /dev/null, a stream that is at end of file at once, since POSIX
    // lets fmemopen fail on a zero size.
    if (held->isEmpty())
        return std::fopen("/dev/null", "r");
    // Read only: the held bytes are never written through the stream.
    return ::fmemopen(const_cast<char*>(held->constData()), size_t(held->size()), "r");
}
