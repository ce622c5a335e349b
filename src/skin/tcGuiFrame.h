// tcGuiFrame: a rounded rectangle filled with a colour or a linear gradient, optionally outlined, or
// an image stretched to its size; frames decorate labels, frames and radio groups.
#pragma once

#include "skin/tcGuiObject.h"

#include <QGradient>

#include <cstdint>
#include <memory>

class tcGuiFrame : public tcGuiObject
{
public:
    tcGuiFrame(const QString& full_name, tcBench* bench, int object_id);
    ~tcGuiFrame() override;

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    void set_image(tcGuiImage* image) override { m_image = image; }
    void draw(QPainter* p) override;
    bool accepts_press() const override { return false; }
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;
    // Draws the frame with (dx, dy) added to its position; owners pass their own position.
    void draw_at(QPainter* p, int dx, int dy);

    // The frame colour is the object's foreground colour.
    bool m_fill = false;
    int16_t m_radius = 0;
    int16_t m_border = 0;
    QString m_vgrad;
    QString m_hgrad;
    std::unique_ptr<QGradient> m_gradient; // built at post_load
    tcGuiImage* m_image = nullptr;         // an object of the bench
};
