// From text as written to text as it is painted.
#include <algorithm>

#include "base/charset/japanese_tables.h"
#include "base/strings/char_class.h"
#include "markup/scan/references.h"
#include "markup/text_decoding.h"
#include "page/box_building/element_builders.h"
#include "page/tree_building/doc_builder.h"

namespace {

// Turns the text of a node from its written form into what the page shows, and tracks how
// neighbouring texts join. TextShaper resolves character references and treats white space by the
// node's Spacing, writing into builder.scratch; Store then copies the result back to the tree's
// text buffer. BuildRunningText also makes the text box, or drops a blank that shows nothing. The
// TTextFlow carries the column and whether a space came last from one text to the next, and the
// two TTextFlow functions adjust it where an element begins or ends.
constexpr size_t kTabWidth = 8;
constexpr char32_t kSoftHyphen = 0xAD;

// Collapsed turns a run of white space into one space. Preformatted keeps lines and replaces tabs
// by spaces. Editable keeps lines and leaves tabs as they are.
enum class Spacing { Collapsed, Preformatted, Editable };

/// Writes one node's text into the builder's scratch buffer. Answers false when out of memory.
class TextShaper {
public:
    TextShaper(TDocBuilder& builder, TTextFlow& flow, Spacing spacing)
        : builder_(builder), out_(builder.scratch), flow_(flow), spacing_(spacing) {
        out_.clear();
    }

    // Goes from one character reference to the next. What a reference yields is not scanned again,
    // so "&amp;lt;" comes out as "&lt;".
    bool shape(std::string_view text) {
        while (const std::optional<TFoundReference> found =
                   TCharReference_Find(text, ReferenceContext::Text)) {
            if (!addLiteral(found->before) || !addCharacter(found->codePoint))
                return false;
            text = found->after;
        }
        return addLiteral(text);
    }

private:
    bool addLiteral(std::string_view text) {
        return spacing_ == Spacing::Collapsed ? addCollapsed(text) : addLines(text);
    }

    // Appends the whole text first and then closes the gaps in place, so there is one allocation
    // at most and the writing end cannot overtake the reading.
    bool addCollapsed(std::string_view text) {
        const size_t start = out_.size();
        if (!out_.append(text))
            return false;
        uint8_t* end = out_.begin() + start;
        // Starts from what the text before left, so "a " followed by " b" in the next node gives
        // "a b" over both.
        bool afterSpace = flow_.afterSpace;
        for (const uint8_t c : text) {
            const bool isSpace = c <= ' ';
            // A NUL is dropped without counting as a space. Other control characters count as one:
            // "a\n\tb" becomes "a b".
            if (isSpace && (afterSpace || c == '\0'))
                continue;
            *end++ = isSpace ? ' ' : c;
            afterSpace = isSpace;
        }
        flow_.afterSpace = afterSpace;
        out_.truncate(end - out_.begin());
        return true;
    }

    // Takes stretches free of control characters whole and handles the control characters between
    // them one at a time.
    bool addLines(std::string_view text) {
        while (!text.empty()) {
            const auto isControl = [](uint8_t c) { return c < ' '; };
            const std::string_view plain{text.begin(),
                                         std::find_if(text.begin(), text.end(), isControl)};
            text.remove_prefix(plain.size());
            if (!addVisible(plain))
                return false;
            // Dropping the '\r' makes the pair count as one line end; a '\r' by itself is a line
            // end too.
            if (text.starts_with("\r\n"))
                text.remove_prefix(1);
            if (!text.empty() && !addControl(text.front()))
                return false;
            text.remove_prefix(text.empty() ? 0 : 1);
        }
        return true;
    }

    bool addControl(char c) {
        constexpr std::string_view kTabStop = "        ";
        static_assert(kTabStop.size() == kTabWidth);
        // A tab fills up to the next multiple of eight: at column 10 the remainder is 2, so six
        // spaces are added and the text goes on at column 16.
        if (c == '\t')
            return addVisible(
                spacing_ == Spacing::Editable ? "\t" : kTabStop.substr(flow_.column % kTabWidth));
        // Control characters other than tabs and line ends are dropped from text that keeps its
        // lines.
        if (c != '\n' && c != '\r')
            return true;
        // A new line begins with a fresh flow, so tab stops are counted from its start.
        flow_ = {};
        return out_.push('\n');
    }

    bool addVisible(std::string_view text) {
        noteVisible(text.size());
        return out_.append(text);
    }

    void noteVisible(size_t length) {
        flow_.column += length;
        // Visible text ends a run of spaces, but empty text must leave the flow as it was.
        flow_.afterSpace &= length == 0;
    }

    bool addCharacter(char32_t codePoint) {
        // White space written as a reference goes the same way as typed white space, so
        // "&#32;&#32;" collapses and "&#10;" ends a line in preformatted text.
        if (codePoint > 0 && codePoint <= ' ') {
            const char c = static_cast<char>(codePoint);
            return addLiteral({&c, 1});
        }
        // Lines are never broken at one, so it would only show as a stray hyphen.
        if (codePoint == kSoftHyphen)
            return true;
        const size_t start = out_.size();
        if (!TText_AppendCodePoint(out_, codePoint, builder_.frame,
                                   TParseJob_GetCharset(*builder_.job)))
            return false;
        // The width is counted in bytes of the page's charset, the same measure that addVisible
        // uses.
        noteVisible(out_.size() - start);
        return true;
    }

    TDocBuilder& builder_;
    TByteBuffer& out_;
    TTextFlow& flow_;
    Spacing spacing_;
};

// The line end right after the start tag only sets the content off in the source.
std::string_view WithoutOpeningLineEnd(const TTextNode& node, std::string_view text) {
    // A text that follows another node is not at the start tag, so its line end is kept.
    if (node.previous() || !(node.up()->is(TagId::Pre) || node.up()->is(TagId::TextArea)))
        return text;
    if (text.starts_with('\r'))
        text.remove_prefix(1);
    return text.starts_with('\n') ? text.substr(1) : text;
}

// Reads from the tree's buffer and writes to the scratch buffer, so the source stays whole while
// it is being shaped. The result is not the node's text until Store is called.
bool Shape(TDocBuilder& builder, TTextNode& node, TTextFlow& flow, Spacing spacing) {
    const std::string_view text = builder.job->tree.text.view(node.span);
    return TextShaper{builder, flow, spacing}.shape(WithoutOpeningLineEnd(node, text));
}

/// Makes the scratch buffer the node's text: in its old place, unless it has grown.
bool Store(TDocBuilder& builder, TTextNode& node) {
    TTextBuffer& buffer = builder.job->tree.text;
    const std::string_view text = builder.scratch.text();
    // References and collapsing usually shorten the text, and it then fits where it was. Text that
    // has grown goes to the end of the buffer under a new span; if that fails, the node keeps its
    // old one.
    if (text.size() <= static_cast<size_t>(node.span.length)) {
        std::copy(text.begin(), text.end(), buffer.bytes.chars() + node.span.offset);
        node.span.length = static_cast<int32_t>(text.size());
        return true;
    }
    const std::optional<TTextSpan> span = TTextBuffer_Append(buffer, text);
    node.span = span.value_or(node.span);
    return span.has_value();
}

void RewriteAsHalfWidth(TByteBuffer& text) {
    // Plain ASCII text is spared the conversion.
    if (std::any_of(text.begin(), text.end(), TChar_IsNonAscii))
        text.truncate(
            TCharset_TextToHalfWidth(text.chars(), text.text(), Charset::ShiftJis).written);
}

bool BuildRunningText(TDocBuilder& builder, TTextNode& node, TElementBox& parent) {
    node.preformatted = parent.computed.keyword(CssProp::WhiteSpace) == CssKeyword::Pre;
    TTextFlow unseen;
    // Text in a parent that is not laid out uses a flow of its own, so that hidden words do not
    // decide whether a visible space is kept.
    TTextFlow& flow = parent.layoutBox ? builder.flow : unseen;
    const std::string_view written = builder.job->tree.text.view(node.span);
    // Has to be read before shaping and storing: collapsing may drop the leading space, and Store
    // may overwrite the written text.
    node.spaceBefore =
        !node.preformatted && !written.empty() && static_cast<uint8_t>(written.front()) <= ' ';
    if (!Shape(builder, node, flow, node.preformatted ? Spacing::Preformatted : Spacing::Collapsed))
        return false;
    // Preformatted text counts on the widths that its author saw.
    if (builder.halfWidth && !node.preformatted &&
        TParseJob_GetCharset(*builder.job) == Charset::ShiftJis)
        RewriteAsHalfWidth(builder.scratch);
    if (!Store(builder, node))
        return false;

    // An only child stays, however empty: scripts use such a blank as a place for their text. So
    // does a blank that is not shown or follows what is not, as it may be once a script shows that.
    const TElementNode* previous = node.previous() ? node.previous()->asElement() : nullptr;
    // A sibling that has a box but no layout box is in the tree without being shown.
    const bool followsHidden = previous && previous->box && !previous->box->layoutBox;
    if (node.span.length == 0 && (node.previous() || node.next()) && parent.layoutBox &&
        !followsHidden) {
        // The node leaves the tree here and gets no box, so it must not be used as part of the
        // tree after this call. It still counts as success.
        TNodePool_Detach(builder.job->tree.pool, &node);
        return true;
    }
    node.box = TBox_BuildText(*builder.layout, parent, node.span, node.preformatted);
    return node.box != nullptr;
}

// How an element sits in the surrounding text: InText does not disturb the flow, AtomInText acts
// like a visible character, Aside has a flow of its own inside, and OwnLines separates the text
// before it from the text after.
enum class Placement { InText, AtomInText, Aside, OwnLines };

// Floated or positioned replaced elements, plug-ins, controls and subdocuments leave the text as
// if they were not there. A kind not listed is taken to stand on its own lines.
Placement PlacementOf(RenderKind kind) {
    switch (kind) {
    case RenderKind::None:
    case RenderKind::Inline:
    case RenderKind::ReplacedFloat:
    case RenderKind::ReplacedPositioned:
    case RenderKind::PluginFloat:
    case RenderKind::PluginPositioned:
    case RenderKind::ControlFloat:
    case RenderKind::ControlPositioned:
    case RenderKind::SubDocFloat:
    case RenderKind::SubDocPositioned: return Placement::InText;
    case RenderKind::ReplacedInline:
    case RenderKind::PluginInline:
    case RenderKind::ControlInline:
    case RenderKind::SubDocInline: return Placement::AtomInText;
    case RenderKind::InlineBlock:
    case RenderKind::Float:
    case RenderKind::Positioned:
    case RenderKind::TableFloat:
    case RenderKind::TablePositioned: return Placement::Aside;
    default: return Placement::OwnLines;
    }
}

}  // namespace

bool THtmlBuilder_BuildText(TDocBuilder& builder, TTextNode& node) {
    const TagId parent = node.parentElement()->tag;
    // Script and style text stays exactly as written; references in it are not resolved.
    if (builder.skipped || parent == TagId::Script || parent == TagId::Style)
        return true;
    if (parent != TagId::Title && !builder.flags.has(BuilderFlag::NoTextBoxes))
        return BuildRunningText(builder, node, TDocBuilder_ParentBox(builder, node));

    // Titles, text areas and text built without boxes do not run on from the text around them, so
    // they start with a flow of their own and leave builder.flow alone.
    TTextFlow own;
    node.preformatted = parent == TagId::TextArea;
    return Shape(builder, node, own, node.preformatted ? Spacing::Editable : Spacing::Collapsed) &&
           Store(builder, node);
}

// Text inside a block, or inside something set aside, starts afresh. An atom only ends a run of
// spaces, so a space written after an image is kept.
void TTextFlow_EnterElement(TTextFlow& flow, const TElementBox& box) {
    const Placement placement = PlacementOf(box.renderKind);
    if (placement == Placement::AtomInText)
        flow.afterSpace = false;
    else if (placement != Placement::InText)
        flow = {};
}

// After an element set aside, a following space is kept, whatever its content ended with. After
// one on its own lines the text starts afresh. Atoms were dealt with on entry and need nothing
// here.
void TTextFlow_LeaveElement(TTextFlow& flow, const TElementBox& box) {
    const Placement placement = PlacementOf(box.renderKind);
    if (placement == Placement::Aside)
        flow.afterSpace = false;
    else if (placement == Placement::OwnLines)
        flow = {};
}
