// tcGuiImage: one picture of the skin, cut into equal sections (an image strip), with an optional
// transparent key colour; draws a placeholder when the file is missing or a section does not exist.
// A "name@2x.png" beside "name.png" is drawn instead on high-density devices, in the same skin
// coordinates; sizes and sections stay in 1x pixels.
#pragma once

#include "skin/tcGuiObject.h"

#include <QImage>
#include <QPixmap>

class tcGuiImage : public tcGuiObject
{
public:
    tcGuiImage(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    void draw(QPainter* p) override;
    bool accepts_press() const override { return false; }
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;

    // Drawing operations used by every drawing object; x, y in skin pixels.
    void draw_whole(QPainter* p, int x, int y) const;
    void draw_stretched(QPainter* p, int x, int y, int w, int h) const;
    void draw_section(QPainter* p, int x, int y, int c) const;
    void draw_section_part(QPainter* p, int x, int y, int c, int sx, int sy, int w, int h) const;
    // 16 x 16 white square, red outline and diagonals, covering x to x + 15 and y to y + 15.
    static void draw_placeholder(QPainter* p, int x, int y);

    bool has_pixmap() const { return !m_pixmap.isNull(); }
    // The picture of m_path decoded beforehand (null: none); post_load makes the pixmap of it.
    void set_decoded(QImage image) { m_decoded = std::move(image); }
    int sections() const { return m_sections; }
    // One section: (width / n) x height for horizontal strips, width x (height / n) for vertical.
    int section_width() const;
    int section_height() const;
    // Section c within the picture; horizontal strips: x = c * section width.
    QRect section_rect(int c) const;

    QString m_path;
    bool m_key_enabled = false;
    QRgb m_key = 0xFF000000;
    bool m_vertical = false;
    QPixmap m_pixmap; // null until post_load, and when the file is missing or unreadable
    int m_sections = 1;
    // The 2x picture's path when one of exactly twice the size lies beside the file; empty otherwise.
    QString m_path_2x;
    QByteArray m_bytes_2x; // the 2x file as read at load time

private:
    // The pixmap to draw through p and its factor (1 or 2): the 2x one, loaded on first use, when
    // the device pixel ratio times the painter's scale is 1.5 or more.
    const QPixmap& pixmap_for(QPainter* p, int* factor) const;
    void find_2x_picture();
    mutable QPixmap m_pixmap_2x;
    mutable bool m_2x_loaded = false;
    QImage m_decoded;
};
