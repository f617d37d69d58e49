/*
 * Turns the layout of a frame into text, either as an indented list of boxes with their rectangles
 * or as the bare text of its lines. For the list, BoxDump descends through the box tree and, at an
 * inline area, changes over to the area's lines and their items. The bare text comes from a flat
 * walk over the same tree that stops only at inline areas. Both ways go on into child frames,
 * whether these belong to a frameset or sit in a line as an iframe, so the functions for frames
 * and for boxes call each other. Nothing in the layout is changed.
 */
#include "tools/headless/box_dump.h"

#include <sstream>

#include "core/frame.h"
#include "layout/boxes/box_tree.h"
#include "layout/flow/list_marker.h"
#include "tools/headless/page.h"

namespace {

// A run holds only a span of the layout's text, which is in the charset of the page, hence the
// conversion.
std::string TextOf(const TLayout& layout, const TTextRunBox& run) {
    return ToUtf8(layout.text->view(run.span), layout.text->textCharset);
}

// Markers drawn as a shape have no text and are shown as a star. The text of the others is copied
// into a string, as the buffer ends with this call.
std::string TextOf(const TMarkerItem& marker) {
    TMarkerTextBuffer buffer;
    return std::string{TListMarker_IsGlyph(marker.type)
                           ? "*"
                           : TListMarker_FormatText(marker.type, marker.value, buffer)};
}

// Null for a box of any other kind, and for an iframe that has no frame.
const TFrame* FrameShownBy(const TBox& box) {
    const auto* subDocument = box_cast<TSubDocBox>(&box);
    return subDocument ? subDocument->description.frame : nullptr;
}

// A class without a name here gives an empty view, and AddBox then writes no line for the block
// but still visits its children.
std::string_view NameOf(const TBlockBox& block) {
    switch (block.layoutClass) {
    case LayoutClass::FloatLeft:
    case LayoutClass::FloatRight: return "float";
    case LayoutClass::Absolute: return "positioned";
    case LayoutClass::InlineBlockContent: return "button";
    case LayoutClass::Marquee: return "marquee";
    case LayoutClass::Root: return "root";
    case LayoutClass::Block: return "block";
    default: return {};
    }
}

/// Empty for what is not worth a line.
std::string_view NameOf(const TBox& box) {
    switch (box.kind) {
    case BoxKind::Block: return NameOf(box.as<TBlockBox>());
    case BoxKind::Table: return "table";
    case BoxKind::TableCaption: return "caption";
    case BoxKind::TableCell: return "cell";
    // A run without width has nothing to show, so AddLines passes over it.
    case BoxKind::TextRun: return box.as<TTextRunBox>().rect.width > 0 ? "text" : "";
    case BoxKind::Replaced: return "image";
    case BoxKind::Control: return "control";
    case BoxKind::Plugin: return "plug-in";
    case BoxKind::SubDoc: return "iframe";
    case BoxKind::InlineFragment: return "fragment";
    case BoxKind::ListMarker:
    case BoxKind::ListMarkerImage: return "marker";
    default: return {};
    }
}

// Collects the lines in `text`. The depth is handed down through the calls and not stored, so a
// nested frame simply carries on from the depth of its parent.
class BoxDump {
public:
    std::string text;

    void AddFrame(const TFrame& frame, int depth) {
        if (frame.isFrameset()) {
            for (const TFrame* child = frame.firstChild; child; child = child->nextSibling) {
                const std::string name{TAtom_View(child->name)};
                // Only the size of the child's view is given. Its boxes follow in coordinates of
                // their own document, which start again at 0,0.
                AddLine(depth, "frame", {}, {0, 0, child->view.width, child->view.height}, name);
                AddFrame(*child, depth + 1);
            }
        } else if (const TLayerBox* root = TLayout_GetRootBox(frame.view.layout)) {
            AddBox(frame.view.layout, *root, depth);
        }
    }

private:
    // `rect` is relative to `origin`: an origin of 2,2 and a rectangle at 10,0 of 25x10 give "12,2
    // 25x10". An empty `quoted` leaves out the quotation marks too.
    void AddLine(int depth, std::string_view name, TPoint origin, const TRect& rect,
                 const std::string& quoted = {}) {
        using std::to_string;
        text.append(depth * 2, ' ').append(name);
        text += ' ' + to_string(origin.x + rect.x) + ',' + to_string(origin.y + rect.y) + ' ' +
                to_string(rect.width) + 'x' + to_string(rect.height);
        text += quoted.empty() ? "\n" : " \"" + quoted + "\"\n";
    }

    void AddItem(const TLayout& layout, const TInlineItem& item, TPoint origin, int depth) {
        std::string quoted;
        if (const auto* run = box_cast<TTextRunBox>(&item))
            quoted = TextOf(layout, *run);
        else if (const auto* marker = box_cast<TMarkerItem>(&item))
            quoted = TextOf(*marker);
        const auto* atomic = box_cast<TAtomicItem>(&item);
        // An atomic item is listed with its content rectangle, the others with the whole rectangle
        // of the item.
        AddLine(depth, NameOf(item), origin, atomic ? atomic->contentRect() : item.rect, quoted);
        if (const TFrame* frame = FrameShownBy(item))
            AddFrame(*frame, depth + 1);
    }

    void AddLines(const TLayout& layout, const TInlineAreaBox& area, int depth) {
        // Lines and their items are both placed relative to the area, not items to their line, so
        // one origin serves for all.
        const TPoint origin = TLayout_GetBoxOrigin(layout, area);
        for (const TLineBox& line : TInlineArea_Lines(area)) {
            AddLine(depth, "line", origin, line.rect);
            for (const TBox* item : TLineBox_Items(line)) {
                if (!NameOf(*item).empty())
                    AddItem(layout, item->as<TInlineItem>(), origin, depth + 1);
            }
        }
    }

    void AddBox(const TLayout& layout, const TBox& box, int depth) {
        // The area gets no line of its own; its lines stand at the depth it was given.
        if (const auto* area = box_cast<TInlineAreaBox>(&box))
            return AddLines(layout, *area, depth);
        if (const std::string_view name = NameOf(box); !name.empty()) {
            // A box that has a name and is no TBlockBox is taken for a TTableFramedBox here.
            // Whoever names another kind of block-level box must see that this still holds.
            const TRect& rect =
                box.is<TBlockBox>() ? box.as<TBlockBox>().rect : box.as<TTableFramedBox>().rect;
            // The origin is already the corner of the box, so only the size is taken from its
            // rectangle. The depth grows only if a line was written, which keeps the children of a
            // nameless box at their parent's level.
            AddLine(depth++, name, TLayout_GetBoxOrigin(layout, box),
                    {0, 0, rect.width, rect.height});
        }
        for (const TBox* child : box.children())
            AddBox(layout, *child, depth);
    }
};

// The text of iframes is gathered apart and follows the line that holds them, so it does not break
// the line in the middle.
void WriteLineText(const TLayout& layout, const TLineBox& line, std::ostream& out) {
    std::string text;
    std::string frames;
    for (const TBox* item : TLineBox_Items(line)) {
        if (const auto* run = box_cast<TTextRunBox>(item))
            text += TextOf(layout, *run);
        else if (const auto* marker = box_cast<TMarkerItem>(item))
            text += TextOf(*marker) + ' ';
        else if (const TFrame* frame = FrameShownBy(*item))
            frames += DumpText(*frame);
    }
    // For a line of spaces alone the search gives npos, and npos + 1 is 0, so the whole text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    // An empty line is kept as a blank one, unless it is empty only because it holds nothing but
    // iframes with text.
    if (!text.empty() || frames.empty())
        out << text << '\n';
    out << frames;
}

}  // namespace

std::string DumpBoxes(const TFrame& frame) {
    BoxDump dump;
    dump.AddFrame(frame, 0);
    return dump.text;
}

void WriteText(const TFrame& frame, std::ostream& out) {
    if (frame.isFrameset()) {
        for (const TFrame* child = frame.firstChild; child; child = child->nextSibling)
            WriteText(*child, out);
        return;
    }
    const TLayout& layout = frame.view.layout;
    const TBox* root = TLayout_GetRootBox(layout);
    // Visits the boxes in tree order without recursion. Without a root the loop does not run and
    // nothing is written.
    for (const TBox* box = root; box; box = TNodePool_NextInOrder(box, root)) {
        if (const auto* area = box_cast<TInlineAreaBox>(box)) {
            for (const TLineBox& line : TInlineArea_Lines(*area))
                WriteLineText(layout, line, out);
        }
    }
}

std::string DumpText(const TFrame& frame) {
    std::ostringstream text;
    WriteText(frame, text);
    return std::move(text).str();
}
