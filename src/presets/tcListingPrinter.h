// tcListingPrinter: the small page engine of printed preset listings and comparisons: a print dialog,
// then lines of text in a fixed font under a page header with the document title, the product title and
// "Page %d", starting a new page when a line would pass the bottom.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

class tcListingPrinter
{
public:
    // Runs the print dialog for the printer; true when the operator accepted it. Tests replace it to print
    // to a PDF file without a dialog.
    using DialogFunc = std::function<bool(QPrinter& printer, QWidget* parent)>;
    static void set_print_dialog(DialogFunc run);

    tcListingPrinter();
    // Ends an active document.
    ~tcListingPrinter();
    tcListingPrinter(const tcListingPrinter&) = delete;
    tcListingPrinter& operator=(const tcListingPrinter&) = delete;

    // 0 when printing starts (first page header drawn), -1 when the print dialog is cancelled.
    int begin(const QString& product_title, const QString& document_title, QWidget* parent);
    void print_line(const QString& text);
    // Tabs padded with spaces up to the given columns, then one line.
    void print_tabbed_line(const QString& text, const QVector<int>& tabs);
    void end();

    void set_text_colour(QColor colour) { m_text_colour = colour; }
    int page_number() const { return m_page; }

    // A tab pads to its column (the n-th tab to tabs[n], a tab beyond the list to 8 times its own index);
    // a line already at or past that column gets no spaces. Example: "ab\tc" with {4} gives "ab  c".
    static QString expand_tabs(const QString& text, const QVector<int>& tabs);

private:
    void page_header();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    QString m_product_title;
    QString m_document_title;
    QColor m_header_colour{0xff0000ffu};
    QColor m_product_colour{0xffff9600u};
    QColor m_text_colour{0xff000000u};
    bool m_active = false;
    int m_y = 0;
    int m_line_height = 0;
    int m_page_height = 0;
    int m_page_width = 0;
    int m_top_margin = 0;
    int m_left_margin = 0;
    int m_page = 0;
};
