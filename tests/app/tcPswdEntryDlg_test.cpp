// The login password: its checksum, the dialog's checks in change mode, the hide choice that persists.
#include "admin/tcPswdChecksum.h"
#include "admin/tcPswdEntryDlg.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include "common/prompt_answers.h"
#include "common/test_app.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

// The empty text gives 0 and "123456789" gives the standard CRC-32 check value 0xCBF43926, so
// pswd_checksum is held to the ordinary CRC-32 of the password text.
TEST(PswdChecksum, IsTheZlibCrcOfTheText)
{
    struct Case
    {
        const char* text;
        uint32_t crc;
    } cases[] = {{"", 0}, {"123456789", 0xCBF43926}, {"secret", 0x5CA2E8E5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pswd_checksum(QString::fromLatin1(c.text)), c.crc);
    }
}

class PswdDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test_app();
        // Each test gets a store on a fresh file in its own temporary folder, so a hide choice
        // written by one test never reaches another.
        m_store = std::make_unique<tcConfigStore>(m_dir.filePath("Sondrel_zephan.ini"));
    }
    // Members are destroyed in reverse order, so m_store goes before m_dir and the store is gone
    // before its folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<tcConfigStore> m_store;
    // Passed to dialogs whose tests expect no prompt.
    tcPromptAnswers m_answers;
};

TEST_F(PswdDlgTest, LoginModeAnswersTheChecksumAndTheRememberBox)
{
    // The third argument false gives login mode: the new and verify fields stay hidden and only
    // the current password is asked for.
    tcPswdEntryDlg dlg(m_answers, nullptr, false, m_store.get());
    EXPECT_EQ(dlg.windowTitle(), "Login Password");
    dlg.show();
    EXPECT_FALSE(dlg.edit_new()->isVisible());
    EXPECT_FALSE(dlg.edit_verify()->isVisible());
    EXPECT_EQ(dlg.edit_pswd()->echoMode(), QLineEdit::Password); // hidden by default
    dlg.edit_pswd()->setText("secret");
    dlg.check_remember()->setChecked(true);
    // accept() is called directly; in login mode nothing is checked against a stored checksum, so
    // the dialog closes with Accepted.
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The same value the first test expects for "secret": the dialog answers the checksum of what
    // was typed, not the text.
    EXPECT_EQ(dlg.checksum(), 0x5CA2E8E5u);
    EXPECT_TRUE(dlg.remember());
}

TEST_F(PswdDlgTest, ChangeModeKeepsTheDialogOpenUntilCurrentAndVerifyAreRight)
{
    struct Case
    {
        const char *current, *fresh, *verify;
        const char* message; // none: accepted
        // Which fields a refusal empties: a wrong current password clears only the current field,
        // a mismatch clears new and verify together.
        bool current_cleared, new_cleared;
    } cases[] = {
        {"wrong", "new", "new", "Incorrect current password.\n", true, false},
        {"secret", "new", "newer",
         "The new password did not match the verify password.\nPlease re-enter the new password.\n", false,
         true},
        {"secret", "new", "new", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current + std::string("/") + c.fresh + "/" + c.verify);
        // A fresh answer record per case, so asked holds only that case's prompt.
        tcPromptAnswers boxes;
        tcPswdEntryDlg dlg(boxes, nullptr, true, m_store.get());
        // The stored checksum is that of "secret", which the current field must match before the
        // new password is taken.
        dlg.set_checksum(pswd_checksum("secret"));
        dlg.show();
        EXPECT_TRUE(dlg.edit_new()->isVisible());
        EXPECT_EQ(dlg.findChild<QLabel*>("label_verify")->text(), "Verify:");
        dlg.edit_pswd()->setText(c.current);
        dlg.edit_new()->setText(c.fresh);
        dlg.edit_verify()->setText(c.verify);
        dlg.accept();
        // The accepted case: no prompt, and the dialog's checksum becomes that of the new
        // password.
        if (!c.message) {
            EXPECT_TRUE(boxes.asked.empty());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(dlg.checksum(), pswd_checksum("new"));
            continue;
        }
        ASSERT_EQ(boxes.asked.size(), 1u);
        EXPECT_EQ(boxes.asked[0].title, "Incorrect Password");
        EXPECT_EQ(boxes.asked[0].kind, tcPrompt::Kind::Information);
        EXPECT_EQ(boxes.asked[0].text, c.message);
        // A refused accept leaves the dialog open with result still Rejected, so the user can
        // correct the fields.
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(dlg.edit_pswd()->text().isEmpty(), c.current_cleared);
        EXPECT_EQ(dlg.edit_new()->text().isEmpty(), c.new_cleared);
        EXPECT_EQ(dlg.edit_verify()->text().isEmpty(), c.new_cleared);
        // The checksum shown nowhere: neither the box nor the dialog carries it.
        EXPECT_FALSE(boxes.asked[0].text.contains(QString::number(pswd_checksum("secret"))));
    }
}

TEST_F(PswdDlgTest, HideChoicePersistsToTheNextDialog)
{
    {
        // Built in an inner scope; the choice must reach the file without the dialog being closed
        // or accepted.
        tcPswdEntryDlg first(m_answers, nullptr, true, m_store.get());
        // Hide is on by default.
        EXPECT_TRUE(first.check_hide()->isChecked());
        // Unchecking in change mode switches all three fields to Normal echo at once.
        first.check_hide()->setChecked(false);
        for (QLineEdit* e : {first.edit_pswd(), first.edit_new(), first.edit_verify()})
            EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
    }
    // Written through to the file: a new store (the next run) reads it.
    tcConfigStore next_run(m_dir.filePath("Sondrel_zephan.ini"));
    // The default passed is true, so reading false shows the value really came from the file.
    EXPECT_FALSE(next_run.get_bool("OPTIONS", "dialog_hide_pswd", true));
    // A login-mode dialog on the new store starts unchecked, with its password field shown.
    tcPswdEntryDlg second(m_answers, nullptr, false, &next_run);
    EXPECT_FALSE(second.check_hide()->isChecked());
    EXPECT_EQ(second.edit_pswd()->echoMode(), QLineEdit::Normal);
}
