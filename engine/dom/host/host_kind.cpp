#include "dom/host/host_kind.h"

#include <array>

#include "markup/doc_tree.h"

namespace {

using enum TagId;

constexpr size_t kMaxTagsOfKind = 6;

struct KindInfo {
    HostKind kind;
    std::string_view className;
    std::array<TagId, kMaxTagsOfKind> tags{};
};

constexpr KindInfo kKinds[] = {
    {HostKind::Bar, "Bar"},
    {HostKind::History, "History"},
    {HostKind::Location, "Location"},
    {HostKind::MimeTypeArray, "MimeTypeArray"},
    {HostKind::MimeTypeEntry, "MimeType"},
    {HostKind::Navigator, "Navigator"},
    {HostKind::PluginArray, "PluginArray"},
    {HostKind::Plugin, "Plugin"},
    {HostKind::Screen, "Screen"},
    {HostKind::Window, "Window"},
    {HostKind::Style, "CSS2Properties"},
    {HostKind::StyleSheetList, "StyleSheetList"},
    {HostKind::Implementation, "DOMImplementation"},
    {HostKind::NodeList, "NodeList"},
    {HostKind::NamedNodeMap, "NamedNodeMap"},
    {HostKind::Collection, "HTMLCollection"},
    {HostKind::NodeConstants, "Node"},
    {HostKind::Document, "HTMLDocument"},
    {HostKind::Attr, "Attr"},
    {HostKind::Text, "Text"},
    {HostKind::Element, "Element"},
    {HostKind::HtmlElement, "HTMLElement"},
    {HostKind::Html, "HTMLHtmlElement", {Html}},
    {HostKind::Head, "HTMLHeadElement", {Head}},
    {HostKind::Link, "HTMLLinkElement", {Link}},
    {HostKind::Title, "HTMLTitleElement", {Title}},
    {HostKind::Meta, "HTMLMetaElement", {Meta}},
    {HostKind::Base, "HTMLBaseElement", {Base}},
    {HostKind::IsIndex, "HTMLIsIndexElement", {IsIndex}},
    {HostKind::StyleElement, "HTMLStyleElement", {Style}},
    {HostKind::Body, "HTMLBodyElement", {Body}},
    {HostKind::Form, "HTMLFormElement", {Form}},
    {HostKind::Select, "HTMLSelectElement", {Select}},
    {HostKind::OptGroup, "HTMLOptGroupElement", {OptGroup}},
    {HostKind::Option, "HTMLOptionElement", {Option}},
    {HostKind::Input, "HTMLInputElement", {Input}},
    {HostKind::TextArea, "HTMLTextAreaElement", {TextArea}},
    {HostKind::Button, "HTMLButtonElement", {Button}},
    {HostKind::Label, "HTMLLabelElement", {Label}},
    {HostKind::FieldSet, "HTMLFieldSetElement", {FieldSet}},
    {HostKind::Legend, "HTMLLegendElement", {Legend}},
    {HostKind::UList, "HTMLUListElement", {Ul}},
    {HostKind::OList, "HTMLOListElement", {Ol}},
    {HostKind::DList, "HTMLDListElement", {Dl}},
    {HostKind::Directory, "HTMLDirectoryElement", {Dir}},
    {HostKind::Menu, "HTMLMenuElement", {Menu}},
    {HostKind::ListItem, "HTMLLIElement", {Li}},
    {HostKind::Blockquote, "HTMLBlockquoteElement", {BlockQuote}},
    {HostKind::Div, "HTMLDivElement", {Div}},
    {HostKind::Paragraph, "HTMLParagraphElement", {P}},
    {HostKind::Heading, "HTMLHeadingElement", {H1, H2, H3, H4, H5, H6}},
    {HostKind::Quote, "HTMLQuoteElement", {Q}},
    {HostKind::Pre, "HTMLPreElement", {Pre}},
    {HostKind::Break, "HTMLBRElement", {Br}},
    {HostKind::BaseFont, "HTMLBaseFontElement", {BaseFont}},
    {HostKind::Font, "HTMLFontElement", {Font}},
    {HostKind::Rule, "HTMLHRElement", {Hr}},
    {HostKind::Mod, "HTMLModElement", {Ins, Del}},
    {HostKind::Anchor, "HTMLAnchorElement", {A}},
    {HostKind::Image, "HTMLImageElement", {Img}},
    {HostKind::Object, "HTMLObjectElement", {Object}},
    {HostKind::Param, "HTMLParamElement", {Param}},
    {HostKind::Applet, "HTMLAppletElement", {Applet}},
    {HostKind::Map, "HTMLMapElement", {Map}},
    {HostKind::Area, "HTMLAreaElement", {Area}},
    {HostKind::Script, "HTMLScriptElement", {Script}},
    {HostKind::Table, "HTMLTableElement", {Table}},
    {HostKind::TableCaption, "HTMLTableCaptionElement", {Caption}},
    {HostKind::TableCol, "HTMLTableColElement", {Col, ColGroup}},
    {HostKind::TableSection, "HTMLTableSectionElement", {THead, TBody, TFoot}},
    {HostKind::TableRow, "HTMLTableRowElement", {Tr}},
    {HostKind::TableCell, "HTMLTableCellElement", {Td, Th}},
    {HostKind::FrameSet, "HTMLFrameSetElement", {FrameSet}},
    {HostKind::Frame, "HTMLFrameElement", {Frame}},
    {HostKind::IFrame, "HTMLIFrameElement", {IFrame}},
};

constexpr bool KindsAreInOrder() {
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (kKinds[i].kind != static_cast<HostKind>(i))
            return false;
    }
    return kKinds[std::size(kKinds) - 1].kind == HostKind::IFrame;
}
static_assert(KindsAreInOrder());

constexpr auto kKindOfTag = [] {
    std::array<HostKind, kTagCount> kinds{};
    kinds.fill(HostKind::HtmlElement);
    for (const KindInfo& info : kKinds) {
        for (TagId tag : info.tags) {
            if (tag != Unknown)
                kinds[static_cast<size_t>(tag)] = info.kind;
        }
    }
    return kinds;
}();

}  // namespace

std::string_view HostKind_ClassName(HostKind kind) {
    return kKinds[static_cast<size_t>(kind)].className;
}

HostKind HostKind_OfNode(const TDocNode& node) {
    const TElementNode* element = node.asElement();
    if (!element)
        return node.asText() ? HostKind::Text : HostKind::Document;
    return element->vocabulary == Vocabulary::Html ? kKindOfTag[static_cast<size_t>(element->tag)]
                                                   : HostKind::Element;
}
