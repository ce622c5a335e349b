// tcEntryAttrs: the entry attributes of displays and combos and their entry-dialog double click.
#include "skin/tcEntryAttrs.h"

#include "skin/tcBench.h"
#include "skin/tcDisplayEditDlg.h"
#include "skin/tcSkinAttr.h"

// Returns true only for the four entry kinds, so a caller can try these first and pass any other
// kind on to its own handling.
bool tcEntryAttrs::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    switch (kind) {
    case kAttrEditable:
        editable = ctx.flag(v);
        return true;
    case kAttrUnits:
        units = ctx.text(v);
        return true;
    case kAttrDlgRegexp:
        pattern = ctx.text(v);
        return true;
    case kAttrDclickable:
        dclickable = ctx.flag(v);
        return true;
    default:
        return false;
    }
}

void tcEntryAttrs::double_click(tcGuiObject* o, tcGuiTextNotify edit_cb, tcGuiNotify dclick_cb) const
{
    // A flag without its callback counts as off.
    const bool can_edit = editable && edit_cb;
    const bool can_dclick = dclickable && dclick_cb;
    if (!(can_edit || can_dclick) || !o->edit_allowed())
        return;
    // The dialog needs a host widget and a bench to map skin coordinates to widget ones; without
    // them only the double-click callback below can run.
    if (can_edit && o->m_host && o->m_bench) {
        QString text;
        const int x = o->m_bench->to_widget_x(o->m_x);
        // The bottom-left corner of the object, so the dialog opens just under it.
        const int y = o->m_bench->to_widget_y(o->m_y + o->m_height);
        if (tcDisplayEditDlg::ask(o->m_host, units, pattern, x, y, &text))
            edit_cb(o->owner(), o->control_id(), text.toLatin1().constData());
    }
    if (can_dclick)
        dclick_cb(o->owner(), o->control_id());
}
