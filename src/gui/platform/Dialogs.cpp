/*
 * Handles message boxes, questions, modal dialogs, file pickers and text input. Each one first
 * takes a value a test set, then, without a display, takes a fixed outcome, and only otherwise
 * shows something to the user. Messages and questions are appended to shown_ before anything else.
 * Answers, inputs and dialog actions set for tests are each used by one call and then cleared.
 * Every box is built by makeBox, with plain text and one of three button sets.
 */
#include "gui/platform/Dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <cstdio>

namespace tintora {

namespace {

// Icon::None and any unmapped value fall through to NoIcon.
QMessageBox::Icon toQt(Dialogs::Icon icon) {
    switch (icon) {
        case Dialogs::Icon::Information:
            return QMessageBox::Information;
        case Dialogs::Icon::Warning:
            return QMessageBox::Warning;
        case Dialogs::Icon::Critical:
            return QMessageBox::Critical;
        case Dialogs::Icon::Question:
            return QMessageBox::Question;
        case Dialogs::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// One line per message, so that a script's log reads one line per failure.
void toStderr(const QString& title, const QString& text) {
    // simplified collapses runs of whitespace, so "Cannot open\n   file x" is written as "Title:
    // Cannot open file x".
    const QString line = QString(text).replace('\n', ' ').simplified();
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(line));
    std::fflush(stderr);
}

}  // namespace

// Only the offscreen and minimal platforms count as having no display; any other platform name
// counts as one.
bool Dialogs::headless() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void Dialogs::message(QWidget* parent, const QString& title, const QString& text, Icon icon) {
    // The text is recorded even when nothing is shown, so tests can check shown() in headless runs
    // too.
    shown_.append(text);
    if (headless()) {
        toStderr(title, text);
        return;
    }
    makeBox(parent, icon, title, text, Buttons::Ok)->exec();
}

std::optional<bool> Dialogs::answerWithoutAsking(const QString& title, const QString& text) {
    shown_.append(text);
    // An answer a test set takes priority over the headless default and is used up by this one
    // question; message() never consumes it.
    if (nextAnswer_) {
        const bool yes = *nextAnswer_;
        nextAnswer_.reset();
        return yes;
    }
    if (headless()) {
        toStderr(title, text);
        // The negative answer without a display: No for question, Cancel for confirm and offer.
        return false;
    }
    // No answer is available, so the caller must show the box.
    return std::nullopt;
}

bool Dialogs::question(QWidget* parent, const QString& title, const QString& text) {
    if (const auto answer = answerWithoutAsking(title, text))
        return *answer;
    return makeBox(parent, Icon::Question, title, text, Buttons::YesNo)->exec() == QMessageBox::Yes;
}

bool Dialogs::confirm(QWidget* parent, const QString& title, const QString& text, Icon icon) {
    if (const auto answer = answerWithoutAsking(title, text))
        return *answer;
    return makeBox(parent, icon, title, text, Buttons::OkCancel)->exec() == QMessageBox::Ok;
}

bool Dialogs::offer(QWidget* parent, const QString& title, const QString& text,
                    const QString& action) {
    if (const auto answer = answerWithoutAsking(title, text))
        return *answer;
    const auto box = makeBox(parent, Icon::Warning, title, text, Buttons::OkCancel);
    // Only the label changes: the button is still QMessageBox::Ok, so the result is compared with
    // Ok.
    box->button(QMessageBox::Ok)->setText(action);
    return box->exec() == QMessageBox::Ok;
}

std::unique_ptr<QMessageBox> Dialogs::makeBox(QWidget* parent, Icon icon, const QString& title,
                                              const QString& text, Buttons buttons) {
    auto box =
        std::make_unique<QMessageBox>(toQt(icon), title, QString(), QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    switch (buttons) {
        case Buttons::Ok:
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Yes is the default button, so Enter answers Yes; OkCancel sets no default.
            box->setDefaultButton(QMessageBox::Yes);
            break;
        case Buttons::OkCancel:
            box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
    }
    return box;
}

int Dialogs::exec(QDialog& dialog) {
    if (nextDialogAction_) {
        // The action is moved out and cleared before it runs, so a dialog opened from inside the
        // action is not driven by it again.
        auto action = std::move(nextDialogAction_);
        nextDialogAction_ = nullptr;
        dialog.setModal(true);
        // show() does not block: the dialog is modal and visible while the action drives its
        // widgets synchronously.
        dialog.show();
        action(dialog);
        // The result is read before hiding. A dialog the action leaves open reports whatever
        // result it last held.
        const int result = dialog.result();
        dialog.hide();
        return result;
    }
    // Without a display the dialog is never shown, so its fields keep the values they had.
    if (headless())
        return QDialog::Rejected;
    return dialog.exec();
}

// Three outcomes. An outer value holding a string is the test's input. An outer value holding
// nothing means cancel, whether set by a test or because there is no display. No outer value means
// ask the user.
std::optional<std::optional<QString>> Dialogs::inputWithoutAsking() {
    if (nextInput_) {
        auto input = std::move(*nextInput_);
        nextInput_.reset();
        return input;
    }
    if (headless())
        return std::optional<QString>();
    return std::nullopt;
}

std::optional<QString> Dialogs::openFileName(QWidget* parent, const QString& title,
                                             const QString& filter) {
    if (auto input = inputWithoutAsking())
        return *input;
    const QString file = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    // Qt's file dialog returns an empty name on cancel, which becomes nothing here.
    return file.isEmpty() ? std::nullopt : std::optional<QString>(file);
}

std::optional<QString> Dialogs::saveFileName(QWidget* parent, const QString& title,
                                             const QString& suggested, const QString& filter) {
    if (auto input = inputWithoutAsking())
        return *input;
    const QString file = QFileDialog::getSaveFileName(parent, title, suggested, filter);
    return file.isEmpty() ? std::nullopt : std::optional<QString>(file);
}

std::optional<QString> Dialogs::textInput(QWidget* parent, const QString& title,
                                          const QString& label, const QString& text) {
    if (auto input = inputWithoutAsking())
        return *input;
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    // Cancel gives nothing; OK with an empty field gives an empty string.
    return ok ? std::optional<QString>(typed) : std::nullopt;
}

}  // namespace tintora
