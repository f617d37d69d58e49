#include "net/mime/mime_header.h"

#include <algorithm>

#include "base/strings/str.h"
#include "net/mime/mime_lexer.h"

namespace {

constexpr struct {
    std::string_view name;
    TransferEncoding encoding;
} kEncodings[] = {
    {"7bit", TransferEncoding::Text},     {"8bit", TransferEncoding::Text},
    {"binary", TransferEncoding::Binary}, {"quoted-printable", TransferEncoding::QuotedPrintable},
    {"base64", TransferEncoding::Base64},
};

bool IsFieldName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](char c) { return TChar_IsAlnum(c) || c == '-'; });
}

}  // namespace

Status TMimeHeader_FeedLine(TMimeHeader& header, std::string_view line) {
    if (line.empty())
        return Status::Ok;
    const bool continues = line.starts_with(' ') || line.starts_with('\t');
    const size_t separator = continues ? 0 : line.find(':');
    if (continues ? header.fields.empty()
                  : separator == std::string_view::npos || !IsFieldName(line.substr(0, separator)))
        return Status::Failed;
    if (!continues &&
        !(header.fields.push({}) && header.fields.back().name.append(line.substr(0, separator))))
        return Status::OutOfMemory;
    return header.fields.back().value.append(line.substr(separator + 1)) ? Status::TryLater
                                                                         : Status::OutOfMemory;
}

std::string_view TMimeHeader_FindField(const TMimeHeader& header, std::string_view name) {
    for (const TMimeField& field : header.fields) {
        if (TStr_EqualsNoCase(field.name.text(), name))
            return field.value.text();
    }
    return {};
}

std::string_view TMimeHeader_GetValueItem(const TMimeHeader& header, std::string_view field) {
    std::string_view value = TMimeHeader_FindField(header, field);
    return TMimeLex_ScanValueToken(value).value_or("");
}

std::string_view TMimeHeader_GetParam(const TMimeHeader& header, std::string_view field,
                                      std::string_view param) {
    std::string_view value = TMimeHeader_FindField(header, field);
    TMimeLex_ScanValueToken(value);
    while (const std::optional<TMimeParam> found = TMimeLex_ScanParameter(value)) {
        if (TStr_EqualsNoCase(found->name, param))
            return found->value;
    }
    return {};
}

std::string_view TMimeHeader_ParseUnstructured(const TMimeHeader& header, std::string_view field) {
    std::string_view value = TMimeHeader_FindField(header, field);
    return TMimeLex_ScanUnstructured(value).value_or("");
}

std::string_view TMimeHeader_ParseAngleId(const TMimeHeader& header, std::string_view field) {
    std::string_view value = TMimeHeader_FindField(header, field);
    return TMimeLex_ScanAngleId(value).value_or("");
}

TransferEncoding TMimeHeader_GetTransferEncoding(const TMimeHeader& header) {
    const std::string_view name = TMimeHeader_GetValueItem(header, "Content-Transfer-Encoding");
    for (const auto& known : kEncodings) {
        if (TStr_StartsWithNoCase(name, known.name))
            return known.encoding;
    }
    return name.empty() ? TransferEncoding::Text : TransferEncoding::Unknown;
}
