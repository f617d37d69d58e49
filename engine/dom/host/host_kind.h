// The kinds of thing that scripts see of the browser, and sets of them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

struct TDocNode;

// clang-format off
enum class HostKind : uint8_t {
    // The window and its parts.
    Bar, History, Location, MimeTypeArray, MimeTypeEntry, Navigator, PluginArray, Plugin, Screen,
    Window,
    // Style.
    Style, StyleSheetList,
    /// What the document says of the features it has.
    Implementation,
    // Lists of nodes.
    NodeList, NamedNodeMap, Collection,
    /// The object that holds the constants for node types.
    NodeConstants,
    // Nodes.
    Document, Attr, Text,
    /// Of another vocabulary than HTML.
    Element,
    /// One that has no interface of its own.
    HtmlElement,
    Html, Head, Link, Title, Meta, Base, IsIndex, StyleElement, Body, Form, Select, OptGroup,
    Option, Input, TextArea, Button, Label, FieldSet, Legend, UList, OList, DList, Directory, Menu,
    ListItem, Blockquote, Div, Paragraph, Heading, Quote, Pre, Break, BaseFont, Font, Rule, Mod,
    Anchor, Image, Object, Param, Applet, Map, Area, Script, Table, TableCaption, TableCol,
    TableSection, TableRow, TableCell, FrameSet, Frame, IFrame,
};
// clang-format on

class KindSet {
public:
    constexpr KindSet(HostKind kind) { add(kind); }
    constexpr KindSet(std::initializer_list<HostKind> kinds) {
        for (HostKind kind : kinds)
            add(kind);
    }

    /// Both ends included.
    static constexpr KindSet Range(HostKind first, HostKind last) {
        KindSet set{first};
        for (int kind = static_cast<int>(first); kind <= static_cast<int>(last); ++kind)
            set.add(static_cast<HostKind>(kind));
        return set;
    }

    constexpr bool has(HostKind kind) const { return words_[WordOf(kind)] & BitOf(kind); }

    friend constexpr KindSet operator|(KindSet a, const KindSet& b) {
        for (int i = 0; i < kWords; ++i)
            a.words_[i] |= b.words_[i];
        return a;
    }
    constexpr KindSet without(const KindSet& other) const {
        KindSet rest = *this;
        for (int i = 0; i < kWords; ++i)
            rest.words_[i] &= ~other.words_[i];
        return rest;
    }

private:
    static constexpr int kWordBits = 64;
    static constexpr int kWords = static_cast<int>(HostKind::IFrame) / kWordBits + 1;

    static constexpr int WordOf(HostKind kind) { return static_cast<int>(kind) / kWordBits; }
    static constexpr uint64_t BitOf(HostKind kind) {
        return uint64_t{1} << static_cast<int>(kind) % kWordBits;
    }
    constexpr void add(HostKind kind) { words_[WordOf(kind)] |= BitOf(kind); }

    uint64_t words_[kWords] = {};
};

inline constexpr KindSet kEveryKind = KindSet::Range(HostKind::Bar, HostKind::IFrame);
inline constexpr KindSet kNodeKinds = KindSet::Range(HostKind::Document, HostKind::IFrame);
inline constexpr KindSet kElementKinds = KindSet::Range(HostKind::Element, HostKind::IFrame);
inline constexpr KindSet kHtmlElementKinds =
    KindSet::Range(HostKind::HtmlElement, HostKind::IFrame);

/// The name of the interface, such as "HTMLFormElement".
std::string_view HostKind_ClassName(HostKind kind);

/// For elements, the interfaces of the W3C DOM, Level 1.
HostKind HostKind_OfNode(const TDocNode& node);
