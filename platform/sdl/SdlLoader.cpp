/*
 * Finds the backend module beside the running executable, opens it with dlopen and makes the
 * backend through its C entry point.
 */
#include "platform/sdl/SdlLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

namespace platform {

std::unique_ptr<Backend> LoadSdlBackend(std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Backend> {
        if (error) *error = why;
        return nullptr;
    };
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read the path becomes "./libvovo_sdl.so"; its slash makes dlopen
    // open that file instead of searching the library path.
    std::string path = (ec ? std::filesystem::path(".") : exe.parent_path()) / "libvovo_sdl.so";
    // Kept loaded for the rest of the process: the backend's code lives in it.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return fail(std::string("no window backend (") + ::dlerror() + ")");
    using Create = Backend* (*)(std::string*);
    auto create = reinterpret_cast<Create>(::dlsym(module, "vovo_CreateSdlBackend"));
    if (!create) return fail(path + " is not a window backend");
    // The entry point released the raw pointer, so ownership is taken up here.
    return std::unique_ptr<Backend>(create(error));
}

}  // namespace platform
