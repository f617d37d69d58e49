// The contest between the declarations that apply to one element (CSS 2, section 6.4).
#pragma once

#include <array>
#include <cstdint>

#include "style/cascade/style_sheet.h"
#include "style/declarations.h"

/// Keeps the strongest declaration offered for each property in an editor. Of two that are equally
/// strong the later wins.
class TCssCascade {
public:
    explicit TCssCascade(TCssDeclEditor& editor) : editor_(editor) {}

    void offer(const TCssDeclEntry& entry, CssOrigin origin, uint32_t specificity = 0,
               CssRuleNumber order = 0) {
        const uint64_t strength =
            (uint64_t{RankOf(origin, entry.important)} << kSpecificityBits | specificity)
                << kOrderBits |
            order;
        ++offerCount_;
        uint64_t& best = best_[static_cast<size_t>(entry.property)];
        if (strength >= best) {
            best = strength;
            TCssDeclEditor_PutEntry(editor_, entry);
        }
    }

    /// How many declarations have been offered.
    size_t offerCount() const { return offerCount_; }

private:
    static constexpr int kSpecificityBits = 24;
    static constexpr int kOrderBits = 32;

    // Important declarations outrank all others, and among them the user's come first.
    static uint8_t RankOf(CssOrigin origin, bool important) {
        constexpr uint8_t kOriginCount = static_cast<uint8_t>(CssOrigin::StyleAttribute) + 1;
        if (!important)
            return static_cast<uint8_t>(origin);
        return origin == CssOrigin::User ? 2 * kOriginCount
                                         : kOriginCount + static_cast<uint8_t>(origin);
    }

    TCssDeclEditor& editor_;
    size_t offerCount_ = 0;
    std::array<uint64_t, kCssLonghandCount> best_{};
};
