#include <QApplication>
#include <algorithm>
#include <string>
#include <vector>

#include "core/app/BuildInfo.h"
#include "core/app/CommandLine.h"
#include "core/app/CommandRun.h"
#include "gui/app/FirstPaintQuit.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/platform/DisplayPlatform.h"

int main(int argc, char** argv) {
    // A command runs on its own, before any window system is asked for.
    if (const auto code = tintora::CommandRun::ReadCommandLine(
            std::vector<std::string>(argv + std::min(argc, 1), argv + argc)))
        return *code;
    tintora::chooseDisplayPlatform();
    QApplication app(argc, argv);
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(tintora::build::kAppId));
    auto platform = tintora::Platform::desktop();
    tintora::FormMain form(*platform);
    if (!form.Form_Load())
        return form.exitCode();
    if (!tintora::windowCanBeShown())
        return tintora::exitstatus::kFailed;
    form.show();
    tintora::FirstPaintQuit::installIfAsked(form);
    return app.exec();
}
