// Selectors as a style sheet keeps them, and matching them against elements.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/containers/vector.h"
#include "markup/element_state.h"
#include "markup/tags.h"

struct TElementNode;

/// A piece of the style sheet's buffer of names.
struct SelectorText {
    uint32_t offset = 0;
    uint32_t length = 0;

    std::string_view in(std::string_view names) const { return names.substr(offset, length); }
};

enum class SelectorOp : uint8_t {
    // Tests of one element.
    Type,
    Id,
    Class,
    HasAttribute,
    AttributeIs,
    AttributeHasWord,
    AttributeHasPrefix,  ///< "|="
    FirstChild,
    State,
    // Moves to another element.
    ToAncestor,
    ToParent,
    ToPreviousSibling,
};

/// A selector is a row of steps in source order, and is matched from its last step backwards.
struct SelectorStep {
    SelectorOp op{};
    TagId tag = TagId::Unknown;  ///< of Type, when the name is a known one
    PseudoClass state{};
    SelectorText name{};
    SelectorText value{};

    bool isMove() const { return op >= SelectorOp::ToAncestor; }
};

/// `names` is the buffer that the steps' texts lie in.
bool Selector_Matches(std::span<const SelectorStep> steps, std::string_view names,
                      const TElementNode& element);

/// Takes the first word off a list separated by white space; empty at its end.
std::string_view Selector_TakeWord(std::string_view& list);

/// An attribute value as the page means it, for matching: its character references decoded into
/// `scratch` when it has any, else the value as stored. As stored when out of memory.
std::string_view Selector_DecodeValue(const TElementNode& element, std::string_view stored,
                                      TByteBuffer& scratch);
