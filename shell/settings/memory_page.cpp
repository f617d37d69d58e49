/*
 * Edits the cache switch, the cache size and the memory limit at which the user is warned. The
 * memory watcher is stopped while the page is in use and started again by OnOK or, failing that,
 * by the destructor. Typed numbers are corrected when an edit loses the focus, and OnOK relies on
 * this by moving the focus before it reads them. Clearing the cache applies the settings twice,
 * first with disk sizes of zero and then with the former ones.
 */
#include <algorithm>
#include <charconv>

#include "platform/form.h"
#include "shell/app/app.h"
#include "shell/frame/message_box.h"
#include "shell/settings/option_pages.h"

namespace {

// "CacheMode" as the engine reads it.
constexpr int32_t kCacheOn = 4096;
constexpr int32_t kCacheOff = 1024;

constexpr int kCacheSizeDigits = 4;
constexpr size_t kCacheSizeReadLength = 5;
constexpr int kMemoryLimitDigits = 2;
// Both bounds are multiples of the step, 4 and 16 times 128, so rounding a clamped size up to a
// full step cannot leave the range.
constexpr int32_t kSmallestCache = 512;
constexpr int32_t kLargestCache = 2048;
constexpr int32_t kCacheStep = 128;

constexpr platform::BoxStyle kClearCacheBox{platform::BoxButtons::OkCancel,
                                            platform::BoxIcon::Question, true};

/// The number that the text begins with, or 0.
int32_t LeadingNumber(std::string_view text, size_t longest) {
    text = text.substr(0, longest);
    // When the text starts with no number, from_chars leaves this 0 untouched; "12ab" gives 12,
    // since the rest is ignored.
    int32_t value = 0;
    (void)std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int32_t ClampCacheSize(int32_t kilobytes) {
    return std::clamp(kilobytes, kSmallestCache, kLargestCache);
}

}  // namespace

qp_OptionMemory::qp_OptionMemory(platform::PropertySheet& sheet, CBrowserPref& pref)
    : COptionPage{sheet, "Memory", pref} {
    cacheSize_.SetLimit(kCacheSizeDigits);
    memoryLimit_.SetLimit(kMemoryLimitDigits);
    useCache_.onClick = [this] {
        pref_.cacheMode = useCache_.IsChecked() ? kCacheOn : kCacheOff;
        for (platform::Window* control :
             std::initializer_list<platform::Window*>{&cacheSize_, &cacheSpin_, &deleteCache_})
            control->Enable(useCache_.IsChecked());
    };
    cacheSize_.onFocus = [this](bool gained) {
        if (!gained)
            CheckCacheSize();
    };
    cacheSpin_.onChange = [this](int position) {
        // The spin control counts steps, not kilobytes: position 5 shows 640.
        cacheSize_.SetText(std::to_string(position * kCacheStep));
    };
    memoryLimit_.onFocus = [this](bool gained) {
        if (!gained)
            CheckMemoryLimit();
    };
    memorySpin_.onChange = [this](int position) { memoryLimit_.SetText(std::to_string(position)); };

    platform::Form form{*this};
    form.Group("Cache")
        .Add(useCache_)
        .Field("Cache Size :", {&cacheSize_, &cacheSpin_}, "KB")
        .Buttons({&deleteCache_});
    form.Group("Memory Setting")
        .Field("Warn when it gets less than :", {&memoryLimit_, &memorySpin_}, "MB");
}

qp_OptionMemory::~qp_OptionMemory() {
    RestartWatcher();
}

void qp_OptionMemory::OnInitDialog() {
    Shell_GetApp().memoryWatcher.Stop();
    watcherStopped_ = true;

    // Any mode other than kCacheOff counts as on, so an unknown value shows a ticked box.
    const bool cached = pref_.cacheMode != kCacheOff;
    useCache_.SetChecked(cached);
    cacheSize_.Enable(cached);
    cacheSpin_.Enable(cached);
    deleteCache_.Enable(cached);
    pref_.cacheLimit = ClampCacheSize(pref_.cacheLimit);
    cacheSize_.SetText(std::to_string(pref_.cacheLimit));
    // Rounds up to a whole step: 512 gives position 4, and 600 gives 5.
    cacheSpin_.SetPosition((pref_.cacheLimit - 1) / kCacheStep + 1);

    pref_.memoryLimitMb = std::clamp(pref_.memoryLimitMb, kLowestMemoryLimit, kHighestMemoryLimit);
    memoryLimit_.SetText(std::to_string(pref_.memoryLimitMb));
    memorySpin_.SetPosition(pref_.memoryLimitMb);
}

// A tap beside the controls takes the focus from an edit, which then checks what was typed.
bool qp_OptionMemory::OnEvent(const platform::Event& event) {
    // The event still goes on to the base class, so a tap keeps its usual effect.
    if (event.kind == platform::EventKind::PointerDown)
        SetFocus();
    return COptionPage::OnEvent(event);
}

// The cache grows in steps of 128 KB.
void qp_OptionMemory::CheckCacheSize() {
    const int32_t typed = LeadingNumber(cacheSize_.Text(), kCacheSizeReadLength);
    int32_t size = ClampCacheSize(typed);
    if (typed % kCacheStep != 0)
        size = (size + kCacheStep - 1) / kCacheStep * kCacheStep;
    if (size != typed)
        cacheSize_.SetText(std::to_string(size));
}

void qp_OptionMemory::CheckMemoryLimit() {
    const int32_t typed = LeadingNumber(memoryLimit_.Text(), kMemoryLimitDigits);
    const int32_t limit = std::clamp(typed, kLowestMemoryLimit, kHighestMemoryLimit);
    // Empty text reads as 0; the extra test puts a number into the edit even if 0 should lie
    // within the limits.
    if (limit != typed || memoryLimit_.Text().empty())
        memoryLimit_.SetText(std::to_string(limit));
}

// The engine empties its disk cache when the cache shrinks to nothing.
void qp_OptionMemory::OnDeleteCache() {
    if (!Shell_MessageBox("Clearing the cache.\nContinue?", "Cache", kClearCacheBox))
        return;
    CBrowserApp& app = Shell_GetApp();
    // The former sizes are kept aside and restored after the first ApplySettings; without the
    // second call the engine would go on with sizes of zero.
    const int32_t total = std::exchange(pref_.diskCacheTotalSize, 0);
    const int32_t content = std::exchange(pref_.diskCacheContentSize, 0);
    app.ApplySettings();
    pref_.diskCacheTotalSize = total;
    pref_.diskCacheContentSize = content;
    app.ApplySettings();
}

void qp_OptionMemory::OnOK() {
    // Walking the focus through both edits and then to the page makes each edit lose it, which
    // runs its check before the texts are read.
    cacheSize_.SetFocus();
    memoryLimit_.SetFocus();
    SetFocus();
    pref_.cacheLimit = LeadingNumber(cacheSize_.Text(), kCacheSizeReadLength);
    // With the cache off the disk sizes become 0, while cacheLimit keeps the chosen size for when
    // it is turned on again.
    const int32_t diskCache = pref_.cacheMode != kCacheOff ? pref_.cacheLimit : 0;
    pref_.diskCacheTotalSize = diskCache;
    pref_.diskCacheContentSize = diskCache;
    pref_.memoryLimitMb = LeadingNumber(memoryLimit_.Text(), kMemoryLimitDigits);
    // The new limit must be stored before this call, which starts the watcher with the value in
    // the record.
    RestartWatcher();
    Shell_GetApp().ApplySettings();
}

// However the sheet ends, the watcher must not stay stopped.
void qp_OptionMemory::RestartWatcher() {
    // Clearing the flag in the same step lets the destructor call this after OnOK without starting
    // the watcher twice.
    if (std::exchange(watcherStopped_, false))
        Shell_GetApp().memoryWatcher.Start(pref_.memoryLimitMb);
}
