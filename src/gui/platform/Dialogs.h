#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QMessageBox;
class QWidget;

namespace tintora {

// Every message box and modal dialog of the program goes through here, so that a run
// without a display never waits for a click and tests can answer without sleeping.
// Without a display (Qt's offscreen platform) a message goes to standard error, a
// question takes its negative answer and a dialog is not shown, keeping its current value.
class Dialogs {
  public:
    enum class Icon { None, Information, Warning, Critical, Question };

    // The program's title, which every message box carries unless it names another.
    static constexpr const char* kTitle = "Tintora";

    virtual ~Dialogs() = default;

    virtual void message(QWidget* parent, const QString& title, const QString& text,
                         Icon icon = Icon::None);
    // A Yes/No question; true for Yes.
    virtual bool question(QWidget* parent, const QString& title, const QString& text);
    // An OK/Cancel question; true for OK. Tests answer it like a Yes/No one.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text,
                         Icon icon = Icon::Warning);
    // A warning that offers a way out: a button named `action` and Cancel; true for the
    // action. Tests answer it like a Yes/No question.
    virtual bool offer(QWidget* parent, const QString& title, const QString& text,
                       const QString& action);
    // Runs `dialog` modally; returns its result code (QDialog::Accepted/Rejected).
    virtual int exec(QDialog& dialog);
    // A file to read, or to write (suggesting `suggested`, asking before replacing one);
    // `filter` as the file dialog takes it. Nothing when the user cancels.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& title,
                                                const QString& filter);
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& title,
                                                const QString& suggested, const QString& filter);
    // A line of text, starting from `text`. Nothing when the user cancels.
    virtual std::optional<QString> textInput(QWidget* parent, const QString& title,
                                             const QString& label, const QString& text);

    // For tests: the answer of the next question, and what the next dialog does instead of
    // waiting for the user (it drives the dialog's widgets and usually closes it).
    void setNextAnswer(bool yes) { nextAnswer_ = yes; }
    void setNextDialogAction(std::function<void(QDialog&)> action) {
        nextDialogAction_ = std::move(action);
    }
    // For tests: what the next file dialog or text input gives; nothing cancels it. Without a
    // display and without an answer, they cancel.
    void setNextInput(std::optional<QString> input) { nextInput_ = std::move(input); }
    // Texts of the message boxes and questions shown so far, oldest first.
    const QStringList& shown() const { return shown_; }
    void clearShown() { shown_.clear(); }

    // True when there is no display to show anything on.
    static bool headless();

    enum class Buttons { Ok, YesNo, OkCancel };
    // The box that `message`, `question` and `confirm` show. Its text is shown as written:
    // a name taken from a file ("<b>x") is not markup.
    static std::unique_ptr<QMessageBox> makeBox(QWidget* parent, Icon icon, const QString& title,
                                                const QString& text, Buttons buttons);

  private:
    // Records a question; its answer when a test set one or there is no display to ask on.
    std::optional<bool> answerWithoutAsking(const QString& title, const QString& text);

    // An input a test set, taken once; nothing when there is none and no display to ask on.
    // The user is asked when it gives no value at all.
    std::optional<std::optional<QString>> inputWithoutAsking();

    std::optional<bool> nextAnswer_;
    std::optional<std::optional<QString>> nextInput_;
    std::function<void(QDialog&)> nextDialogAction_;
    QStringList shown_;
};

}  // namespace tintora
