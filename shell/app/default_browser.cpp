/*
 * Writes the browser's file types and protocols into the registry's classes, or puts back what was
 * there. Registering saves the former handler, under KeyBackup for a file extension and in a key
 * ending in .org for a protocol, and restoring reads those copies. Registering can be repeated, as
 * it is at each start with the preference set: a backup already made is not replaced by the
 * browser's own entry.
 */
#include "shell/app/default_browser.h"

#include "platform/process.h"
#include "platform/registry.h"

namespace {

using platform::Registry;

constexpr int32_t kOpenIsSafeFlag = 0x10000;
constexpr std::string_view kPageIcon = ",-224";
constexpr std::string_view kLinkIcon = ",-225";

struct Association {
    std::string_view extension;
    std::string_view fileType;
    std::string_view icon = {};
    std::string_view arguments = {};  ///< Empty: another row gives the type's icon and command.
    std::string_view contentType = {};
};

constexpr Association kAssociations[] = {
    {".html", "htmlfile_brimlark3", kPageIcon, "file://%1"},
    {".htm", "htmlfile_brimlark3"},
    {".url", "urlfile_brimlark3", kLinkIcon, "-u%1"},
    {".mht", "mhtfile_brimlark3", kPageIcon, "-m%1", "message/rfc822"},
};
constexpr std::string_view kProtocols[] = {"http", "https"};

std::string ClassKey(std::string_view name) {
    return std::string{platform::kClassesRoot}.append("\\").append(name);
}

// Kept by extension, because .html and .htm share a type yet may have had different handlers.
std::string BackupKey(const Association& association) {
    return ClassKey(association.fileType).append("\\KeyBackup\\").append(association.extension);
}

std::string BackupKey(std::string_view protocol) {
    return ClassKey(protocol) + ".org";
}

void SetHandler(Registry& registry, const std::string& key, std::string_view icon,
                std::string_view arguments) {
    const std::string program = platform::ProgramPath();
    registry.Set(key + "\\DefaultIcon", "", program + std::string{icon});
    registry.Set(key + "\\Shell\\Open\\Command", "",
                 '"' + program + "\" " + std::string{arguments});
}

void Shell_BackupAssociation(Registry& registry, const Association& association) {
    const std::string typeKey = ClassKey(association.fileType);
    // Read before the last step overwrites it. An extension without a value counts as an empty
    // text, which is then backed up like any other.
    const std::string previous = registry.GetText(ClassKey(association.extension)).value_or("");
    if (!registry.HasKey(typeKey)) {
        registry.Set(typeKey, "EditFlags", kOpenIsSafeFlag);
        // A new type without a content type takes over the description of the type that handled
        // the extension before.
        if (!association.contentType.empty())
            registry.Set(typeKey, "", std::string{association.contentType});
        else if (const auto description = registry.GetText(ClassKey(previous)))
            registry.Set(typeKey, "", *description);
    }
    if (!association.arguments.empty())
        SetHandler(registry, typeKey, association.icon, association.arguments);
    // On a later run the extension already names the browser's type; saving that would lose the
    // handler to go back to.
    if (previous != association.fileType)
        registry.Set(BackupKey(association), "", previous);
    registry.Set(ClassKey(association.extension), "", std::string{association.fileType});
}

void Shell_RestoreAssociationValue(Registry& registry, const Association& association) {
    if (const auto previous = registry.GetText(BackupKey(association)))
        registry.Set(ClassKey(association.extension), "", *previous);
}

void Shell_RegisterProtocol(Registry& registry, std::string_view protocol) {
    // An existing backup means that the browser has registered already. The handler changes only
    // after the copy succeeds, so there is an entry to restore.
    if (!registry.HasKey(BackupKey(protocol)) &&
        registry.CopyKey(ClassKey(protocol), BackupKey(protocol)))
        SetHandler(registry, ClassKey(protocol), kLinkIcon, "%1");
}

void Shell_RestoreProtocol(Registry& registry, std::string_view protocol) {
    if (!registry.HasKey(BackupKey(protocol)))
        return;
    // Deleted first, so that nothing of the browser's entry mixes with the one copied back.
    registry.DeleteKey(ClassKey(protocol));
    // The backup goes only after a successful copy; otherwise it stays for another try.
    if (registry.CopyKey(BackupKey(protocol), ClassKey(protocol)))
        registry.DeleteKey(BackupKey(protocol));
}

}  // namespace

void Shell_RegisterDefaultBrowser(Registry& registry, bool enable) {
    // The open commands are built from this path; giving the handlers back needs none.
    if (enable && platform::ProgramPath().empty())
        return;
    for (const Association& association : kAssociations)
        (enable ? Shell_BackupAssociation : Shell_RestoreAssociationValue)(registry, association);
    for (const std::string_view protocol : kProtocols)
        (enable ? Shell_RegisterProtocol : Shell_RestoreProtocol)(registry, protocol);
}
