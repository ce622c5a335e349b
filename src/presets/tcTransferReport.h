// What a several-preset transfer between the console and the unit (paste, copy, view, diff, print) tells
// the operator when it stopped at a preset: how many were done and exactly which slots were not, and why.
#pragma once

#include "link/tcPresetTransfer.h"

#include <QList>
#include <QString>

class QObject;
class tcPrompt;

// "Stored 7 of 8 presets; slots 24 to 24 were not stored: the unit did not answer." `done_verb` ("Stored")
// and `not_done` ("stored") name the operation; `missed` are the slots (0 .. 79) not done, in the order
// they were due: one ascending run reads "A to B", other sets as the slot list text ("1-3,5").
QString transfer_stopped_text(const QString& done_verb, const QString& not_done, int done, int total,
                              const QList<int>& missed, tcTransferWait::Failure why);

// The same text in a warning titled `title`.
void report_transfer_stopped(tcPrompt& prompt, QObject* anchor, const QString& title,
                             const QString& done_verb, const QString& not_done, int done, int total,
                             const QList<int>& missed, tcTransferWait::Failure why);
