#include "net/mailto.h"

#include "base/strings/str.h"
#include "base/strings/str_writer.h"
#include "base/strings/text_cursor.h"

namespace {

constexpr std::string_view kPrefix = "mailto:";
constexpr std::string_view kFieldNames[] = {
    "To=", "cc=", "bcc=", "From=", "Keywords=", "Subject=", "Comment=", "Body="};

void AddValue(TMailtoFields& fields, size_t field, std::string_view value, bool decode) {
    const TStrHandle slot = fields.slots[field].get();
    const bool hasText = TStrHandle_Length(slot) > 0;
    if (!slot || (hasText && field > static_cast<size_t>(MailField::Keywords)))
        return;
    TStrWriter writer = TStrWriter_Begin(slot);
    if (hasText)
        TStrWriter_WriteChar(writer, ',');
    (decode ? TStrWriter_WritePercentDecoded : TStrWriter_WriteBytes)(writer, value);
    TStrWriter_End(writer);
}

}  // namespace

void TMailtoFields_Init(TMailtoFields& fields, std::initializer_list<MailField> wanted) {
    fields.slots = {};
    for (MailField field : wanted)
        fields.slots[static_cast<size_t>(field)].reset(TStrHandle_FromBytes(""));
}

bool TUrl_ParseMailto(TMailtoFields& fields, std::string_view text, bool decode) {
    TTextCursor cursor{TStr_TrimSpace(text)};
    if (fields.requirePrefix) {
        if (!TStr_StartsWithNoCase(cursor.rest, kPrefix))
            return false;
        cursor.rest.remove_prefix(kPrefix.size());
    }
    TTextCursor_FindByte(cursor, '?', Split::DropMatch);
    AddValue(fields, static_cast<size_t>(MailField::To), cursor.token, decode);
    while (fields.parseFields && !cursor.rest.empty()) {
        TTextCursor_FindByte(cursor, '&', Split::DropMatch);
        for (size_t field = 0; field < std::size(kFieldNames); ++field) {
            if (TStr_StartsWithNoCase(cursor.token, kFieldNames[field]))
                AddValue(fields, field, cursor.token.substr(kFieldNames[field].size()), decode);
        }
    }
    return true;
}
