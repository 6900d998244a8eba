/*
 * Runs the windowed program: sets up Qt, builds the platform and the main form, then runs the
 * event loop until the window closes.
 */
#include "gui/app/WindowMain.h"

#include <QApplication>

#include "core/app/BuildInfo.h"
#include "core/app/CommandLine.h"
#include "gui/app/FirstPaintQuit.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/platform/DisplayPlatform.h"

namespace tintora {

int runWindow(int argc, char** argv, std::unique_ptr<RegistryStore> registry) {
    chooseDisplayPlatform();
    QApplication app(argc, argv);
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(build::kAppId));
    auto platform = Platform::desktop(std::move(registry));
    FormMain form(*platform);
    // A load that fails ends the program with the form's own exit code before anything is shown.
    if (!form.Form_Load())
        return form.exitCode();
    if (!windowCanBeShown())
        return exitstatus::kFailed;
    form.show();
    FirstPaintQuit::installIfAsked(form);
    return app.exec();
}

}  // namespace tintora
