// The preset library's rules and small dialogs: names, new folders, the factory install question, the
// files pane header, the rename and new-folder dialogs, the save dialog's proposals, the progress window.
#include "model/tcPresetDirectory.h"
#include "presets/CPresetRenameDlg.h"
#include "presets/PresetsNewFolderDlg.h"
#include "presets/tcFactoryInstallText.h"
#include "presets/tcFavoritesTree.h"
#include "presets/tcGrabPushProgress.h"
#include "presets/tcPresetNames.h"
#include "presets/tcPresetSaveDlg.h"
#include "tcPresetsTestKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>

namespace {

// Expected reason for any character outside the listed set. The rename dialog shows the same text
// after "Illegal name\n", so both tests compare against this one wording.
const QString kInvalidChars = "There are invalid characters in the name\n"
                              "Valid characters: A-Z a-z space ~!@#$%^&()_-+={}[];,";

// Each case checks both the result and the reason text. An accepted name must still set the reason
// to "Okay". The length limit is 40 characters: 41 'a' fails, 40 passes, and the empty name is
// also reported as a length fault. The dot, the accented letter and the slash all fall outside the
// allowed set.
TEST(PresetNameRule, ReasonsAndAcceptedNames)
{
    struct Case
    {
        QString name;
        bool valid;
        QString reason;
    };
    const Case cases[] = {
        {QString(41, 'a'), false, "Invalid length"},
        {QString(40, 'a'), true, "Okay"},
        {"", false, "Invalid length"},
        {" Lead", false, "Can not start or end with a space"},
        {"Trail ", false, "Can not start or end with a space"},
        {"Rock.Mix", false, kInvalidChars},
        {"Caf\u00e9", false, kInvalidChars},
        {"a/b", false, kInvalidChars},
        {"Pop #2_final (loud)", true, "Okay"},
        {"~!@#$%^&()_-+={}[];,", true, "Okay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The reason starts empty for every case, so a rule that returned without writing a reason
        // would fail the comparison.
        QString reason;
        EXPECT_EQ(validate_preset_name(c.name, reason), c.valid);
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(PresetNameRule, RenameDialogStaysOpenWithTheReason)
{
    struct Case
    {
        QString name;
        bool accepted;
        QString message;
    };
    const Case cases[] = {
        {QString(41, 'x'), false, "Illegal name\nInvalid length"},
        {" Pad", false, "Illegal name\nCan not start or end with a space"},
        {"Pad ", false, "Illegal name\nCan not start or end with a space"},
        {"v1.2", false, "Illegal name\n" + kInvalidChars},
        {"Drive 3 #B_(wide)", true, ""},
    };
    // Called before any dialog is built, as every widget test in this file does.
    test_app();
    tcPromptAnswers answers;
    // Prompts raised by the dialog are recorded in answers.asked. The fallback is the answer each
    // prompt receives.
    answers.fallback = tcPrompt::kYes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Cleared for each case, so the size checks below count only the prompts raised by this
        // name.
        answers.asked.clear();
        CPresetRenameDlg dlg(answers, CPresetRenameDlg::kFavoriteFolder, nullptr);
        dlg.set_name(c.name);
        // accept() checks the name first. A bad name raises exactly one "Rename" prompt whose text
        // is "Illegal name\n" plus the rule's reason, and the result stays short of Accepted.
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dlg.name(), c.name);
            EXPECT_TRUE(answers.asked.empty());
        } else {
            ASSERT_EQ(answers.asked.size(), 1u);
            EXPECT_EQ(answers.asked[0].title, "Rename");
            EXPECT_EQ(answers.asked[0].text, c.message);
        }
    }
}

TEST(PresetRenameDialog, TitleAndLengthByKind)
{
    struct Case
    {
        int kind;
        QString title;
        int max_length;
    };
    test_app();
    tcPromptAnswers answers;
    // Kinds 0 to 2 each have their own title. An unknown kind such as 7 falls back to "Rename"
    // with the 40-character limit. Only the favorite folder kind allows 100 characters.
    const Case cases[] = {{0, "Rename Preset", 40},
                          {1, "Rename Favorite File", 40},
                          {2, "Rename Favorite Folder", 100},
                          {7, "Rename", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CPresetRenameDlg dlg(answers, c.kind);
        EXPECT_EQ(dlg.windowTitle(), c.title);
        EXPECT_EQ(dlg.line_edit()->maxLength(), c.max_length);
    }
}

TEST(NewFolderDialog, AcceptsOrExplains)
{
    // The new-folder rule is stricter than the preset name rule: the hyphen and the dot are
    // refused, which the preset rule allows.
    const QString kSpace = "A folder name cannot start or end with a space.";
    const QString kChars = "There are invalid characters in the name.\nUse characters A-Z a-z _ # space";
    struct Case
    {
        QString name;
        bool accepted;
        QString message; // empty: no message
    };
    // An empty name is refused without any prompt. folder_name() stays empty for every refused
    // name.
    const Case cases[] = {
        {"Live Set 2", true, ""},    {"Gold_#1", true, ""},        {"", false, ""},
        {" Live", false, kSpace},    {"Live ", false, kSpace},     {"Rock-Pop", false, kChars},
        {"Rock.Pop", false, kChars}, {"Caf\u00e9", false, kChars},
    };
    test_app();
    tcPromptAnswers answers;
    answers.fallback = tcPrompt::kYes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        answers.asked.clear();
        PresetsNewFolderDlg dlg(answers);
        dlg.line_edit()->setText(c.name);
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(dlg.folder_name(), c.accepted ? c.name : QString());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(answers.asked.empty());
        } else {
            ASSERT_EQ(answers.asked.size(), 1u);
            EXPECT_EQ(answers.asked[0].title, "New Folder");
            EXPECT_EQ(answers.asked[0].text, c.message);
        }
    }
}

TEST(FactoryInstallQuestion, SlotListAndWording)
{
    // Slots go in zero-based and come out one-based, sorted. Runs of three or more collapse to a
    // range, so 0,1,2 gives "1-3". A pair such as 7,8 stays listed as "8,9".
    EXPECT_EQ(slot_list_text({0, 1, 2, 4, 7, 8}), "1-3,5,8,9");
    // Unsorted input with a repeated 4 yields the same text, so order and duplicates do not
    // matter.
    EXPECT_EQ(slot_list_text({8, 7, 4, 2, 1, 0, 4}), "1-3,5,8,9");
    EXPECT_EQ(slot_list_text({79}), "80");
    EXPECT_EQ(slot_list_text({10, 11, 12, 13, 30, 31}), "11-14,31,32");

    struct Case
    {
        QList<int> overwritten;
        QString text;
    };
    // An empty list gives the bare question. One slot uses the singular wording "a non-factory
    // preset in slot 6". Several slots use the plural with the slot list text.
    const Case cases[] = {
        {{}, "Are you sure you want to install new factory presets?"},
        {{5},
         "The new factory presets will overwrite a non-factory preset in slot 6.\n"
         "Are you sure you want to install new factory presets?"},
        {{0, 1, 2, 4, 7, 8},
         "The new factory presets will overwrite non-factory presets in slots 1-3,5,8,9.\n"
         "Are you sure you want to install new factory presets?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(factory_install_question(c.overwritten), c.text);
    }
}

TEST(FavoritesHeader, RelativeToThePresetsFolder)
{
    const QString presets = "/home/op/Melkar/sondrel/presets";
    // A short path below the presets folder comes back whole, with '/' turned to '\\'.
    EXPECT_EQ(favorites_header_text(presets, presets + "/favorites"), "favorites");
    EXPECT_EQ(favorites_header_text(presets, presets + "/favorites/Live"), "favorites\\Live");
    // 31 characters below the presets folder: "..." and the last 25, separators turned.
    EXPECT_EQ(favorites_header_text(presets, presets + "/favorites/Morning Shows/Weekend"),
              "...tes\\Morning Shows\\Weekend");
}

TEST(SaveDialog, ProposesTheSlotsNameOrANumberedOne)
{
    test_app();
    tcPresetDirectory dir;
    // Every slot is cleared first, so only row 4 carries a name and every other slot is empty.
    dir.clear(0, tcPresetDirectory::kSlots);
    tcPresetSummary used;
    used.set_name("Evening Talk");
    *dir.row(4) = used;

    tcPromptAnswers answers;
    // Opened for slot 3. The empty slot gets a proposed name of "PSET " plus a three-digit slot
    // number.
    tcPresetSaveDlg dlg(answers, tcPresetSaveDlg::kUnit, 3, &dir);
    EXPECT_EQ(dlg.windowTitle(), "Save as Preset in Sondrel");
    EXPECT_EQ(dlg.name_edit()->text(), "PSET 003");
    dlg.name_edit()->setText("Typed first");
    // The spin value is one-based: 5 reads directory row 4. Changing the number replaces whatever
    // name was typed before.
    dlg.spin_box()->setValue(5);
    EXPECT_EQ(dlg.name_edit()->text(), "Evening Talk");
    dlg.spin_box()->setValue(12);
    EXPECT_EQ(dlg.name_edit()->text(), "PSET 012");
    EXPECT_EQ(dlg.number(), 12);

    // A bad name keeps the dialog open with the reason; a good one is kept as 8-bit text.
    dlg.name_edit()->setText(" spaced");
    // OkClicked validates like the rename dialog but with its own title and the prefix "Illegal
    // preset name\n". It leaves the dialog open on a bad name.
    dlg.OkClicked();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].title, "Save preset");
    EXPECT_EQ(answers.asked[0].text, "Illegal preset name\nCan not start or end with a space");
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    dlg.name_edit()->setText("Night (FM) #2");
    dlg.OkClicked();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_STREQ(dlg.name(), "Night (FM) #2");

    // For favorites no slot applies, so no name is proposed and the number box is hidden.
    tcPresetSaveDlg favorites(answers, tcPresetSaveDlg::kFavorites, 3, &dir);
    EXPECT_EQ(favorites.windowTitle(), "Save as Preset in Favorites");
    EXPECT_TRUE(favorites.name_edit()->text().isEmpty());
    EXPECT_TRUE(favorites.spin_box()->isHidden());
}

TEST(TransferProgress, BarFollowsTheCount)
{
    test_app();
    tcGrabPushProgress progress;
    EXPECT_EQ(progress.windowTitle(), "Preset Transfer");
    EXPECT_EQ(progress.windowModality(), Qt::ApplicationModal);
    progress.set_progress(2, 8, "Gentle Touch");
    // The percent is the count times 100 over the total, using integer division: 2 of 8 gives 25.
    EXPECT_EQ(progress.percent(), 25);
    EXPECT_EQ(progress.text(), "Gentle Touch");
    // The first values reach the window at once; later ones at most every kShowEveryMs.
    EXPECT_EQ(progress.findChild<QProgressBar*>()->value(), 25);
    EXPECT_EQ(progress.findChild<QLabel*>()->text(), "Gentle Touch");
    // Only percent() is checked from here on, since the bar may hold back updates this soon after
    // the first. 1 of 3 truncates to 33, and a total of 0 gives 0 rather than dividing by zero.
    progress.set_progress(1, 3, "x");
    EXPECT_EQ(progress.percent(), 33);
    progress.set_progress(0, 0, "none");
    EXPECT_EQ(progress.percent(), 0);
}

} // namespace
