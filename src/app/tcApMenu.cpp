// tcApMenu: the context menu table ("File", "Hardware", "Presets"); only the change journal has a keyboard
// shortcut (Ctrl+J).
#include "app/tcApMenu.h"

#include "app/tcApWidget.h"

#include <QKeySequence>
#include <QMenu>

namespace {
using Slot = void (tcApWidget::*)();

// One table row: a sub-menu name, an item text and the slot it triggers.
struct tcMenuItem
{
    const char* menu; // the sub-menu
    // A row without text gives a separator in its sub-menu.
    const char* text; // none: a separator
    Slot slot;
    bool checkable;
    // The row is skipped when the widget has no skin chooser.
    bool needs_skin_chooser;
};

// Rows make the menu in table order; each sub-menu's rows must follow one another, since a new
// sub-menu is opened whenever the name differs from the row before.
constexpr tcMenuItem kMenuItems[] = {
    {"File", nullptr, nullptr, false, false},
    {"File", "About...", &tcApWidget::slot_about, false, false},
    {"File", nullptr, nullptr, false, false},
    {"File", "Choose Skin...", &tcApWidget::slot_choose_skin, false, true},
    {"File", nullptr, nullptr, false, false},
    {"File", "Processor Labels...", &tcApWidget::slot_tabs_options, false, false},
    {"File", "Change Journal...", &tcApWidget::slot_journal, false, false},
    {"File", nullptr, nullptr, false, false},
    {"File", "Exit", &tcApWidget::slot_exitMenu, false, false},
    {"Hardware", "Devices...", &tcApWidget::slot_device_dlg, false, false},
    {"Hardware", nullptr, nullptr, false, false},
    {"Hardware", "On-Line Mode...", &tcApWidget::slot_menu_on_line, true, false},
    {"Hardware", "Login Password...", &tcApWidget::slot_password_dlg, false, false},
    {"Hardware", nullptr, nullptr, false, false},
    {"Hardware", "Version...", &tcApWidget::slot_version_dlg, false, false},
    {"Presets", "Take...", &tcApWidget::slot_pset_take, false, false},
    {"Presets", "Save...", &tcApWidget::slot_pset_save, false, false},
    {"Presets", "Library...", &tcApWidget::slot_preset_dlg, false, false},
};
} // namespace

// The menu is a child of the widget and is also deleted by this object's destructor.
tcApMenu::tcApMenu(tcApWidget* widget) : m_menu(new QMenu(widget))
{
    QMenu* sub = nullptr;
    for (const tcMenuItem& item : kMenuItems) {
        // For example all "File" rows fill one sub-menu, and the first "Hardware" row opens the
        // next one.
        if (!sub || sub->title() != QLatin1String(item.menu))
            sub = m_menu->addMenu(QString::fromLatin1(item.menu));
        if (!item.text) {
            sub->addSeparator();
            continue;
        }
        // Only the item is skipped; the separators around "Choose Skin..." stay.
        if (item.needs_skin_chooser && !widget->has_skin_chooser())
            continue;
        QAction* action = sub->addAction(QString::fromLatin1(item.text));
        action->setCheckable(item.checkable);
        QObject::connect(action, &QAction::triggered, widget, item.slot);
        // The on-line item is kept so that set_online can tick it later.
        if (item.slot == &tcApWidget::slot_menu_on_line)
            m_online = action;
        if (item.slot == &tcApWidget::slot_journal) {
            // The journal's key works on the main screen without the menu open.
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
            // WindowShortcut: the key works while the widget's window is active.
            action->setShortcutContext(Qt::WindowShortcut);
            widget->addAction(action);
        }
    }
    // View items, when the widget has them, come after the three sub-menus.
    if (widget->has_view_menu())
        widget->add_view_items(m_menu);
}

tcApMenu::~tcApMenu()
{
    // Deleting the menu also takes it out of the widget's children, so it is not deleted a second
    // time.
    delete m_menu;
}

QAction* tcApMenu::action(const QString& text) const
{
    // Only items one level down in the sub-menus are searched, by exact text including "..."; the
    // first match is returned.
    for (QAction* sub : m_menu->actions()) {
        if (!sub->menu())
            continue;
        for (QAction* a : sub->menu()->actions())
            if (a->text() == text)
                return a;
    }
    return nullptr;
}

void tcApMenu::set_online(bool on)
{
    // Without an on-line item, nothing is ticked.
    if (m_online)
        m_online->setChecked(on);
}
