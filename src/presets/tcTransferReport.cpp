// The message of a several-preset transfer that stopped early.
#include "presets/tcTransferReport.h"

#include "core/tcPrompt.h"
#include "presets/tcFactoryInstallText.h"

namespace {
// Gives "A to B" only when each slot is exactly one more than the one before. For example, {3, 4,
// 5} gives "slots 4 to 6" and {23} gives "slots 24 to 24". {5, 3} and an empty list go through
// slot_list_text.
QString slots_text(const QList<int>& missed)
{
    bool run = !missed.isEmpty();
    for (qsizetype i = 1; i < missed.size() && run; ++i)
        run = missed[i] == missed[i - 1] + 1;
    if (run)
        return QString("slots %1 to %2").arg(missed.front() + 1).arg(missed.back() + 1);
    return "slots " + slot_list_text(missed);
}

QString reason_text(tcTransferWait::Failure why)
{
    // Any failure other than kNoAnswer is worded as a lost link.
    return why == tcTransferWait::Failure::kNoAnswer ? "the unit did not answer"
                                                     : "the link to the unit was lost";
}
} // namespace

QString transfer_stopped_text(const QString& done_verb, const QString& not_done, int done, int total,
                              const QList<int>& missed, tcTransferWait::Failure why)
{
    // The last arg call fills %4, %5 and %6 together, from the slot text, not_done and the reason.
    return QString("%1 %2 of %3 presets; %4 were not %5: %6.")
        .arg(done_verb)
        .arg(done)
        .arg(total)
        .arg(slots_text(missed), not_done, reason_text(why));
}

void report_transfer_stopped(tcPrompt& prompt, QObject* anchor, const QString& title,
                             const QString& done_verb, const QString& not_done, int done, int total,
                             const QList<int>& missed, tcTransferWait::Failure why)
{
    prompt.warn(title, transfer_stopped_text(done_verb, not_done, done, total, missed, why), anchor);
}
