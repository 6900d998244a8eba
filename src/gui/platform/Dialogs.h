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

    // For tests: the answer of the next question, and what the next dialog does instead of
    // waiting for the user (it drives the dialog's widgets and usually closes it).
    void setNextAnswer(bool yes) { nextAnswer_ = yes; }
    void setNextDialogAction(std::function<void(QDialog&)> action) {
        nextDialogAction_ = std::move(action);
    }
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

    std::optional<bool> nextAnswer_;
    std::function<void(QDialog&)> nextDialogAction_;
    QStringList shown_;
};

}  // namespace tintora
