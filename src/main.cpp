#include <QApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "core/app/BuildInfo.h"
#include "core/app/CommandLine.h"
#include "gui/app/FirstPaintQuit.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/platform/DisplayPlatform.h"

int main(int argc, char** argv) {
    tintora::chooseDisplayPlatform();
    QApplication app(argc, argv);
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(tintora::build::kAppId));
    std::vector<std::string> arguments;
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i)
        arguments.push_back(given[i].toStdString());
    auto platform = tintora::Platform::desktop(std::move(arguments));
    tintora::FormMain form(*platform);
    if (!form.Form_Load())
        return form.exitCode();
    if (!tintora::windowCanBeShown())
        return tintora::exitstatus::kFailed;
    form.show();
    tintora::FirstPaintQuit::installIfAsked(form);
    return app.exec();
}
