/*
 * Assembles the desktop services the main window works through: callables for starting programs,
 * opening paths and random numbers, the registry store with a Registry over it, dialogs, clipboard
 * and an instance lock taken when first needed. desktop() finds and prepares the program folder
 * before handing the platform back.
 */
#include "gui/app/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QUrl>

#include "core/app/ProgramFolder.h"
#include "core/platform/InstanceLock.h"
#include "core/platform/ProcessLauncher.h"
#include "core/settings/Misc.h"

namespace tintora {

// registry_ is built from *store_. This works because store_ is declared, and so initialized,
// first. The three callables are public members and can be replaced after construction.
Platform::Platform(std::filesystem::path programFolder, std::unique_ptr<RegistryStore> store)
    : startProgram([](const std::string& name) { return tintora::startProgram(name); }),
      openPath([](const QString& path) {
          // AssumeLocalFile makes a bare path a file URL instead of a web address.
          const QUrl url = QUrl::fromUserInput(path, QString(), QUrl::AssumeLocalFile);
          return QDesktopServices::openUrl(url);
      }),
      random([](std::int32_t high, std::int32_t low) { return RandomNumber(high, low); }),
      programFolder_(std::move(programFolder)),
      store_(std::move(store)),
      registry_(*store_),
      dialogs_(std::make_unique<Dialogs>()),
      clipboard_(std::make_unique<Clipboard>()) {
    // While the store waits for Wine, the windows keep painting; what the user does
    // meanwhile is held until the call is over.
    store_->setWaitHook(
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

Platform::~Platform() = default;

std::unique_ptr<Platform> Platform::desktop(std::unique_ptr<RegistryStore> registry) {
    const ProgramFolder where = locateProgramFolder();
    auto platform = std::make_unique<Platform>(where.folder, std::move(registry));
    platform->installedHelp = where.installedHelp();
    // A folder that can't be prepared only brings a warning; the platform is still returned and
    // the program runs.
    if (const auto reason = prepareProgramFolder(where))
        platform->dialogs().message(
            nullptr, Dialogs::kTitle,
            QString::fromStdString(*reason) + "\nSettings and presets will not be kept.",
            Dialogs::Icon::Warning);
    return platform;
}

bool Platform::anotherInstanceRunning() {
    if (!instanceLock_)
        instanceLock_ = std::make_unique<InstanceLock>(programFolder_);
    // Later calls reuse the lock made by the first one.
    return instanceLock_->anotherInstanceRunning();
}

}  // namespace tintora
