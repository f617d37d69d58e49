// "mailto:" URLs, split into the header fields of a message.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "base/strings/str_handle.h"

/// Those up to `Keywords` collect every occurrence, joined by ','; the others keep the first.
enum class MailField { To, Cc, Bcc, From, Keywords, Subject, Comment, Body, Count };

struct TMailtoFields {
    bool requirePrefix = true;  ///< The text begins with "mailto:".
    bool parseFields = true;    ///< Read what follows the '?' too.
    std::array<ScopedStr, static_cast<size_t>(MailField::Count)> slots;  ///< Null: not wanted.

    std::string_view operator[](MailField field) const {
        return TStrHandle_View(slots[static_cast<size_t>(field)]);
    }
};

/// Makes the wanted slots empty strings. One that memory does not allow stays unwanted.
void TMailtoFields_Init(TMailtoFields& fields, std::initializer_list<MailField> wanted);

/// False when the prefix is required and missing. With `decode`, %XX escapes are undone.
bool TUrl_ParseMailto(TMailtoFields& fields, std::string_view text, bool decode);
