// The characters of a text run, and how far each advances.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "layout/canvas/canvas.h"

struct TLayout;
struct TTextRunBox;
struct FlowMetrics;

class RunText {
public:
    /// The run is measured with `canvas`.
    RunText(const TLayout& layout, const TTextRunBox& run, const TCanvas& canvas);

    std::string_view text() const { return text_; }
    Charset charset() const { return charset_.id; }
    /// Whether letter or word spacing keeps the host from drawing the text in one piece.
    bool isSpaced() const;

    /// Takes the first character, of one byte or two, off a part of the text.
    std::string_view takeCharacter(std::string_view& rest) const;
    /// The width of a part of the text, with its spacing.
    int measure(std::string_view part) const;

private:
    TCanvas canvas_;
    const FlowMetrics& style_;
    const TCharsetInfo& charset_;
    std::string_view text_;
    bool keepsSpaces_;  ///< then a space is a letter like any other
};
