// The walk that follows the parser through the document tree and builds each node, and the element
// handlers that it calls.
#pragma once

#include "base/strings/atom.h"
#include "page/time_slice.h"
#include "page/tree_building/html_builder.h"
#include "style/declarations.h"

struct TDocName;
struct TDocResourceEntry;
struct TFocusItem;

/// Where running text stands, which decides what becomes of the next white space.
struct TTextFlow {
    bool afterSpace = true;  ///< or at the start of a line
    size_t column = 0;       ///< in preformatted text
};

/// What an EMBED, OBJECT or APPLET turned out to be.
enum class EmbeddedKind : uint8_t { Fallback, Image, Document, Plugin };

struct TDocBuilder : THtmlBuilder {
    TDocNode* parent = nullptr;     ///< whose children are being built
    TDocNode* lastBuilt = nullptr;  ///< among those
    TDocNode* prefetched = nullptr;
    TElementNode* skipped = nullptr;  ///< the open element whose content is not shown, if any
    bool finished = false;
    bool wasShown = false;  ///< an unclosed stream was laid out as if it were complete
    bool changed = false;   ///< since then
    bool scripting = false;
    bool showsTables = true;
    bool halfWidth = false;
    FirstScreenRuns firstScreen;
    /// Optional: sees each element once it has its box and control. False when out of memory.
    bool (*elementBuilt)(TDocBuilder&, TElementNode&) = nullptr;

    TTextFlow flow;
    TByteBuffer scratch;
    TDocName* map = nullptr;  ///< of the open MAP
    bool sawTitle = false;

    // From an element's preparation to its handler.
    ScopedAtom linkUrl;
    TDocResourceEntry* awaited = nullptr;
    EmbeddedKind embedded = EmbeddedKind::Fallback;
};

extern const TDocBuilderFuncs kHtmlBuilderFuncs;

void TDocBuilder_Init(TDocBuilder& builder, TDocTypeHandler& binding);
/// One slice. True once the document is complete.
bool TDocBuilder_Step(TDocBuilder& builder);

/// The box to build the node's under. There is one everywhere inside BODY.
inline TElementBox& TDocBuilder_ParentBox(const TDocBuilder& builder, const TDocNode& node) {
    return *THtmlBuilder_GetParentBox(builder, node);
}

/// An attribute's value with its references decoded, good until the next use of `scratch`.
/// Empty when out of memory.
std::string_view TDocBuilder_DecodeAttr(TDocBuilder& builder, const TElementNode& element,
                                        AttrId id);
/// Resolves an attribute value against the document's base URL.
Status TDocBuilder_ResolveUrl(TDocBuilder& builder, std::string_view text, ScopedAtom& url);
/// The focus item of the element's box, made on first use. Null when out of memory.
TFocusItem* TDocBuilder_FocusItem(THtmlBuilder& builder, TElementNode& element);
/// Whether a finished load gave no content, or only a server's error page.
bool TDocBuilder_LoadFailed(const TResourceHandle& handle);

// A handler that answers Status is called again on later steps while it answers TryLater; its one
// failure is OutOfMemory. The others answer false when out of memory.

// text_nodes.cpp

/// Makes the node's text what is shown and gives it a box. White space that shows nothing leaves
/// the tree.
[[nodiscard]] bool THtmlBuilder_BuildText(TDocBuilder& builder, TTextNode& node);
void TTextFlow_EnterElement(TTextFlow& flow, const TElementBox& box);
void TTextFlow_LeaveElement(TTextFlow& flow, const TElementBox& box);

// head_elements.cpp

void THtmlBuilder_EndTitle(TDocBuilder& builder, TElementNode& title);
Status THtmlBuilder_StartBase(TDocBuilder& builder, TElementNode& base);
Status THtmlBuilder_StartMeta(TDocBuilder& builder, TElementNode& meta);
Status THtmlBuilder_HandleStyleElement(TDocBuilder& builder, TElementNode& style);
/// Before the element's end it only starts the sheet's load.
Status THtmlBuilder_HandleLinkStyleSheet(TDocBuilder& builder, TElementNode& link, bool atEnd);

// script_elements.cpp

Status THtmlBuilder_EndScript(TDocBuilder& builder, TElementNode& script);
/// BODY's ONLOAD and its kin, which are the window's.
[[nodiscard]] bool THtmlBuilder_BindWindowEvents(TDocBuilder& builder, TElementNode& body);

// link_elements.cpp

/// Resolves the HREF of an A or AREA, and marks the element as a link and as visited.
Status THtmlBuilder_PrepareLink(TDocBuilder& builder, TElementNode& element);
bool THtmlBuilder_StartAnchor(TDocBuilder& builder, TElementNode& anchor,
                              const TCssDeclRef& declarations);
bool THtmlBuilder_StartMap(TDocBuilder& builder, TElementNode& map,
                           const TCssDeclRef& declarations);
bool THtmlBuilder_StartArea(TDocBuilder& builder, TElementNode& area,
                            const TCssDeclRef& declarations);
bool THtmlBuilder_StartLabel(TDocBuilder& builder, TElementNode& label,
                             const TCssDeclRef& declarations);

// image_elements.cpp

/// Gives the element its image use, and waits for the image's size where the settings want that.
Status THtmlBuilder_PrepareImage(TDocBuilder& builder, TElementNode& element, AttrId source);
bool THtmlBuilder_StartImage(TDocBuilder& builder, TElementNode& element,
                             const TCssDeclRef& declarations);
/// Starts the load of an element that the builder has not reached yet.
void THtmlBuilder_StartResourceElement(TDocBuilder& builder, TElementNode& element);

// embedded_elements.cpp

/// Finds out what an EMBED, OBJECT or APPLET is.
Status THtmlBuilder_PrepareEmbedded(TDocBuilder& builder, TElementNode& element);
bool THtmlBuilder_StartEmbedded(TDocBuilder& builder, TElementNode& element,
                                const TCssDeclRef& declarations);

// element_dispatch.cpp

Status THtmlBuilder_StartElement(TDocBuilder& builder, TElementNode& element);
/// Whether the children of an element that has just been started are built.
bool THtmlBuilder_BuildsContent(const TDocBuilder& builder, const TElementNode& element);
Status THtmlBuilder_EndElement(TDocBuilder& builder, TElementNode& element);
