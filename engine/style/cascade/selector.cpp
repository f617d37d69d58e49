/*
 * Decides whether an element matches a selector by walking the steps from last to first. A step
 * either tests the current element or, as a combinator, moves on to its parent, an ancestor or the
 * sibling before it. Steps hold their names and values as ranges into the text passed along as
 * `names`. Attribute values are decoded before they are compared, by helpers that are also open to
 * other code.
 */
#include "style/cascade/selector.h"

#include "base/strings/str.h"
#include "markup/doc_tree.h"
#include "markup/text_decoding.h"

namespace {

bool HasWord(std::string_view list, std::string_view wanted) {
    while (!list.empty()) {
        // A list ending in space yields an empty last word, which an empty `wanted` would equal;
        // the return makes that a mismatch.
        if (Selector_TakeWord(list) == wanted)
            return !wanted.empty();
    }
    return false;
}

// Text between elements is passed over, and so are EndForm nodes, so neither keeps an element from
// being a first child.
const TElementNode* PreviousElement(const TElementNode& element) {
    for (const TDocNode* node = element.previous(); node; node = node->previous()) {
        if (node->asElement() && !node->is(TagId::EndForm))
            return node->asElement();
    }
    return nullptr;
}

bool PassesAttributeTest(const SelectorStep& step, std::string_view names,
                         const TElementNode& element) {
    const std::optional<std::string_view> stored =
        TElementNode_GetAttrValue(element, step.name.in(names));
    // A missing attribute fails, but one that is present and empty goes on to the test.
    if (!stored)
        return false;
    TByteBuffer scratch;
    const std::string_view value = Selector_DecodeValue(element, *stored, scratch);
    const std::string_view wanted = step.value.in(names);
    switch (step.op) {
    case SelectorOp::AttributeIs: return TStr_EqualsNoCase(value, wanted);
    case SelectorOp::AttributeHasWord: return HasWord(value, wanted);
    case SelectorOp::AttributeHasPrefix:
        // "en" accepts "en" and "en-US" but not "english". Equal sizes are checked first, so the
        // index stays inside the value.
        return TStr_StartsWithNoCase(value, wanted) &&
               (value.size() == wanted.size() || value[wanted.size()] == '-');
    default: return true;
    }
}

/// Whether the attribute, decoded, is `wanted`, or else holds it as one of its words.
bool ValueHas(const TElementNode& element, AttrId id, std::string_view wanted, bool wholeValue) {
    TByteBuffer scratch;
    const std::string_view value = Selector_DecodeValue(element, element.value(id), scratch);
    return wholeValue ? value == wanted : HasWord(value, wanted);
}

bool Passes(const SelectorStep& step, std::string_view names, const TElementNode& element) {
    switch (step.op) {
    case SelectorOp::Type:
        if (step.tag != TagId::Unknown)
            return element.tag == step.tag;
        // Tags without a TagId of their own all share Unknown, so their names are compared
        // instead.
        return TStr_EqualsNoCase(TElementNode_GetName(element), step.name.in(names));
    case SelectorOp::Id: return ValueHas(element, AttrId::Id, step.name.in(names), true);
    case SelectorOp::Class: return ValueHas(element, AttrId::Class, step.name.in(names), false);
    // The root element has no parent and so is no first child.
    case SelectorOp::FirstChild: return element.parentElement() && !PreviousElement(element);
    case SelectorOp::State: return element.style.pseudoClasses.has(step.state);
    default: return PassesAttributeTest(step, names, element);
    }
}

}  // namespace

// The steps between two descendant combinators are best matched at the nearest ancestor where they
// do match, so only the latest such run is ever tried again and no selector takes exponential time.
bool Selector_Matches(std::span<const SelectorStep> steps, std::string_view names,
                      const TElementNode& element) {
    const TElementNode* current = &element;
    const TElementNode* runStart = nullptr;
    size_t runEnd = 0;
    for (size_t left = steps.size(); left > 0;) {
        const SelectorStep& step = steps[--left];
        if (step.op == SelectorOp::ToAncestor) {
            // Begins a new run of steps at the parent and notes where to resume. For "ul > li em",
            // em passes, then li is tried on em's parent.
            current = runStart = current->parentElement();
            runEnd = left;
        } else if (step.op == SelectorOp::ToParent) {
            current = current->parentElement();
        } else if (step.op == SelectorOp::ToPreviousSibling) {
            current = PreviousElement(*current);
        } else if (!Passes(step, names, *current)) {
            current = nullptr;
        }
        if (current)
            continue;
        // The run failed, so it is tried again from one ancestor higher: if that parent is no li,
        // or is an li outside a ul, li is tested on the next one up. Without an ancestor
        // combinator so far, or with no ancestor left, the selector fails.
        if (!runStart || !(current = runStart = runStart->parentElement()))
            return false;
        left = runEnd;
    }
    return true;
}

// Cuts the first word off `list`, which then begins right after it. The result is empty when no
// word is left.
std::string_view Selector_TakeWord(std::string_view& list) {
    list = TStr_SkipSpace(list);
    size_t length = 0;
    while (length < list.size() && !TChar_IsCtlOrSpace(list[length]))
        ++length;
    const std::string_view word = list.substr(0, length);
    list.remove_prefix(length);
    return word;
}

// The result points into `stored` or `scratch`, so both must outlive it. Text without '&' is
// returned without copying, and text that can't be decoded is returned as it stands.
std::string_view Selector_DecodeValue(const TElementNode& element, std::string_view stored,
                                      TByteBuffer& scratch) {
    if (stored.find('&') == stored.npos)
        return stored;
    scratch.clear();
    if (!TText_Decode(scratch, stored, nullptr, element.tree->text.textCharset,
                      DecodeMode::AsWritten))
        return stored;
    return scratch.text();
}
