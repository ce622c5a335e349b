// tcComboPopup: rows with hover and selection colours, the scroll bar with its thumb, choosing an item.
#include "skin/tcComboPopup.h"

#include "skin/tcControlMath.h"
#include "skin/tcGuiImage.h"

#include <QMouseEvent>
#include <QPainter>

// The Qt::Popup flag makes this frame a top-level popup window instead of a child of its parent.
tcComboPopup::tcComboPopup(tcGuiCombo* combo, QWidget* parent) : QFrame(parent, Qt::Popup), m_combo(combo)
{
    // Tracking delivers mouseMoveEvent without a pressed button, which is how the hovered row
    // follows the pointer.
    setMouseTracking(true);
}

void tcComboPopup::open(QWidget* host, const tcComboListParams& params)
{
    // Each opening starts at the top of the list with the thumb at 0 and item 0 hovered.
    m_p = params;
    m_hover = 0;
    m_first = 0;
    m_thumb = 0;
    m_dragging = false;
    // The layout may raise the row count: 2 rows for 10 items become 3 rows with a scroll bar,
    // while 4 rows for 3 items stay 4 rows without one.
    const tcPopupLayout layout = combo_popup_layout(m_p.rows, int(m_p.items.size()));
    m_p.rows = layout.rows;
    m_scroll = layout.scroll;
    // The height follows the adjusted row count, so 3 rows of 18 pixels give 54.
    resize(m_p.width, m_p.row_height * m_p.rows);
    const QPoint origin(m_p.x, m_p.y);
    // The origin is in host coordinates; without a host it is taken as a screen position.
    move(host ? host->mapToGlobal(origin) : origin);
    show();
}

void tcComboPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(m_p.font);
    const tcListColours& c = m_p.colours;
    for (int r = 0; r < m_p.rows; ++r) {
        const int i = m_first + r;
        const QRect row(0, r * m_p.row_height, m_p.width, m_p.row_height);
        QRgb bg = c.bg_list, fg = c.fg_list;
        // Hover wins over selection, so a row that is both is drawn in the highlight colours.
        if (i == m_hover)
            bg = c.bg_hilite, fg = c.fg_hilite;
        else if (i == m_p.selected)
            bg = c.bg_select, fg = c.fg_select;
        p.fillRect(row, QColor::fromRgba(bg));
        // Rows past the last item, which a raised row count can leave, get only the list
        // background.
        if (i >= 0 && i < m_p.items.size()) {
            p.setPen(QColor::fromRgba(fg));
            p.drawText(row.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       m_p.items[i]);
        }
    }
    if (m_scroll && m_p.image) {
        const int bar_x = m_p.width - m_p.scroll_width;
        p.fillRect(QRect(bar_x, 0, m_p.scroll_width, height()), QColor::fromRgba(c.bg_list));
        // The rail is inset 5 pixels on the left and 6 on the right, so a 20 pixel bar has a 9
        // pixel rail; bars of 10 pixels or less get no rail.
        if (m_p.scroll_width > 10)
            p.fillRect(QRect(bar_x + 5, 0, m_p.scroll_width - 11, height()), QColor::fromRgba(c.bg_rail));
        // Section 6 is the thumb while it is dragged and section 5 otherwise; it is one row tall
        // at m_thumb.
        m_p.image->draw_section_part(&p, bar_x, m_thumb, m_dragging ? 6 : 5, 0, 0, m_p.scroll_width,
                                     m_p.row_height);
    }
}

void tcComboPopup::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!rect().contains(pos)) {
        QFrame::mousePressEvent(event); // a press outside closes the popup
        return;
    }
    // Inside the popup only the left button acts; a right button closes it on release.
    if (event->button() != Qt::LeftButton)
        return;
    // A press on the bar starts a drag from this y instead of choosing an item.
    if (on_scroll_bar(pos.x())) {
        m_dragging = true;
        m_drag_y = pos.y();
        update();
        return;
    }
    // The choice is the hovered row; a row below the last item closes the popup without changing
    // the combo.
    const int chosen = m_hover;
    const bool valid = chosen >= 0 && chosen < m_p.items.size();
    hide();
    if (valid && m_combo)
        m_combo->set_index(chosen, true);
}

void tcComboPopup::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int items = int(m_p.items.size());
    if (m_dragging) {
        // The thumb follows the pointer delta. With 18 pixel rows, 4 rows and 10 items it stays in
        // 0..54, and a thumb at 27 shows item (10 - 4) * 27 / 54 = 3 first.
        m_thumb = popup_thumb_limit(m_thumb + pos.y() - m_drag_y, m_p.row_height, m_p.rows);
        m_drag_y = pos.y();
        m_first = popup_first_visible(m_thumb, m_p.row_height, m_p.rows, items);
        update();
        return;
    }
    // Over the bar the hover stays put, and a zero row height would divide by zero below.
    if (on_scroll_bar(pos.x()) || m_p.row_height <= 0)
        return;
    // The row under the pointer plus the first visible item; it may lie past the list, which
    // painting and pressing both allow for.
    const int hover = pos.y() / m_p.row_height + m_first;
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void tcComboPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        hide();
        return;
    }
    // Any other release ends a drag and repaints the thumb as section 5.
    m_dragging = false;
    update();
}
