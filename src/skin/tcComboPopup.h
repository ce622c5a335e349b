// tcComboPopup: the drop-down list window of a DROP combo.
#pragma once

#include "skin/tcGuiCombo.h"

#include <QFrame>

// What the popup copies from its combo each time it opens (widget pixels).
struct tcComboListParams
{
    int x = 0; // origin in the host widget
    int y = 0;
    int width = 0;
    int row_height = 0;
    int rows = 4;
    QStringList items;
    int selected = -1;
    int scroll_width = 0;
    QFont font;
    tcListColours colours;
    tcGuiImage* image = nullptr; // an object of the bench: sections 5 and 6 are the scroll thumb
};

class tcComboPopup : public QFrame
{
    Q_OBJECT
public:
    explicit tcComboPopup(tcGuiCombo* combo, QWidget* parent = nullptr);

    // Takes the list parameters, sizes itself to the rows and shows below the combo.
    void open(QWidget* host, const tcComboListParams& params);

    const tcComboListParams& params() const { return m_p; }
    int hover_index() const { return m_hover; }
    int first_visible() const { return m_first; }
    bool has_scroll_bar() const { return m_scroll; }
    int thumb_position() const { return m_thumb; }

    tcGuiCombo* m_combo; // the combo that owns this popup

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool on_scroll_bar(int x) const { return m_scroll && x >= m_p.width - m_p.scroll_width; }

    tcComboListParams m_p;
    int m_hover = 0;
    int m_first = 0;
    bool m_scroll = false;
    bool m_dragging = false;
    int m_thumb = 0;
    int m_drag_y = 0;
};
