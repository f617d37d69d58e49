#pragma once
// The record of one applet on a page, made from the attributes and parameters that the browser
// hands the plug-in, and the list of those records, newest first. The list's head is the current
// applet, whose instance the time-slice driver uses to reach the browser.
//
// Java knows a record by its handle (kind Applet), which applet events carry and XAppletInfo keeps
// in `infoId`. Only the plug-in frees a record: when the browser destroys the instance, or at
// shutdown. Its handle is released first, so that Java's copy of it then finds nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/plugin/plugin_api.h"
#include "libjava/kernel/vm/memory/handles.h"

struct CvKeyBinding;

struct CvAppletInstance {
    /// The browser's instance; null once the browser has destroyed it while a slice still ran.
    NPP npp = nullptr;
    /// From the first window assignment until the applet manager reports that the applet ended.
    bool active = false;
    /// From the first window assignment on, even when the browser handed no platform window.
    bool windowAssigned = false;
    /// The platform window of the first window assignment; null before it.
    void* window = nullptr;
    /// The same window, cleared just before the record is freed: the applet frame's parent.
    void* topWindow = nullptr;
    /// The AWT's window id of `topWindow`, which Java hands the applet frame; 0 while it has none.
    /// The record names the window from the first window assignment until it is freed.
    uint32_t topWindowId = 0;
    /// Those of the latest window assignment; -1 before the first.
    int32_t width = -1;
    int32_t height = -1;
    /// The "code" parameter, the percent-decoded "codebase" and document URL.
    std::optional<std::string> code;
    std::optional<std::string> codeBase;
    std::string documentUrl;
    /// Every other parameter as name "=" value, in the order the browser passed them.
    std::vector<std::string> parameters;
    /// The buttons bound for the applet's code, or none.
    const CvKeyBinding* keyBinding = nullptr;
    /// What Java holds for this record.
    CvHandle handle;
};

/// What reading the browser's parameters found wrong.
enum class CvAppletParamsResult {
    Ok,
    CodeWithoutValue,
};

/// Fills code, code base and parameters from the browser's name and value lists. "code" and
/// "codebase" are matched ignoring case; a later "code" replaces an earlier one; a "codebase"
/// without a value is skipped; a missing name counts as empty and a missing value adds nothing.
[[nodiscard]] CvAppletParamsResult cvReadAppletParameters(CvAppletInstance& applet, int32_t count,
                                                          const char* const* names,
                                                          const char* const* values);

/// The text with every "%" and two hexadecimal digits replaced by the byte they give, but for
/// "%", "#", "?" and bytes beyond ASCII, which would change what the URL names. A "%" that is not
/// followed by two hexadecimal digits stays as it is.
std::string cvPercentDecode(std::string_view text);

/// The applets of the page, newest first. The list owns its records.
struct CvAppletList {
    std::vector<std::unique_ptr<CvAppletInstance>> records;
};

/// The plug-in's one list.
CvAppletList& cvApplets();
/// The current applet, or null when none is listed.
CvAppletInstance* cvAppletListHead();
/// Puts a new record at the head and gives it a handle; null when the handle table is full.
CvAppletInstance* cvAddApplet(std::unique_ptr<CvAppletInstance> applet);
/// Takes the record off the list; the caller now owns it, and its handle still finds it. Null
/// when it is not listed.
std::unique_ptr<CvAppletInstance> cvTakeApplet(const CvAppletInstance* applet);
/// Gives the record's page window its AWT window id; 0 when the table is full.
void cvNameTopWindow(CvAppletInstance& applet, void* window);
/// Forgets the page window and its id, before the browser destroys the window.
void cvForgetTopWindow(CvAppletInstance& applet);
/// Releases the record's handle and its window's id, and frees it.
void cvFreeAppletInstance(std::unique_ptr<CvAppletInstance> applet);
/// The record of a handle that Java passed, listed or still being destroyed; null for a stale or
/// forged one.
CvAppletInstance* cvFindApplet(CvHandle handle);
/// The record of a handle while it is listed: null also for one that is being destroyed.
CvAppletInstance* cvFindListedApplet(CvHandle handle);
/// Frees every record still listed.
void cvForgetApplets();
