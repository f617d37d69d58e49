/*
 * Loads pages for the markup tests and flattens their trees into one line by a depth-first walk.
 */
#include "markup_fixture.h"

#include "page/parse_job.h"

std::string Outline(const TDocNode& node, const TTextBuffer& text) {
    // Quotes within the text are not escaped.
    if (const TTextNode* textNode = node.asText())
        return '"' + ToUtf8(text.view(textNode->span), text.textCharset) + '"';
    std::string outline = ToUtf8(TElementNode_GetName(*node.asElement()), text.textCharset);
    if (!node.first())
        return outline;
    outline += '(';
    for (const TDocNode* child = node.first(); child; child = child->next())
        outline += Outline(*child, text) + (child->next() ? " " : "");
    return outline + ')';
}

std::string BodyOutline(TestPage& page) {
    const TDocTree& tree = page.tree();
    // Walks in document order, so the outermost BODY is found first and a nested one shows up
    // inside its outline.
    for (const TDocNode* node = tree.root; node; node = TDocNode_Following(*node, tree.root)) {
        if (node->is(TagId::Body))
            return Outline(*node, tree.text);
    }
    return "no body";
}

void LoadInChunks(TestPage& page, std::string_view body, size_t chunkSize,
                  std::string_view contentType, std::string_view name) {
    // The chunk size must be set before Open starts the load.
    page.site.Add(name, body, contentType).chunkSize = chunkSize;
    page.Open(name);
}
