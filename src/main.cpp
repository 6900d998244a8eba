#include <QApplication>
#include <string>
#include <vector>

#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/app/Startup.h"

int main(int argc, char** argv) {
    tintora::chooseDisplayPlatform();
    QApplication app(argc, argv);
    auto platform = tintora::Platform::desktop(std::vector<std::string>(argv + 1, argv + argc));
    tintora::FormMain form(*platform);
    if (!form.Form_Load())
        return form.exitCode();
    form.show();
    return app.exec();
}
