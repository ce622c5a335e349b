// Storing the current processor into a unit slot, and taking a favorite file into it.
#include "core/tcProcessorPresets.h"

#include "core/tcAppContext.h"
#include "core/tcConsoleUnit.h"
#include "link/tcApIface.h"
#include "storage/tcPresetFile.h"

// The single outcome is recorded before any check, so every early return still reports the slot
// and the name asked for. Its lock is kLockNone because the directory row has not been read yet.
tcUnitOpResult save_to_slot(tcAppContext& ctx, int slot, const char* name)
{
    tcUnitOpResult r;
    r.op = tcUnitOp::kSave;
    r.processor = ctx.live_processor;
    r.outcomes.append({slot, QString::fromLatin1(name), kLockNone, tcSlotOutcome::State::kNotTried});
    // The link may have dropped while the save dialog was open.
    if (!unit_logged_in(ctx)) {
        r.status = tcUnitOpResult::Status::kNotOnline;
        return r;
    }
    tcPresetDirectory& dir = ctx.tables->directory;
    const tcPresetSummary* row = dir.row(slot);
    // No row for this slot is reported as kNoSlot. An unused slot can be written whatever its lock
    // byte holds; only a used slot with a lock is refused.
    if (!row || (row->used && row->lock != kLockNone)) {
        r.status = tcUnitOpResult::Status::kRefused;
        r.refusal = row ? tcUnitOpResult::Refusal::kDestinationLocked : tcUnitOpResult::Refusal::kNoSlot;
        r.outcomes.front().state = tcSlotOutcome::State::kRefused;
        return r;
    }
    tcLiveSettings& live = ctx.tables->live;
    tcPresetSummary summary;
    // A nonzero answer here is reported as kNoSlot, and the outcome stays kNotTried, unlike the
    // lock refusal above.
    if (live.copy_summary(r.processor, summary) != 0) {
        r.status = tcUnitOpResult::Status::kRefused;
        r.refusal = tcUnitOpResult::Refusal::kNoSlot;
        return r;
    }
    summary.set_name(name);
    const SETTINGS& set = *live.set(r.processor);
    // The directory row is written locally before anything is sent, so the slot shows the new
    // preset even when there is no link object.
    dir.store(slot, summary, set);
    if (tcApIface* link = ctx.link) {
        // A copy: the unit's echo of the rename rewrites the row on the receive thread while we still send.
        const tcPresetSummary stored = *dir.row(slot);
        // The order is the settings first, then the name, the slot's summary, and finally the
        // current processor's summary.
        link->send_preset(static_cast<uint8_t>(slot), set);
        link->send_preset_rename(static_cast<uint8_t>(slot), name);
        link->send_preset_summary(static_cast<uint8_t>(slot), stored);
        link->send_settings_info(static_cast<uint8_t>(r.processor), stored);
    }
    // kDone means stored locally and sent. With no link the outcome is still kDone.
    r.outcomes.front().state = tcSlotOutcome::State::kDone;
    emit ctx.tables->hub.sig_summary_changed();
    return r;
}

int take_file(tcAppContext& ctx, const QString& path)
{
    tcPresetSummary summary;
    SETTINGS set;
    const int rc = read_complete_preset(summary, set, path);
    if (rc != kPresetSuccess)
        return rc;
    const int processor = ctx.live_processor;
    tcLiveSettings& live = ctx.tables->live;
    // The hub's checksum check and version update fire only when copying the parameters and
    // updating the summary both answer 0.
    if (tcSettings::copy_params(&set, live.set(processor), 0) == 0 &&
        live.update_summary(processor, summary) == 0) {
        emit ctx.tables->hub.sig_crc_check();
        emit ctx.tables->hub.sig_sgmap_version_update(processor, summary.sg_flag);
    }
    // The unit is told the file's summary whether or not the copy above succeeded.
    if (ctx.link)
        ctx.link->send_settings_info(static_cast<uint8_t>(processor), summary);
    // rc is kPresetSuccess at this point, so a failed copy or summary update does not show in the
    // answer.
    return rc;
}
