// Helpers of the control-group tests: a product bench loaded from a fixture skin in a real host widget
// with the real group factory over live sets, the operator's mouse and wheel on that widget, parameter
// maps written for a test or the shipped one, and the parameter changes seen by the live sets.
#pragma once

#include "groups/tcGroupEnv.h"
#include "link/tcLinkTables.h"
#include "skin/tcGQGuiWidget.h"
#include "skin/tcGuiObject.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

class tcControlGroupMain;
class tcControlGroupPreset;
class tcControlGroupTweek;
class tcKX9Bench;
class tcSgMaps;

// One parameter change reported by a live set.
struct tcChange
{
    uint16_t id;
    int processor;
    int source;
    bool operator==(const tcChange&) const = default;
};

class tcGroupRig
{
public:
    // Loads tests/data/groups/<skin> (or a folder given by path) with groups over fresh live sets.
    explicit tcGroupRig(const QString& skin = QStringLiteral("full"), const tcSgMaps* maps = nullptr,
                        tcConfigStore* config = nullptr);
    ~tcGroupRig();

    tcKX9Bench& bench() const;
    tcControlGroupMain& main() const;
    tcControlGroupPreset& preset() const;
    tcControlGroupTweek& tweak() const;
    tcGuiObject* object(const QString& name) const;
    // Centre of the named object in widget pixels.
    QPoint centre(const QString& name) const;

    // The operator: a left click, a double click, one wheel notch (+1 or -1) over the named object.
    void click(const QString& name);
    void double_click(const QString& name);
    void wheel(const QString& name, int notches);
    // Press, one move the given pixels up, release: a knob turned by that many steps at once.
    void drag_up(const QString& name, int pixels);
    // The host widget as the operator sees it.
    QImage grab();

    SETTINGS& set(int processor) { return *tables.live.set(processor); }

    tcLinkTables tables;
    tcGroupEnv env;
    tcGQGuiWidget widget;
    QStringList messages;          // the bench's messages, debug lines of the groups included
    QStringList boxes;             // title and text of every information box the groups showed
    std::vector<tcChange> changes; // every change of a live set, in order
    int load_result = -1;

private:
    static void record_change(void* self, uint16_t id, int processor, int source);
};

// Writes a skin of a "BKGRND" image plus body (and the fixture images) into dir; answers the folder.
QString write_skin(const QTemporaryDir& dir, const QString& body);

// A parameter map enciphered into a temporary file and loaded.
class tcTestMap
{
public:
    // body: the "sid" and "map" elements inside <sgmap mapver=... product="Sondrel">.
    explicit tcTestMap(const std::string& body, int mapver = 1);
    // The shipped map, as the build stages it.
    static std::unique_ptr<tcSgMaps> shipped();
    tcSgMaps& maps() { return *m_maps; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<tcSgMaps> m_maps;
};
