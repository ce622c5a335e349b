// The library dialog and its pane base: the processor pane off line, the menu bar following the focused
// enabled pane, and presets dragged from the processor pane onto another pane through the dialog.
#include "presets/CPresetsDlg.h"
#include "presets/tcPDlgArcBox.h"
#include "tcPresetsTestKit.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

namespace {

// The dialog with a test pane in the folders place and another in the files place.
struct DialogWithTestPanes
{
    tcTestPane* folders = nullptr;
    tcTestPane* files = nullptr;
    std::unique_ptr<CPresetsDlg> dlg;

    DialogWithTestPanes(tcAppContext& ctx, bool online)
    {
        dlg = std::make_unique<CPresetsDlg>(ctx, online, nullptr, [this](tcAppContext&, bool) {
            folders = new tcTestPane;
            files = new tcTestPane;
            return tcFavoritePanes{folders, files};
        });
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
};

// Presses the left button on a row of the pane and moves it past the drag distance.
void drag_from_row(QTreeWidget* pane, int row)
{
    const QPoint at = row_centre(pane, row);
    QTest::mousePress(pane->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    const QPoint far = at + QPoint(0, QApplication::startDragDistance() + 4);
    QMouseEvent move(QEvent::MouseMove, far, pane->viewport()->mapToGlobal(far), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &move);
}

TEST(PresetsDialog, OfflineProcessorPaneIsGreyedAndRefusesEverything)
{
    tcTestConsole console;
    console.set_row(0, "Factory Default", kLockFactory);
    DialogWithTestPanes d(console.ctx, false);
    tcPDlgArcBox* arc = d.dlg->arc_pane();

    EXPECT_EQ(d.dlg->windowTitle(), "Preset Library");
    EXPECT_FALSE(arc->isEnabled());
    ASSERT_EQ(arc->topLevelItemCount(), 80);
    EXPECT_EQ(arc->topLevelItem(0)->text(1), "Factory Default"); // still shows the directory
    arc->topLevelItem(0)->setSelected(true);
    arc->update_actions();
    const tcPDlgArcBox::Actions& a = arc->actions();
    for (QAction* action : {a.save, a.take, a.copy, a.paste, a.del, a.rename, a.lock, a.unlock, a.print,
                            a.view, a.diff, a.sg_view}) {
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_FALSE(action->isEnabled());
    }
    EXPECT_TRUE(a.install_factory_pkg->isEnabled());

    // It never takes the menu bar, and a drag neither enters nor drops.
    d.dlg->slot_take_my_menu(arc);
    EXPECT_NE(d.dlg->menu_owner(), arc);
    d.dlg->register_drag(d.files, {"one"});
    QMimeData data;
    data.setText(tcPDlgListBox::kDragText);
    QDragEnterEvent enter(row_centre(arc, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(arc->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(row_centre(arc, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(arc->viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_TRUE(d.dlg->has_drag()); // nothing took the registration
}

TEST(PresetsDialog, MenuBarFollowsTheFocusedEnabledPane)
{
    tcTestConsole console;
    DialogWithTestPanes d(console.ctx, false);
    // Built with the focus in the files pane, which took the menu bar.
    EXPECT_EQ(d.dlg->menu_owner(), d.files);
    EXPECT_EQ(d.files->menu_fills, 1);

    QTest::mouseClick(d.folders->viewport(), Qt::LeftButton, Qt::NoModifier, row_centre(d.folders, 1));
    EXPECT_EQ(d.dlg->menu_owner(), d.folders);
    EXPECT_EQ(d.folders->menu_fills, 1);
    ASSERT_EQ(d.dlg->menu_bar()->actions().size(), 1);
    EXPECT_EQ(d.dlg->menu_bar()->actions()[0]->text(), "&File");

    // Clicking into the same pane again does not rebuild; the disabled processor pane never takes it.
    d.folders->clearFocus();
    QTest::mouseClick(d.folders->viewport(), Qt::LeftButton, Qt::NoModifier, row_centre(d.folders, 2));
    EXPECT_EQ(d.folders->menu_fills, 1);
    QTest::mouseClick(d.dlg->arc_pane()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      row_centre(d.dlg->arc_pane(), 1));
    EXPECT_EQ(d.dlg->menu_owner(), d.folders);
}

TEST(PresetsDialog, RightClickKeepsTheSelection)
{
    tcTestConsole console;
    DialogWithTestPanes d(console.ctx, true);
    d.files->setCurrentItem(d.files->topLevelItem(0));
    QTest::mousePress(d.files->viewport(), Qt::RightButton, Qt::NoModifier, row_centre(d.files, 2));
    EXPECT_TRUE(d.files->context_menu()->isVisible());
    d.files->context_menu()->close();
    ASSERT_EQ(d.files->selectedItems().size(), 1);
    EXPECT_EQ(d.files->selectedItems()[0]->text(0), "one");
}

class PresetsDialogOnline : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(console.go_online()); }
    tcTestConsole console;
};

TEST_F(PresetsDialogOnline, DragCarriesThePresetsReadFromTheUnit)
{
    DialogWithTestPanes d(console.ctx, true);
    tcPDlgArcBox* arc = d.dlg->arc_pane();
    // The drag events reach the files pane as a pointer over its last row would deliver them.
    bool registered_during_drag = false;
    d.dlg->set_drag_runner([&](QDrag* drag) {
        registered_during_drag = d.dlg->has_drag();
        send_drag(d.files->viewport(), drag->mimeData(), row_centre(d.files, 2), true);
        return Qt::CopyAction;
    });
    arc->topLevelItem(3)->setSelected(true);
    arc->topLevelItem(11)->setSelected(true);
    arc->topLevelItem(40)->setSelected(true); // empty: not carried
    drag_from_row(arc, 11);

    EXPECT_TRUE(registered_during_drag);
    EXPECT_FALSE(d.dlg->has_drag());
    EXPECT_EQ(d.files->pastes, 1);
    EXPECT_EQ(d.files->pasted_row, 2);
    EXPECT_EQ(d.files->pasted_names,
              QStringList({console.row(3).name_qstring(), console.row(11).name_qstring()}));
    // The sets arrived whole: their checksums are the unit's.
    ASSERT_EQ(d.files->pasted_crcs.size(), 2u);
    EXPECT_EQ(d.files->pasted_crcs[0], console.row(3).crc_main);
    EXPECT_EQ(d.files->pasted_crcs[1], console.row(11).crc_main);
}

TEST_F(PresetsDialogOnline, DragEndingOutsideAnyPaneLeavesNoRegistration)
{
    DialogWithTestPanes d(console.ctx, true);
    tcPDlgArcBox* arc = d.dlg->arc_pane();
    d.dlg->set_drag_runner([](QDrag*) { return Qt::IgnoreAction; });
    arc->topLevelItem(2)->setSelected(true);
    drag_from_row(arc, 2);
    EXPECT_FALSE(d.dlg->has_drag());

    // Foreign data dropped later finds no registration and changes nothing; nor does empty space.
    QMimeData foreign;
    foreign.setText("something else");
    send_drag(d.files->viewport(), &foreign, row_centre(d.files, 1), true);
    EXPECT_EQ(d.files->pastes, 0);
    d.dlg->register_drag(d.folders, {"two"});
    send_drag(d.files->viewport(), &foreign, QPoint(5, d.files->viewport()->height() - 3), true);
    EXPECT_EQ(d.files->pastes, 0);
}

} // namespace
