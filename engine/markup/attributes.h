// The attribute names of HTML 4.01 and WML 1.3.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// clang-format off
enum class AttrId : uint8_t {
    // Zero, so a zeroed TAttr has this id. An attribute that carries it keeps its own spelling in
    // TAttr::name, and TElementNode_GetAttrName reads that instead of a record.
    Unknown,
    // HTML 4.01.
    Abbr, Accept, AcceptCharset, AccessKey, Action, Align, ALink, Alt, Archive, Axis, Background,
    BgColor, Border, CellPadding, CellSpacing, Char, CharOff, Charset, Checked, Cite, Class,
    ClassId, Clear, Code, CodeBase, CodeType, Color, Cols, ColSpan, Compact, Content, Coords, Data,
    DateTime, Declare, Defer, Dir, Disabled, EncType, Face, For, Frame, FrameBorder, Headers,
    Height, Href, HrefLang, HSpace, HttpEquiv, Id, IsMap, Label, Lang, Language, Link, LongDesc,
    MarginHeight, MarginWidth, MaxLength, Media, Method, Multiple, Name, NoHref, NoResize, NoShade,
    NoWrap, Object, Profile, Prompt, ReadOnly, Rel, Rev, Rows, RowSpan, Rules, Scheme, Scope,
    Scrolling, Selected, Shape, Size, Span, Src, Standby, Start, Style, Summary, TabIndex, Target,
    Text, Title, Type, UseMap, VAlign, Value, ValueType, Version, VLink, VSpace, Width,
    // In common use beside the standard.
    Behavior, BorderColor, BottomMargin, Direction, Hidden, IStyle, LeftMargin, Loop, LowSrc,
    RightMargin, ScrollAmount, ScrollDelay, TopMargin, Wrap,
    // Event handlers.
    OnAbort, OnBlur, OnChange, OnClick, OnDblClick, OnError, OnFocus, OnKeyDown, OnKeyPress,
    OnKeyUp, OnLoad, OnMouseDown, OnMouseMove, OnMouseOut, OnMouseOver, OnMouseUp, OnReset,
    OnResize, OnScroll, OnSelect, OnSubmit, OnUnload,
    // WML only.
    CacheControl, Columns, Domain, EmptyOk, Format, IName, IValue, LocalSrc, Mode, NewContext,
    // SendReferer has to stay the last name: kAttrCount is its value plus one, so a name added
    // behind it would lie outside the count. Ids are stored in a byte, which caps the list at 256
    // names.
    OnEnterBackward, OnEnterForward, OnPick, OnTimer, Optional, Ordered, Path, SendReferer,
};
// clang-format on

constexpr size_t kAttrCount = static_cast<size_t>(AttrId::SendReferer) + 1;

// Ties an id to the spelling that TElementNode_GetAttrName reports, so an attribute written HREF
// in the page reads as href.
struct TAttrInfo {
    std::string_view name;  ///< in lower case
    AttrId id;
};

// Answers a reference, so callers use it without a null check; TAttr_Lookup may find nothing.
const TAttrInfo& TAttr_GetInfo(AttrId id);

/// The attribute of that name, ignoring case, or null.
const TAttrInfo* TAttr_Lookup(std::string_view name);
