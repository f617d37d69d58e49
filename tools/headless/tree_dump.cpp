/*
 * Writes a document's nodes depth first, one to a line, and then does the same for its child
 * frames. AppendFrame handles one frame and calls itself for the children, while AppendChildren
 * descends through the nodes and has Describe word each line.
 */
#include "tools/headless/tree_dump.h"

#include "core/frame.h"
#include "page/parse_job.h"
#include "tools/headless/page.h"

namespace {

std::string Quoted(std::string_view text, Charset charset) {
    std::string quoted = "\"";
    // Converting comes before escaping: in UTF-8 no part of a longer character can look like a
    // quote or a backslash, whereas the second byte of a Shift_JIS character can.
    for (char c : ToUtf8(text, charset)) {
        if (c == '\n')
            quoted += "\\n";
        else if (c == '"' || c == '\\')
            quoted += {'\\', c};
        else
            quoted += c;
    }
    return quoted + '"';
}

std::string Describe(const TDocNode& node, const TTextBuffer& text) {
    if (const TTextNode* textNode = node.asText())
        return Quoted(text.view(textNode->span), text.textCharset);
    // A node that is not text is taken to be an element.
    const TElementNode& element = *node.asElement();
    std::string line = ToUtf8(TElementNode_GetName(element), text.textCharset);
    for (const TAttr& attr : element.attrs()) {
        line += ' ' + ToUtf8(TElementNode_GetAttrName(element, attr), text.textCharset);
        // An attribute without a value appears as its name alone.
        if (attr.value.exists())
            line += '=' + Quoted(element.valueOf(attr), text.textCharset);
    }
    return line;
}

void AppendLine(std::string& dump, int depth, const std::string& line) {
    dump.append(2 * depth, ' ').append(line) += '\n';
}

void AppendChildren(std::string& dump, int depth, const TDocNode& parent, const TTextBuffer& text) {
    // The parent itself gets no line, so the root of a tree is not shown.
    for (const TDocNode* node = parent.first(); node; node = node->next()) {
        AppendLine(dump, depth, Describe(*node, text));
        AppendChildren(dump, depth + 1, *node, text);
    }
}

void AppendFrame(std::string& dump, int depth, const TFrame& frame) {
    if (const TParseJob* job = frame.parseJobs.current; job && job->tree.root)
        AppendChildren(dump, depth, *job->tree.root, job->tree.text);
    // Child frames are visited even when this frame has no tree. Their names are read in this
    // frame's charset, and their contents go one level deeper than the `frame` line.
    for (const TFrame* child = frame.firstChild; child; child = child->nextSibling) {
        AppendLine(
            dump, depth,
            "frame " + Quoted(TAtom_View(child->name), TDocument_GetCharset(frame.document)));
        AppendFrame(dump, depth + 1, *child);
    }
}

}  // namespace

std::string DumpTree(const TFrame& frame) {
    std::string dump;
    AppendFrame(dump, 0, frame);
    return dump;
}
