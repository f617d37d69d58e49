/*
 * Holds one constant row of name, id and flags for each TagId, and finds a row by id or by name.
 * By id it is a plain index, which the order of the rows makes possible. By name, HTML and WML
 * share one hash table, and the Html and Wml flags decide afterwards whether the row found belongs
 * to the language asked for. The table is a compile-time constant, so the pointers and references
 * given out stay good for the whole run and nobody has to release them.
 */
#include "markup/tags.h"

#include <algorithm>

#include "base/strings/keyword_table.h"

namespace {

using enum TagFlag;

// clang-format off
constexpr TTagInfo kTags[] = {
    {"_UNKNOWN",   TagId::Unknown,    {}},
    {"A",          TagId::A,          Html | Wml | Formatting},
    {"ABBR",       TagId::Abbr,       Html},
    {"ACRONYM",    TagId::Acronym,    Html},
    {"ADDRESS",    TagId::Address,    Html | Block},
    {"APPLET",     TagId::Applet,     Html | Scope},
    {"AREA",       TagId::Area,       Html | Empty},
    {"B",          TagId::B,          Html | Wml | Formatting},
    {"BASE",       TagId::Base,       Html | Empty | HeadContent},
    {"BASEFONT",   TagId::BaseFont,   Html | Empty},
    {"BDO",        TagId::Bdo,        Html},
    {"BIG",        TagId::Big,        Html | Wml | Formatting},
    {"BLINK",      TagId::Blink,      Html | Formatting},
    {"BLOCKQUOTE", TagId::BlockQuote, Html | Block},
    {"BODY",       TagId::Body,       Html},
    {"BR",         TagId::Br,         Html | Wml | Empty},
    {"BUTTON",     TagId::Button,     Html | Scope},
    {"CAPTION",    TagId::Caption,    Html | TablePart | Scope},
    {"CENTER",     TagId::Center,     Html | Block},
    {"CITE",       TagId::Cite,       Html},
    {"CODE",       TagId::Code,       Html | Formatting},
    {"COL",        TagId::Col,        Html | TableStructure | TablePart | Empty},
    {"COLGROUP",   TagId::ColGroup,   Html | TableStructure | TablePart},
    {"DD",         TagId::Dd,         Html | Block},
    {"DEL",        TagId::Del,        Html},
    {"DFN",        TagId::Dfn,        Html},
    {"DIR",        TagId::Dir,        Html | Block},
    {"DIV",        TagId::Div,        Html | Block},
    {"DL",         TagId::Dl,         Html | Block},
    {"DT",         TagId::Dt,         Html | Block},
    {"EM",         TagId::Em,         Html | Wml | Formatting},
    {"EMBED",      TagId::Embed,      Html | Empty},
    {"FIELDSET",   TagId::FieldSet,   Html | Wml | Block},
    {"FONT",       TagId::Font,       Html | Formatting},
    {"FORM",       TagId::Form,       Html | Block},
    {"FRAME",      TagId::Frame,      Html | Empty},
    {"FRAMESET",   TagId::FrameSet,   Html},
    {"H1",         TagId::H1,         Html | Block | Heading},
    {"H2",         TagId::H2,         Html | Block | Heading},
    {"H3",         TagId::H3,         Html | Block | Heading},
    {"H4",         TagId::H4,         Html | Block | Heading},
    {"H5",         TagId::H5,         Html | Block | Heading},
    {"H6",         TagId::H6,         Html | Block | Heading},
    {"HEAD",       TagId::Head,       Html | Wml},
    {"HR",         TagId::Hr,         Html | Empty | Block},
    {"HTML",       TagId::Html,       Html | Scope},
    {"I",          TagId::I,          Html | Wml | Formatting},
    {"IFRAME",     TagId::IFrame,     Html | RawText},
    {"IMG",        TagId::Img,        Html | Wml | Empty},
    {"INPUT",      TagId::Input,      Html | Wml | Empty},
    {"INS",        TagId::Ins,        Html},
    {"ISINDEX",    TagId::IsIndex,    Html | Empty | Block},
    {"KBD",        TagId::Kbd,        Html},
    {"LABEL",      TagId::Label,      Html},
    {"LEGEND",     TagId::Legend,     Html},
    {"LI",         TagId::Li,         Html | Block},
    {"LINK",       TagId::Link,       Html | Empty | HeadContent},
    {"MAP",        TagId::Map,        Html},
    {"MARQUEE",    TagId::Marquee,    Html | Scope},
    {"MENU",       TagId::Menu,       Html | Block},
    {"META",       TagId::Meta,       Html | Wml | Empty | HeadContent},
    {"NOBR",       TagId::NoBr,       Html | Formatting},
    {"NOEMBED",    TagId::NoEmbed,    Html},
    {"NOFRAMES",   TagId::NoFrames,   Html | RawText},
    {"NOSCRIPT",   TagId::NoScript,   Html},
    {"OBJECT",     TagId::Object,     Html | Scope},
    {"OL",         TagId::Ol,         Html | Block},
    {"OPTGROUP",   TagId::OptGroup,   Html | Wml},
    {"OPTION",     TagId::Option,     Html | Wml},
    {"P",          TagId::P,          Html | Wml | Block},
    {"PARAM",      TagId::Param,      Html | Empty},
    {"PRE",        TagId::Pre,        Html | Wml | Block},
    {"Q",          TagId::Q,          Html},
    {"S",          TagId::S,          Html | Formatting},
    {"SAMP",       TagId::Samp,       Html},
    {"SCRIPT",     TagId::Script,     Html | RawText | HeadContent},
    {"SELECT",     TagId::Select,     Html | Wml},
    {"SMALL",      TagId::Small,      Html | Wml | Formatting},
    {"SPAN",       TagId::Span,       Html},
    {"STRIKE",     TagId::Strike,     Html | Formatting},
    {"STRONG",     TagId::Strong,     Html | Wml | Formatting},
    {"STYLE",      TagId::Style,      Html | RawText | HeadContent},
    {"SUB",        TagId::Sub,        Html},
    {"SUP",        TagId::Sup,        Html},
    {"TABLE",      TagId::Table,      Html | Wml | TableStructure | Block | Scope},
    {"TBODY",      TagId::TBody,      Html | TableStructure | TablePart},
    {"TD",         TagId::Td,         Html | Wml | TablePart | Scope},
    {"TEXTAREA",   TagId::TextArea,   Html | RawText},
    {"TFOOT",      TagId::TFoot,      Html | TableStructure | TablePart},
    {"TH",         TagId::Th,         Html | TablePart | Scope},
    {"THEAD",      TagId::THead,      Html | TableStructure | TablePart},
    {"TITLE",      TagId::Title,      Html | RawText | HeadContent},
    {"TR",         TagId::Tr,         Html | Wml | TableStructure | TablePart},
    {"TT",         TagId::Tt,         Html | Formatting},
    {"U",          TagId::U,          Html | Wml | Formatting},
    {"UL",         TagId::Ul,         Html | Block},
    {"VAR",        TagId::Var,        Html},
    {"_END-FORM",  TagId::EndForm,    Empty},
    {"ACCESS",     TagId::Access,     Wml},
    {"ANCHOR",     TagId::Anchor,     Wml},
    {"CARD",       TagId::Card,       Wml},
    {"DO",         TagId::Do,         Wml},
    {"GO",         TagId::Go,         Wml},
    {"NOOP",       TagId::Noop,       Wml},
    {"ONEVENT",    TagId::OnEvent,    Wml},
    {"POSTFIELD",  TagId::PostField,  Wml},
    {"PREV",       TagId::Prev,       Wml},
    {"REFRESH",    TagId::Refresh,    Wml},
    {"SETVAR",     TagId::SetVar,     Wml},
    {"TEMPLATE",   TagId::Template,   Wml},
    {"TIMER",      TagId::Timer,      Wml},
    {"WML",        TagId::Wml,        Wml},
};
// clang-format on

static_assert(std::size(kTags) == kTagCount);
// Compares the address of each row with that of the row its id would index. A row in the wrong
// place, such as BASE before B, stops the build here instead of making TTag_GetInfo answer with
// the flags of another tag. A new tag therefore needs its row and its TagId at the same place in
// both lists, and kTagCount has to agree with the number of rows.
static_assert(std::all_of(std::begin(kTags), std::end(kTags),
                          [](const TTagInfo& tag) { return &tag == &kTags[size_t(tag.id)]; }),
              "rows stand in the order of their ids");

constexpr TStrHash kTagsByName{kTags};

// A name in the table is not enough: "CARD" has only the Wml flag and gives null for Html, "AREA"
// is the other way round, and "B" has both flags and gives the same row for either.
const TTagInfo* LookupIn(TagFlag vocabulary, std::string_view name) {
    const TTagInfo* tag = TStrHash_FindNoCase(kTagsByName, name);
    // The rows "_UNKNOWN" and "_END-FORM" carry neither vocabulary flag, so markup that spells out
    // one of those names gets null, like any name that is not in the table.
    return tag && tag->flags.has(vocabulary) ? tag : nullptr;
}

}  // namespace

// `id` must be below kTagCount, as nothing checks it. TagId::Unknown is a valid index and gives
// the row "_UNKNOWN", which has no flags, so the answer is always a row, where the lookups by name
// may answer null.
const TTagInfo& TTag_GetInfo(TagId id) {
    return kTags[static_cast<size_t>(id)];
}

// Case does not matter: "div", "Div" and "DIV" give the same row. A caller that wants a row even
// for an unknown name has to turn null into TTag_GetInfo(TagId::Unknown) itself.
const TTagInfo* THtml_LookupTag(std::string_view name) {
    return LookupIn(Html, name);
}

// WML is XML, where case counts, and its element names are lower case. The table is in upper case
// and is searched ignoring case, so capitals have to be turned away before the search: "card" is
// found, while "Card" and "CARD" give null although the search would accept them.
const TTagInfo* TWml_LookupTag(std::string_view name) {
    return std::any_of(name.begin(), name.end(), TChar_IsUpper) ? nullptr : LookupIn(Wml, name);
}
