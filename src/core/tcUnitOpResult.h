// tcUnitOpResult: what one unit operation did, for the front that tells the operator and for anything
// that records it: the operation, the processor it concerned, each slot with the preset's name and lock
// state and what became of it (done, and for stores that means confirmed by the unit; refused; sent but
// not confirmed; not tried), whether the whole operation was refused and why, and where it stopped and why.
#pragma once

#include "link/tcPresetTransfer.h"

#include <QList>
#include <QString>

enum class tcUnitOp
{
    kTake,
    kSave,
    kPaste,
    kRestore,
    kCopy,
    kRead, // view, compare, print: read, nothing changes
    kDelete,
    kLock,
    kUnlock,
    kFactoryLock,
    kRename,
    kFactoryInstall,
    kBackup
};

// The operation's name as logs and records show it ("paste", "restore", ...).
const char* unit_op_name(tcUnitOp op);

struct tcSlotOutcome
{
    enum class State
    {
        kDone,         // done; a store or a read the unit confirmed
        kRefused,      // not sent: a rule refused it (see refusal)
        kNotConfirmed, // sent, but the unit did not confirm it (see failure)
        kNotTried      // not sent: the operation stopped or was refused before it
    };
    int slot = -1; // 0 .. 79
    QString name;  // the preset's name as stored or asked for
    int lock = 0;  // the lock state stored or asked for
    State state = State::kNotTried;
};

// A used slot that a store would overwrite, as the unit listed it before anything was sent.
struct tcOverwrite
{
    int slot = -1;
    QString old_name;
    int old_lock = 0;
    QString new_name;
    bool locked() const { return old_lock != 0; }
};

struct tcUnitOpResult
{
    enum class Status
    {
        kDone,      // every slot done
        kNotOnline, // no unit logged in: nothing sent
        kRefused,   // a rule refused the operation as a whole: nothing sent
        kCancelled, // the operator said no: nothing sent
        kStopped    // stopped at a slot the unit did not confirm; what came before it is done
    };
    enum class Refusal
    {
        kNone,
        kDestinationLocked, // a used destination slot is locked
        kSelectionLocked,   // a selected slot is locked (delete)
        kFactoryLocked,     // the slot is factory locked (lock, unlock outside technician mode)
        kNotTechnician,     // factory lock outside technician mode
        kNoSlot             // no such slot, or none free
    };

    tcUnitOp op = tcUnitOp::kPaste;
    Status status = Status::kDone;
    Refusal refusal = Refusal::kNone;
    // Why the slot in kNotConfirmed was not confirmed.
    tcTransferWait::Failure failure = tcTransferWait::Failure::kNone;
    int processor = -1; // take and save: the processor concerned
    QList<tcSlotOutcome> outcomes;
    QList<tcOverwrite> overwrites; // stores: the used slots they would overwrite, before anything was sent

    bool done() const { return status == Status::kDone; }
    int count(tcSlotOutcome::State state) const;
    // The slots in that state, in the operation's order.
    QList<int> slots_in(tcSlotOutcome::State state) const;
    // The slots not done (not confirmed, then not tried), in the operation's order.
    QList<int> slots_not_done() const;
    int locked_overwrites() const;
};
