// The element names of HTML 4.01 and WML 1.3.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/flags.h"

/// The language an element was written in. A name that both have (P, TABLE, INPUT) has one id.
enum class Vocabulary : uint8_t { Html, Wml };

// clang-format off
enum class TagId : uint8_t {
    Unknown,
    A, Abbr, Acronym, Address, Applet, Area, B, Base, BaseFont, Bdo, Big, Blink, BlockQuote, Body,
    Br, Button, Caption, Center, Cite, Code, Col, ColGroup, Dd, Del, Dfn, Dir, Div, Dl, Dt, Em,
    Embed, FieldSet, Font, Form, Frame, FrameSet, H1, H2, H3, H4, H5, H6, Head, Hr, Html, I,
    IFrame, Img, Input, Ins, IsIndex, Kbd, Label, Legend, Li, Link, Map, Marquee, Menu, Meta, NoBr,
    NoEmbed, NoFrames, NoScript, Object, Ol, OptGroup, Option, P, Param, Pre, Q, S, Samp, Script,
    Select, Small, Span, Strike, Strong, Style, Sub, Sup, Table, TBody, Td, TextArea, TFoot, Th,
    THead, Title, Tr, Tt, U, Ul, Var,
    /// The empty element that the parser puts where a FORM really ends. It gets no box.
    EndForm,
    // WML only.
    Access, Anchor, Card, Do, Go, Noop, OnEvent, PostField, Prev, Refresh, SetVar, Template, Timer,
    Wml,
};
// clang-format on

constexpr size_t kTagCount = static_cast<size_t>(TagId::Wml) + 1;

enum class TagFlag : uint16_t {
    Html = 1 << 0,            ///< a name of HTML
    Wml = 1 << 1,             ///< a name of WML
    TableStructure = 1 << 2,  ///< TABLE, COLGROUP, COL, THEAD, TBODY, TFOOT, TR: holds no text
    TablePart = 1 << 3,       ///< may only stand inside a TABLE
    Empty = 1 << 4,           ///< has no content and no end tag
    RawText = 1 << 5,         ///< its content is text up to its end tag, whatever it looks like
    Block = 1 << 6,           ///< ends an open paragraph, and is not ended by an inline end tag
    Formatting = 1 << 7,      ///< is reopened after misnested tags have ended it
    HeadContent = 1 << 8,     ///< does not start the body
    Scope = 1 << 9,           ///< tags inside it end nothing outside it
    Heading = 1 << 10,
};
DECLARE_FLAGS(TagFlag);

struct TTagInfo {
    std::string_view name;  ///< in upper case
    TagId id;
    Flags<TagFlag> flags;
};

const TTagInfo& TTag_GetInfo(TagId id);

/// The HTML element of that name, ignoring case, or null.
const TTagInfo* THtml_LookupTag(std::string_view name);

/// The WML element of that name, or null. XML minds case, and WML is in lower case.
const TTagInfo* TWml_LookupTag(std::string_view name);
