/*
 * Collects the attributes of a tag in a fixed array and makes an element from them.
 * AttributeCollector decides which attributes are kept and appends their values, and the names of
 * unknown ones, to the text buffer of the tree. The element is made only after the last attribute
 * has been read; if its tag is unknown, its name is stored too.
 */
#include "markup/scan/tag_attributes.h"

#include <bitset>

#include "base/strings/str.h"

namespace {

// Leaves room for every known attribute, whatever stands before it.
constexpr size_t kMaxUnknownAttributes = kMaxAttributes - kAttrCount;
static_assert(kMaxAttributes > kAttrCount);

class AttributeCollector {
public:
    explicit AttributeCollector(TTextBuffer& text) : text_(text) {}

    TAttrList list() const { return {attrs_, count_}; }

    /// False when out of memory.
    bool add(AttrId id, const TTagAttribute& attribute) {
        // A duplicate, nameless or surplus attribute is dropped, which does not count as a
        // failure.
        if (!admit(id, attribute.name))
            return true;
        TAttr& attr = attrs_[count_++] = {id, {}, {}};
        return (id != AttrId::Unknown || store(attribute.name, attr.name)) &&
               (!attribute.value || store(*attribute.value, attr.value));
    }

private:
    bool admit(AttrId id, std::string_view name) {
        if (id != AttrId::Unknown) {
            const bool isNew = !seen_[static_cast<size_t>(id)];
            seen_[static_cast<size_t>(id)] = true;
            return isNew;
        }
        if (name.empty() || unknownCount_ == kMaxUnknownAttributes)
            return false;
        // Known attributes stand in this list with an empty name, which cannot match, as `name` is
        // not empty here.
        for (const TAttr& attr : list()) {
            if (TStr_EqualsNoCase(text_.view(attr.name), name))
                return false;
        }
        ++unknownCount_;
        return true;
    }

    bool store(std::string_view text, TTextSpan& span) {
        const std::optional<TTextSpan> stored = TTextBuffer_Append(text_, text);
        span = stored.value_or(TTextSpan{});
        return stored.has_value();
    }

    TTextBuffer& text_;
    std::bitset<kAttrCount> seen_;
    size_t count_ = 0;
    size_t unknownCount_ = 0;
    // A union, so that the many tags without attributes do not pay for clearing the array.
    union {
        TAttr attrs_[kMaxAttributes];
    };
};

}  // namespace

TElementNode* TDocTree_NewElementForTag(TDocTree& tree, const TTagInfo& info, Vocabulary vocabulary,
                                        TagReader& tag, TAttrFilter filter) {
    AttributeCollector attributes{tree.text};
    while (const std::optional<TTagAttribute> attribute = tag.next()) {
        const TAttrInfo* known = TAttr_Lookup(attribute->name);
        // The filter sees known attributes only; unknown ones go straight to the collector.
        if (known && filter && !filter(info, *known))
            continue;
        if (!attributes.add(known ? known->id : AttrId::Unknown, *attribute))
            return nullptr;
    }

    TElementNode* element = TDocTree_NewElement(tree, info.id, vocabulary, attributes.list());
    if (!element || info.id != TagId::Unknown)
        return element;
    // For an unknown tag `info` cannot tell the name, so the element has to carry it; for the
    // others the id is enough to find it.
    const std::optional<TTextSpan> name = TTextBuffer_Append(tree.text, tag.name());
    TElementParts* parts = name ? TElementNode_MakeParts(*element) : nullptr;
    if (!parts)
        return nullptr;
    parts->name = *name;
    return element;
}
