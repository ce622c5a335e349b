// The listing page engine: print dialog, page metrics from the font, page headers, lines.
#include "presets/tcListingPrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {
tcListingPrinter::DialogFunc& dialog_func()
{
    static tcListingPrinter::DialogFunc run = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    return run;
}
} // namespace

void tcListingPrinter::set_print_dialog(DialogFunc run)
{
    dialog_func() = std::move(run);
}

tcListingPrinter::tcListingPrinter()
    : m_printer(std::make_unique<QPrinter>()), m_painter(std::make_unique<QPainter>()),
      m_font("Lucida Console", 8)
{
    // Where that font is missing, another fixed-pitch one keeps the columns straight.
    m_font.setStyleHint(QFont::Monospace);
}

tcListingPrinter::~tcListingPrinter()
{
    end();
}

// Copies are reset to one before the dialog opens. A cancelled dialog and a painter that cannot
// start both return -1, so a caller cannot tell the two apart. After a painter failure, print_line
// and end do nothing.
int tcListingPrinter::begin(const QString& product_title, const QString& document_title, QWidget* parent)
{
    m_printer->setCopyCount(1);
    if (!dialog_func()(*m_printer, parent))
        return -1;
    m_active = true;
    m_product_title = product_title;
    m_document_title = document_title;
    m_printer->setDocName(product_title + " - " + document_title);
    // The page size is read only after the dialog, because the operator may have chosen another
    // printer or paper there.
    m_page_height = m_printer->height();
    m_page_width = m_printer->width();
    if (!m_painter->begin(m_printer.get())) {
        m_active = false;
        return -1;
    }
    m_painter->setFont(m_font);
    // All spacing comes from the width and height of "X" in the listing font. Example: an X 20
    // high and 12 wide gives a line height of 20 + 2 = 22, a top margin of 66 and a left margin of
    // 60.
    const QRect x = m_painter->fontMetrics().boundingRect("X");
    m_line_height = x.height() + x.height() / 10;
    m_top_margin = 3 * m_line_height;
    m_left_margin = 5 * x.width();
    m_page = 1;
    page_header();
    return 0;
}

void tcListingPrinter::page_header()
{
    m_y = m_top_margin;
    // The band is two lines tall. The title, the page number and the product title are drawn into
    // the same band with left, right and centre alignment, so they share one line.
    const QRect band(m_left_margin, m_y, m_page_width - 2 * m_left_margin, m_line_height * 2);
    m_painter->setPen(m_header_colour);
    m_painter->drawText(band, Qt::AlignLeft | Qt::AlignTop, m_document_title);
    m_painter->drawText(band, Qt::AlignRight | Qt::AlignTop, QString::asprintf("Page %d", m_page));
    m_painter->setPen(m_product_colour);
    m_painter->drawText(band, Qt::AlignHCenter | Qt::AlignTop, m_product_title);
    // The rule is drawn one line below the header text, and the first text line comes one line
    // below the rule.
    m_y += m_line_height;
    m_painter->setPen(m_header_colour);
    m_painter->drawLine(m_left_margin, m_y, m_page_width - m_left_margin, m_y);
    m_y += m_line_height;
}

void tcListingPrinter::print_line(const QString& text)
{
    if (!m_active)
        return;
    // The bottom margin equals the top margin. Example: with a page height of 1000 and a top
    // margin of 66, a line due at y 934 starts a new page with its header first.
    if (m_top_margin + m_y >= m_page_height) {
        m_printer->newPage();
        ++m_page;
        page_header();
    }
    m_painter->setPen(m_text_colour);
    // This drawText overload places text with m_y as its baseline, not as the top of a box.
    m_painter->drawText(m_left_margin, m_y, text);
    m_y += m_line_height;
}

QString tcListingPrinter::expand_tabs(const QString& text, const QVector<int>& tabs)
{
    QString line;
    int tab_index = 0;
    for (QChar c : text) {
        if (c != '\t') {
            line += c;
            continue;
        }
        // Example with tabs {4}: the first tab (index 0) pads to column 4, and a second tab (index
        // 1) pads to column 8.
        const int column = tab_index < tabs.size() ? tabs[tab_index] : 8 * tab_index;
        ++tab_index;
        if (line.size() < column)
            line += QString(column - line.size(), ' ');
    }
    return line;
}

void tcListingPrinter::print_tabbed_line(const QString& text, const QVector<int>& tabs)
{
    print_line(expand_tabs(text, tabs));
}

void tcListingPrinter::end()
{
    // end runs at most once per begin, so calling it both explicitly and from the destructor is
    // harmless.
    if (!m_active)
        return;
    m_painter->end();
    m_active = false;
}
