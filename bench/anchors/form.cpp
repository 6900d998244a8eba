// A Qt form of the main window's size, 330 x 253, with about fifty widgets of the kinds
// it has, that ends as soon as it has painted once (as the program does for ./bench.sh).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

// An event filter that ends the process at the form's first paint. It queues the exit on a
// zero-delay timer, so it returns at once and the paint is still delivered. The exit then runs
// when the event loop next reaches its queue, and std::_Exit skips destructors and Qt's teardown.
class QuitAtFirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // quitting_ lets only the first paint queue an exit. Paints that arrive before the timer
        // fires pass straight through.
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
        // The base filter returns false, so the event goes on to the form as usual.
        return QObject::eventFilter(watched, event);
    }

  private:
    bool quitting_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget form;
    form.setFixedSize(330, 253);
    form.setWindowTitle("Form");

    // Each widget is made with its group box, or the form, as parent. Qt then deletes it with its
    // parent, and most need no variable. Geometries are in the parent's coordinates.
    auto* owner = new QGroupBox("Owner", &form);
    owner->setGeometry(2, 0, 169, 45);
    (new QComboBox(owner))->setGeometry(6, 16, 100, 22);
    (new QLineEdit(owner))->setGeometry(110, 16, 55, 22);

    auto* general = new QGroupBox("General", &form);
    general->setGeometry(174, 0, 153, 45);
    // Six buttons 24 pixels apart: i = 5 puts the last at x 126, ending at 148 inside the 153-wide
    // box.
    for (int i = 0; i < 6; ++i)
        (new QPushButton(general))->setGeometry(6 + i * 24, 16, 22, 22);

    auto* colors = new QGroupBox("Colors", &form);
    colors->setGeometry(2, 45, 197, 89);
    const char* const rgb[] = {"R", "G", "B"};
    // Rows are 22 pixels apart. For i = 2 the label and edit sit at y 60, and the scroll bar at y
    // 62.
    for (int i = 0; i < 3; ++i) {
        (new QLabel(rgb[i], colors))->setGeometry(6, 16 + i * 22, 12, 20);
        (new QLineEdit("255", colors))->setGeometry(20, 16 + i * 22, 34, 20);
        auto* bar = new QScrollBar(Qt::Horizontal, colors);
        bar->setRange(0, 255);
        bar->setGeometry(58, 18 + i * 22, 100, 16);
    }
    (new QCheckBox("Lock", colors))->setGeometry(162, 16, 34, 20);
    (new QRadioButton("Pen", colors))->setGeometry(162, 38, 34, 20);
    (new QRadioButton("Back", colors))->setGeometry(162, 60, 34, 20);

    auto* preview = new QGroupBox("Preview", &form);
    preview->setGeometry(202, 45, 125, 89);
    (new QLabel("New Settings", preview))->setGeometry(6, 16, 113, 32);
    (new QLabel("Current Settings", preview))->setGeometry(6, 50, 113, 32);

    auto* saving = new QGroupBox("Saving Settings", &form);
    saving->setGeometry(2, 134, 197, 53);
    const char* const parts[] = {"Back", "Pen", "Font", "Effects"};
    for (int i = 0; i < 4; ++i)
        (new QCheckBox(parts[i], saving))->setGeometry(6 + i * 47, 16, 45, 20);
    (new QPushButton("Save", saving))->setGeometry(6, 36, 60, 14);

    auto* edit = new QGroupBox("Edit..", &form);
    edit->setGeometry(202, 134, 125, 53);
    const char* const targets[] = {"Message", "Chat", "Both"};
    for (int i = 0; i < 3; ++i)
        (new QRadioButton(targets[i], edit))->setGeometry(6 + i * 39, 18, 38, 20);

    auto* font = new QGroupBox("Font", &form);
    font->setGeometry(2, 186, 157, 65);
    (new QComboBox(font))->setGeometry(6, 16, 110, 22);
    (new QLineEdit("10", font))->setGeometry(120, 16, 30, 22);
    for (int i = 0; i < 4; ++i)
        (new QPushButton(font))->setGeometry(6 + i * 24, 40, 22, 22);

    auto* presets = new QGroupBox("Presets", &form);
    presets->setGeometry(162, 186, 165, 49);
    (new QComboBox(presets))->setGeometry(6, 16, 100, 22);
    (new QPushButton(presets))->setGeometry(110, 16, 22, 22);
    (new QPushButton(presets))->setGeometry(136, 16, 22, 22);
    (new QLabel("<< menu", &form))->setGeometry(260, 238, 60, 14);

    // The filter lives on main's stack, so it outlives app.exec().
    QuitAtFirstPaint quit;
    // The filter is on the form alone, so it sees the form's own events and not those of its
    // children.
    form.installEventFilter(&quit);
    form.show();
    // exec returns only if the queued _Exit never runs. After the first paint the process ends
    // inside this call with status 0.
    return app.exec();
}
