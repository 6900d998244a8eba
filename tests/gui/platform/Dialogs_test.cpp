// Without a display, nothing waits for a click.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>

#include "gui/platform/Dialogs.h"

namespace tintora {
namespace {

// The test main picks the offscreen platform unless one is already set; this assertion makes sure
// Dialogs sees that, because every expectation below depends on the no-display path.
TEST(Dialogs, WithoutADisplayMessagesGoToStandardErrorAndQuestionsSayNo) {
    ASSERT_TRUE(Dialogs::headless()) << "the tests run on the offscreen platform";
    Dialogs dialogs;

    // Capturing standard error around all four calls lets one string check their order and the
    // "title: text" form, one line per call.
    testing::internal::CaptureStderr();
    dialogs.message(nullptr, "Tintora", "Something to say.", Dialogs::Icon::Warning);
    // With no answer set beforehand, question, confirm and offer each return false without a
    // display, so nothing that waits on a yes goes ahead.
    const bool yes = dialogs.question(nullptr, "Tintora", "Add it?");
    const bool ok = dialogs.confirm(nullptr, "Tintora", "Create it?");
    const bool taken = dialogs.offer(nullptr, "Tintora", "Not chosen.", "Choose");
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(yes);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(taken);
    EXPECT_EQ(err,
              "Tintora: Something to say.\nTintora: Add it?\nTintora: Create it?\n"
              "Tintora: Not chosen.\n");
    // shown() records the texts alone, without the title, in call order, whichever kind of call
    // produced them.
    EXPECT_EQ(dialogs.shown(),
              QStringList({"Something to say.", "Add it?", "Create it?", "Not chosen."}));

    QDialog dialog;
    // Without a display and with no action set, exec returns Rejected and the dialog is never made
    // visible.
    EXPECT_EQ(dialogs.exec(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Dialogs, WithoutADisplayAMessageOfSeveralLinesIsOneLine) {
    Dialogs dialogs;
    testing::internal::CaptureStderr();
    dialogs.message(nullptr, "Tintora", "It failed.\n\nThe reason.\nNothing was changed.");
    // Line breaks, the blank line included, collapse to single spaces on standard error: "It
    // failed.\n\nThe reason." prints as "It failed. The reason.", while shown() keeps the
    // newlines.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tintora: It failed. The reason. Nothing was changed.\n");
    EXPECT_EQ(dialogs.shown().value(0), "It failed.\n\nThe reason.\nNothing was changed.");
}

TEST(Dialogs, TestsAnswerTheNextQuestionAndDriveTheNextDialogOnce) {
    Dialogs dialogs;
    // The answer covers one question only. The second question falls back to no and prints its
    // text, so standard error is captured around it and thrown away.
    dialogs.setNextAnswer(true);
    EXPECT_TRUE(dialogs.question(nullptr, "Tintora", "First?"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dialogs.question(nullptr, "Tintora", "Second?"));
    testing::internal::GetCapturedStderr();
    dialogs.setNextAnswer(true);
    EXPECT_TRUE(dialogs.confirm(nullptr, "Tintora", "OK?"));
    dialogs.setNextAnswer(true);
    EXPECT_TRUE(dialogs.offer(nullptr, "Tintora", "Not chosen.", "Choose"));

    int runs = 0;
    // The action runs at most once and sees the dialog already visible; accepting inside it makes
    // exec return Accepted. The second dialog has no action left, so it is rejected and runs stays
    // at 1.
    dialogs.setNextDialogAction([&](QDialog& d) {
        ++runs;
        EXPECT_TRUE(d.isVisible());
        d.accept();
    });
    QDialog first;
    EXPECT_EQ(dialogs.exec(first), QDialog::Accepted);
    QDialog second;
    EXPECT_EQ(dialogs.exec(second), QDialog::Rejected);
    EXPECT_EQ(runs, 1);
}

TEST(Dialogs, BoxesShowTheirTextAsWritten) {
    // A preset or font name from a file goes into these texts; it is no markup.
    const QString text = "The preset <b>x</b> could not be saved.";
    struct Case {
        Dialogs::Buttons buttons;
        QMessageBox::StandardButtons standard;
    };
    // Each Buttons value maps to its own set of standard buttons.
    for (const Case& c :
         {Case{Dialogs::Buttons::Ok, QMessageBox::Ok},
          Case{Dialogs::Buttons::YesNo, QMessageBox::Yes | QMessageBox::No},
          Case{Dialogs::Buttons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel}}) {
        const auto box =
            Dialogs::makeBox(nullptr, Dialogs::Icon::Warning, "Tintora", text, c.buttons);
        // With PlainText, the "<b>x</b>" in the text is shown as written, and text() returns it
        // unchanged.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->windowTitle(), "Tintora");
        EXPECT_EQ(box->standardButtons(), c.standard);
    }
}

}  // namespace
}  // namespace tintora
