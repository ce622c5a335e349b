// Paste and restore into unit slots.
#include "core/tcSlotStore.h"

#include "core/tcPrompt.h"
#include "core/tcUnitPort.h"
#include "model/tcPresetDirectory.h"
#include "model/tcPresetList.h"

#include <cstring>

QList<tcSlotTarget> consecutive_targets(const tcPresetList& list, int first)
{
    QList<tcSlotTarget> targets;
    int slot = first;
    // The loop stops at the end of the list or at the last slot. A negative first answers an empty
    // list.
    for (tcPresetListItem* item = list.head(); item && slot >= 0 && slot < tcPresetDirectory::kSlots;
         item = item->next, ++slot)
        targets.append({slot, &item->summary, item->settings.get()});
    return targets;
}

uint8_t stored_lock_state(const tcSlotStoreRequest& request, uint8_t given)
{
    // State 3 is cleared even on a restore and in technician mode.
    if (given == kLockFourth)
        return kLockNone;
    const bool keep = request.op == tcUnitOp::kRestore || request.technician;
    return keep ? given : kLockNone;
}

bool store_confirmed(const tcPresetSummary& sent, const tcPresetSummary& echoed)
{
    // The names are compared over the whole array, including any bytes after the end of the text.
    return std::memcmp(sent.name, echoed.name, sizeof sent.name) == 0 && sent.used == echoed.used &&
           sent.lock == echoed.lock && sent.crc_main == echoed.crc_main &&
           sent.crc_follow_io == echoed.crc_follow_io && sent.crc_secret == echoed.crc_secret &&
           sent.sg_flag == echoed.sg_flag;
}

tcUnitOpResult store_into_slots(tcUnitPort& unit, const tcSlotStoreRequest& request, tcPrompt& prompt,
                                const tcProgressFunc& progress)
{
    using State = tcSlotOutcome::State;
    tcUnitOpResult result;
    result.op = request.op;
    for (const tcSlotTarget& t : request.targets)
        result.outcomes.append({t.slot, t.summary->name_qstring(),
                                stored_lock_state(request, t.summary->lock), State::kNotTried});
    if (!unit.is_online()) {
        result.status = tcUnitOpResult::Status::kNotOnline;
        return result;
    }
    const tcPresetDirectory& dir = unit.directory();
    for (const tcSlotTarget& t : request.targets) {
        const tcPresetSummary* row = dir.row(t.slot);
        // A destination without a row stops the store before anything is asked or sent; the
        // outcomes stay kNotTried.
        if (!row) {
            result.status = tcUnitOpResult::Status::kRefused;
            result.refusal = tcUnitOpResult::Refusal::kNoSlot;
            return result;
        }
        if (row->used)
            result.overwrites.append({t.slot, row->name_qstring(), row->lock, t.summary->name_qstring()});
    }
    // The listing runs before the lock refusal, so a refused store still shows every slot it would
    // overwrite.
    if (request.on_overwrites)
        request.on_overwrites(result.overwrites);
    // A single locked overwrite refuses the whole store.
    if (result.locked_overwrites() > 0) {
        result.status = tcUnitOpResult::Status::kRefused;
        result.refusal = tcUnitOpResult::Refusal::kDestinationLocked;
        for (tcSlotOutcome& s : result.outcomes)
            s.state = State::kRefused;
        return result;
    }
    // The question is asked only when a used slot would be overwritten. confirm with false makes
    // No the default.
    if (request.overwrite_question && !result.overwrites.isEmpty()) {
        if (!prompt.confirm(request.overwrite_title, request.overwrite_question(result.overwrites), false)) {
            result.status = tcUnitOpResult::Status::kCancelled;
            return result;
        }
        // The link may have dropped while the question was open.
        if (!unit.is_online()) {
            result.status = tcUnitOpResult::Status::kNotOnline;
            return result;
        }
    }
    const int n = static_cast<int>(request.targets.size());
    for (int i = 0; i < n; ++i) {
        const tcSlotTarget& t = request.targets[i];
        tcSlotOutcome& outcome = result.outcomes[i];
        if (progress)
            progress(i, n, outcome.name);
        tcPresetSummary sent = *t.summary;
        sent.lock = static_cast<uint8_t>(outcome.lock);
        // The directory row read after the push is the unit's echo, and it must match the summary
        // that carries the stored lock state.
        if (unit.push_preset(t.slot, sent, *t.settings) == 0 && store_confirmed(sent, *dir.row(t.slot))) {
            outcome.state = State::kDone;
            continue;
        }
        // The first store not confirmed ends the operation (a dropped link at once): what came before it
        // is in the unit, the rest is not sent.
        outcome.state = State::kNotConfirmed;
        const tcTransferWait::Failure why = unit.last_push_failure();
        // An echo that is not what was sent: the unit did not answer this store.
        result.failure = why == tcTransferWait::Failure::kNone ? tcTransferWait::Failure::kNoAnswer : why;
        result.status = tcUnitOpResult::Status::kStopped;
        break;
    }
    return result;
}
