// The console's prompt: what a message box shows (icon, title, plain text, buttons, default button, parent)
// and the one-box-at-a-time rule.
#include "app/tcDialogPrompt.h"

#include <gtest/gtest.h>

#include "common/prompt_answers.h"
#include "common/test_app.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {
// What the box showed, read while it is open; then it is answered with `press`.
struct Seen
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    QWidget* parent = nullptr;
};

// Asks message through prompt; the box is read and answered as soon as its event loop runs.
tcPrompt::Button ask_and_press(tcDialogPrompt& prompt, const tcPrompt::Message& message, Seen& seen,
                               QMessageBox::StandardButton press, bool escape = false)
{
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->icon(),        box->windowTitle(),     box->text(),
                box->textFormat(),  box->standardButtons(), box->standardButton(box->defaultButton()),
                box->parentWidget()};
        if (escape)
            box->reject();
        else
            box->button(press)->click();
    });
    return prompt.ask(message);
}
} // namespace

TEST(tcDialogPrompt, BoxShowsTheMessageAsPlainTextWithItsButtonsAndDefault)
{
    test_app();
    QWidget main_window;
    QDialog dialog(&main_window);
    tcDialogPrompt prompt(&main_window);
    struct Case
    {
        const char* what;
        tcPrompt::Message message;
        QMessageBox::StandardButton press;
        bool escape;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton shown_default;
        QWidget* parent;
        tcPrompt::Button answer;
    } const cases[] = {
        {"warning, no anchor: the main window",
         {tcPrompt::Kind::Warning, "Devices", "100% <b>&amp;</b>", tcPrompt::kOk, tcPrompt::kOk, nullptr},
         QMessageBox::Ok,
         false,
         QMessageBox::Warning,
         QMessageBox::Ok,
         &main_window,
         tcPrompt::kOk},
        {"question anchored in a dialog, default No, Yes pressed",
         {tcPrompt::Kind::Question, "Delete Device", "Sure?", tcPrompt::kYes | tcPrompt::kNo, tcPrompt::kNo,
          &dialog},
         QMessageBox::Yes,
         false,
         QMessageBox::Question,
         QMessageBox::No,
         &dialog,
         tcPrompt::kYes},
        {"question closed without a choice answers No",
         {tcPrompt::Kind::Question, "Pack Skin", "Sure?", tcPrompt::kYes | tcPrompt::kNo, tcPrompt::kYes,
          &dialog},
         QMessageBox::NoButton,
         true,
         QMessageBox::Question,
         QMessageBox::Yes,
         &dialog,
         tcPrompt::kNo},
        {"plain and critical icons",
         {tcPrompt::Kind::Plain, "Okay", "", tcPrompt::kOk, tcPrompt::kOk, nullptr},
         QMessageBox::Ok,
         false,
         QMessageBox::NoIcon,
         QMessageBox::Ok,
         &main_window,
         tcPrompt::kOk},
        {"critical",
         {tcPrompt::Kind::Critical, "ERROR", "x", tcPrompt::kOk, tcPrompt::kOk, nullptr},
         QMessageBox::Ok,
         false,
         QMessageBox::Critical,
         QMessageBox::Ok,
         &main_window,
         tcPrompt::kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen;
        EXPECT_EQ(ask_and_press(prompt, c.message, seen, c.press, c.escape), c.answer);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.title, c.message.title);
        EXPECT_EQ(seen.text, c.message.text);
        EXPECT_EQ(seen.format, Qt::PlainText) << "an inserted name is never markup";
        EXPECT_EQ(int(seen.buttons), c.message.buttons);
        EXPECT_EQ(seen.default_button, c.shown_default);
        EXPECT_EQ(seen.parent, c.parent);
        EXPECT_FALSE(prompt.box_open());
    }
}

// A message asked while a box is open (its event loop runs on) follows when that box is closed; a question
// is asked at once, since its answer is awaited; what waits for the boxes runs after them.
TEST(tcDialogPrompt, OneBoxAtATime)
{
    test_app();
    tcDialogPrompt prompt;
    tcPromptAnswers answers;
    prompt.set_answerer(&answers);
    QStringList order;
    bool nested_answer = false;
    answers.while_open = [&](const tcPrompt::Message& m) {
        order << m.title;
        if (m.title != "First")
            return;
        prompt.warn("Later", "while First is open");
        nested_answer = prompt.confirm("Question", "now", true);
        prompt.after_boxes([&] { order << "after"; });
        prompt.inform("Later too", "in the order asked");
    };
    prompt.inform("First", "open");
    EXPECT_EQ(order, QStringList({"First", "Question", "Later", "after", "Later too"}));
    EXPECT_TRUE(nested_answer);
    EXPECT_FALSE(prompt.box_open());
    ASSERT_EQ(answers.asked.size(), 4u);
    EXPECT_EQ(answers.asked[2].kind, tcPrompt::Kind::Warning);

    // A queued message whose anchor is gone meanwhile goes to the main window.
    auto* dialog = new QDialog;
    QPointer<QObject> anchor_seen = dialog;
    answers.asked.clear();
    answers.while_open = [&](const tcPrompt::Message& m) {
        if (m.title == "First") {
            prompt.inform("Anchored", "x", dialog);
            delete dialog;
        } else {
            anchor_seen = m.anchor;
        }
    };
    prompt.inform("First", "open");
    EXPECT_EQ(answers.count("Anchored"), 1);
    EXPECT_EQ(anchor_seen, nullptr);
}
