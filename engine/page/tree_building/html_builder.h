// The HTML document builder, as the element handlers see it.
//
// A handler is `bool Handler(THtmlBuilder&, TElementNode&, const TCssDeclRef& declarations)` at a
// start tag and `bool Handler(THtmlBuilder&, TElementNode&)` at an end tag; false means out of
// memory. It builds under THtmlBuilder_GetParentBox and leaves the element's box in `element.box`.
// Afterwards the builder registers ID and binds the event attributes of every element but the form
// controls, and at the element's end it calls TBox_CloseElement (not for SELECT and TEXTAREA).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/flags.h"
#include "markup/doc_tree.h"
#include "page/parse_job.h"

struct TCssDeclRef;
struct TDocument;
struct TFrame;
struct TLayout;
struct TPageFrame;

enum class BuilderFlag : uint8_t {
    SawFrameset = 1 << 0,
    NoTextBoxes = 1 << 1,    ///< inside TEXTAREA or SELECT, whose end handlers clear it
    LabelWaiting = 1 << 2,   ///< a LABEL without FOR is open and has no control yet
    HandsetMarkup = 1 << 3,  ///< ISTYLE and the input formats of handsets choose an input mode
};

struct THtmlBuilder {
    TFrame* frame;
    TPageFrame* page;  ///< the frame's
    TDocument* document;
    TLayout* layout;
    TParseJob* job;  ///< tree, text buffer, charsets, base URL and default target
    Flags<BuilderFlag> flags;
};

/// The box of the nearest ancestor that has one, else the layout's root element box (null before
/// the root is built, as for the outermost FRAMESET).
TElementBox* THtmlBuilder_GetParentBox(const THtmlBuilder& builder, const TDocNode& node);

/// Makes the element's declarations: defaults, presentational attributes, sheets and STYLE.
[[nodiscard]] bool THtmlBuilder_BuildAttrStyle(THtmlBuilder& builder, TElementNode& element,
                                               TCssDeclRef& declarations);

/// Turns ONCLICK and its kin into script handlers on the focus item of the element's box.
[[nodiscard]] bool THtmlBuilder_BindEventAttributes(THtmlBuilder& builder, TElementNode& element);

/// The code of the first character of an ACCESSKEY value, or 0.
uint32_t THtmlBuilder_ParseKeyShortcut(const THtmlBuilder& builder, std::string_view value);
