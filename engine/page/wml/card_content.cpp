/*
 * Builds the page tree for one WML card by walking the deck's nodes in document order and writing
 * their HTML counterparts, with variables substituted on the way. In CardWriter, writeElement
 * picks a writer by tag, the writers create elements through add and text through addText, and
 * writeChildren recurses. Fields set their variables when the walk reaches them, so content after
 * a field sees its first value, while text before it has the old one. Failures are gathered in
 * scope.outOfMemory, and a null parent is passed on down instead of stopping the walk.
 */
#include "page/wml/card_content.h"

#include <algorithm>

#include "base/strings/str.h"
#include "page/wml/fields.h"
#include "page/wml/tasks.h"

namespace {

/// The attributes that mean the same in both languages.
constexpr AttrId kSharedAttributes[] = {
    AttrId::AccessKey, AttrId::Align,  AttrId::Alt,       AttrId::Class, AttrId::Height,
    AttrId::HSpace,    AttrId::Id,     AttrId::MaxLength, AttrId::Size,  AttrId::Src,
    AttrId::TabIndex,  AttrId::VSpace, AttrId::Width,
};

/// An attribute for the page, whose value is markup.
struct PageAttr {
    AttrId id = AttrId::Unknown;  ///< Unknown: none
    std::string_view value{};
};

// Lets a caller put a conditional attribute straight into the list for add, which skips entries
// whose id is Unknown. For a single-choice select, PresentIf(false, AttrId::Multiple) gives such
// an entry.
PageAttr PresentIf(bool present, AttrId id, std::string_view value = {}) {
    return {present ? id : AttrId::Unknown, value};
}

std::string_view NameOfDo(const TElementNode& element) {
    return element.value(element.value(AttrId::Name).empty() ? AttrId::Type : AttrId::Name);
}

// Searches the card's whole subtree, so a do inside a paragraph counts. The task isn't looked at:
// a do that writeElement drops for having none still keeps the template's do of that name off the
// page.
bool HasDoNamed(const TElementNode& card, std::string_view name) {
    for (const TDocNode* node = card.first(); node; node = TDocNode_Following(*node, &card)) {
        if (node->is(TagId::Do) && NameOfDo(*node->asElement()) == name)
            return true;
    }
    return false;
}

/// Recursion is bounded by the depth that the XML parser allows. Where memory runs out, an element
/// is left out with its content.
class CardWriter {
public:
    CardWriter(TWmlScope& scope, TDocTree& page) : scope_(scope), page_(page) {}

    void writePage(const TElementNode* card) {
        TElementNode* body = add(add(page_.root, TagId::Html), TagId::Body);
        if (!card)
            return;
        writeChildren(body, *card);
        // The template is looked up among the card's siblings, so the card must have a parent.
        // Only do elements directly inside it are considered, and they come after the card's own
        // content.
        if (const TElementNode* shared = TDocNode_FindChild(*card->up(), TagId::Template)) {
            for (const TDocNode* node : TNodePool_Children<TDocNode>(shared)) {
                if (node->is(TagId::Do) && !HasDoNamed(*card, NameOfDo(*node->asElement())))
                    writeElement(body, *node->asElement());
            }
        }
    }

private:
    /// `from`, if any, lends its shared attributes.
    TElementNode* add(TDocNode* parent, TagId tag, const TElementNode* from = nullptr,
                      std::initializer_list<PageAttr> extra = {}) {
        TVector<TAttr> attrs;
        for (const PageAttr& attr : extra) {
            if (attr.id != AttrId::Unknown)
                addAttribute(attrs, attr);
        }
        for (const TAttr& attr : from ? from->attrs() : TAttrList{}) {
            // A table's "align" is that of its columns.
            const bool shared =
                std::count(std::begin(kSharedAttributes), std::end(kSharedAttributes), attr.id) > 0;
            // The buffer that substitute returns is a temporary that lives until addAttribute has
            // appended its text to the page, so the view in the PageAttr must not be kept any
            // longer.
            if (shared && !(tag == TagId::Table && attr.id == AttrId::Align))
                addAttribute(
                    attrs, {attr.id,
                            substitute(from->valueOf(attr), TWml_IsUrlAttribute(attr.id)).text()});
        }

        TElementNode* element =
            parent ? TDocTree_NewElement(page_, tag, Vocabulary::Wml, attrs.span()) : nullptr;
        if (!append(parent, element))
            return nullptr;
        element->flags.set(ElementFlag::Closed);
        if (!from)
            return element;
        // The page holds a bare pointer into the deck, which must therefore outlive its use. If
        // the parts can't be had, the element is already in the tree, but null is returned, so it
        // stays there empty.
        TElementParts* parts = TElementNode_MakeParts(*element);
        scope_.outOfMemory |= !parts;
        if (parts)
            parts->deckElement = from;
        return parts ? element : nullptr;
    }

    void addAttribute(TVector<TAttr>& attrs, const PageAttr& attr) {
        const std::optional<TTextSpan> value = TTextBuffer_Append(page_.text, attr.value);
        scope_.outOfMemory |= !value || !attrs.push({attr.id, {}, *value});
    }

    void addText(TElementNode* parent, std::string_view markup) {
        if (!markup.empty())
            append(parent, TDocTree_NewText(page_, markup));
    }

    bool append(TDocNode* parent, TDocNode* node) {
        scope_.outOfMemory |= !node;
        if (parent && node)
            TNodePool_Append(page_.pool, parent, node);
        return parent && node;
    }

    TByteBuffer substitute(std::string_view text, bool isUrl = false) {
        TByteBuffer markup;
        TWmlScope_Substitute(scope_, markup, text, isUrl);
        return markup;
    }

    void writeChildren(TElementNode* parent, const TElementNode& source) {
        for (const TDocNode* node : TNodePool_Children<TDocNode>(&source)) {
            if (const TTextNode* text = node->asText())
                addText(parent, substitute(source.tree->text.view(text->span)).text());
            else
                writeElement(parent, *node->asElement());
        }
    }

    // Tags without a case are dropped with all their content, such as the go inside an anchor,
    // which is read from the deck when the task runs. An unknown element gives its children to the
    // page in its place, so its text isn't lost.
    void writeElement(TElementNode* parent, const TElementNode& source) {
        switch (source.tag) {
        case TagId::P:
            return writeChildren(add(parent, TagId::P, &source,
                                     {PresentIf(source.value(AttrId::Mode) == "nowrap",
                                                AttrId::Style, "white-space: nowrap")}),
                                 source);
        case TagId::B:
        case TagId::Big:
        case TagId::Em:
        case TagId::I:
        case TagId::Pre:
        case TagId::Small:
        case TagId::Strong:
        case TagId::U: return writeChildren(add(parent, source.tag, &source), source);
        // These four are written without children. A do's task stays in the deck, and the page
        // reaches it through deckElement.
        case TagId::Do:
            if (TWmlTask_Of(source).kind == WmlTaskKind::None)
                return;
            [[fallthrough]];
        case TagId::Br:
        case TagId::Img:
        case TagId::Timer: add(parent, source.tag, &source); return;
        case TagId::A:
        case TagId::Anchor: return writeLink(parent, source);
        case TagId::FieldSet: return writeFieldSet(parent, source);
        case TagId::Table: return writeTable(parent, source);
        case TagId::Input: return writeInput(parent, source);
        case TagId::Select: return writeSelect(parent, source);
        case TagId::Unknown: return writeChildren(parent, source);
        default: return;
        }
    }

    void writeLink(TElementNode* parent, const TElementNode& source) {
        TElementNode* link = add(parent, TagId::A, &source);
        // Both a and anchor become an a, and href isn't among the shared attributes, so the flag
        // is what marks the element as a link.
        if (link)
            link->flags.set(ElementFlag::Link);
        writeChildren(link, source);
    }

    void writeFieldSet(TElementNode* parent, const TElementNode& source) {
        TElementNode* fieldSet = add(parent, TagId::FieldSet, &source);
        if (source.has(AttrId::Title))
            addText(add(fieldSet, TagId::Legend), substitute(source.value(AttrId::Title)).text());
        writeChildren(fieldSet, source);
    }

    void writeTable(TElementNode* parent, const TElementNode& source) {
        // A count that is not positive means no limit. Passing on a limit of 0 would leave
        // writeRow without a cell to put content in.
        const int32_t columns = TStr_ParseIntSaturated(source.value(AttrId::Columns));
        TElementNode* rows = add(add(parent, TagId::Table, &source), TagId::TBody);
        for (const TDocNode* row : TNodePool_Children<TDocNode>(&source)) {
            if (row->is(TagId::Tr))
                writeRow(add(rows, TagId::Tr), *row, columns > 0 ? columns : INT32_MAX,
                         source.value(AttrId::Align));
        }
    }

    // Cells beyond the table's columns join the last one (WML 1.3, 11.8.5).
    void writeRow(TElementNode* row, const TDocNode& source, size_t columns,
                  std::string_view alignments) {
        TElementNode* cell = nullptr;
        size_t column = 0;
        for (const TDocNode* node : TNodePool_Children(&source)) {
            if (!node->is(TagId::Td))
                continue;
            // With align "LCR" and 3 columns, the first three cells get left, center and right.
            // The fourth finds column at 3, so its content joins the third cell after a space. A
            // column with no letter, or one other than C or R, is aligned left.
            const char letter =
                column < alignments.size() ? TChar_ToUpper(alignments[column]) : 'L';
            if (column++ < columns)
                cell = add(row, TagId::Td, nullptr,
                           {{AttrId::Align, letter == 'C'   ? "center"
                                            : letter == 'R' ? "right"
                                                            : "left"}});
            else
                addText(cell, " ");
            writeChildren(cell, *node->asElement());
        }
    }

    void writeInput(TElementNode* parent, const TElementNode& source) {
        // The deck's value attribute isn't copied to the page: this call settles the variable, and
        // TWmlField_Bind later fills the control from it. Of the types, only password is carried
        // over.
        TWmlInput_Initialize(scope_, source);
        add(parent, TagId::Input, &source,
            {PresentIf(source.value(AttrId::Type) == "password", AttrId::Type, "password")});
    }

    void writeSelect(TElementNode* parent, const TElementNode& source) {
        TElementNode* select = add(parent, TagId::Select, &source,
                                   {PresentIf(TWmlSelect_IsMultiple(source), AttrId::Multiple)});
        // Yields the options inside groups too, so the page gets one flat list in the deck's
        // order. TWmlField_Bind reads the selected attribute to check the controls.
        for (const TWmlOption& option : TWmlSelect_Initialize(scope_, source)) {
            TByteBuffer label;
            for (const TDocNode* node : TNodePool_Children<TDocNode>(option.element)) {
                if (const TTextNode* text = node->asText())
                    TWmlScope_Substitute(scope_, label, source.tree->text.view(text->span), false);
            }
            addText(add(select, TagId::Option, option.element,
                        {PresentIf(option.selected, AttrId::Selected)}),
                    label.text());
        }
    }

    TWmlScope& scope_;
    TDocTree& page_;
};

}  // namespace

void TWmlCard_WriteOut(TWmlScope& scope, const TElementNode* card, TDocTree& page) {
    CardWriter{scope, page}.writePage(card);
}
