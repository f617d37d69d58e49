/*
 * Turns frameset length lists into pixel sizes, and looks after the atoms of saved view states.
 * Every length is first added to a Demand, whose totals then decide the size of each one. Text
 * lists and grid tracks share that arithmetic, but only the grid hands out the pixels lost to
 * rounding. A saved state owns a reference to each of its two atoms: clearing releases them,
 * moving hands them over, copying takes new ones.
 */
#include "layout/boxes/frame_grid.h"

#include <algorithm>
#include <utility>

#include "base/checked.h"
#include "base/strings/char_class.h"
#include "base/strings/str.h"

namespace {

constexpr int kMaxLength = 32767;
constexpr int kPercent = 100;

bool IsSeparator(char c) {
    return c == ',' || TChar_IsCtlOrSpace(c);
}

/// Takes the next field off `text`; empty at the end.
std::string_view TakeField(std::string_view& text) {
    // A run of separators counts as one, so "100,,50" has two fields and an empty field can only
    // mean the end.
    const auto start = std::find_if_not(text.begin(), text.end(), IsSeparator);
    const auto end = std::find_if(start, text.end(), IsSeparator);
    const std::string_view field{start, end};
    text = {end, text.end()};
    return field;
}

TLength ParseField(std::string_view field) {
    int value = 0;
    // Capping at every digit, not after the loop, keeps a long number from overflowing the int.
    for (; !field.empty() && TChar_IsDigit(field.front()); field.remove_prefix(1))
        value = std::min(value * kDecimal + TChar_DigitValue(field.front()), kMaxLength);
    // Only the character right after the digits decides the kind: "50.5%" is read as 50 pixels.
    if (field.starts_with('%'))
        return {value, LengthKind::Percent};
    if (field.starts_with('*'))
        return {std::max(value, 1), LengthKind::Relative};
    return {value, LengthKind::Absolute};
}

template <typename Visit>
int ForEachLength(std::string_view text, Visit visit) {
    int count = 0;
    for (auto field = TakeField(text); !field.empty(); field = TakeField(text))
        visit(count++, ParseField(field));
    // A list without fields counts as a single "*", which takes all the room.
    if (count == 0)
        visit(count++, TLength{});
    return count;
}

/// a * b / c. Every share that is asked for here fits, though the product may not.
int64_t Share(int64_t a, int64_t b, int64_t c) {
    return static_cast<int64_t>(__extension__ static_cast<__int128>(a) * b / c);
}

/// What the lengths of a list ask for, and how that is made to meet the room that there is.
class Demand {
public:
    explicit Demand(int room) : room_(std::max(room, 0)) {}

    void add(TLength length) {
        ++count_;
        fixed_ += wish(length);
        weights_ += length.kind == LengthKind::Relative ? length.value : 0;
    }

    /// Whether the length takes part in giving away what is left, or in saving what is missing.
    bool adjusts(TLength length) const {
        // Spare room goes to the relative lengths, or to all lengths if there are none. A shortage
        // is borne by the others, as relative ones already get nothing.
        const bool relative = length.kind == LengthKind::Relative;
        if (rest() > 0)
            return relative || weights_ == 0;
        return rest() < 0 && !relative;
    }

    // Valid only once all lengths have been added. With 300 and 100 in a room of 200, 200 is
    // missing, so they shrink in proportion to 150 and 50.
    int sizeOf(TLength length) const {
        const int64_t size = wish(length);
        if (!adjusts(length))
            return Saturate32(size);
        if (length.kind == LengthKind::Relative)
            return Saturate32(Share(length.value, rest(), weights_));
        // Without fixed demand there is nothing to scale, as with "0,0", so the room is split
        // evenly.
        return Saturate32(fixed_ > 0 ? size + Share(size, rest(), fixed_) : rest() / count_);
    }

private:
    int64_t rest() const { return room_ - fixed_; }

    int64_t wish(TLength length) const {
        if (length.kind == LengthKind::Percent)
            return length.value * room_ / kPercent;
        return length.kind == LengthKind::Absolute ? length.value : 0;
    }

    int64_t room_;
    int64_t fixed_ = 0;
    int64_t weights_ = 0;
    int count_ = 0;
};

/// Unlike a length list, a grid fills its room to the pixel.
void Distribute(std::span<TFrameTrack> tracks, int extent, int borderWidth) {
    const int64_t borders = (static_cast<int64_t>(tracks.size()) - 1) * borderWidth;
    const int room = std::max(Saturate32(extent - borders), 0);
    Demand demand{room};
    for (const TFrameTrack& track : tracks)
        demand.add({track.value, track.kind});

    int64_t left = room;
    for (TFrameTrack& track : tracks) {
        track.size = demand.sizeOf({track.value, track.kind});
        left -= track.size;
    }
    // The last adjusted track takes up the rounding, unless that would make it negative.
    for (auto track = tracks.rbegin(); track != tracks.rend() && left != 0; ++track) {
        if (demand.adjusts({track->value, track->kind})) {
            // Shares round toward zero, so `left` can have either sign: three tracks of 50 in 100
            // shrink to 34 each, and the last gives up 2 more.
            const int change = Saturate32(std::max<int64_t>(left, -track->size));
            track->size += change;
            left -= change;
        }
    }
}

}  // namespace

int TLengthList_ParseKinds(std::string_view text, std::span<TLength> lengths) {
    return ForEachLength(text, [&](size_t index, TLength length) {
        if (index < lengths.size())
            lengths[index] = length;
    });
}

int TLengthList_ParseAndDistribute(std::string_view text, int total, std::span<int> sizes) {
    Demand demand{total};
    ForEachLength(text, [&](size_t, TLength length) { demand.add(length); });
    // A second pass is needed because a size depends on the totals. Fields beyond `sizes` still
    // take their share.
    return ForEachLength(text, [&](size_t index, TLength length) {
        if (index < sizes.size())
            sizes[index] = demand.sizeOf(length);
    });
}

void TFrameGrid_Resize(TFrameGrid& grid, int width, int height) {
    if (grid.frozen)
        return;
    Distribute(grid.columns(), width, grid.borderWidth);
    Distribute(grid.rows(), height, grid.borderWidth);
}

void TFrameGrid_ResetSizes(TFrameGrid& grid, bool columns) {
    for (TFrameTrack& track : columns ? grid.columns() : grid.rows()) {
        // Later resizing scales these sizes in proportion, since no track in this direction is
        // relative any more.
        track.value = track.size;
        track.kind = LengthKind::Absolute;
    }
}

void TSavedViewState_Clear(TSavedViewState& state) {
    TAtom_Release(state.rowsText);
    TAtom_Release(state.colsText);
    // Dropping the pointers keeps a second clearing from releasing the same references again.
    state = {};
}

void TSavedViewState_Move(TSavedViewState& destination, TSavedViewState& source) {
    TSavedViewState_Clear(destination);
    destination = std::exchange(source, {});
}

bool TSavedViewState_Copy(TSavedViewState& destination, const TSavedViewState& source) {
    if (!source.rowsText || !source.colsText)
        return false;
    TSavedViewState copy = source;
    // The references are taken before the move clears the destination, which may hold the same
    // atoms.
    TAtom_Retain(copy.rowsText);
    TAtom_Retain(copy.colsText);
    TSavedViewState_Move(destination, copy);
    return true;
}
