#include "markup/html/open_elements.h"

#include <algorithm>

#include "markup/scan/references.h"

namespace {

// A page that opens a FONT in every paragraph and closes none would otherwise reopen them all each
// time. The innermost decide how text looks, so those are kept.
constexpr size_t kMaxReopened = 8;

}  // namespace

size_t OpenElements::findTag(TagId tag, Flags<TagFlag> stops) const {
    if (!isOpen(tag))
        return kNotOpen;
    return find([&](const TElementNode& element) { return element.tag == tag; },
                [&](const TTagInfo& info) { return info.flags.hasAny(stops); });
}

void OpenElements::addText(std::string_view text) {
    failed_ |= !text_.append(text);
}

void OpenElements::addLiteralText(std::string_view text) {
    failed_ |= !TText_AppendEscaped(text_, text);
}

void OpenElements::flushText() {
    if (text_.empty())
        return;
    append(TDocTree_NewText(tree_, text_.text()));
    text_.clear();
}

void OpenElements::append(TDocNode* node) {
    failed_ |= !node;
    if (node)
        TNodePool_Append(tree_.pool, stack_.empty() ? tree_.root : stack_.back().element, node);
}

void OpenElements::addEmpty(TElementNode* element) {
    flushText();
    append(element);
    if (element)
        element->flags.set(ElementFlag::Closed);
}

void OpenElements::open(TElementNode* element) {
    flushText();
    append(element);
    if (!element)
        return;
    if (!stack_.push({element, false})) {
        element->flags.set(ElementFlag::Closed);
        failed_ = true;
        return;
    }
    ++openCount_[static_cast<size_t>(element->tag)];
    if (TTag_GetInfo(element->tag).flags.has(TagFlag::Scope))
        ++scope_;
}

TElementNode* OpenElements::imply(TagId tag) {
    TElementNode* element = TDocTree_NewElement(tree_, tag, Vocabulary::Html, {});
    if (element)
        element->flags.set(ElementFlag::Implied);
    return element;
}

void OpenElements::pop(bool reopenLater) {
    flushText();
    const auto [element, overdue] = stack_.back();
    stack_.pop();
    element->flags.set(ElementFlag::Closed);
    --openCount_[static_cast<size_t>(element->tag)];
    if (depth() == kMaxDepth - 1)
        flattened_ = {};

    const Flags<TagFlag> flags = TTag_GetInfo(element->tag).flags;
    if (flags.has(TagFlag::Scope)) {
        while (!interrupted_.empty() && interrupted_.back().scope == scope_)
            interrupted_.pop();
        --scope_;
    } else if (flags.has(TagFlag::Formatting) && reopenLater && !overdue) {
        const size_t count = interrupted_.size();
        if (count < kMaxReopened || interrupted_[count - kMaxReopened].scope != scope_)
            failed_ |= !interrupted_.push({element, scope_});
    }
}

void OpenElements::closeInside(size_t level) {
    while (level != kNotOpen && depth() > level + 1)
        pop(true);
}

void OpenElements::close(size_t level) {
    if (level >= depth())
        return;
    closeInside(level);
    do
        pop(false);
    while (!stack_.empty() && stack_.back().overdue);
}

void OpenElements::reopenFormatting() {
    while (!interrupted_.empty() && interrupted_.back().scope == scope_) {
        const TElementNode& original = *interrupted_.back().element;
        interrupted_.pop();
        if (depth() >= kMaxDepth)
            continue;
        TElementNode* copy =
            TDocTree_NewElement(tree_, original.tag, Vocabulary::Html, original.attrs());
        if (copy)
            copy->flags.set(ElementFlag::Implied);
        open(copy);
    }
}

bool OpenElements::forgetFormatting(TagId tag) {
    const Interrupted* found = std::find_if(
        interrupted_.begin(), interrupted_.end(),
        [&](const Interrupted& each) { return each.scope == scope_ && each.element->tag == tag; });
    if (found == interrupted_.end())
        return false;
    interrupted_.erase(found - interrupted_.begin());
    return true;
}

bool OpenElements::endFlattened(TagId tag) {
    if (!isFlattened(tag))
        return false;
    --flattened_[static_cast<size_t>(tag)];
    return true;
}
