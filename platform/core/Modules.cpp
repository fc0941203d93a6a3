/*
 * Keeps a process-wide, mutex-guarded list of installer functions and runs them on a given world
 * in the order they were added.
 */
#include "platform/core/Modules.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {

namespace {
std::mutex gMutex;
std::vector<ModuleInstaller>& Installers() {
    // Built on first use, so installers can be added during static initialization.
    static std::vector<ModuleInstaller> installers;
    return installers;
}
}  // namespace

void AddModuleInstaller(ModuleInstaller install) {
    std::lock_guard lock(gMutex);
    auto& all = Installers();
    if (std::find(all.begin(), all.end(), install) == all.end()) all.push_back(install);
}

void InstallModules(World& world) {
    std::vector<ModuleInstaller> copy;
    {
        std::lock_guard lock(gMutex);
        copy = Installers();
    }
    // Runs on a copy, outside the lock, so an installer may add another without deadlock.
    for (ModuleInstaller install : copy)
        install(world);
}

}  // namespace platform
