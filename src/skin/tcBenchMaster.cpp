// tcBenchMaster: the skin grammar (state table), naming with containers, resource pools, value
// syntaxes and the loading procedure of "skin.xml".
#include "skin/tcBenchMaster.h"

#include "skin/tcGradient.h"
#include "skin/tcGuiFrame.h"
#include "skin/tcGuiImage.h"
#include "skin/tcGuiLabel.h"
#include "skin/tcGuiMeter.h"
#include "skin/tcGuiRadioGroup.h"
#include "skin/tcPictureDecode.h"
#include "skin/tcSkinAttr.h"
#include "skin/tcSkinGrammar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// Attribute values are read as UTF-8.
QString text_of(const char* v)
{
    return QString::fromUtf8(v);
}
} // namespace

tcBenchMaster::tcBenchMaster(const QString& skin_folder) : tcBench(skin_folder)
{}

tcBenchMaster::~tcBenchMaster()
{
    // Objects hold font records: delete the objects first.
    tcBenchMaster::clear_skin();
}

const tcXmlState* tcBenchMaster::grammar() const
{
    return skin_grammar();
}

void tcBenchMaster::clear_skin()
{
    // The base clears first, deleting the objects before the font records they hold are released.
    // Colours, gradients, offsets and regions are left for reset_pools.
    tcBench::clear_skin();
    m_screens.clear();
    m_fonts.clear();
    m_font_index.clear();
    m_open.clear();
    m_radio_group = nullptr;
}

void tcBenchMaster::reset_pools()
{
    m_colours.clear();
    m_gradients.clear();
    m_offsets.clear();
    m_regions.clear();
    m_colour_index.clear();
    m_gradient_index.clear();
    m_offset_index.clear();
    m_region_index.clear();
    m_fonts.clear();
    m_font_index.clear();
    // Capacities are fixed: room for every entry is taken once per load.
    m_colours.reserve(kMaxColours);
    m_gradients.reserve(kMaxGradients);
    m_offsets.reserve(kMaxOffsets);
    m_regions.reserve(kMaxRegions);
    m_fonts.reserve(kMaxFonts);
}

// This runs right after reset_pools, so the two built-ins take indexes 0 and 1, which read_skin
// reads back. A top-level font element with one of these names finds the existing entry and
// restyles it before read_skin copies them as the default fonts.
void tcBenchMaster::create_builtin_fonts()
{
    struct Builtin
    {
        const char* name;
        const char* family;
        int pixel_size;
        QFont::StyleHint hint;
    };
    // "size" 14 and 15 of the skin format: pixel sizes 11 and 12, line spacing 11.
    const Builtin builtins[] = {{"GQGUI_HFONT", "Arial", 11, QFont::SansSerif},
                                {"GQGUI_MONOFONT", "Lucida Console", 12, QFont::TypeWriter}};
    for (const Builtin& b : builtins) {
        auto rec = std::make_unique<tcFontRecord>();
        rec->name = QString::fromLatin1(b.name);
        rec->family = QString::fromLatin1(b.family);
        rec->font.setFamily(rec->family);
        // Where the family is not installed, fall back to a face of the same kind.
        rec->font.setStyleHint(b.hint);
        rec->font.setPixelSize(b.pixel_size);
        rec->spacing = 11;
        m_font_index.insert(rec->name, int(m_fonts.size()));
        m_fonts.push_back(std::move(rec));
    }
}

int tcBenchMaster::read_skin()
{
    // Order matters here: objects go first, the pools are emptied and reserved, ids restart at
    // 10001, and the built-in fonts go in before any font element is parsed.
    clear_skin();
    m_load_messages.clear();
    m_radio_group = nullptr;
    m_open.clear();
    reset_pools();
    reset_object_ids();
    create_builtin_fonts();
    // Without a skin file nothing is parsed, and the call succeeds with only the built-in fonts.
    if (!m_file_name.isEmpty()) {
        log_message("Opening skin file");
        if (load(path().c_str()) != 0) {
            // On failure the objects parsed so far stay in the list, but images are not decoded,
            // post_load does not run and the default fonts stay as clear_skin left them.
            m_open.clear();
            tcSkinMessage m;
            m.severity = tcSkinMessage::kError;
            m.file = m_file_name;
            m.text = QStringLiteral("Loading the skin file");
            m.log_line = QStringLiteral("ERROR: Loading the skin file");
            report(std::move(m));
            return -1;
        }
    }
    // Containers still open when loading stops are dropped without becoming records.
    m_open.clear();
    set_default_fonts(m_fonts[0]->font, m_fonts[1]->font);
    // Images are decoded only after parsing, so those first created by image_ref, ahead of their
    // own element, are included.
    decode_images();
    // By index: post_load never adds objects, but the list must not be walked by iterator if it did.
    for (size_t i = 0; i < m_objects.size(); ++i)
        m_objects[i]->post_load();
    return 0;
}

void tcBenchMaster::decode_images()
{
    // Decoding the pictures is most of a skin's load, and each decodes on its own: several at once.
    QStringList paths;
    std::vector<tcGuiImage*> images;
    for (const auto& object : m_objects) {
        // Images already loaded are skipped. Each distinct non-empty path is decoded once, even
        // when several images share it.
        if (object->type_code() != kGuiImage || object->is_loaded())
            continue;
        auto* image = static_cast<tcGuiImage*>(object.get());
        images.push_back(image);
        if (!image->m_path.isEmpty() && !paths.contains(image->m_path))
            paths.append(image->m_path);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QHash<QString, QImage> decoded =
        decode_pictures(paths, QThread::idealThreadCount(), screen && screen->depth() >= 24, m_files.get());
    for (tcGuiImage* image : images)
        image->set_decoded(decoded.value(image->m_path));
}

void tcBenchMaster::add_object(tcGuiObject* object)
{
    // An object is recorded only in the innermost open container, by its full name, and only when
    // created: a later element that reopens it adds nothing.
    if (!m_open.empty())
        m_open.back()->members.append(object->name());
    tcBench::add_object(object);
}

tcFontRecord* tcBenchMaster::find_font(const QString& name)
{
    auto it = m_font_index.constFind(name);
    // The index holds positions in m_fonts; the records themselves live behind unique_ptr.
    return it == m_font_index.constEnd() ? nullptr : m_fonts[*it].get();
}

const tcRegion* tcBenchMaster::find_region(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    auto it = m_region_index.constFind(name);
    return it == m_region_index.constEnd() ? nullptr : &m_regions[*it];
}

const tcColourEntry* tcBenchMaster::find_colour(const QString& name) const
{
    auto it = m_colour_index.constFind(name);
    // Pool entries are indexed by full name, but references look up the text as written. An entry
    // defined inside container "A" must therefore be referenced as "A::name".
    return it == m_colour_index.constEnd() ? nullptr : &m_colours[*it];
}

const tcGradientEntry* tcBenchMaster::find_gradient(const QString& name) const
{
    auto it = m_gradient_index.constFind(name);
    return it == m_gradient_index.constEnd() ? nullptr : &m_gradients[*it];
}

const tcOffsetEntry* tcBenchMaster::find_offset(const QString& name) const
{
    auto it = m_offset_index.constFind(name);
    return it == m_offset_index.constEnd() ? nullptr : &m_offsets[*it];
}

void tcBenchMaster::log_at_line(const char* text)
{
    report(tcSkinMessage::placed(text, parsed_file(), line_number(), QString()));
}

void tcBenchMaster::report_error(const QString& object, const QString& text, const QString& log_line)
{
    tcSkinMessage m;
    m.severity = tcSkinMessage::kError;
    m.file = parsed_file();
    m.line = line_number();
    m.object = object;
    m.text = text;
    m.log_line = log_line;
    report(std::move(m));
}

void tcBenchMaster::on_parse_error(long line, const char* reason)
{
    tcSkinMessage m;
    m.severity = tcSkinMessage::kError;
    m.file = parsed_file();
    // The line comes from the reader's report, not from line_number(). No log line is set, so
    // report only keeps the record.
    m.line = line;
    m.text = QString::fromUtf8(reason); // the XML reader has logged it
    report(std::move(m));
}

// ---- Value syntaxes ----

int tcBenchMaster::eval_expr(const char* text)
{
    // A whole-text match comes first: an offset named "left-edge" is found whole, where the scan
    // below would read left minus edge. An empty pool skips the lookup.
    if (const tcOffsetEntry* whole = m_offsets.empty() ? nullptr : find_offset(text_of(text)))
        return whole->value;
    // 64-bit arithmetic limited to the int range: absurd numbers in a skin never overflow.
    auto clamp = [](long long v) { return std::clamp<long long>(v, -2147483647LL, 2147483647LL); };
    long long total = 0;
    long long pending = 0;
    int sign = 1;
    const char* p = text;
    // Trace of "10+W-3" with W = 5: pending reaches 10 and "+" adds it to total. W adds 5, giving
    // 15. "-" adds the empty pending and sets the sign to minus, and the final 3 is subtracted at
    // the end, giving 12.
    while (*p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            // Clamping at each digit makes a long run of digits saturate at 2147483647.
            pending = clamp(pending * 10 + (c - '0'));
            ++p;
        } else if (c == '+' || c == '-') {
            total = clamp(total + sign * pending);
            sign = c == '+' ? 1 : -1;
            pending = 0;
            ++p;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            const char* start = p;
            // A name starts with a letter and runs to a blank, "+" or "-", so it may hold digits
            // and "::".
            while (*p && *p != ' ' && *p != '\t' && *p != '+' && *p != '-')
                ++p;
            const QByteArray name(start, int(p - start));
            if (const tcOffsetEntry* o = find_offset(QString::fromUtf8(name))) {
                total = clamp(total + sign * static_cast<long long>(o->value));
            } else {
                const QByteArray text = "ERROR: Could not find a definition for offset \"" + name + '"';
                report(tcSkinMessage::placed(text.constData(), parsed_file(), line_number(),
                                             QString::fromUtf8(name)));
            }
            // The terminator is handled by the loop: "+"/"-" set the sign, a blank keeps it.
        } else {
            // Any other character, a blank included, ends the pending number and adds it with the
            // current sign, so "1 2" gives 3.
            total = clamp(total + sign * pending);
            pending = 0;
            ++p;
        }
    }
    return int(clamp(total + sign * pending));
}

QRgb tcBenchMaster::parse_colour(const char* text) const
{
    // Empty text is opaque black in ARGB; a named colour takes precedence over hex parsing.
    if (!*text)
        return 0xFF000000;
    if (const tcColourEntry* c = find_colour(text_of(text)))
        return c->value;
    return tc_parse_hex_colour(text_of(text));
}

Qt::Alignment tcBenchMaster::parse_alignment(const char* text)
{
    Qt::Alignment a;
    const char v = text[0];
    // The second character is read only when the first is not the terminator, so empty text stays
    // in bounds and gives top-left. "br" is bottom-right; any other letter falls back to top or
    // left.
    const char h = v ? text[1] : 0;
    a |= v == 'b' ? Qt::AlignBottom : v == 'c' ? Qt::AlignVCenter : Qt::AlignTop;
    a |= h == 'c' ? Qt::AlignHCenter : h == 'r' ? Qt::AlignRight : Qt::AlignLeft;
    return a;
}

QString tcBenchMaster::gradient_stops(const char* text) const
{
    // A gradient name gives that gradient's stops; any other text is taken as the stops
    // themselves.
    if (const tcGradientEntry* g = find_gradient(text_of(text)))
        return g->stops;
    return text_of(text);
}

tcGuiImage* tcBenchMaster::image_ref(const char* name)
{
    const QString n = text_of(name);
    tcGuiObject* o = find_object(n);
    // An unknown name creates a placeholder image at the reference's line, so an image may be used
    // before its element. start_image reuses the placeholder only if its full name equals this
    // text.
    if (!o) {
        auto* image = new tcGuiImage(n, this, take_object_id());
        image->set_origin(parsed_file(), int(line_number()));
        add_object(image);
        return image;
    }
    // A name taken by another kind of object is reported, and the call returns nullptr.
    if (o->type_code() != kGuiImage) {
        const QString text = QStringLiteral("\"%1\" names an object that is not an image").arg(n);
        report_error(n, text,
                     QStringLiteral("ERROR: %1, on line %2 of the skin file.").arg(text).arg(line_number()));
        return nullptr;
    }
    return static_cast<tcGuiImage*>(o);
}

// ---- Naming and containers ----

QString tcBenchMaster::full_name(const QString& local) const
{
    QString name;
    // m_open is outermost first; at top level the local name is returned unchanged.
    for (const auto& c : m_open)
        name += c->name + QStringLiteral("::");
    return name + local;
}

QString tcBenchMaster::local_name(const char** attrs)
{
    const char* id = find_attr(attrs, "id");
    // Each element without an id gets a fresh anonymous name, so it never reopens an existing
    // object or entry.
    return id ? text_of(id) : next_anonymous_name();
}

void tcBenchMaster::push_container(const QString& name)
{
    auto c = std::make_unique<tcContainerRecord>();
    c->name = name;
    m_open.push_back(std::move(c));
}

void tcBenchMaster::pop_container()
{
    // An end with nothing open does nothing. A container becomes findable only once it is closed,
    // when its record moves into the bench's list and index.
    if (m_open.empty())
        return;
    add_container_record(std::move(m_open.back()));
    m_open.pop_back();
}

tcGuiObject* tcBenchMaster::current_object()
{
    return level().object<tcGuiObject>();
}

tcSkinAttrContext tcBenchMaster::attr_context()
{
    return tcSkinAttrContext(*this, line_number());
}

// ---- Start and end actions ----

void tcBenchMaster::start_skin(const char*, const char**)
{}

void tcBenchMaster::start_container(const char*, const char** attrs)
{
    // The recorded name carries the outer prefix, and so does every name inside it: container
    // B inside A is "A::B", and object K inside B is "A::A::B::K".
    push_container(full_name(local_name(attrs)));
}

void tcBenchMaster::end_container()
{
    pop_container();
}

bool tcBenchMaster::open_pool_entry(QHash<QString, int>& index, size_t size, size_t capacity,
                                    const char* full, const char** attrs, QString* name)
{
    *name = full_name(local_name(attrs));
    // The caller pushes one entry exactly when this returns true, so each stored index equals the
    // entry's position. A repeated name sets user1 to the first entry, and the new element's
    // attributes overwrite that entry.
    auto it = index.constFind(*name);
    if (it != index.constEnd()) {
        level().user1 = *it;
        return false;
    }
    // At capacity the message is logged and set_state(-1) skips the element, as in start_object,
    // so no attribute writes to a missing slot.
    if (size >= capacity) {
        log_at_line(full);
        set_state(-1);
        return false;
    }
    level().user1 = intptr_t(size);
    index.insert(*name, int(size));
    return true;
}

void tcBenchMaster::start_colour(const char*, const char** attrs)
{
    QString name;
    if (open_pool_entry(m_colour_index, m_colours.size(), kMaxColours,
                        "ERROR: Maximimum number of COLOR objects exceeded", attrs, &name))
        m_colours.push_back({name});
}

void tcBenchMaster::start_gradient(const char*, const char** attrs)
{
    QString name;
    if (open_pool_entry(m_gradient_index, m_gradients.size(), kMaxGradients,
                        "ERROR: Maximimum number of gradient objects exceeded", attrs, &name))
        m_gradients.push_back({name});
}

void tcBenchMaster::start_offset(const char*, const char** attrs)
{
    QString name;
    if (open_pool_entry(m_offset_index, m_offsets.size(), kMaxOffsets,
                        "ERROR: Maximimum number of OFFSET objects exceeded", attrs, &name))
        m_offsets.push_back({name});
}

void tcBenchMaster::start_region(const char*, const char** attrs)
{
    QString name;
    if (open_pool_entry(m_region_index, m_regions.size(), kMaxRegions,
                        "ERROR: Maximimum number of REGION objects exceeded", attrs, &name)) {
        tcRegion r;
        r.name = name;
        m_regions.push_back(r);
    }
}

void tcBenchMaster::start_font(const char*, const char** attrs)
{
    QString name;
    if (open_pool_entry(m_font_index, m_fonts.size(), kMaxFonts,
                        "ERROR: Maximimum number of FONT objects exceeded", attrs, &name)) {
        // A new font starts with the tcFontRecord defaults: Arial, 11 pixels, spacing 10.
        m_fonts.push_back(std::make_unique<tcFontRecord>());
        m_fonts.back()->name = name;
    }
}

void tcBenchMaster::start_screen(const char*, const char** attrs)
{
    // Screens are not matched by name: each element adds a new screen, owned by m_screens, and the
    // level points at it.
    auto screen = std::make_unique<tcScreen>();
    screen->name = full_name(local_name(attrs));
    level().set_object(screen.get());
    m_screens.push_back(std::move(screen));
}

void tcBenchMaster::start_screen_obj(const char*, const char** attrs)
{
    auto* screen = parent().object<tcScreen>();
    const QString name = full_name(local_name(attrs));
    if (!screen) {
        set_state(-1);
        return;
    }
    // A repeated name in the same screen reopens its entry. The level holds the screen and user1
    // holds the entry's index, which attr_resource uses for the kAttrObj kinds; an index survives
    // the vector's growth where a pointer would not.
    for (size_t i = 0; i < screen->objects.size(); ++i) {
        if (screen->objects[i].name == name) {
            level().user1 = intptr_t(i);
            level().set_object(screen);
            return;
        }
    }
    tcScreenObject o;
    o.name = name;
    level().user1 = intptr_t(screen->objects.size());
    level().set_object(screen);
    screen->objects.push_back(o);
}

void tcBenchMaster::start_image(const char*, const char** attrs)
{
    const QString name = full_name(local_name(attrs));
    tcGuiObject* o = find_object(name);
    // An existing image, such as a placeholder from image_ref, is reopened; a name of another kind
    // is reported and the element is skipped.
    if (o && o->type_code() != kGuiImage) {
        const QString text =
            QStringLiteral("Image \"%1\" is already defined as another kind of object").arg(name);
        report_error(name, text,
                     QStringLiteral("ERROR: %1, on line %2 of the skin file.").arg(text).arg(line_number()));
        set_state(-1);
        return;
    }
    if (!o) {
        o = new tcGuiImage(name, this, take_object_id());
        o->set_origin(parsed_file(), int(line_number()));
        add_object(o);
    }
    level().set_object(o);
}

void tcBenchMaster::start_object(const char* element, const char** attrs)
{
    const tcSkinObjectClass* cls = find_object_class(element);
    // An element with no object class is skipped.
    if (!cls) {
        set_state(-1);
        return;
    }
    const QString name = full_name(local_name(attrs));
    tcGuiObject* o = find_object(name);
    if (o && o->type_code() != cls->type) {
        // The element must not alter an object of another class: it is skipped whole.
        const QString text =
            QStringLiteral("\"%1\" is already defined as another kind of object; the %2 element")
                .arg(name, QLatin1String(element));
        report_error(
            name, text + QStringLiteral(" is ignored"),
            QStringLiteral("ERROR: %1 on line %2 of the skin file is ignored.").arg(text).arg(line_number()));
        set_state(-1);
        return;
    }
    if (!o) {
        o = cls->create(name, this, take_object_id());
        o->set_origin(parsed_file(), int(line_number()));
        add_object(o);
    }
    level().set_object(o);
    // The group stays current for the radio items that follow.
    if (cls->type == kGuiRadioGroup)
        m_radio_group = static_cast<tcGuiRadioGroup*>(o);
    // Frames, labels and radio groups each open an anonymous container, even when reopened, so the
    // objects made inside them get a prefix unique to this element. end_decoration and
    // end_radio_group close it.
    if (cls->type == kGuiFrame || cls->type == kGuiLabel || cls->type == kGuiRadioGroup)
        push_container(next_anonymous_name());
}

void tcBenchMaster::start_child(const char*, const char**)
{
    // The child takes the parent level's user2; a zero value skips the element.
    level().user2 = parent().user2;
    if (!level().user2)
        set_state(-1);
}

void tcBenchMaster::start_radio_item(const char*, const char** attrs)
{
    // Radio items are named by their id alone, without the container prefix.
    const QString name = local_name(attrs);
    tcGuiObject* o = find_object(name);
    if (o && o->type_code() != kGuiRadioItem) {
        const QString text =
            QStringLiteral("Radio item \"%1\" is already defined as another kind of object").arg(name);
        report_error(name, text,
                     QStringLiteral("ERROR: %1, on line %2 of the skin file.").arg(text).arg(line_number()));
        set_state(-1);
        return;
    }
    if (!o) {
        auto* item = new tcGuiRadioItem(name, this, take_object_id());
        item->set_origin(parsed_file(), int(line_number()));
        // An item joins the current radio group only when created, so reopening it does not add it
        // twice.
        if (m_radio_group)
            m_radio_group->add_item(item);
        add_object(item);
        o = item;
    }
    level().set_object(o);
}

void tcBenchMaster::start_barpos(const char*, const char**)
{
    level().user2 = parent().user2;
    // begin_bar_pos and end_bar_pos bracket the element only when the level's object is a meter.
    if (auto* meter = level().object<tcGuiMeter>())
        meter->begin_bar_pos();
}

void tcBenchMaster::end_barpos()
{
    if (auto* meter = level().object<tcGuiMeter>())
        meter->end_bar_pos();
}

void tcBenchMaster::end_decoration()
{
    // The anonymous container from start_object is closed first, whether or not anything is
    // attached. The owner is the enclosing element's object, and an object never decorates itself.
    pop_container();
    auto* self = level().object<tcGuiObject>();
    auto* owner = parent().object<tcGuiObject>();
    if (!self || !owner || owner == self)
        return;
    // A frame replaces any earlier one. A label is attached only once, so reopening the label
    // element does not duplicate it.
    if (self->type_code() == kGuiFrame)
        owner->m_frame = static_cast<tcGuiFrame*>(self);
    else if (self->type_code() == kGuiLabel &&
             !std::count(owner->labels().begin(), owner->labels().end(), self))
        owner->attach_label(static_cast<tcGuiLabel*>(self));
}

void tcBenchMaster::end_radio_group()
{
    pop_container();
}

// ---- Attributes ----

void tcBenchMaster::attr_resource(const char* v, int32_t kind)
{
    // user1 is the pool or screen-object index set by the start action; the screen kinds other
    // than the kAttrObj ones ignore it.
    const int index = int(level().user1);
    switch (kind) {
    case kAttrRgb:
        m_colours[index].value = parse_colour(v);
        break;
    case kAttrStops:
        m_gradients[index].stops = text_of(v);
        break;
    case kAttrOffsetValue:
        m_offsets[index].value = eval_expr(v);
        break;
    case kAttrRegionX:
        m_regions[index].x = eval_expr(v);
        break;
    case kAttrRegionY:
        m_regions[index].y = eval_expr(v);
        break;
    case kAttrRegionW:
        // Width and height pass through the size bound, with the region's name for the message.
        m_regions[index].w = attr_context().bounded(eval_expr(v), kBoundSize, m_regions[index].name);
        break;
    case kAttrRegionH:
        m_regions[index].h = attr_context().bounded(eval_expr(v), kBoundSize, m_regions[index].name);
        break;
    case kAttrFontFace:
        m_fonts[index]->family = text_of(v);
        m_fonts[index]->font.setFamily(m_fonts[index]->family);
        break;
    case kAttrFontSize: {
        // Non-numeric text reads as 0 through atoi before the bound is applied. The pixel size is
        // the value minus 3, with 5 for anything under 8: "size" 14 gives 11, and 8 gives 5.
        const int size = attr_context().bounded(std::atoi(v), kBoundFontSize, m_fonts[index]->name);
        m_fonts[index]->font.setPixelSize(size < 8 ? 5 : size - 3); // "size" 14 is 11 pixels
        break;
    }
    case kAttrFontBold:
        m_fonts[index]->font.setWeight(tcSkinAttrContext::int_flag(v) ? QFont::Bold : QFont::Normal);
        break;
    case kAttrFontItalic:
        m_fonts[index]->font.setItalic(tcSkinAttrContext::int_flag(v));
        break;
    case kAttrFontAngle:
        // The angle is taken as given, without a bound.
        m_fonts[index]->angle = std::atoi(v);
        break;
    case kAttrFontSpace:
        m_fonts[index]->spacing =
            attr_context().bounded(std::atoi(v), kBoundLineSpacing, m_fonts[index]->name);
        break;
    case kAttrScreenVisible:
        // The level's object is the screen set by start_screen.
        level().object<tcScreen>()->visible = tcSkinAttrContext::int_flag(v);
        break;
    case kAttrScreenImage:
        level().object<tcScreen>()->image = text_of(v);
        break;
    case kAttrScreenMeta:
        level().object<tcScreen>()->meta = text_of(v);
        break;
    case kAttrScreenTitle:
        level().object<tcScreen>()->title = text_of(v);
        break;
    case kAttrScreenNumber:
        level().object<tcScreen>()->number = eval_expr(v);
        break;
    case kAttrScreenX:
        level().object<tcScreen>()->x = eval_expr(v);
        break;
    case kAttrScreenY:
        level().object<tcScreen>()->y = eval_expr(v);
        break;
    case kAttrObjRef:
        // start_screen_obj left the screen on the level and the entry's index in user1.
        level().object<tcScreen>()->objects[index].objref = text_of(v);
        break;
    case kAttrObjMeta:
        level().object<tcScreen>()->objects[index].meta = text_of(v);
        break;
    case kAttrObjX:
        level().object<tcScreen>()->objects[index].xoffset = eval_expr(v);
        break;
    case kAttrObjY:
        level().object<tcScreen>()->objects[index].yoffset = eval_expr(v);
        break;
    default:
        break;
    }
}

void tcBenchMaster::attr_object(const char* v, int32_t kind)
{
    // The grammar lists a class's attributes only under that class's elements, and start_object
    // refuses an element whose name belongs to another class, so the object knows every kind it gets.
    if (tcGuiObject* o = current_object())
        o->apply_attr(kind, v, attr_context());
}
