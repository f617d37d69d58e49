#include "net/mime/base64.h"
#include "net/mime/field_values.h"
#include "net/mime/mime_header.h"
#include "net_fixture.h"

namespace {

using namespace std::string_view_literals;

TEST(MimeTypes, FindsTypesByNameExtensionAndId) {
    TMimeTypes types;
    for (int id = 0; id < static_cast<int>(MimeType::FirstRegistered); ++id) {
        const auto type = static_cast<MimeType>(id);
        EXPECT_EQ(TMimeTypes_Lookup(types, TMimeTypes_GetName(types, type), MimeLookup::ByName),
                  type);
    }
    const MimeType added = TMimeTypes_Register(types, "model/x", "m3d html", MimeType::Unknown, {});
    EXPECT_EQ(TMimeTypes_Lookup(types, "M3D", MimeLookup::ByExtension), added);
    EXPECT_EQ(TMimeTypes_Lookup(types, "HTML", MimeLookup::ByExtension), MimeType::Html);
    EXPECT_EQ(TMimeTypes_Lookup(types, "mp", MimeLookup::ByExtension), MimeType::Unknown);
    EXPECT_EQ(TMimeTypes_GetName(types, MimeType{5000}), "content/unknown");
}

TEST(MimeTypes, GuessesFromTheFirstBytes) {
    const struct {
        std::string_view body;
        MimeType declared;
        MimeType found;
    } cases[] = {
        {" <html>", MimeType::Unknown, MimeType::Html},
        {"<html>", MimeType::PlainText, MimeType::PlainText},
        {"GIF89a....", MimeType::Jpeg, MimeType::Gif},
        {"12345678", MimeType::Unknown, MimeType::Undetected},
        {"\xFF\xD8\xFF\xE0.....", MimeType::Unknown, MimeType::Jpeg},
        {"\xFF\xD8\xFF\x10.....", MimeType::Unknown, MimeType::Unknown},
    };
    for (auto [body, declared, found] : cases)
        EXPECT_EQ(TMimeTypes_SniffType(body, SniffFor::Anything, declared), found) << body;
}

TEST(FieldValues, ReadsContentTypeAndCacheControl) {
    const TMimeTypes types;
    for (const char* value :
         {"Text/HTML; charset=Shift_JIS", "text/html ;a=b; charset = \"x-sjis\""}) {
        EXPECT_EQ(TMime_ParseContentType(types, value).type, MimeType::Html);
        EXPECT_EQ(TMime_ParseContentType(types, value).charset, Charset::ShiftJis) << value;
    }
    const TCacheControl control = TMime_ParseCacheControl("no-cache=\"a,no-store\", MAX-AGE = 60");
    EXPECT_TRUE(control.noCache);
    EXPECT_FALSE(control.noStore);
    EXPECT_EQ(control.maxAge, 60);
}

TEST(Base64, MatchesThePublishedVectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        char buffer[16];
        EXPECT_EQ(std::string(buffer, TBase64_Encode(buffer, plain)), encoded);
        EXPECT_EQ(std::string(buffer, TBase64_Decode(buffer, encoded)), plain);
    }
    EXPECT_EQ(TBase64_Encode(nullptr, std::string(57, 'x'), 76), 78u);
    EXPECT_EQ(TBase64_Encode(nullptr, std::string(58, 'x'), 76), 84u);
}

TEST(TransferDecoding, GivesTheBytesThatALineStandsFor) {
    const struct {
        TransferEncoding encoding;
        std::string_view line;
        std::string_view bytes;
    } cases[] = {
        {TransferEncoding::Text, "abc\r\n", "abc\n"},
        {TransferEncoding::Binary, "a\0\r\n"sv, "a\0\r\n"sv},
        {TransferEncoding::Base64, " Zm 9v\tZg==Zg\r\n", "foof"},
        {TransferEncoding::Base64, "\r\n", ""},
        {TransferEncoding::QuotedPrintable, "=41=\r\n", "A"},
        {TransferEncoding::QuotedPrintable, "\xE9=e9 =? \r\n", "\xE9\xE9 =?\r\n"},
    };
    for (auto [encoding, line, bytes] : cases) {
        TByteBuffer out;
        EXPECT_EQ(TMimeDecode_Line(line, encoding, out), Status::Ok);
        EXPECT_EQ(out.text(), bytes);
    }
}

TEST(MimeHeader, JoinsContinuationsAndSkipsComments) {
    TMimeHeader header;
    EXPECT_EQ(TMimeHeader_FeedLine(header, " continues nothing"), Status::Failed);
    EXPECT_EQ(TMimeHeader_FeedLine(header, "Bad name: x"), Status::Failed);
    EXPECT_EQ(TMimeHeader_FeedLine(header, "content-type: (a (b\\)) c) multipart/mixed;"),
              Status::TryLater);
    EXPECT_EQ(TMimeHeader_FeedLine(header, "\tx=1; Boundary = \"a;b\""), Status::TryLater);
    EXPECT_EQ(TMimeHeader_FeedLine(header, ""), Status::Ok);
    EXPECT_EQ(TMimeHeader_GetValueItem(header, "Content-Type"), "multipart/mixed");
    EXPECT_EQ(TMimeHeader_GetParam(header, "Content-Type", "boundary"), "a;b");
}

}  // namespace
