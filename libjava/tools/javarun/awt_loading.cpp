/*
 * Loads the AWT's shared library on demand and answers native ids from its table. The first
 * BindAwtNative runs OpenModule, which finds the file, opens it and compares its numbering with
 * the program's. The outcome, null after a failure, stays in gAwt for later calls until
 * CloseAwtModule clears it.
 */
#include "libjava/tools/javarun/awt_loading.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "libjava/awt_module/awt_module.h"

namespace {

// The flag is spent by the first attempt even when that finds no module, so the search and its
// message are not repeated for each native.
struct LoadedModule {
    std::once_flag tried;
    const CvAwtModule* module = nullptr;
};

LoadedModule gAwt;

/// Where the module lies: below the build tree's library folder, or the installation's.
std::filesystem::path FindModule() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // Drops the file name and its folder: /opt/x/bin/javarun gives /opt/x, and /opt/x/lib is
    // searched first.
    const std::filesystem::path prefix = program.parent_path().parent_path();
    for (const std::filesystem::path& folder :
         {prefix / "lib", prefix / BRIMLARK_INSTALLED_LIBRARY_FOLDER}) {
        // With an error_code the test does not throw; an absent folder simply counts as no match.
        if (std::filesystem::is_regular_file(folder / kAwtModuleFile, error))
            return folder / kAwtModuleFile;
    }
    return {};
}

/// True when the module numbers its natives as the program's image does.
bool SameNatives(std::span<const CvNativeEntry> module) {
    const std::span<const CvNativeEntry> own = cvNativeTable();
    if (module.size() != own.size())
        return false;
    // Starts at 1 because entry 0 of the generated table has a null name, which strcmp must not
    // get. The sizes are equal by now, so i fits both tables.
    for (size_t i = 1; i < own.size(); i++) {
        if (std::strcmp(own[i].name, module[i].name) != 0)
            return false;
    }
    return true;
}

const CvAwtModule* OpenModule(std::string& failure) {
    const std::filesystem::path path = FindModule();
    if (path.empty()) {
        failure = std::string{kAwtModuleFile} + " is missing";
        return nullptr;
    }
    // Never closed: the AWT's threads and the display live until the process ends.
    void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        failure = dlerror();
        return nullptr;
    }
    const auto open = reinterpret_cast<CvAwtModuleOpen>(dlsym(library, kAwtModuleOpenName));
    if (!open) {
        failure = path.string() + " has no " + kAwtModuleOpenName;
        return nullptr;
    }
    const CvAwtModule* module = open();
    // Ids are plain indexes, so another order would bind methods to the wrong functions. The
    // module is already open here, hence the close before giving up.
    if (!SameNatives(module->natives)) {
        module->close();
        failure = path.string() + " comes from another build";
        return nullptr;
    }
    return module;
}

}  // namespace

CvNativeFunction BindAwtNative(CvNativeId id) {
    std::call_once(gAwt.tried, [] {
        std::string failure;
        gAwt.module = OpenModule(failure);
        if (!gAwt.module)
            std::fprintf(stderr, "javarun: the AWT cannot be loaded: %s\n", failure.c_str());
    });
    if (!gAwt.module || id.index >= gAwt.module->natives.size())
        return nullptr;
    return gAwt.module->natives[id.index].function;
}

void CloseAwtModule() {
    if (gAwt.module)
        gAwt.module->close();
    // The once flag stays set: a later bind answers null and does not load the module again.
    gAwt.module = nullptr;
}
