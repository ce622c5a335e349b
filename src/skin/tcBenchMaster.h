// tcBenchMaster: the skin grammar of "skin.xml" and the resource pools (colours, gradients, fonts,
// offsets, regions, screens); read_skin loads a skin into the bench.
#pragma once

#include "skin/tcBench.h"

#include <QHash>
#include <QRect>

#include <memory>
#include <vector>

class tcGuiImage;
class tcGuiRadioGroup;
class tcSkinAttrContext;

struct tcColourEntry
{
    QString name;
    QRgb value = 0xFF000000;
};

struct tcGradientEntry
{
    QString name;
    QString stops = QStringLiteral("0.0,000000;1.0,FFFFFF");
};

struct tcOffsetEntry
{
    QString name;
    int value = 0;
};

struct tcRegion
{
    QString name;
    int x = 0;
    int y = 0;
    int w = 100;
    int h = 100;
};

struct tcScreenObject
{
    QString name;
    QString objref;
    QString meta;
    int xoffset = 0;
    int yoffset = 0;
};

struct tcScreen
{
    QString name;
    QString meta;
    QString image;
    QString title;
    bool visible = false;
    int x = 0;
    int y = 0;
    int number = 0;
    std::vector<tcScreenObject> objects;
};

class tcBenchMaster : public tcBench
{
public:
    static constexpr int kMaxColours = 256;
    static constexpr int kMaxGradients = 64;
    static constexpr int kMaxFonts = 64;
    static constexpr int kMaxOffsets = 10000;
    static constexpr int kMaxRegions = 1024;

    explicit tcBenchMaster(const QString& skin_folder = QString());
    ~tcBenchMaster() override;

    void clear_skin() override;
    void add_object(tcGuiObject* object) override;
    tcFontRecord* find_font(const QString& name) override;
    const tcXmlState* grammar() const override;
    // 0 on success, -1 when the skin file could not be parsed.
    virtual int read_skin();

    // The named region, or null for an empty or undefined name.
    const tcRegion* find_region(const QString& name) const;
    const tcColourEntry* find_colour(const QString& name) const;
    const tcGradientEntry* find_gradient(const QString& name) const;
    const tcOffsetEntry* find_offset(const QString& name) const;
    const std::vector<std::unique_ptr<tcScreen>>& screens() const { return m_screens; }

    // Value syntaxes of the skin file (also used by tests and tools).
    int eval_expr(const char* text);
    QRgb parse_colour(const char* text) const;
    static Qt::Alignment parse_alignment(const char* text);
    QString gradient_stops(const char* text) const;
    // The image object of that name, created (no file) when no object has it; null when the name
    // belongs to an object of another class.
    // Decodes the picture of every image not yet loaded and hands it to the image.
    void decode_images();
    tcGuiImage* image_ref(const char* name);
    // Writes a message that names the current line of the skin file.
    void log_at_line(const char* text);
    // An error about the element being read: the record's text, and the log's own wording of it.
    void report_error(const QString& object, const QString& text, const QString& log_line);

    // The grammar's callbacks (named by the state table).
    void start_skin(const char* name, const char** attrs);
    void start_container(const char* name, const char** attrs);
    void end_container();
    void start_colour(const char* name, const char** attrs);
    void start_gradient(const char* name, const char** attrs);
    void start_offset(const char* name, const char** attrs);
    void start_region(const char* name, const char** attrs);
    void start_font(const char* name, const char** attrs);
    void start_screen(const char* name, const char** attrs);
    void start_screen_obj(const char* name, const char** attrs);
    void start_image(const char* name, const char** attrs);
    void start_object(const char* name, const char** attrs);
    void start_child(const char* name, const char** attrs);
    void start_radio_item(const char* name, const char** attrs);
    void start_barpos(const char* name, const char** attrs);
    void end_decoration();
    void end_radio_group();
    void end_barpos();
    void attr_resource(const char* value, int32_t kind);
    void attr_object(const char* value, int32_t kind);

protected:
    void on_parse_error(long line, const char* reason) override;
    void reset_pools();
    void create_builtin_fonts();
    // Prefix of the open containers ("A::B::") plus the local name.
    QString full_name(const QString& local) const;
    QString local_name(const char** attrs);
    // Finds the named entry of a pool (its index goes to the level) or makes room for it: true
    // when the caller must append it; a full pool logs `full` and ignores the element.
    bool open_pool_entry(QHash<QString, int>& index, size_t size, size_t capacity, const char* full,
                         const char** attrs, QString* name);
    void push_container(const QString& name);
    void pop_container();
    tcGuiObject* current_object();
    // The value readers for the line being read.
    tcSkinAttrContext attr_context();

    std::vector<tcColourEntry> m_colours;
    std::vector<tcGradientEntry> m_gradients;
    std::vector<std::unique_ptr<tcFontRecord>> m_fonts;
    std::vector<tcOffsetEntry> m_offsets;
    std::vector<tcRegion> m_regions;
    QHash<QString, int> m_colour_index;
    QHash<QString, int> m_gradient_index;
    QHash<QString, int> m_font_index;
    QHash<QString, int> m_offset_index;
    QHash<QString, int> m_region_index;
    std::vector<std::unique_ptr<tcScreen>> m_screens;
    std::vector<std::unique_ptr<tcContainerRecord>> m_open; // innermost last
    tcGuiRadioGroup* m_radio_group = nullptr;               // the group whose items are parsed
};
