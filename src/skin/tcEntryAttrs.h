// tcEntryAttrs: the entry attributes that displays and combos share (editable with a units text and
// an entry pattern, double-clickable) and the double click that opens their entry dialog.
#pragma once

#include "skin/tcGuiObject.h"

struct tcEntryAttrs
{
    bool editable = false;
    bool dclickable = false;
    QString units;
    QString pattern = QStringLiteral("-?\\d*\\.\\d+");

    // "editable", "units", "dlgregexp" and "dclickable"; false for any other kind.
    bool apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx);
    bool accepts_double_click() const { return editable || dclickable; }
    // The entry dialog below o when editable with an edit callback, then the double-click callback
    // when double-clickable.
    void double_click(tcGuiObject* o, tcGuiTextNotify edit_cb, tcGuiNotify dclick_cb) const;
};
