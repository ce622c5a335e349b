// tcArtControls: knobs, rings, buttons, lamps, the switch and the tabs, each a strip of states.
#include "tcArtControls.h"

#include "tcArtPalette.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kSweep = 270.0; // the knob turns from -135 to +135 degrees around the top
constexpr int kRingLights = 21;  // ring bits 2 to 22

// Angles run clockwise from straight up, and y grows downward, so the cosine is subtracted: 90
// degrees at radius 26 around (30, 30) gives (56, 30).
QPointF on_circle(QPointF c, double radius, double degrees_from_top)
{
    const double a = degrees_from_top * kPi / 180.0;
    return QPointF(c.x() + radius * std::sin(a), c.y() - radius * std::cos(a));
}

// Spreads the 21 lights evenly over the sweep: k 0 sits at -135 degrees, k 10 straight up at 0,
// and k 20 at +135, each step 13.5 degrees.
double light_angle(int k)
{
    return -kSweep / 2 + kSweep * k / (kRingLights - 1);
}

// Knob frame f of n: a dark cap with a light pointer, the unlit ring dots around it.
void paint_knob(QPainter& p, int f, int n)
{
    // The centre of a 60 by 60 section is (30, 30). The dots at radius 26 with radius 1.9 stay
    // about two pixels inside the section's clip.
    const QPointF c(kKnob.width() / 2.0, kKnob.height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1c, 0x20, 0x25));
    // Each light gets an unlit dot here, so a ring picture drawn over the knob only has to add the
    // lit one.
    for (int k = 0; k < kRingLights; ++k)
        p.drawEllipse(on_circle(c, 26, light_angle(k)), 1.9, 1.9);
    // Shadow, skirt, cap.
    p.setBrush(QColor(0, 0, 0, 110));
    // The shadow is offset 1.5 down and drawn first, so the skirt at radius 20 leaves a dark rim
    // showing below it.
    p.drawEllipse(c + QPointF(0, 1.5), 20.5, 20.5);
    QLinearGradient skirt(c - QPointF(0, 20), c + QPointF(0, 20));
    skirt.setColorAt(0.0, QColor(0x5a, 0x63, 0x6e));
    skirt.setColorAt(1.0, QColor(0x1e, 0x22, 0x27));
    p.setBrush(skirt);
    p.drawEllipse(c, 20, 20);
    QRadialGradient cap(c - QPointF(4, 6), 22);
    cap.setColorAt(0.0, QColor(0x4a, 0x52, 0x5c));
    cap.setColorAt(1.0, QColor(0x23, 0x28, 0x2e));
    p.setBrush(cap);
    p.drawEllipse(c, 16.5, 16.5);
    // Maps frame f linearly onto the sweep. With 11 tweak frames, frame 5 points straight up and
    // each frame turns 27 degrees; with 41 frames each turns 6.75. The max keeps a one-frame strip
    // from dividing by zero.
    const double angle = -kSweep / 2 + kSweep * f / std::max(1, n - 1);
    p.setPen(QPen(kGlyph, 2.6, Qt::SolidLine, Qt::RoundCap));
    // The pointer runs from radius 6 to 15, inside the cap's 16.5, so it never crosses onto the
    // skirt.
    p.drawLine(on_circle(c, 6, angle), on_circle(c, 15, angle));
}

// Ring section b (a ring bit): light b - 2 lit, everything else transparent.
void paint_ring(QPainter& p, int b, const QColor& colour)
{
    // Ring strips have 24 sections, one per bit 0 to 23. Bits 0, 1 and 23 map outside lights 0 to
    // 20 and stay fully transparent; bit 2 lights the -135 degree dot.
    const int k = b - 2;
    if (k < 0 || k >= kRingLights)
        return;
    const QPointF c(kKnob.width() / 2.0, kKnob.height() / 2.0);
    // Same radius and angle as the knob's unlit dots, so the lit dot lands exactly on one of them.
    const QPointF at = on_circle(c, 26, light_angle(k));
    // A soft halo fades from alpha 120 at the centre to transparent at 4.2, then a brighter solid
    // core of radius 2.1 is drawn over it.
    QRadialGradient glow(at, 4.2);
    QColor halo = colour;
    halo.setAlpha(120);
    glow.setColorAt(0.0, halo);
    glow.setColorAt(1.0, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(at, 4.2, 4.2);
    p.setBrush(colour.lighter(115));
    p.drawEllipse(at, 2.1, 2.1);
}

// A raised key: states 0 normal, 1 pointer over it, 2 pressed.
void paint_key(QPainter& p, QSize size, int state, const QColor& hover_tint = QColor())
{
    // Inset by half a pixel so the 1-pixel outline lies on pixel centres and stays inside the
    // section's clip rectangle.
    const QRectF r = QRectF(0, 0, size.width(), size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor top(0x43, 0x4b, 0x56), bottom(0x2c, 0x32, 0x3a);
    // Hover uses the given tint, with the tint itself at the bottom, or lightens the stock colours
    // when no tint is valid.
    if (state == 1) {
        top = hover_tint.isValid() ? hover_tint.lighter(120) : top.lighter(118);
        bottom = hover_tint.isValid() ? hover_tint : bottom.lighter(118);
    } else if (state == 2) {
        top = QColor(0x22, 0x27, 0x2d);
        bottom = QColor(0x2e, 0x34, 0x3c);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.setPen(QPen(kPanelEdge, 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    if (state != 2) {
        p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
        p.drawLine(QPointF(r.left() + 4, r.top() + 1), QPointF(r.right() - 4, r.top() + 1));
    }
}

enum class Glyph
{
    About,
    Minimize,
    Exit
};

void paint_sys_button(QPainter& p, int state, Glyph glyph)
{
    // Only the exit button passes a tint, so only it turns red under the pointer.
    paint_key(p, kSysButton, state, glyph == Glyph::Exit ? QColor(0xc4, 0x2b, 0x22) : QColor());
    // The glyph drops one pixel while pressed, following the sunken key.
    const QPointF c(kSysButton.width() / 2.0, kSysButton.height() / 2.0 + (state == 2 ? 1 : 0));
    p.setPen(QPen(kGlyph, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::About: // a lower-case i
        p.drawLine(c + QPointF(0, -1), c + QPointF(0, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(kGlyph);
        p.drawEllipse(c + QPointF(0, -5), 1.3, 1.3);
        break;
    case Glyph::Minimize:
        p.drawLine(c + QPointF(-5, 4), c + QPointF(5, 4));
        break;
    case Glyph::Exit:
        p.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
        p.drawLine(c + QPointF(4.5, -4.5), c + QPointF(-4.5, 4.5));
        break;
    }
}

// Lamp states: 0 normal (dark, a faint green "all well"), 1 lit, 2 unknown (off line, grey).
void paint_lamp(QPainter& p, int state, const QColor& lit)
{
    const QPointF c(kLamp.width() / 2.0, kLamp.height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kPanelEdge);
    p.drawEllipse(c, 8.5, 8.5);
    // Lit uses the caller's colour, normal a dark green, and anything else the grey of the unknown
    // state.
    QColor body = state == 1 ? lit : state == 0 ? QColor(0x1d, 0x3a, 0x26) : QColor(0x3a, 0x3f, 0x46);
    QRadialGradient g(c - QPointF(2, 2.5), 9);
    g.setColorAt(0.0, state == 1 ? body.lighter(160) : body.lighter(130));
    g.setColorAt(1.0, state == 1 ? body : body.darker(130));
    p.setBrush(g);
    p.drawEllipse(c, 7, 7);
    // A small highlight toward the top left, brighter when the lamp is lit.
    p.setBrush(QColor(255, 255, 255, state == 1 ? 150 : 45));
    p.drawEllipse(c - QPointF(2.2, 2.6), 2.2, 1.5);
}

// Switch sections: checked ? 3 : 0, plus 1 pointer over it or 2 pressed.
void paint_switch(QPainter& p, int c)
{
    // Section c decodes as c / 3 on or off and c % 3 for the pointer state. For example, c = 4 is
    // on with the pointer over it.
    const bool on = c >= 3;
    const int state = c % 3;
    const QRectF track = QRectF(0, 0, kSwitch.width(), kSwitch.height()).adjusted(1, 1, -1, -1);
    QColor fill = on ? kSwitchOn : QColor(0x3a, 0x40, 0x48);
    if (state == 1)
        fill = fill.lighter(115);
    p.setPen(QPen(kPanelEdge, 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The track is 44 by 22 from (1, 1), so the thumb radius is 8.5. Its centre is at x 12 when
    // off and x 34 when on.
    const double r = track.height() / 2 - 2.5;
    double x = on ? track.right() - 2.5 - r : track.left() + 2.5 + r;
    if (state == 2)
        x += on ? -2 : 2; // the thumb gives way toward the other side while held
    QLinearGradient g(QPointF(0, track.top()), QPointF(0, track.bottom()));
    g.setColorAt(0.0, QColor(0xf2, 0xf4, 0xf7));
    g.setColorAt(1.0, QColor(0xb8, 0xbf, 0xc8));
    p.setBrush(g);
    p.drawEllipse(QPointF(x, track.center().y()), r, r);
}

// Tab sections as the switch: selected ? 3 : 0, plus hover 1 or pressed 2.
void paint_tab(QPainter& p, int c)
{
    // Same encoding as the switch: section 5 is a selected tab being pressed.
    const bool selected = c >= 3;
    const int state = c % 3;
    const QRectF r = QRectF(0, 0, kTab.width(), kTab.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor top = selected ? QColor(0x2f, 0x95, 0xe8) : QColor(0x38, 0x3f, 0x48);
    QColor bottom = selected ? QColor(0x1a, 0x5f, 0xa6) : QColor(0x29, 0x2e, 0x35);
    if (state == 1) {
        top = top.lighter(115);
        bottom = bottom.lighter(115);
    } else if (state == 2) {
        // Pressed swaps the gradient ends so the tab looks sunken.
        std::swap(top, bottom);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.setPen(QPen(selected ? QColor(0x0d, 0x2c, 0x4d) : kPanelEdge, 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, 5, 5);
    // The selected tab carries a bright line along its bottom edge, readable from afar.
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccentLight);
        p.drawRoundedRect(QRectF(r.left() + 6, r.bottom() - 5, r.width() - 12, 3), 1.5, 1.5);
    }
}
} // namespace

bool paint_controls(tcArtCanvas& canvas)
{
    auto lamp = [&](const char* name, QColor lit) {
        return canvas.strip(name, kLamp, 3, [lit](QPainter& p, int c) { paint_lamp(p, c, lit); });
    };
    auto sys = [&](const char* name, Glyph g) {
        return canvas.strip(name, kSysButton, 3, [g](QPainter& p, int c) { paint_sys_button(p, c, g); });
    };
    // The strips are chained with &&, so the first picture that cannot be written stops the run
    // and returns false. Ring strips have 24 sections so that a section index equals a ring bit
    // number.
    return canvas.strip("knob_tweak", kKnob, kTweakFrames,
                        [](QPainter& p, int f) { paint_knob(p, f, kTweakFrames); }) &&
           canvas.strip("knob_io", kKnob, kIoFrames,
                        [](QPainter& p, int f) { paint_knob(p, f, kIoFrames); }) &&
           canvas.strip("ring_tweak", kKnob, 24,
                        [](QPainter& p, int b) { paint_ring(p, b, kAccentLight); }) &&
           canvas.strip("ring_io", kKnob, 24, [](QPainter& p, int b) { paint_ring(p, b, kLampAmber); }) &&
           canvas.strip("button", kButton, 3, [](QPainter& p, int c) { paint_key(p, kButton, c); }) &&
           sys("sys_about", Glyph::About) && sys("sys_minimize", Glyph::Minimize) &&
           sys("sys_exit", Glyph::Exit) && lamp("lamp_red", kLampRed) && lamp("lamp_amber", kLampAmber) &&
           canvas.strip("switch", kSwitch, 6, paint_switch) && canvas.strip("tab", kTab, 6, paint_tab);
}
} // namespace art
