// Reading presets out of unit slots.
#include "core/tcSlotReads.h"

#include "core/tcUnitPort.h"
#include "model/tcPresetDirectory.h"
#include "model/tcSettings.h"

tcUnitOpResult read_slots(tcUnitPort& unit, tcUnitOp op, const QList<int>& slot_list,
                          const tcSlotVisit& visit, const tcProgressFunc& progress)
{
    using State = tcSlotOutcome::State;
    tcUnitOpResult r;
    r.op = op;
    const tcPresetDirectory& dir = unit.directory();
    for (int slot : slot_list) {
        const tcPresetSummary* row = dir.row(slot);
        // Empty slots and slots without a row are left out of the result altogether, not refused.
        if (row && row->used)
            r.outcomes.append({slot, row->name_qstring(), row->lock, State::kNotTried});
    }
    if (!unit.is_online()) {
        r.status = tcUnitOpResult::Status::kNotOnline;
        return r;
    }
    SETTINGS set;
    const int n = static_cast<int>(r.outcomes.size());
    for (int i = 0; i < n; ++i) {
        tcSlotOutcome& s = r.outcomes[i];
        const tcPresetSummary* row = dir.row(s.slot);
        // The row is read again because the directory can change during earlier fetches. This slot
        // had a row when it was listed.
        if (!row->used) {
            s.state = State::kRefused; // emptied meanwhile: nothing to read
            continue;
        }
        if (progress)
            progress(i, n, row->name_qstring());
        // The first failed fetch ends the read; the later outcomes stay kNotTried.
        if (unit.fetch_preset(s.slot, set) != 0) {
            s.state = State::kNotConfirmed;
            r.status = tcUnitOpResult::Status::kStopped;
            r.failure = unit.last_fetch_failure();
            return r;
        }
        s.state = State::kDone;
        if (visit)
            visit(s.slot, set, *dir.row(s.slot));
    }
    return r;
}
