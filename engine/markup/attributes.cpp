/*
 * Translates between the names of markup attributes and their ids, using one constant table that
 * is fixed at compile time. Going from an id to its entry is a plain index, which works because
 * the static assertions hold the rows to the number and order of the ids. Going from a name to its
 * entry uses a hash built over the same rows, so a single row serves both directions. Nothing here
 * changes at run time, so the lookups need no setup and can be called in any order.
 */
#include "markup/attributes.h"

#include <algorithm>

#include "base/strings/keyword_table.h"

namespace {

// clang-format off
constexpr TAttrInfo kAttributes[] = {
    {"", AttrId::Unknown},
    {"abbr", AttrId::Abbr}, {"accept", AttrId::Accept}, {"accept-charset", AttrId::AcceptCharset},
    {"accesskey", AttrId::AccessKey}, {"action", AttrId::Action}, {"align", AttrId::Align},
    {"alink", AttrId::ALink}, {"alt", AttrId::Alt}, {"archive", AttrId::Archive},
    {"axis", AttrId::Axis}, {"background", AttrId::Background}, {"bgcolor", AttrId::BgColor},
    {"border", AttrId::Border}, {"cellpadding", AttrId::CellPadding},
    {"cellspacing", AttrId::CellSpacing}, {"char", AttrId::Char}, {"charoff", AttrId::CharOff},
    {"charset", AttrId::Charset}, {"checked", AttrId::Checked}, {"cite", AttrId::Cite},
    {"class", AttrId::Class}, {"classid", AttrId::ClassId}, {"clear", AttrId::Clear},
    {"code", AttrId::Code}, {"codebase", AttrId::CodeBase}, {"codetype", AttrId::CodeType},
    {"color", AttrId::Color}, {"cols", AttrId::Cols}, {"colspan", AttrId::ColSpan},
    {"compact", AttrId::Compact}, {"content", AttrId::Content}, {"coords", AttrId::Coords},
    {"data", AttrId::Data}, {"datetime", AttrId::DateTime}, {"declare", AttrId::Declare},
    {"defer", AttrId::Defer}, {"dir", AttrId::Dir}, {"disabled", AttrId::Disabled},
    {"enctype", AttrId::EncType}, {"face", AttrId::Face}, {"for", AttrId::For},
    {"frame", AttrId::Frame}, {"frameborder", AttrId::FrameBorder}, {"headers", AttrId::Headers},
    {"height", AttrId::Height}, {"href", AttrId::Href}, {"hreflang", AttrId::HrefLang},
    {"hspace", AttrId::HSpace}, {"http-equiv", AttrId::HttpEquiv}, {"id", AttrId::Id},
    {"ismap", AttrId::IsMap}, {"label", AttrId::Label}, {"lang", AttrId::Lang},
    {"language", AttrId::Language}, {"link", AttrId::Link}, {"longdesc", AttrId::LongDesc},
    {"marginheight", AttrId::MarginHeight}, {"marginwidth", AttrId::MarginWidth},
    {"maxlength", AttrId::MaxLength}, {"media", AttrId::Media}, {"method", AttrId::Method},
    {"multiple", AttrId::Multiple}, {"name", AttrId::Name}, {"nohref", AttrId::NoHref},
    {"noresize", AttrId::NoResize}, {"noshade", AttrId::NoShade}, {"nowrap", AttrId::NoWrap},
    {"object", AttrId::Object}, {"profile", AttrId::Profile}, {"prompt", AttrId::Prompt},
    {"readonly", AttrId::ReadOnly}, {"rel", AttrId::Rel}, {"rev", AttrId::Rev},
    {"rows", AttrId::Rows}, {"rowspan", AttrId::RowSpan}, {"rules", AttrId::Rules},
    {"scheme", AttrId::Scheme}, {"scope", AttrId::Scope}, {"scrolling", AttrId::Scrolling},
    {"selected", AttrId::Selected}, {"shape", AttrId::Shape}, {"size", AttrId::Size},
    {"span", AttrId::Span}, {"src", AttrId::Src}, {"standby", AttrId::Standby},
    {"start", AttrId::Start}, {"style", AttrId::Style}, {"summary", AttrId::Summary},
    {"tabindex", AttrId::TabIndex}, {"target", AttrId::Target}, {"text", AttrId::Text},
    {"title", AttrId::Title}, {"type", AttrId::Type}, {"usemap", AttrId::UseMap},
    {"valign", AttrId::VAlign}, {"value", AttrId::Value}, {"valuetype", AttrId::ValueType},
    {"version", AttrId::Version}, {"vlink", AttrId::VLink}, {"vspace", AttrId::VSpace},
    {"width", AttrId::Width},
    {"behavior", AttrId::Behavior}, {"bordercolor", AttrId::BorderColor},
    {"bottommargin", AttrId::BottomMargin}, {"direction", AttrId::Direction},
    {"hidden", AttrId::Hidden}, {"istyle", AttrId::IStyle}, {"leftmargin", AttrId::LeftMargin},
    {"loop", AttrId::Loop}, {"lowsrc", AttrId::LowSrc}, {"rightmargin", AttrId::RightMargin},
    {"scrollamount", AttrId::ScrollAmount}, {"scrolldelay", AttrId::ScrollDelay},
    {"topmargin", AttrId::TopMargin}, {"wrap", AttrId::Wrap},
    {"onabort", AttrId::OnAbort}, {"onblur", AttrId::OnBlur}, {"onchange", AttrId::OnChange},
    {"onclick", AttrId::OnClick}, {"ondblclick", AttrId::OnDblClick}, {"onerror", AttrId::OnError},
    {"onfocus", AttrId::OnFocus}, {"onkeydown", AttrId::OnKeyDown},
    {"onkeypress", AttrId::OnKeyPress}, {"onkeyup", AttrId::OnKeyUp}, {"onload", AttrId::OnLoad},
    {"onmousedown", AttrId::OnMouseDown}, {"onmousemove", AttrId::OnMouseMove},
    {"onmouseout", AttrId::OnMouseOut}, {"onmouseover", AttrId::OnMouseOver},
    {"onmouseup", AttrId::OnMouseUp}, {"onreset", AttrId::OnReset}, {"onresize", AttrId::OnResize},
    {"onscroll", AttrId::OnScroll}, {"onselect", AttrId::OnSelect}, {"onsubmit", AttrId::OnSubmit},
    {"onunload", AttrId::OnUnload},
    {"cache-control", AttrId::CacheControl}, {"columns", AttrId::Columns},
    {"domain", AttrId::Domain}, {"emptyok", AttrId::EmptyOk}, {"format", AttrId::Format},
    {"iname", AttrId::IName}, {"ivalue", AttrId::IValue}, {"localsrc", AttrId::LocalSrc},
    {"mode", AttrId::Mode}, {"newcontext", AttrId::NewContext},
    {"onenterbackward", AttrId::OnEnterBackward}, {"onenterforward", AttrId::OnEnterForward},
    {"onpick", AttrId::OnPick}, {"ontimer", AttrId::OnTimer}, {"optional", AttrId::Optional},
    {"ordered", AttrId::Ordered}, {"path", AttrId::Path}, {"sendreferer", AttrId::SendReferer},
};
// clang-format on

static_assert(std::size(kAttributes) == kAttrCount);
// A row passes only if it stands at the index that its id gives. AttrId::Alt, for example, must
// have the value 8, as its row is the ninth. Swapping two rows, or giving two rows the same id,
// stops the build here instead of making TAttr_GetInfo answer with another attribute's entry. A
// new attribute therefore needs its row at the same place in the table as its enumerator has among
// the ids.
static_assert(std::all_of(std::begin(kAttributes), std::end(kAttributes),
                          [](const TAttrInfo& attr) {
                              return &attr == &kAttributes[size_t(attr.id)];
                          }),
              "rows stand in the order of their ids");

// The rows follow the ids and not the alphabet ("behavior" comes after "width"), so a name could
// not be found by binary search in the table itself. The hash is a constant expression and costs
// no work at startup.
constexpr TStrHash kAttributesByName{kAttributes};

}  // namespace

// The id must be one that has a row, since it is used as an index without a check. AttrId::Unknown
// qualifies: it has the first row. The reference is to static data and stays valid as long as the
// program runs.
const TAttrInfo& TAttr_GetInfo(AttrId id) {
    return kAttributes[static_cast<size_t>(id)];
}

const TAttrInfo* TAttr_Lookup(std::string_view name) {
    // The case of the name is ignored, so "HREF" and "href" find the same entry. An empty name is
    // answered with null before the hash is searched, so it never yields the entry of
    // AttrId::Unknown. Callers must be ready for null, whereas TAttr_GetInfo always answers with
    // an entry.
    return name.empty() ? nullptr : TStrHash_FindNoCase(kAttributesByName, name);
}
