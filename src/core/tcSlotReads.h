// Reading presets out of unit slots, the one way the preset library's copy, view, compare and print and
// sondrel-tool's backup read them: each used slot in order, waiting for the whole preset, stopping at the
// first the unit does not deliver (a dropped link ends every later read at once, a silent unit would
// hold each for the reply limit).
#pragma once

#include "core/tcUnitOpResult.h"
#include "storage/tcPresetPackage.h"

#include <QList>

#include <functional>

class tcSettings;
class tcUnitPort;
struct tcPresetSummary;

// visit(slot, set, stored): a slot read whole, with its summary as the directory holds it after the read.
using tcSlotVisit = std::function<void(int slot, const tcSettings& set, const tcPresetSummary& stored)>;

// Reads the slots that are used, in the given order (a slot emptied meanwhile is passed over and not
// counted); progress(i, n, name) comes before each read. Answers what was read (kDone), the slot not read
// (kNotConfirmed, with the failure) and the rest (kNotTried); off line nothing is read.
tcUnitOpResult read_slots(tcUnitPort& unit, tcUnitOp op, const QList<int>& slot_list,
                          const tcSlotVisit& visit, const tcProgressFunc& progress = {});
