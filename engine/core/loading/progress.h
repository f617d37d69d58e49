// Counting a window's loads, for the host's busy indicator and its dial-up logic.
#pragma once

#include <cstdint>

struct TFrame;
struct TResourceHandle;
struct TWindow;

enum class LoadEvent { Started, Ended };

/// Every start must be matched by one end. `handle` is null for a load that is no resource: a
/// request that awaits the host's answer, or a document being built. `handled` marks loads whose
/// failure the caller copes with and whose end is no news to the host, such as a page's images.
void TWindow_NotifyProgress(TWindow& window, LoadEvent event, TFrame& frame,
                            TResourceHandle* handle = nullptr, bool handled = false);

/// Releases a handle, which may be null, and stops its load unless somebody else still waits for
/// it.
void TResourceHandle_Drop(TResourceHandle* handle);
/// Stops an unfinished load for all its holders.
void TResourceHandle_Interrupt(TResourceHandle& handle);

struct TLoadState {
    static constexpr int kUnknownPercent = -1;

    struct Group {
        int count = 0;
        int64_t received = 0;
    };

    bool contentFinished = true;    ///< the bytes of every shown page have arrived
    bool documentsComplete = true;  ///< and their documents are built
    bool nothingPending = true;     ///< no frame or sub-resource still waits for data
    Group known;                    ///< resources that announced their length
    int64_t expected = 0;           ///< the sum of those lengths
    Group unknown;
    int percent = kUnknownPercent;

    bool isFinished() const { return contentFinished && documentsComplete && nothingPending; }
};

void TLoadState_AddResource(TLoadState& state, const TResourceHandle& handle);
TLoadState TWindow_GetLoadState(TWindow& window);
