#include "markup/markup_sniffing.h"

#include "base/strings/str.h"
#include "markup/scan/scanner.h"
#include "markup/tags.h"

namespace {

bool StartScanning(TScanner& scanner, std::string_view bytes, bool final) {
    scanner.inputEnded = final;
    return scanner.input.append(bytes);
}

// A declaration that could be read as ASCII is wrong if it names a charset of wider units.
Charset UsableCharset(std::string_view name) {
    const Charset charset =
        TCharsetInfo_GetId(TCharset_FindByName(TStr_TrimQuotes(TStr_TrimSpace(name))));
    return TCharset_IsUnicode(charset) && charset != Charset::Utf8 ? Charset::Unknown : charset;
}

Charset XmlEncoding(std::string_view instruction) {
    TagReader reader{instruction};
    return reader.name() == "xml" ? UsableCharset(reader.find("encoding").value_or(""))
                                  : Charset::Unknown;
}

Charset MetaCharset(const TagReader& meta) {
    const auto value = [&](std::string_view name) {
        return TagReader{meta}.find(name).value_or("");
    };
    return TMarkupSniff_MetaCharset(value("http-equiv"), value("content"), value("charset"));
}

MimeType TypeOfDoctype(std::string_view declaration) {
    TagReader reader{declaration};
    const std::optional<TTagAttribute> root = reader.next();
    if (!TStr_EqualsNoCase(reader.name(), "doctype") || !root)
        return MimeType::Unknown;
    if (TStr_EqualsNoCase(root->name, "html"))
        return MimeType::Html;
    return root->name == "wml" ? MimeType::Wml : MimeType::Unknown;
}

MimeType TypeOfFirstTag(std::string_view name) {
    const TTagInfo* tag = THtml_LookupTag(name);
    if (tag && (tag->id == TagId::Html || tag->id == TagId::Head || tag->id == TagId::Body))
        return MimeType::Html;
    return name == "wml" ? MimeType::Wml : MimeType::Unknown;
}

}  // namespace

MimeType TMarkupSniff_DocumentType(TContentSniffer& sniffer, std::string_view bytes, bool final) {
    TScanner scanner;
    if (!StartScanning(scanner, bytes, final))
        return MimeType::Unknown;
    for (;;) {
        const TToken token = TScanner_Next(scanner);
        switch (token.kind) {
        case TokenKind::NeedInput: return MimeType::Undetected;
        // All of the body is here, and none of it tells.
        case TokenKind::EndOfInput: return MimeType::Unknown;
        case TokenKind::StartTag: return TypeOfFirstTag(TagReader{token.content}.name());
        case TokenKind::Declaration:
            if (const MimeType type = TypeOfDoctype(token.content); type != MimeType::Unknown)
                return type;
            break;
        case TokenKind::Instruction:
            if (const Charset charset = XmlEncoding(token.content); charset != Charset::Unknown) {
                sniffer.declaredCharset = charset;
                sniffer.done.set(SniffStep::DeclaredCharset);
            }
            break;
        default: break;
        }
    }
}

Charset TMarkupSniff_DeclaredCharset(TContentSniffer& sniffer, std::string_view bytes, bool final) {
    const MimeType type = sniffer.finalType;
    if (MimeType_IsKnown(type) && type != MimeType::Html && type != MimeType::Xhtml &&
        type != MimeType::Wml)
        return Charset::Unknown;
    return TMarkupSniff_FindCharset(bytes, final);
}

Charset TMarkupSniff_FindCharset(std::string_view bytes, bool final) {
    TScanner scanner;
    if (!StartScanning(scanner, bytes, final))
        return Charset::Unknown;
    Charset charset = Charset::Unknown;
    while (charset == Charset::Unknown) {
        const TToken token = TScanner_Next(scanner);
        if (token.kind == TokenKind::NeedInput)
            return Charset::Undecided;
        if (token.kind == TokenKind::EndOfInput || token.cutOff)
            break;
        if (token.kind == TokenKind::Instruction)
            charset = XmlEncoding(token.content);
        if (token.kind != TokenKind::StartTag)
            continue;

        const TagReader tag{token.content};
        const TTagInfo* info = THtml_LookupTag(tag.name());
        if (info && info->id == TagId::Meta)
            charset = MetaCharset(tag);
        else if (info && info->flags.has(TagFlag::RawText) && !token.content.ends_with('/'))
            TScanner_ExpectRawText(scanner, info->name);
    }
    return charset;
}

Charset TMarkupSniff_MetaCharset(std::string_view httpEquiv, std::string_view content,
                                 std::string_view charset) {
    constexpr std::string_view kParameter = "charset";
    const size_t at = TStr_FindNoCase(content, kParameter);
    if (at == content.npos || !TStr_EqualsNoCase(TStr_TrimSpace(httpEquiv), "content-type"))
        return UsableCharset(charset);
    const std::string_view rest = TStr_SkipSpace(content.substr(at + kParameter.size()));
    return rest.starts_with('=') ? UsableCharset(rest.substr(1, rest.find(';') - 1))
                                 : Charset::Unknown;
}
