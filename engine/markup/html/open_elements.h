// The elements that the HTML parser is inside of, and the repairs that misnested tags need.
//
// The builder follows close behind the parser, so a repair can only close and reopen elements; it
// never moves what is in the tree already.
#pragma once

#include <array>
#include <cstdint>

#include "base/containers/vector.h"
#include "markup/doc_tree.h"

/// Running out of memory makes `failed()` true for good; the tree stays sound.
class OpenElements {
public:
    /// Deeper elements stay empty, and their content follows them.
    static constexpr size_t kMaxDepth = 200;
    static constexpr size_t kNotOpen = SIZE_MAX;

    explicit OpenElements(TDocTree& tree) : tree_(tree) {}

    bool failed() const { return failed_; }
    size_t depth() const { return stack_.size(); }
    TElementNode& at(size_t level) const { return *stack_[level].element; }
    /// TagId::Unknown when nothing is open.
    TagId current() const { return stack_.empty() ? TagId::Unknown : stack_.back().element->tag; }
    bool isOpen(TagId tag) const { return openCount_[static_cast<size_t>(tag)] > 0; }

    /// The level of the innermost element that `matches`, looking outwards no further than the
    /// first that `stops`.
    template <typename Matches, typename Stops>
    size_t find(Matches matches, Stops stops) const {
        for (size_t level = depth(); level-- > 0;) {
            if (matches(at(level)) && !stack_[level].overdue)
                return level;
            if (stops(TTag_GetInfo(at(level).tag)))
                break;
        }
        return kNotOpen;
    }
    size_t findTag(TagId tag, Flags<TagFlag> stops) const;

    /// Text is gathered until an element opens or closes, so that it makes one node.
    void addText(std::string_view text);
    /// Text in which '&' starts no reference.
    void addLiteralText(std::string_view text);
    void flushText();

    /// These take null for an element that could not be made.
    void open(TElementNode* element);
    void addEmpty(TElementNode* element);
    TElementNode* imply(TagId tag);

    /// Closes the element at `level`, if any, and those inside it; the formatting ones among the
    /// latter are reopened for the content that follows.
    void close(size_t level);
    void closeInside(size_t level);
    /// For an end tag inside a block that its element encloses: closes it when that block ends.
    void closeLater(size_t level) { stack_[level].overdue = true; }

    void reopenFormatting();
    /// An end tag for an element that is waiting to be reopened: true when there was one.
    bool forgetFormatting(TagId tag);

    /// Counts the start tag of an element that lies too deep, and takes back one for its end tag.
    void noteFlattened(TagId tag) { ++flattened_[static_cast<size_t>(tag)]; }
    bool endFlattened(TagId tag);
    bool isFlattened(TagId tag) const { return flattened_[static_cast<size_t>(tag)] > 0; }

private:
    struct Entry {
        TElementNode* element;
        bool overdue;
    };
    struct Interrupted {
        const TElementNode* element;
        size_t scope;  ///< it is reopened only while this many scope elements are open
    };

    void append(TDocNode* node);
    void pop(bool reopenLater);

    TDocTree& tree_;
    TVector<Entry> stack_;
    TVector<Interrupted> interrupted_;  ///< within a scope, the innermost first
    TByteBuffer text_;
    size_t scope_ = 0;
    std::array<uint16_t, kTagCount> openCount_{};
    std::array<uint32_t, kTagCount> flattened_{};
    bool failed_ = false;
};
