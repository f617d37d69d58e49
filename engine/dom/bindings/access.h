// What getters, setters and methods work with.
#pragma once

#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/frame_calls.h"
#include "dom/host/members.h"
#include "dom/host/wrapper.h"
#include "dom/page_calls.h"
#include "layout/layout.h"
#include "layout/viewport.h"
#include "markup/doc_tree.h"
#include "net/resource/resource_handle.h"
#include "script/script.h"

/// A running script and the live wrapper that it is using. What makes a value aborts the context
/// when memory runs out.
struct TFrame;

struct TDomScope {
    TJsContext& context;
    TJsDomWrapper& self;

    TDomFrame& frame() const { return *self.binding->frame; }
    TDomDocument& document() const { return *frame().domDocument; }
    TLayout& layout() const { return *document().layout; }
    TScriptHost& host() const;
    /// The frame of the script, which need not be that of the wrapper.
    TDomFrame& callerFrame() const;
    Charset charset() const { return TDom_FrameCalls().documentCharset(document()); }

    // Null while the frame has no document.
    TParseJob* job() const { return frame().parseJobs.current; }
    TDocTree* tree() const { return TDom_PageCalls().tree(frame().parseJobs); }
    TDocNode* root() const { return job() ? tree()->root : nullptr; }
    TUrl baseUrl() const { return TDom_PageCalls().baseUrl(frame().parseJobs); }

    /// The node of the key; the document node where that has none.
    TDocNode* node() const { return self.key.node ? self.key.node : root(); }
    /// For the kinds whose key has an element.
    TElementNode& element() const { return *self.key.node->asElement(); }

    TJsValue text(std::string_view text) const;
    /// Null for no node.
    TJsValue wrap(TDocNode* node) const;
    /// Another thing of the same frame.
    TJsValue wrap(const TDomWrapperKey& key) const;
    /// Null for no frame.
    TJsValue window(TFrame* of) const;
    TJsDomWrapper* wrapperOf(const TDomWrapperKey& key) const;

    // A script can be ahead of the page that it looks at. These make it wait, and answer true,
    // while what it needs is missing and can still come. Then the caller just returns.

    /// For the frame to show its first document.
    bool waitsForDocument() const;
    /// For the builder to get further.
    bool waitsForBuilder() const;
    /// For the builder to give the element its box and its control.
    bool waitsFor(const TElementNode& element) const;
    /// The element's box. Null when it has none, and while the script has to wait for it.
    TElementBox* elementBox() const { return waitsFor(element()) ? nullptr : element().box; }

    /// The next node in document order below `top`, short of those that are not built yet.
    TDocNode* following(const TDocNode& node, const TDocNode* top) const;
    /// The first element with that tag below `top`, or null.
    TElementNode* findFirst(const TDocNode* top, TagId tag) const;
};

struct TDomAccess : TDomScope {
    const TDomPropertyEntry& entry;
};

/// The arguments have been converted as the method's row asks.
struct TDomCall : TDomScope {
    TJsArgs args;

    /// Of a method that takes strings. Empty for a missing argument.
    std::string_view string(int index) const {
        return args[index].isString() ? args[index].string().text() : "";
    }
    int32_t integer(int index) const { return TJsValue_ToInt32(args[index]); }
};

/// The text of an assigned value, for the length of a setter.
class ValueText {
public:
    explicit ValueText(const TJsValue& value) : text_(TJsValue_FormatText(buffer_, value)) {}
    ValueText(const ValueText&) = delete;

    operator std::string_view() const { return text_; }

private:
    JsTextBuffer buffer_;
    std::string_view text_;
};

/// The parser's marker for the end of a form is no node to scripts.
inline bool TDomNode_IsHidden(const TDocNode& node) {
    return node.is(TagId::EndForm);
}

/// A new element outside the tree, for `new Image`. Null for an unknown name or without memory.
TElementNode* THostScriptCall(TDocTree& tree, std::string_view tagName);

/// The whole of the text as a decimal number.
std::optional<int32_t> TJsDom_ParseInteger(std::string_view text);
