// Counting a unit operation's outcome.
#include "core/tcUnitOpResult.h"

// Answers a fixed lowercase name for each operation, and "?" for a value outside the enum.
const char* unit_op_name(tcUnitOp op)
{
    switch (op) {
    case tcUnitOp::kTake:
        return "take";
    case tcUnitOp::kSave:
        return "save";
    case tcUnitOp::kPaste:
        return "paste";
    case tcUnitOp::kRestore:
        return "restore";
    case tcUnitOp::kCopy:
        return "copy";
    case tcUnitOp::kRead:
        return "read";
    case tcUnitOp::kDelete:
        return "delete";
    case tcUnitOp::kLock:
        return "lock";
    case tcUnitOp::kUnlock:
        return "unlock";
    case tcUnitOp::kFactoryLock:
        return "factory lock";
    case tcUnitOp::kRename:
        return "rename";
    case tcUnitOp::kFactoryInstall:
        return "factory install";
    case tcUnitOp::kBackup:
        return "backup";
    }
    return "?";
}

int tcUnitOpResult::count(tcSlotOutcome::State state) const
{
    // Counts the outcomes in exactly this state. For example, a store stopped at the second of
    // four targets gives kDone 1, kNotConfirmed 1 and kNotTried 2.
    int n = 0;
    for (const tcSlotOutcome& s : outcomes)
        n += s.state == state ? 1 : 0;
    return n;
}

QList<int> tcUnitOpResult::slots_in(tcSlotOutcome::State state) const
{
    QList<int> out;
    for (const tcSlotOutcome& s : outcomes)
        if (s.state == state)
            out << s.slot;
    return out;
}

QList<int> tcUnitOpResult::slots_not_done() const
{
    // Counts the slots still owed: one not confirmed plus those never tried. kRefused and kDone
    // are left out.
    QList<int> out;
    for (const tcSlotOutcome& s : outcomes)
        if (s.state == tcSlotOutcome::State::kNotConfirmed || s.state == tcSlotOutcome::State::kNotTried)
            out << s.slot;
    return out;
}

int tcUnitOpResult::locked_overwrites() const
{
    // store_into_slots refuses the whole store whenever this count is above zero.
    int n = 0;
    for (const tcOverwrite& o : overwrites)
        n += o.locked() ? 1 : 0;
    return n;
}
