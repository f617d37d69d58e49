#pragma once
// Delayed key releases. The handheld's buttons and typed characters give a press at once; 100 ms
// later a one-shot timer on the user-interface thread hands the window procedure the release and
// the typed character, because the platform reports neither for them.

#include <cstdint>

struct CvAwtPeer;

inline constexpr int kKeyReleaseDelayMs = 100;

/// A release waiting for its timer.
struct CvKeyReleaseRecord {
    int32_t peer;
    int32_t keycode;
    int32_t keychar;
    int32_t modifiers;
};

/// Starts the timer; a record that cannot be had loses the release.
void cvAwtStartKeyRelease(CvAwtPeer& peer, int32_t keycode, int32_t keychar, int32_t modifiers);
/// Takes the record of an id that the timer handed over; false when it is gone.
bool cvAwtTakeKeyRelease(uint32_t id, CvKeyReleaseRecord& record);
/// Drops the releases still waiting for the peer, or all of them.
void cvAwtDropKeyReleases(const CvAwtPeer& peer);
void cvAwtDropAllKeyReleases();
