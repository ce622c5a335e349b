// Planning and applying undo from journal entries.
#include "journal/tcJournalUndo.h"

#include "journal/tcJournalReader.h"
#include "journal/tcJournalRecorder.h"
#include "model/tcGlobals.h"
#include "model/tcLiveSettings.h"
#include "model/tcParamDesc.h"
#include "model/tcSettings.h"

#include <map>

namespace {
using Key = std::pair<int, int>; // processor, parameter

// Global entries use the globals; a processor without a live set gives null, which callers skip.
const tcParamSet* set_of(int processor, const tcLiveSettings& live, const GLOBALS& globals)
{
    if (processor == tcJournalEntry::kGlobal)
        return &globals;
    return live.set(processor);
}

bool is_change(const tcJournalEntry& e)
{
    // An entry can be set back only when its parameter and both raw values are non-negative, it is
    // not the password, and it belongs to the globals or a processor 0..kProcessors-1.
    return e.param >= 0 && e.old_raw >= 0 && e.new_raw >= 0 && e.param != kIdRemotePw &&
           (e.processor == tcJournalEntry::kGlobal ||
            (e.processor >= 0 && e.processor < tcLiveSettings::kProcessors));
}

QString where(const tcJournalEntry& e)
{
    // Names the parameter and where it lives, for conflict lines.
    return e.processor == tcJournalEntry::kGlobal
               ? QStringLiteral("\"%1\" (global)").arg(e.name)
               : QStringLiteral("\"%1\" on processor %2").arg(e.name, journal_processor_name(e.processor));
}

QString current_text(const tcParamSet& set, int param)
{
    return QString::fromLatin1(set.current_text(uint16_t(param)).c_str()).trimmed();
}

// A live value that differs from what the newest known change left.
void check_live(const tcJournalEntry& newest, const tcLiveSettings& live, const GLOBALS& globals,
                QStringList& conflicts)
{
    // If #42 left a parameter at raw 7 and the live set now holds 9, a conflict line names the
    // live text and the text #42 left. A missing set adds nothing.
    const tcParamSet* set = set_of(newest.processor, live, globals);
    if (set && int64_t(set->get_raw(uint16_t(newest.param))) != newest.new_raw)
        conflicts << QStringLiteral("%1 now shows %2, not %3 as #%4 left it")
                         .arg(where(newest), current_text(*set, newest.param), newest.new_text)
                         .arg(newest.id);
}

QString device_refusal(const tcJournalEntry& e, const QString& device)
{
    // An empty string means the entry was recorded for this device.
    if (e.device == device)
        return QString();
    return QStringLiteral("#%1 was recorded for the device \"%2\", not for \"%3\".")
        .arg(e.id)
        .arg(e.device, device);
}
} // namespace

tcUndoPlan plan_undo(const tcJournalReader& reader, const std::vector<tcJournalEntry>& chosen,
                     const QString& device, const tcLiveSettings& live, const GLOBALS& globals)
{
    tcUndoPlan plan;
    std::vector<tcJournalEntry> changes;
    QString error;
    for (const tcJournalEntry& e : chosen) {
        // A group head brings the entries under it into changes before the head itself is added; a
        // read error refuses the whole plan.
        if (e.group != 0 && reader.children(e.group, changes, error) != 0) {
            plan.refusal = error;
            return plan;
        }
        changes.push_back(e);
    }
    std::map<Key, std::pair<tcJournalEntry, tcJournalEntry>> by_param; // oldest and newest chosen change
    for (const tcJournalEntry& e : changes) {
        // Non-changes are skipped, but a single change recorded for another device refuses
        // everything.
        if (!is_change(e))
            continue;
        plan.refusal = device_refusal(e, device);
        if (!plan.refusal.isEmpty())
            return plan;
        // Per processor and parameter, the smallest and largest id among the chosen changes: #10
        // (3 to 5) and #14 (5 to 8) give oldest #10 and newest #14, and the step sets 3 back.
        auto [it, fresh] = by_param.try_emplace(Key(e.processor, e.param), e, e);
        if (!fresh && e.id < it->second.first.id)
            it->second.first = e;
        if (!fresh && e.id > it->second.second.id)
            it->second.second = e;
    }
    if (by_param.empty()) {
        plan.refusal = QStringLiteral("The chosen entries change no parameter that can be set back.");
        return plan;
    }
    // The map is ordered by processor, then parameter, so the steps come in that order.
    for (const auto& [key, span] : by_param) {
        const auto& [oldest, newest] = span;
        std::vector<tcJournalEntry> later;
        // A journal change newer than the newest chosen one makes a conflict naming the latest
        // such change; only without one is the live value compared.
        if (reader.later_changes(newest, later, error) != 0) {
            plan.refusal = error;
            return plan;
        }
        if (!later.empty())
            plan.conflicts << QStringLiteral("%1 was changed again since #%2: #%3 (%4) set it to %5")
                                  .arg(where(newest))
                                  .arg(newest.id)
                                  .arg(later.back().id)
                                  .arg(journal_origin_name(later.back().origin), later.back().new_text);
        else
            check_live(newest, live, globals, plan.conflicts);
        // The step stays in the plan even with a conflict; conflicts are only listed for the
        // caller. undone is the oldest chosen change.
        plan.steps.push_back({key.first, key.second, uint32_t(oldest.old_raw), oldest.id});
    }
    return plan;
}

tcUndoPlan plan_undo_to_here(const tcJournalReader& reader, const tcJournalEntry& entry,
                             const QString& device, const tcLiveSettings& live, const GLOBALS& globals)
{
    tcUndoPlan plan;
    const int processor = entry.processor;
    // Only processors 0..kProcessors-1: globals and entries outside a processor are refused.
    if (processor < 0 || processor >= tcLiveSettings::kProcessors) {
        plan.refusal = QStringLiteral("#%1 belongs to no processor.").arg(entry.id);
        return plan;
    }
    plan.refusal = device_refusal(entry, device);
    if (!plan.refusal.isEmpty())
        return plan;
    std::vector<tcJournalEntry> since; // newest first
    QString error;
    if (reader.changes_since(device, processor, entry.id, since, error) != 0) {
        plan.refusal = error;
        return plan;
    }
    std::map<int, std::pair<tcJournalEntry, tcJournalEntry>> by_param; // oldest and newest
    // since comes newest first, so each later entry of a parameter is older and replaces first,
    // while second stays the newest.
    for (const tcJournalEntry& e : since) {
        if (!is_change(e))
            continue;
        auto [it, fresh] = by_param.try_emplace(e.param, e, e);
        if (!fresh)
            it->second.first = e; // going back in time
    }
    if (by_param.empty()) {
        plan.refusal = QStringLiteral("Nothing on processor %1 changed from #%2 on.")
                           .arg(journal_processor_name(processor))
                           .arg(entry.id);
        return plan;
    }
    for (const auto& [param, span] : by_param) {
        check_live(span.second, live, globals, plan.conflicts);
        // Every step names the chosen entry as undone, so each resulting entry reads "undo of" it.
        plan.steps.push_back({processor, param, uint32_t(span.first.old_raw), entry.id});
    }
    return plan;
}

void apply_undo(const tcUndoPlan& plan, tcLiveSettings& live, GLOBALS& globals, tcJournalRecorder* journal)
{
    for (const tcUndoStep& s : plan.steps) {
        tcParamSet* set = s.processor == tcJournalEntry::kGlobal ? static_cast<tcParamSet*>(&globals)
                                                                 : live.set(s.processor);
        // A processor without a live set is skipped.
        if (!set)
            continue;
        // begin_undo and end_undo bracket each set, so the recorder files the change as an Undo of
        // this step's undone id; the file source is one the recorder accepts.
        if (journal)
            journal->begin_undo(s.undone);
        // Both ways, as a value loaded from a file: to the unit, and onto the main screen.
        set->set_raw(uint16_t(s.param), s.raw, kSourceFile);
        if (journal)
            journal->end_undo();
    }
}
