// Delete, lock, unlock, factory lock, rename and recall of unit slots.
#include "core/tcSlotCommands.h"

#include "core/tcPrompt.h"
#include "core/tcUnitPort.h"
#include "model/tcPresetDirectory.h"

namespace {
using State = tcSlotOutcome::State;
using Status = tcUnitOpResult::Status;
using Refusal = tcUnitOpResult::Refusal;

// The result of a command on these slots, named as the directory lists them now; off line, nothing is
// sent.
tcUnitOpResult begin(tcUnitOp op, const tcUnitPort& unit, const QList<int>& slot_list, int lock = 0)
{
    tcUnitOpResult r;
    r.op = op;
    for (int slot : slot_list) {
        const tcPresetSummary* row = unit.directory().row(slot);
        // Only used rows give a name; empty slots and slots without a row are listed with an empty
        // name. lock records the state the command targets.
        r.outcomes.append({slot, row && row->used ? row->name_qstring() : QString(), lock, State::kNotTried});
    }
    // Outcomes stay kNotTried when offline. Each command checks this status before sending
    // anything.
    if (!unit.is_online())
        r.status = Status::kNotOnline;
    return r;
}

void refuse_all(tcUnitOpResult& r, Refusal why)
{
    // Every outcome is marked refused, so this is only called before anything has been sent.
    r.status = Status::kRefused;
    r.refusal = why;
    for (tcSlotOutcome& s : r.outcomes)
        s.state = State::kRefused;
}

uint8_t lock_of(const tcUnitPort& unit, int slot)
{
    const tcPresetSummary* row = unit.directory().row(slot);
    // A slot without a row counts as unlocked, so it passes every lock rule.
    return row ? row->lock : kLockNone;
}

// Sends the lock state to each slot that `allowed` lets through; the others are refused with `why`, and
// a command with refusals reports kRefused for them while the rest is done.
template <typename Allowed>
tcUnitOpResult send_locks(tcUnitOp op, tcUnitPort& unit, const QList<int>& slot_list, uint8_t state,
                          Allowed allowed, Refusal why)
{
    tcUnitOpResult r = begin(op, unit, slot_list, state);
    if (r.status == Status::kNotOnline)
        return r;
    for (tcSlotOutcome& s : r.outcomes) {
        // Only this outcome and the result's refusal reason change here; the status keeps what
        // begin set, and the loop goes on with the next slot.
        if (!allowed(s.slot)) {
            s.state = State::kRefused;
            r.refusal = why;
            continue;
        }
        unit.send_lock(s.slot, state);
        s.state = State::kDone;
    }
    return r;
}
} // namespace

tcUnitOpResult delete_slots(tcUnitPort& unit, const QList<int>& slot_list, tcPrompt& prompt, QObject* anchor,
                            const std::function<void(bool)>& batch)
{
    tcUnitOpResult r = begin(tcUnitOp::kDelete, unit, slot_list);
    // An empty selection returns before the question, so nothing is asked.
    if (r.status == Status::kNotOnline || slot_list.isEmpty())
        return r;
    for (int slot : slot_list) {
        const tcPresetSummary* row = unit.directory().row(slot);
        // Every slot is checked before asking. A single used, locked slot refuses the whole
        // selection and nothing is sent.
        if (row && row->used && row->lock != kLockNone) {
            refuse_all(r, Refusal::kSelectionLocked);
            return r;
        }
    }
    // Deleting presets cannot be undone: No is the default, as for the other destructive questions.
    if (prompt.ask({tcPrompt::Kind::Question, "Preset Delete",
                    "Are you sure you want to delete the selected presets?", tcPrompt::kYes | tcPrompt::kNo,
                    tcPrompt::kNo, anchor}) != tcPrompt::kYes) {
        r.status = Status::kCancelled;
        return r;
    }
    // The link may have dropped while the question was open.
    if (!unit.is_online()) {
        r.status = Status::kNotOnline;
        return r;
    }
    // batch(true) and batch(false) bracket only the sends, so a cancelled or offline delete never
    // calls batch.
    if (batch)
        batch(true);
    for (tcSlotOutcome& s : r.outcomes) {
        // Slots outside the directory's range are skipped and keep kNotTried.
        if (s.slot < 0 || s.slot >= tcPresetDirectory::kSlots)
            continue;
        unit.send_delete(s.slot);
        s.state = State::kDone;
    }
    if (batch)
        batch(false);
    return r;
}

tcUnitOpResult lock_slots(tcUnitPort& unit, const QList<int>& slot_list)
{
    // Slots that are already locked are sent the lock again; only a factory-locked slot is
    // refused.
    return send_locks(
        tcUnitOp::kLock, unit, slot_list, kLockLocked,
        [&](int slot) { return lock_of(unit, slot) != kLockFactory; }, Refusal::kFactoryLocked);
}

tcUnitOpResult unlock_slots(tcUnitPort& unit, const QList<int>& slot_list, bool technician)
{
    return send_locks(
        tcUnitOp::kUnlock, unit, slot_list, kLockNone,
        [&](int slot) { return technician || lock_of(unit, slot) != kLockFactory; }, Refusal::kFactoryLocked);
}

tcUnitOpResult factory_lock_slots(tcUnitPort& unit, const QList<int>& slot_list, bool technician)
{
    tcUnitOpResult r = begin(tcUnitOp::kFactoryLock, unit, slot_list, kLockFactory);
    // The technician check comes before the online check, so outside technician mode the refusal
    // is reported even when offline.
    if (!technician) {
        refuse_all(r, Refusal::kNotTechnician);
        return r;
    }
    if (r.status == Status::kNotOnline)
        return r;
    // send_locks builds its outcomes afresh with begin. Its filter lets every slot through, so the
    // kNone refusal is never recorded.
    return send_locks(
        tcUnitOp::kFactoryLock, unit, slot_list, kLockFactory, [](int) { return true; }, Refusal::kNone);
}

tcUnitOpResult rename_slot(tcUnitPort& unit, int slot, const QString& name)
{
    tcUnitOpResult r = begin(tcUnitOp::kRename, unit, {slot});
    // The outcome carries the new name instead of the slot's current one.
    r.outcomes.front().name = name;
    // An empty name returns with the outcome still kNotTried and the status left as begin set it.
    if (r.status == Status::kNotOnline || name.isEmpty())
        return r;
    unit.send_rename(slot, name.toLatin1());
    r.outcomes.front().state = State::kDone;
    return r;
}

tcUnitOpResult recall_slot(tcUnitPort& unit, int processor, int slot)
{
    tcUnitOpResult r = begin(tcUnitOp::kTake, unit, {slot});
    // Nothing local changes; the processor recorded here only reports which processor was loaded.
    r.processor = processor;
    if (r.status == Status::kNotOnline)
        return r;
    unit.send_recall(processor, slot);
    r.outcomes.front().state = State::kDone;
    return r;
}
