// The applet plug-in as the browser finds it: by its fixed name in the program folder.
#include <dlfcn.h>
#include <elf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "core/plugin/plugin_api.h"
#include "shell/app/plugin_libraries.h"
#include "tests/support/fixture_file.h"
#include "tests/support/temp_device.h"

namespace {

TEST(JavaPlugin, IsRegisteredForJavaContentAndHasTheThreeExports) {
    TempDevice device;
    const std::string path = device
                                 .Write("Program Files/Brimlark3/cvtpe.so",
                                        ReadWholeFile(std::string{JAVA_PLUGIN_DIR} + "/cvtpe.so"))
                                 .string();
    const auto info = Shell_ReadPluginDllInfo("\\Program Files\\Brimlark3\\cvtpe.so");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mimeType, "application/x-java");
    EXPECT_EQ(info->fileExtents, "class");
    EXPECT_EQ(info->fileOpenName, "cvtpe.so");
    EXPECT_FALSE(info->productName.empty());
    EXPECT_FALSE(info->fileDescription.empty());

    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"NP_GetEntryPoints", "NP_Initialize", "NP_Shutdown"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

/// The record of type T at `offset` of the file, if the file holds it whole.
template <typename T>
std::optional<T> RecordAt(const std::string& file, uint64_t offset) {
    if (offset > file.size() || file.size() - offset < sizeof(T))
        return std::nullopt;
    T record;
    std::memcpy(&record, file.data() + offset, sizeof record);
    return record;
}

/// How many of the library's relocations ask the loader for a block of thread storage.
int LoaderThreadStorageRelocations(const std::string& file) {
    const auto header = RecordAt<Elf64_Ehdr>(file, 0);
    if (!header)
        return -1;
    int count = 0;
    for (uint64_t i = 0; i < header->e_shnum; ++i) {
        const auto section = RecordAt<Elf64_Shdr>(file, header->e_shoff + i * sizeof(Elf64_Shdr));
        if (!section)
            return -1;
        if (section->sh_type != SHT_RELA)
            continue;
        for (uint64_t at = 0; at + sizeof(Elf64_Rela) <= section->sh_size;
             at += sizeof(Elf64_Rela)) {
            const auto relocation = RecordAt<Elf64_Rela>(file, section->sh_offset + at);
            if (!relocation)
                return -1;
            const uint64_t type = ELF64_R_TYPE(relocation->r_info);
            count += type == R_X86_64_DTPMOD64 || type == R_X86_64_TLSDESC ? 1 : 0;
        }
    }
    return count;
}

// Loaded late, the plug-in may keep thread storage only in the static room that the system sets
// aside: what the loader makes on first use, the address sanitizer at times takes the wrong
// bounds of, and it crashes its own leak check at exit.
TEST(JavaPlugin, KeepsNoThreadStorageThatTheLoaderMustMake) {
    EXPECT_EQ(
        LoaderThreadStorageRelocations(ReadWholeFile(std::string{JAVA_PLUGIN_DIR} + "/cvtpe.so")),
        0);
}

}  // namespace

namespace {

/// A browser of the plug-in's exports alone: its private table answers the document and the
/// timer, and it counts the timers started.
int gTimersStarted = 0;
TJavaHostFuncs gServices;
TPluginExtFuncs gExt;
char gDocument[] = "http://127.0.0.1/page.html";

NPError GetExt(NPP, int32_t variable, void* value) {
    if (variable != kPluginExtVariable)
        return NPERR_GENERIC_ERROR;
    *static_cast<const TPluginExtFuncs**>(value) = &gExt;
    return NPERR_NO_ERROR;
}

TEST(JavaPlugin, BootsThroughItsExportsAndStaysLoadedUntilItsShutdownHasRun) {
    TempDevice device;
    const std::string path = device
                                 .Write("Program Files/Brimlark3/cvtpe.so",
                                        ReadWholeFile(std::string{JAVA_PLUGIN_DIR} + "/cvtpe.so"))
                                 .string();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto getEntryPoints =
        reinterpret_cast<NP_GetEntryPointsFunc>(dlsym(library, "NP_GetEntryPoints"));
    auto initialize = reinterpret_cast<NP_InitializeFunc>(dlsym(library, "NP_Initialize"));
    auto shutdown = reinterpret_cast<NP_ShutdownFunc>(dlsym(library, "NP_Shutdown"));
    NPPluginFuncs funcs;
    funcs.size = 60;
    ASSERT_EQ(getEntryPoints(&funcs), NPERR_NO_ERROR);
    EXPECT_EQ(funcs.size, sizeof(NPPluginFuncs));
    ASSERT_TRUE(funcs.newp && funcs.destroy && funcs.setwindow);

    NPNetscapeFuncs browser;
    browser.getvalue = GetExt;
    browser.memfree = [](void*) {};
    gExt.GetDocumentUrl = [](NPP) { return gDocument; };
    gExt.GetHostServices = [](NPP) -> const void* { return &gServices; };
    gExt.StartTimer = [](NPP, uint32_t, TPluginTimerFunc) { gTimersStarted++; };
    gExt.StopTimer = [](NPP) {};
    ASSERT_EQ(initialize(&browser), NPERR_NO_ERROR);

    NPP_t npp;
    char type[] = "application/x-java";
    char code[] = "code";
    char value[] = "Missing.class";
    char* names[] = {code};
    char* values[] = {value};
    ASSERT_EQ(funcs.newp(type, &npp, NP_EMBED, 1, names, values, nullptr), NPERR_NO_ERROR);
    ASSERT_NE(npp.pdata, nullptr);
    NPWindow window{.width = 30, .height = 20};
    int parent = 0;
    window.window = &parent;
    ASSERT_EQ(funcs.setwindow(&npp, &window), NPERR_NO_ERROR);
    EXPECT_EQ(gTimersStarted, 1);
    ASSERT_EQ(funcs.destroy(&npp, nullptr), NPERR_NO_ERROR);
    EXPECT_EQ(npp.pdata, nullptr);

    // The browser frees the library after its shutdown; the library has pinned itself.
    EXPECT_EQ(shutdown(), NPERR_NO_ERROR);
    dlclose(library);
    void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(still, nullptr);
    if (still) {
        // Loaded again, it boots afresh.
        ASSERT_EQ(initialize(&browser), NPERR_NO_ERROR);
        NPP_t again;
        ASSERT_EQ(funcs.newp(type, &again, NP_EMBED, 1, names, values, nullptr), NPERR_NO_ERROR);
        ASSERT_EQ(funcs.destroy(&again, nullptr), NPERR_NO_ERROR);
        EXPECT_EQ(shutdown(), NPERR_NO_ERROR);
        dlclose(still);
    }
}

}  // namespace
