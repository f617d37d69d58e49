// Sharing pixels out among columns or rows.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "style/geometry.h"

constexpr int kWholePercent = 100;

/// `value` is a member of the tracks or a function of one.
template <typename Track, typename Value>
int64_t SumOf(std::span<Track> tracks, Value value) {
    int64_t sum = 0;
    for (const Track& track : tracks)
        sum += std::invoke(value, track);
    return sum;
}

/// Adds `amount` to the tracks' `field`, in proportion to their weights, and evenly when they weigh
/// nothing. Shares are rounded down, and the last track takes what that leaves.
template <typename Track, typename Weight>
void ShareOut(std::span<Track> tracks, int Track::*field, int64_t amount, Weight weight) {
    const int64_t whole = ClampCoordinate(amount);
    const int64_t total = SumOf(tracks, weight);
    int64_t rest = whole;
    for (Track& track : tracks) {
        int64_t share = rest;
        if (&track != &tracks.back()) {
            share = total > 0 ? whole * std::invoke(weight, track) / total
                              : whole / static_cast<int64_t>(tracks.size());
        }
        track.*field = ClampCoordinate(track.*field + share);
        rest -= share;
    }
}
