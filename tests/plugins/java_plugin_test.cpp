// The applet plug-in as the browser finds it: by its fixed name in the program folder.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
