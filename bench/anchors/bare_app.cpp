// A QApplication that is made and ends: what any Qt program pays before its own work.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return 0;
}
