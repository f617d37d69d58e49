/*
 * Decides whether a downloaded file is offered to a program of the desktop, and starts that
 * program. Shell_FindHelperApp holds the lower-cased extension against the preferences and the
 * built-in table before it asks the registry, where Shell_FindAppForExtension goes from extension
 * to file type to open command. Shell_OpenWithShell walks the same registry keys on its own and
 * consults neither preferences nor table. The table must be filled before the first question,
 * since an empty one excludes no type.
 */
#include "shell/lists/helper_apps.h"

#include <algorithm>

#include "core/browser.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "port/device_paths.h"
#include "shell/app/app.h"
#include "shell/app/command_words.h"

namespace {

constexpr char kExtensionMark = '.';
constexpr char kAssocSeparator = ':';
constexpr char kListSeparator = ',';
/// Where the open command puts the file.
constexpr std::string_view kFileArgument = "%1";

// In the order that the host adds them.
constexpr std::string_view kBuiltinTypeLists[] = {
    "html,htm", "wml", "txt", "xml,xsl", "gif", "jpeg,jpg,jpe", "png",
    "wbmp",     "bmp", "mng", "url,mht", "2bp", "exe,vb",       "xip",
};

// Only A to Z change, whatever the locale; the bytes of other characters pass through as they are.
std::string Lower(std::string_view text) {
    std::string lower{text};
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
    });
    return lower;
}

std::string ClassKey(std::string_view name) {
    return std::string{platform::kClassesRoot} + "\\" + std::string{name};
}

std::string OpenCommandKey(std::string_view fileType) {
    return ClassKey(fileType) + "\\Shell\\Open\\Command";
}

/// The program is the command's first word; only its file name is shown.
std::string ProgramName(std::string_view command) {
    const std::vector<std::string> words = Shell_SplitCommand(command);
    if (words.empty())
        return {};
    const std::string& program = words.front();
    // A word without a folder stays whole, because npos + 1 wraps to 0. "C:\Tools\view.exe" gives
    // "view.exe".
    return program.substr(program.find_last_of("/\\") + 1);
}

// The result keeps its dot and points into the path, so it must not outlive it. "a.tar.gz" gives
// ".gz".
std::string_view Extension(std::string_view path) {
    const size_t dot = path.rfind(kExtensionMark);
    return dot == std::string_view::npos ? std::string_view{} : path.substr(dot);
}

}  // namespace

void CBuiltinTypeTable::AddTypes(std::string_view extensions) {
    if (extensions.empty() || extensions.front() == kExtensionMark)
        return;
    // For "html,htm" the first pass finds the comma at 4, adds ".html" and drops five characters;
    // the second finds none, takes all three left and empties the list. An empty item, as in
    // "a,,b", has end 0 and is skipped.
    while (!extensions.empty()) {
        const size_t end = std::min(extensions.find(kListSeparator), extensions.size());
        if (end > 0) {
            std::string entry = kExtensionMark + Lower(extensions.substr(0, end));
            if (!Contains(entry))
                entries_.push_back(std::move(entry));
        }
        // The last item has no comma behind it, so the step is capped at what is left;
        // remove_prefix must not go past the end.
        extensions.remove_prefix(std::min(end + 1, extensions.size()));
    }
}

bool CBuiltinTypeTable::Contains(std::string_view extension) const {
    return std::find(entries_.begin(), entries_.end(), extension) != entries_.end();
}

void Shell_AddBuiltinTypes(CBuiltinTypeTable& table) {
    for (const std::string_view list : kBuiltinTypeLists)
        table.AddTypes(list);
}

std::string Shell_MimeTypeName(MimeType type) {
    const TMimeTypeEntry* entry = TMimeTypes_GetEntry(Shell_GetEngine().mimeTypes, type);
    return entry && !entry->name.empty() ? std::string{entry->name} : "content/unknown";
}

// The entry is reset first, so a failure leaves it empty rather than holding an earlier answer.
bool Shell_FindAppForExtension(const platform::Registry& registry, std::string_view extension,
                               HelperEntry& entry) {
    entry = {};
    const auto fileType = registry.GetText(ClassKey(extension));
    if (!fileType || fileType->empty() || !registry.HasKey(OpenCommandKey(*fileType)))
        return false;
    entry.fileType = *fileType;
    entry.description = registry.GetText(ClassKey(*fileType)).value_or("");
    entry.application = ProgramName(registry.GetText(OpenCommandKey(*fileType)).value_or(""));
    return true;
}

// The extension is lower-cased before both tests, or ".EXE" would pass the built-in table that
// keeps programs and shortcuts from being started.
bool Shell_FindHelperApp(const CBuiltinTypeTable& table, std::string_view path,
                         std::string& application) {
    application.clear();
    const CBrowserPref& pref = Shell_GetPref();
    const std::string extension = Lower(Extension(path));
    if (!pref.enableExtApp || extension.empty() || table.Contains(extension))
        return false;
    // Separators on both sides make the match a whole one: ":.htm:" is not found in ":.html:". The
    // list gets its leading separator here, but each stored extension must bring its own trailing
    // one.
    const std::string probe = kAssocSeparator + extension + kAssocSeparator;
    if ((kAssocSeparator + Lower(pref.registeredExtAssocs)).find(probe) == std::string::npos)
        return false;
    HelperEntry entry;
    if (!Shell_FindAppForExtension(Shell_GetApp().registry, extension, entry) ||
        entry.application.empty())
        return false;
    application = entry.application;
    return true;
}

// The command is split before the file goes in, so that no name can add arguments.
bool Shell_OpenWithShell(std::string_view path) {
    const auto host = device::HostPath(path, device::Access::Read);
    if (!host)
        return false;
    const platform::Registry& registry = Shell_GetApp().registry;
    const auto fileType = registry.GetText(ClassKey(Lower(Extension(path))));
    const auto command =
        fileType ? registry.GetText(OpenCommandKey(*fileType)) : std::optional<std::string>{};
    std::vector<std::string> arguments = Shell_SplitCommand(command.value_or(""));
    if (arguments.empty())
        return platform::OpenWithDesktop(path);
    bool placed = false;
    // Starts at 1 so that the program itself is never replaced. Only a word that is exactly "%1"
    // counts.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == kFileArgument) {
            arguments[i] = host->string();
            placed = true;
        }
    }
    // A command that names no place for the file gets it as the last argument.
    if (!placed)
        arguments.push_back(host->string());
    return platform::StartProgram(arguments);
}
