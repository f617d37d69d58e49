/*
 * Walks the node tree of a frame's current parse job and writes the computed declarations of the
 * elements that have a box. The frame's overload picks the elements, indents them and labels them,
 * then calls the element's overload for the text between the braces. Text is gathered in the
 * document's charset and converted to UTF-8 at the end of each piece.
 */
#include "tools/headless/style_dump.h"

#include "core/frame.h"
#include "layout/boxes/element_boxes.h"
#include "page/parse_job.h"
#include "tools/headless/page.h"

namespace {

constexpr size_t kIndentWidth = 2;

std::string Label(const TElementNode& element) {
    std::string label{TElementNode_GetName(element)};
    if (element.has(AttrId::Id))
        label.append("#").append(element.value(AttrId::Id));
    // The attribute's value is added as it stands, so two classes `a b` appear as `.a b`.
    if (element.has(AttrId::Class))
        label.append(".").append(element.value(AttrId::Class));
    return ToUtf8(label, element.tree->text.textCharset);
}

}  // namespace

std::string DumpStyle(const TElementNode& element) {
    if (!element.box)
        return {};
    std::string dump;
    for (const TCssDeclEntry& entry : element.box->computed.entries()) {
        TByteBuffer value;
        // An entry that cannot be formatted ends the list; those before it are still returned.
        if (!TCssDeclEntry_Format(entry, value))
            break;
        dump.append(dump.empty() ? "" : "; ").append(TCssProp_GetInfo(entry.property).name);
        dump.append(": ").append(value.text());
    }
    return ToUtf8(dump, element.tree->text.textCharset);
}

std::string DumpStyle(TFrame& frame) {
    const TParseJob* job = frame.parseJobs.current;
    std::string dump;
    // A frame without a current job, or a job without a root, gives an empty dump.
    for (const TDocNode* node = job ? job->tree.root : nullptr; node;
         node = TDocNode_Following(*node, job->tree.root)) {
        const TElementNode* element = node->asElement();
        if (!element || !element->box || !element->box->computed)
            continue;
        // A node of depth 1 starts at the margin, and one of depth 3 gets 4 spaces.
        dump.append((TNodePool_Depth(node) - 1) * kIndentWidth, ' ');
        dump += Label(*element) + " {" + DumpStyle(*element) + "}\n";
    }
    return dump;
}
