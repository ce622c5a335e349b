// Factory package install question.
#include "presets/tcFactoryInstallText.h"

#include <QStringList>

#include <algorithm>

QString slot_list_text(QList<int> slot_numbers)
{
    // The parameter is a copy, so sorting it and removing duplicates does not touch the caller's
    // list.
    std::sort(slot_numbers.begin(), slot_numbers.end());
    slot_numbers.erase(std::unique(slot_numbers.begin(), slot_numbers.end()), slot_numbers.end());
    QStringList parts;
    for (qsizetype i = 0; i < slot_numbers.size();) {
        qsizetype end = i;
        while (end + 1 < slot_numbers.size() && slot_numbers[end + 1] == slot_numbers[end] + 1)
            ++end;
        // A difference of 2 or more means at least three consecutive slots. For example, slots 0,
        // 1 and 2 become "1-3", while 7 and 8 stay "8,9".
        if (end - i >= 2) {
            parts << QString("%1-%2").arg(slot_numbers[i] + 1).arg(slot_numbers[end] + 1);
        } else {
            for (qsizetype k = i; k <= end; ++k)
                parts << QString::number(slot_numbers[k] + 1);
        }
        i = end + 1;
    }
    return parts.join(',');
}

QString factory_install_question(const QList<int>& overwritten)
{
    if (overwritten.isEmpty())
        return "Are you sure you want to install new factory presets?";
    QList<int> distinct = overwritten;
    std::sort(distinct.begin(), distinct.end());
    // Duplicates count once. A single distinct slot gives "a non-factory preset in slot 5"; more
    // give "non-factory presets in slots 1-3,5".
    const bool one = std::unique(distinct.begin(), distinct.end()) - distinct.begin() == 1;
    return QString("The new factory presets will overwrite %1non-factory preset%2 in slot%2 %3.\n"
                   "Are you sure you want to install new factory presets?")
        .arg(one ? "a " : "", one ? "" : "s", slot_list_text(overwritten));
}
