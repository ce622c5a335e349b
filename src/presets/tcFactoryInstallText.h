// The question asked before a factory package is installed, naming the non-factory presets it overwrites.
#pragma once

#include <QList>
#include <QString>

// Slots (0 .. 79) as the operator reads them: one-based, sorted, no duplicates, runs of three or more as
// "first-last", the rest one by one, joined by ",". Slots 0, 1, 2, 4, 7, 8 give "1-3,5,8,9".
QString slot_list_text(QList<int> slot_numbers);

// The install question for the slots whose presets would be overwritten (empty: the short question).
QString factory_install_question(const QList<int>& overwritten);
