// tcApMenu: the main window's context menu, built from a table of sub-menus and items, each item
// triggering one slot of the main widget.
#pragma once

#include <QString>

class QAction;
class QMenu;
class tcApWidget;

class tcApMenu
{
public:
    // Builds the menu as a child of the widget ("Choose Skin..." only when the widget has a skin chooser).
    explicit tcApMenu(tcApWidget* widget);
    ~tcApMenu();
    tcApMenu(const tcApMenu&) = delete;
    tcApMenu& operator=(const tcApMenu&) = delete;

    QMenu* menu() const { return m_menu; }
    // The item of that text ("On-Line Mode..."), or null.
    QAction* action(const QString& text) const;
    // Ticks or unticks "On-Line Mode...".
    void set_online(bool on);

private:
    QMenu* m_menu;
    QAction* m_online = nullptr;
};
