// Storing presets into unit slots, the one way a paste from the preset library and sondrel-tool's restore
// both take: the lock rule for destinations, the lock state a copy is stored with, the optional question
// before overwriting, and what counts as stored: only a store whose summary the unit echoed as sent.
#pragma once

#include "core/tcUnitOpResult.h"
#include "storage/tcPresetPackage.h"

#include <QList>

#include <functional>

class tcPresetList;
class tcPrompt;
class tcSettings;
class tcUnitPort;
struct tcPresetSummary;

// One preset bound for a unit slot; the summary and set are the caller's and outlive the call.
struct tcSlotTarget
{
    int slot = -1;
    const tcPresetSummary* summary = nullptr;
    const tcSettings* settings = nullptr;
};

struct tcSlotStoreRequest
{
    // kPaste: a copy, stored unlocked outside technician mode (factory locks come only from a factory
    // package or the factory lock command). kRestore: a backup put back, each with the lock state it was
    // backed up with.
    tcUnitOp op = tcUnitOp::kPaste;
    bool technician = false;
    QList<tcSlotTarget> targets;
    // When set and used slots would be overwritten, the prompt asks this question (titled
    // overwrite_title) first, No being the default; anything but Yes sends nothing.
    QString overwrite_title;
    std::function<QString(const QList<tcOverwrite>&)> overwrite_question;
    // Called with the overwrites before anything is refused, asked or sent (sondrel-tool lists them).
    std::function<void(const QList<tcOverwrite>&)> on_overwrites;
};

// Presets of a list for consecutive slots from `first`: those that would go past the last slot are
// dropped (three presets at slot 78, shown as 079, go to 78 and 79).
QList<tcSlotTarget> consecutive_targets(const tcPresetList& list, int first);

// The lock state a preset is stored with: a restore keeps its own, a paste only in technician mode, and
// state 3, the unit's own, is never stored by the console.
uint8_t stored_lock_state(const tcSlotStoreRequest& request, uint8_t given);

// The unit's echo confirms a store when its summary is the one sent (name, use, lock, checksums, type).
bool store_confirmed(const tcPresetSummary& sent, const tcPresetSummary& echoed);

// Refuses the whole store when a used destination slot is locked; otherwise asks (when the request says
// so), then stores the targets one by one in order, each waiting for the unit's echo, and stops at the
// first the unit did not confirm. progress(i, n, name) comes before each store. Nothing is announced:
// the front refreshes what shows the unit's presets.
tcUnitOpResult store_into_slots(tcUnitPort& unit, const tcSlotStoreRequest& request, tcPrompt& prompt,
                                const tcProgressFunc& progress = {});
