// tcBench: the in-memory form of a loaded skin: the object list, container records, scale, default
// fonts; paints the objects and dispatches pointer input to them.
#pragma once

#include "skin/tcSkinFiles.h"
#include "skin/tcSkinMessage.h"
#include "storage/tcXmlData.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;
class tcGuiObject;

// A named font of the skin: "face", "size", "bold", "italic", "angle", "space".
struct tcFontRecord
{
    QString name;
    QString family = QStringLiteral("Arial");
    QFont font;
    int angle = 0;    // degrees
    int spacing = 10; // line spacing in pixels
    tcFontRecord();
};

// A container: its full name and the full names of the objects created while it was innermost.
struct tcContainerRecord
{
    QString name;
    QStringList members;
};

// Results of dispatch_press and dispatch_right_press.
enum
{
    kDispatchCaptured = 0,
    kDispatchDeclined = 1,
    kDispatchNoObject = 2
};

// The bench reads "skin.xml" through the XML data file reader; its subclass tcBenchMaster supplies
// the skin grammar.
class tcBench : public tcXmlData
{
public:
    explicit tcBench(const QString& skin_folder = QString());
    tcBench(const tcBench&) = delete;
    tcBench& operator=(const tcBench&) = delete;
    virtual ~tcBench();

    // Virtual operations, in the order of the bench interface.
    virtual bool is_edit_blocked(int control_id);
    virtual void apply_window_size() = 0;
    virtual void paint(QPainter* p, const QRect& dirty);
    virtual void invalidate(const QRect& r) = 0;
    virtual void tick();
    virtual void clear_skin();
    virtual void add_object(tcGuiObject* object);
    virtual void log_message(const char* fmt, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual tcFontRecord* find_font(const QString& name);

    // Keeps a message of the load as a record and writes its log line through log_message.
    void report(tcSkinMessage message);
    // The warnings and errors of the last load, in the order they came.
    const std::vector<tcSkinMessage>& load_messages() const { return m_load_messages; }
    // The file being parsed (the skin file or one it includes); the skin file outside parsing.
    const QString& parsed_file();

    // Paints every visible object meeting the dirty rectangle (widget pixels), in list order,
    // with the scale applied: the painting of the plain bench, also used to render a whole skin.
    void paint_all(QPainter* p, const QRect& dirty);

    // True when another object draws this one as its attached frame or label. A decoration is
    // placed relative to its owner's top-left corner and drawn by the owner only.
    bool is_decoration(const tcGuiObject* object) const;
    // Shows every object except decorations, as a preview of the whole skin without control
    // groups (sondrel-tool skin render); decorations stay as the product leaves them.
    void show_whole_skin();

    tcGuiObject* find_object(const QString& name) const;
    const tcContainerRecord* find_container(const QString& name) const;
    const std::vector<std::unique_ptr<tcGuiObject>>& objects() const { return m_objects; }

    void set_scale(float sx, float sy);
    bool scaling() const { return m_scaling; }
    float scale_x() const { return m_sx; }
    float scale_y() const { return m_sy; }
    int to_widget_x(int v) const;
    int to_widget_y(int v) const;
    // Widget pixels to skin pixels: divided by the factor, plus 0.5, truncated.
    int to_skin_x(int v) const;
    int to_skin_y(int v) const;
    // The dirty rectangle in widget pixels as skin pixels: each corner divided and truncated.
    QRect dirty_to_skin(const QRect& dirty) const;

    // Pointer input from the host widget, in widget pixels.
    int dispatch_press(int x, int y);
    int dispatch_right_press(int x, int y);
    bool dispatch_release(int x, int y);
    bool dispatch_right_release(int x, int y);
    bool dispatch_move(int x, int y, int modifiers);
    bool dispatch_wheel(int x, int y, int step, int modifiers);
    bool dispatch_double_click(int x, int y);

    const QString& skin_folder() const { return m_folder; }
    // Files of the skin held in memory (a packed skin read without writing it out); set before read_skin.
    void set_files(std::shared_ptr<const tcSkinFiles> files) { m_files = std::move(files); }
    const tcSkinFiles* files() const { return m_files.get(); }
    // A file of the skin (held in memory, else on disk); false when there is none.
    bool read_file(const QString& path, QByteArray& bytes) const;
    // Absolute path of "skin.xml"; empty for a bench made without a skin folder.
    const QString& file_name() const { return m_file_name; }
    const QFont& default_font() const { return m_hfont; }
    const QFont& mono_font() const { return m_monofont; }
    // The 10 x 10 pixmap objects measure text on.
    QPixmap& scratch() { return m_scratch; }
    int take_object_id() { return m_next_id++; }
    // "anonymous_%d" with the next value of the anonymous counter (never reset).
    QString next_anonymous_name();
    // The image file path: the skin folder, else "skin_images" two levels above it; the
    // first candidate when neither exists.
    QString resolve_image_path(const QString& file) const;

protected:
    FILE* open_file(const char* path) override;
    // The first object in list order that accepts the input and is hit at (x, y), skin pixels.
    tcGuiObject* first_hit(int x, int y, bool (tcGuiObject::*accepts)() const) const;
    void reset_object_ids() { m_next_id = 10001; }
    void set_default_fonts(const QFont& hfont, const QFont& mono);
    void add_container_record(std::unique_ptr<tcContainerRecord> record);

    QString m_folder;
    QString m_file_name;
    std::shared_ptr<const tcSkinFiles> m_files;
    std::vector<std::unique_ptr<tcGuiObject>> m_objects;
    std::vector<std::unique_ptr<tcContainerRecord>> m_containers; // closed containers
    // Name indexes (the first of a name), so that loading grows linearly with the skin.
    QHash<QString, tcGuiObject*> m_object_index;
    QHash<QString, tcContainerRecord*> m_container_index;
    bool m_scaling = false;
    float m_sx = 1.0f;
    float m_sy = 1.0f;
    tcGuiObject* m_captured = nullptr;       // left button
    tcGuiObject* m_right_captured = nullptr; // right button
    QFont m_hfont;
    QFont m_monofont;
    QPixmap m_scratch;
    int m_next_id = 10001;
    int m_anonymous = 0;
    std::vector<tcSkinMessage> m_load_messages;

private:
    std::string m_parsed_path; // the reader's path that m_parsed_file was made of
    QString m_parsed_file;
};
