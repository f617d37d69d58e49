/*
 * Brings the device folders, the program's files and the registry to the state that the browser
 * starts from. Files and registry are handled apart: an asset is written only where its file is
 * absent, while the registry is seeded as a whole or not at all, depending on whether the
 * preferences key exists. Trouble with the files is reported on stderr and does not keep the
 * registry from being seeded.
 */
#include "shell/app/installation.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/registry.h"
#include "shell/app/paths.h"
#include "shell/app/pref.h"

namespace {

struct Asset {
    std::string_view name;
    std::string_view contents;
};

constexpr Asset kAssets[] = {
#include "generated/assets.inc"
};

bool InstallFiles() {
    // `&=` evaluates its right side even after a failure, so one folder or file that cannot be
    // made does not stop the others.
    bool complete = true;
    for (const std::string& folder : {std::string{kFavoritesFolder}, std::string{kDocumentsFolder},
                                      Shell_ProgramFile("Plugins"), Shell_ProgramFile("cache")})
        complete &= platform::CreateFolder(folder);
    for (const auto& [name, contents] : kAssets) {
        const std::string path = Shell_ProgramFile(name);
        // An existing file is left alone, so a changed start page survives later calls. For a name
        // such as `help/a.html` the path is cut at its last slash of either kind, and that folder
        // is made before the file.
        complete &= platform::FileExists(path) ||
                    (platform::CreateFolder(path.substr(0, path.find_last_of("/\\"))) &&
                     platform::WriteFile(path, contents));
    }
    return complete;
}

struct HelperType {
    std::string_view extension;
    std::string_view fileType;
    std::string_view description;
};

// Common types that the browser cannot show and the desktop can open.
constexpr HelperType kSeededHelperTypes[] = {
    {".pdf", "pdffile", "PDF Document"},      {".doc", "docfile", "Word Document"},
    {".odt", "odtfile", "OpenDocument Text"}, {".zip", "zipfile", "ZIP Archive"},
    {".mp3", "mp3file", "MP3 Audio"},
};
constexpr std::string_view kDesktopOpenCommand = "xdg-open %1";

// A type is reached in two steps: the key `.pdf` names `pdffile`, and the key `pdffile` holds the
// description and the open command.
void SeedHelperTypes(platform::Registry& registry) {
    const std::string root{platform::kClassesRoot};
    for (const auto& [extension, fileType, description] : kSeededHelperTypes) {
        const std::string typeKey = root + "\\" + std::string{fileType};
        registry.Set(root + "\\" + std::string{extension}, "", std::string{fileType});
        registry.Set(typeKey, "", std::string{description});
        registry.Set(typeKey + "\\Shell\\Open\\Command", "", std::string{kDesktopOpenCommand});
    }
}

void SeedRegistry(platform::Registry& registry) {
    SeedHelperTypes(registry);
    for (const char* name : {"WordWrap", "Kinsoku", "fSplash"})
        registry.Set(kPrefKey, name, 1);
    for (const char* protocol : {"\\http", "\\https"}) {
        const std::string key = std::string{platform::kClassesRoot} + protocol;
        registry.CreateKey(key + "\\DefaultIcon");
        registry.Set(key + "\\Shell\\Open\\Command", "", "xdg-open %1");
    }
}

}  // namespace

void Shell_Install(platform::Registry& registry) {
    if (!InstallFiles())
        std::fputs("brimlark: cannot create the program's files (see BRIMLARK_HOME)\n", stderr);
    // Seeding writes values under this very key, so it is not repeated and later changes to the
    // settings stay.
    if (!registry.HasKey(kPrefKey))
        SeedRegistry(registry);
}
