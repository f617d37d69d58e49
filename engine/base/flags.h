#pragma once

#include <initializer_list>
#include <type_traits>

/// A set of the single-bit values of an enum.
///
///     enum class FrameFlag : uint32_t { Visible = 0x1, Focused = 0x2 };
///     Flags<FrameFlag> flags{FrameFlag::Visible, FrameFlag::Focused};
template <typename Enum>
class Flags {
public:
    using Bits = std::underlying_type_t<Enum>;

    constexpr Flags() = default;
    constexpr Flags(Enum flag) : bits_(static_cast<Bits>(flag)) {}
    constexpr Flags(std::initializer_list<Enum> flags) {
        for (Enum flag : flags)
            set(flag);
    }

    /// For files, peers and scripts, which see the number.
    static constexpr Flags FromBits(Bits bits) { return static_cast<Enum>(bits); }
    constexpr Bits bits() const { return bits_; }

    constexpr bool has(Enum flag) const { return hasAny(flag); }
    constexpr bool hasAny(Flags flags) const { return (bits_ & flags.bits_) != 0; }
    constexpr bool hasAll(Flags flags) const { return (bits_ & flags.bits_) == flags.bits_; }
    constexpr bool empty() const { return bits_ == 0; }

    constexpr void set(Flags flags, bool on = true) { *this = on ? *this | flags : without(flags); }
    constexpr void clear(Flags flags) { *this = without(flags); }
    constexpr Flags without(Flags flags) const { return FromBits(bits_ & ~flags.bits_); }

    constexpr Flags& operator|=(Flags flags) { return *this = *this | flags; }
    friend constexpr Flags operator|(Flags a, Flags b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr Flags operator&(Flags a, Flags b) { return FromBits(a.bits_ & b.bits_); }
    friend constexpr bool operator==(Flags a, Flags b) = default;

private:
    Bits bits_ = 0;
};

/// Lets `Enum::A | Enum::B` make a `Flags<Enum>`. Write it after the enum, outside any class.
// Enum names a type, which cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define DECLARE_FLAGS(Enum)                                            \
    [[maybe_unused]] constexpr Flags<Enum> operator|(Enum a, Enum b) { \
        return {a, b};                                                 \
    }                                                                  \
    static_assert(std::is_enum_v<Enum>)
// NOLINTEND(bugprone-macro-parentheses)
