// Preset view, difference dialog, SG flag view and listing printout: rows in and out of factory mode,
// numeric "Ord" order, highlighted differences, a two-page PDF listing, the SG flag texts and colours.
#include "model/tcGlobals.h"
#include "model/tcSettings.h"
#include "presets/CPresetsViewDlg.h"
#include "presets/tcListingPrinter.h"
#include "presets/tcPresetListing.h"
#include "presets/tcPresetsDiffDlg.h"
#include "presets/tcSgFlagView.h"

#include "common/test_app.h"

#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
class ViewTest : public ::testing::Test
{
protected:
    ViewTest()
    {
        // The application comes first because every dialog built by the tests needs one. Because
        // `set` is declared before `summary`, it is fully built when `set_checksums(set)` runs
        // below. The summary's CRC therefore matches the default set, and the view test reads
        // `crc_main` back as eight upper-case hex digits.
        test_app();
        summary.set_name("Morning Drive");
        summary.set_checksums(set);
    }
    SETTINGS set;
    GLOBALS globals;
    tcPresetSummary summary;
};

// Reads column `c` of each top-level row in the tree's current order. A list taken after
// `sortItems` shows the new order, which lets the sorting checks compare two such lists directly.
QStringList column(QTreeWidget* tree, int c)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(c);
    return texts;
}

// Walks every parameter id from `first_param()` through `next_param()` until `kParamEnd`, counting
// those for which `secret()` is false. Both the plain view and the difference dialog are expected
// to show three heading rows plus this many rows.
int non_secret_count()
{
    int n = 0;
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
        n += secret(id) ? 0 : 1;
    return n;
}

// Prints through the real page engine into a PDF file instead of asking for a printer.
struct PdfTarget
{
    // For its lifetime, replaces the print dialog with a function that sends the printer to a PDF
    // file at `path` and returns true, as an accepting operator would. Tests put it in a block so
    // that the destructor restores the default before the PDF is read.
    explicit PdfTarget(const QString& path)
    {
        tcListingPrinter::set_print_dialog([path](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    }
    ~PdfTarget() { tcListingPrinter::set_print_dialog({}); }
};

// The text of each page of a PDF (pdftotext separates pages by form feeds).
QStringList pdf_pages(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    // If pdftotext is not installed, Qt cannot start it and `waitForFinished` returns false. The
    // same happens if it runs for more than 30 seconds. Either way the list is empty, and the
    // two-page assertion reports it with its hint.
    if (!p.waitForFinished(30000))
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    // Output that ends with a form feed splits into one extra blank piece, so "p1\fp2\f" would
    // count three pages without this removal.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
} // namespace

TEST_F(ViewTest, ViewRowsOutsideAndInsideFactoryMode)
{
    CPresetsViewDlg plain(set, summary, nullptr, false, &globals);
    EXPECT_EQ(plain.windowTitle(), "Preset View");
    EXPECT_EQ(plain.tree()->columnCount(), 2);
    // The three rows before the parameters are Name, Num IDs and CRC, as the first-column check
    // below shows.
    ASSERT_EQ(plain.tree()->topLevelItemCount(), 3 + non_secret_count());
    EXPECT_EQ(column(plain.tree(), 0).mid(0, 4), QStringList({"Name", "Num IDs", "CRC", "Input Gain"}));
    EXPECT_EQ(column(plain.tree(), 1).mid(0, 3),
              QStringList({"Morning Drive", "93", QString::asprintf("%08X", summary.crc_main)}));
    // The factory tree names its global rows with a "g:" prefix, for example "g:RemotePw". No such
    // name here shows that the plain view leaves the globals out.
    EXPECT_FALSE(column(plain.tree(), 0).join(",").contains("g:"));

    CPresetsViewDlg factory(set, summary, nullptr, true, &globals);
    QTreeWidget* tree = factory.tree();
    ASSERT_EQ(tree->columnCount(), 11);
    EXPECT_EQ(tree->headerItem()->text(10), "Tweeker");
    // Factory mode lists every processor and global parameter, secret ones included, after the
    // same three heading rows.
    ASSERT_EQ(tree->topLevelItemCount(), 3 + kProcessorParamCount + kGlobalParamCount);
    // Sorted by "Ord", numerically: 1, 2, 3, ..., 9, 10, not 1, 10, 100, 11.
    QStringList ord = column(tree, 2);
    // Row i must carry Ord i+1. With text comparison, "10" would follow "1" and this check would
    // fail at the tenth row.
    for (int i = 0; i < ord.size(); ++i)
        ASSERT_EQ(ord[i], QString::number(i + 1));
    // Row 3 is the first parameter, because the three heading rows come before it.
    const QTreeWidgetItem* gain = tree->topLevelItem(3);
    EXPECT_EQ(gain->text(0), "Input Gain");
    EXPECT_EQ(gain->text(3), "102");
    EXPECT_EQ(gain->text(4), "float");
    EXPECT_EQ(gain->text(8), "TRUE");
    EXPECT_EQ(gain->text(10), "false");
    const QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
    EXPECT_EQ(last->text(0), "g:RemotePw");
    EXPECT_EQ(last->text(4), "int");
    EXPECT_EQ(last->text(8), "");

    // The operator sorts by another column and back by "Ord" through the header.
    tree->sortItems(0, Qt::AscendingOrder);
    // Sorting by name must change the Ord column. Otherwise the re-sort below would prove nothing.
    EXPECT_NE(column(tree, 2), ord);
    tree->sortItems(2, Qt::AscendingOrder);
    EXPECT_EQ(column(tree, 2), ord);
    // In descending numeric order the largest Ord, which equals the row count, comes first.
    tree->sortItems(2, Qt::DescendingOrder);
    EXPECT_EQ(tree->topLevelItem(0)->text(2), QString::number(ord.size()));
}

TEST_F(ViewTest, DifferenceHighlightsExactlyTheDifferingRows)
{
    SETTINGS tweaked;
    // The setting at offset 4 from `kIdFirstTweak` shows as "Tweeker E". Its checksums are then
    // recomputed, so the CRC row differs as well.
    tweaked.set_int(kIdFirstTweak + 4, 9, kSourceOperator);
    tcPresetSummary tweaked_summary = summary;
    tweaked_summary.set_checksums(tweaked);

    struct Case
    {
        const char* what;
        const tcSettings* right_set;
        const tcPresetSummary* right_summary;
        QStringList highlighted;
    } cases[] = {
        {"itself", &set, &summary, {}},
        {"one tweak", &tweaked, &tweaked_summary, {"CRC", "Tweeker E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog takes each side as a settings/summary pair together with the header label
        // shown above that side's column.
        tcPresetsDiffDlg dialog({&set, &summary}, "Current", {c.right_set, c.right_summary}, "Favorite",
                                nullptr, false);
        QTreeWidget* tree = dialog.diff_tree();
        EXPECT_EQ(tree->headerItem()->text(1), "Current");
        EXPECT_EQ(tree->headerItem()->text(2), "Favorite");
        EXPECT_EQ(tree->topLevelItemCount(), 3 + non_secret_count());
        QStringList highlighted;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = tree->topLevelItem(i);
            // A row counts as highlighted when its column-2 background equals `kDifferBackground`.
            // Rows are collected in tree order, so "CRC" must come before "Tweeker E" in the
            // expected list.
            const bool red = row->background(2).color() == QColor(tcPresetsDiffDlg::kDifferBackground);
            if (red) {
                highlighted << row->text(0);
                // Each highlighted row must also draw its first-column text in white.
                EXPECT_EQ(row->foreground(0).color(), QColor(Qt::white));
            }
        }
        EXPECT_EQ(highlighted, c.highlighted);
    }
}

// With SONDREL_SCREENSHOT_DIR set, the grabbed pictures are kept there for a look.
void keep_picture(const QImage& image, const char* name)
{
    // Nothing is saved unless the variable is non-empty. `QImage::save` picks the format from the
    // ".png" extension of the name.
    const QByteArray dir = qgetenv("SONDREL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + "/" + name);
}

// Unlike the brush check above, this test reads pixels of the painted viewport, so a delegate or
// style that ignores the item background would fail here.
TEST_F(ViewTest, DifferingRowsArePaintedRedAndTheOthersAreNot)
{
    SETTINGS tweaked;
    tweaked.set_int(kIdFirstTweak + 4, 9, kSourceOperator);
    tcPresetSummary other = summary;
    other.set_checksums(tweaked);
    tcPresetsDiffDlg dialog({&set, &summary}, "Current", {&tweaked, &other}, "Favorite", nullptr, false);
    dialog.show();
    QTreeWidget* tree = dialog.diff_tree();
    const QList<QTreeWidgetItem*> rows = tree->findItems("Tweeker E", Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    // The row must be scrolled into view. Otherwise its visual rectangle falls outside the grabbed
    // image and the sampled pixel says nothing about it.
    tree->scrollToItem(rows[0]);
    // Only the viewport is grabbed, because `visualItemRect` gives viewport coordinates and these
    // must match the image's pixels.
    const QImage picture = tree->viewport()->grab().toImage();
    keep_picture(dialog.grab().toImage(), "diff_dialog.png");
    auto left_edge_of = [&](QTreeWidgetItem* row) {
        const QRect r = tree->visualItemRect(row);
        // The pixel is sampled three pixels in from the row's left edge, at its vertical centre.
        return picture.pixelColor(r.left() + 3, r.center().y());
    };
    EXPECT_EQ(left_edge_of(rows[0]), QColor(tcPresetsDiffDlg::kDifferBackground));
    // "Tweeker D" is an unchanged neighbour of the tweaked row. `value(0)` yields null if the name
    // were missing.
    EXPECT_NE(left_edge_of(tree->findItems("Tweeker D", Qt::MatchExactly).value(0)),
              QColor(tcPresetsDiffDlg::kDifferBackground));

    // The factory view is only shown so its picture can be kept. Nothing is asserted about it.
    CPresetsViewDlg view(set, summary, nullptr, true, &globals);
    view.show();
    keep_picture(view.grab().toImage(), "view_dialog.png");
}

TEST_F(ViewTest, TabbedLinesPadToTheirColumns)
{
    const QVector<int> tabs = {30, 37, 50};
    // Stops are at columns 30, 37 and 50. "** Gain" is 7 characters, so the first tab adds 23
    // spaces to reach 30 and the second adds 7 to reach 37. "A" ends at 38, so the third tab adds
    // 12 spaces to reach 50.
    EXPECT_EQ(tcListingPrinter::expand_tabs("** Gain\t\tA\tB", tabs),
              "** Gain" + QString(23, ' ') + QString(7, ' ') + "A" + QString(12, ' ') + "B");
    // A setting text already past column 30 gets no spaces before the left value's column.
    const QString long_name = "   " + QString(31, 'x');
    // The name is 34 characters long. The first tab adds nothing, and the second pads 3 spaces to
    // column 37.
    EXPECT_EQ(tcListingPrinter::expand_tabs(long_name + "\t\tA", tabs), long_name + QString(3, ' ') + "A");
    // After the single stop at 2, tabs advance to multiples of 8. "a" pads to 2, "a b" pads to 8,
    // "c" pads to 16 and "d" pads to 24.
    EXPECT_EQ(tcListingPrinter::expand_tabs("a\tb\tc\td\te", {2}), "a b     c       d       e");
}

TEST_F(ViewTest, LongListingContinuesOnPageTwo)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listing.pdf");
    {
        // The block ends the replacement before `pdf_pages` reads the file.
        PdfTarget target(pdf);
        // The factory listing of 2 globals and 96 parameters at 8 points needs a second A4/Letter page.
        print_preset_listing(nullptr, set, "/favorites/Morning Drive.qzl", true, &globals);
    }
    const QStringList pages = pdf_pages(pdf);
    ASSERT_EQ(pages.size(), 2) << "pdftotext (poppler-utils) missing or the listing fits one page";
    EXPECT_TRUE(pages[0].contains("Page 1"));
    EXPECT_TRUE(pages[1].contains("Page 2"));
    EXPECT_TRUE(pages[1].contains("/favorites/Morning Drive.qzl"));
    EXPECT_TRUE(pages[1].contains("Melkar Sondrel Audio Processing Zephan"));
    // pdftotext's layout mode may move the columns by a space; the fields and their order are the point.
    EXPECT_TRUE(pages[0].contains(
        QRegularExpression(R"(G: 1 +\(8001\)-B: \[ +--, +--, +False: +False\] Out +StdAlone)")))
        << pages[0].left(600).toStdString();
    EXPECT_TRUE(pages[1].contains(
        QRegularExpression(R"(p: 96 +\(1209\)-I: \[ +0, +10, +5: +5\] \[5\] +fs: ff Tweeker J)")))
        << pages[1].toStdString();

    // Outside factory mode the lines are "%-3d:   %-25s    %8s" of the non-secret parameters.
    const QStringList plain = preset_listing_lines(set, false, &globals);
    EXPECT_EQ(plain.size(), non_secret_count());
    // The first plain line is numbered 1 and ends with the set's current text for the "Input Gain"
    // setting.
    EXPECT_EQ(plain[0],
              QString::asprintf("%-3d:   %-25s    %8s", 1, "Input Gain", set.current_text(0x0102).c_str()));
}

TEST_F(ViewTest, DifferencePrintoutMarksTheDifferingRows)
{
    SETTINGS tweaked;
    // Only the first tweak setting changes, which prints as "Tweeker A". The regular expression
    // expects "**" before that row, then the untouched set's value in brackets followed by the
    // changed one.
    tweaked.set_int(kIdFirstTweak, 2, kSourceOperator);
    tcPresetSummary other = summary;
    other.set_checksums(tweaked);
    tcPresetsDiffDlg dialog({&set, &summary}, "Current", {&tweaked, &other}, "On Sondrel", nullptr, false);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("diff.pdf");
    {
        PdfTarget target(pdf);
        // Clicking the dialog's print button goes through the replaced print dialog, so the output
        // lands in `diff.pdf`.
        dialog.print_btn()->click();
    }
    const QString text = pdf_pages(pdf).join("\n");
    EXPECT_TRUE(text.contains("Differences")) << text.toStdString();
    EXPECT_TRUE(text.contains("Melkar Sondrel"));
    EXPECT_TRUE(text.contains(QRegularExpression("\\*\\* Tweeker A +\\[5\\] +\\[2\\]")))
        << text.toStdString();
    EXPECT_FALSE(text.contains("On Sondrel")); // the labels are not printed

    // A cancelled print dialog prints nothing.
    const QString none = dir.filePath("none.pdf");
    // This replacement names an output file but returns false, as a cancelled dialog would. That
    // lets the test show that nothing was written to that file.
    tcListingPrinter::set_print_dialog([none](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(none);
        return false;
    });
    dialog.print();
    // No `PdfTarget` guards this replacement, so the default is restored here by hand.
    tcListingPrinter::set_print_dialog({});
    EXPECT_FALSE(QFile::exists(none));
}

TEST(SgFlagView, TextsAndColours)
{
    test_app();
    struct Case
    {
        int flag;
        const char* text;
        QRgb colour;
    } cases[] = {
        {0, "Legacy Preset", 0xffc00000},        {-1, "Factory Preset", 0xff0000c0},
        {-2, "GUI Pro Tweeked", 0xffc00080},     {12, "GUI Lite mapver=12", 0xffc08000},
        {4096, "Unknown flag type", 0xff000000}, {-3, "Unknown flag type", 0xff000000},
    };
    tcSgFlagRows rows;
    // Each row's name carries its flag, so every row can be matched back to its case below.
    for (const Case& c : cases)
        rows << qMakePair(QString("Preset %1").arg(c.flag), c.flag);
    tcSgFlagViewDlg dialog(nullptr, rows);
    EXPECT_EQ(dialog.windowTitle(), "SG Flag View");
    QTreeWidget* tree = dialog.tree();
    // Exactly one row is expected per case, in the order the cases were given.
    ASSERT_EQ(tree->topLevelItemCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].flag);
        const QTreeWidgetItem* row = tree->topLevelItem(static_cast<int>(i));
        EXPECT_EQ(row->text(0), QString("Preset %1").arg(cases[i].flag));
        EXPECT_EQ(row->text(1), cases[i].text);
        EXPECT_EQ(row->foreground(1).color().rgba(), cases[i].colour);
    }
}
