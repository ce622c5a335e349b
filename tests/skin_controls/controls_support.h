// Helpers of the skin control tests: a bench that records repaints and messages and can block
// edits, image strips whose sections have distinct colours, and offscreen renders of one object.
#pragma once

#include "skin/tcAPBench.h"
#include "skin/tcGuiImage.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

class tcControlBench : public tcAPBench
{
public:
    tcControlBench();
    bool is_edit_blocked(int) override { return m_blocked; }
    void invalidate(const QRect& r) override;

    // Creates an object of class T owned by the bench.
    template <class T>
    T* add(const QString& name)
    {
        auto* o = new T(name, this, take_object_id());
        add_object(o);
        return o;
    }
    // An image strip of sections, each filled with its own colour, saved as a PNG file.
    tcGuiImage* strip(const QString& name, int section_w, int section_h, const std::vector<QRgb>& colours,
                      bool vertical = false);

    bool m_blocked = false;
    std::vector<QRect> m_invalidated;
    QStringList m_messages;
    QTemporaryDir m_dir;
};

// Distinct colours for the sections of test strips: section c is kSection[c].
extern const QRgb kSection[24];
std::vector<QRgb> section_colours(int n);

// Draws the object into an image of the given size filled with kBackdrop.
constexpr QRgb kBackdrop = 0xFF808080;
QImage render(tcGuiObject* o, int w, int h);

// Callback recorder: every call is (control id, value).
struct tcCalls
{
    std::vector<std::pair<int, int>> calls;
    std::vector<QString> texts;
    static void value(void* owner, int id, int v) { static_cast<tcCalls*>(owner)->calls.push_back({id, v}); }
    static void notify(void* owner, int id) { static_cast<tcCalls*>(owner)->calls.push_back({id, 0}); }
    static void text(void* owner, int id, const char* t)
    {
        static_cast<tcCalls*>(owner)->calls.push_back({id, 0});
        static_cast<tcCalls*>(owner)->texts.push_back(QString::fromLatin1(t));
    }
    static void index_flag(void* owner, int id, int index, bool on)
    {
        static_cast<tcCalls*>(owner)->calls.push_back({id, index * 10 + (on ? 1 : 0)});
    }
    std::vector<int> values() const
    {
        std::vector<int> v;
        for (const auto& c : calls)
            v.push_back(c.second);
        return v;
    }
};
