/*
 * Checks URL handling on strings alone, with no network or page. Parsing splits a text into parts,
 * resolving joins a reference to a base with the help of a scheme table, and the remaining tests
 * cover query replacement, form decoding and mailto fields. Most cases sit in tables that pair an
 * input with the exact text expected.
 */
#include "net/mailto.h"
#include "net_fixture.h"

namespace {

// A null base stands for no base at all. Every status other than Ok becomes the word "refused", so
// that failures fit into the same table as results.
std::string Resolve(const char* base, std::string_view text) {
    const TUrlSchemeTable schemes;
    ScopedAtom result;
    const Status status = TUrl_Resolve(base ? Atom(base).get() : nullptr, text, &schemes, result);
    return status == Status::Ok ? std::string{result->text()} : "refused";
}

TEST(Url, SplitsIntoItsParts) {
    // The parts are scheme, host, port, path, query and fragment between bars. The scheme keeps
    // its colon, and query and fragment keep their ? and #. In a/b:c#x?y the colon follows a slash
    // and so ends no scheme, and the ? after # belongs to the fragment.
    const struct {
        const char* url;
        const char* parts;
        int port;
    } cases[] = {
        {" http://u:pw@h:8080/p?q#f\n", "http:|u:pw@h|8080|/p|?q|#f", 8080},
        {"http://[::1]:81/", "http:|[::1]|81|/||", 81},
        {"http://h:/", "http:|h||/||", 80},
        {"HTTPS://h?a/b", "HTTPS:|h|||?a/b|", 443},
        {"a/b:c#x?y", "|||a/b:c||#x?y", 80},
        {"mailto:a@b", "mailto:|||a@b||", 80},
    };
    for (auto [url, expected, port] : cases) {
        const TUrlParts parts = TUrl_Parse(url);
        EXPECT_EQ(Take(TStrHandle_Join(parts.scheme, '|', parts.host, '|', parts.port, '|',
                                       parts.path, '|', parts.query, '|', parts.fragment)),
                  expected);
        // The port falls back to the scheme's default, 443 for HTTPS in capitals too, and to 80
        // where the scheme has none or is absent.
        EXPECT_EQ(TUrlParts_GetPort(parts), port) << url;
    }
}

TEST(Url, ResolvesReferencesAgainstABase) {
    // The base has a fragment of its own, which must not appear in any result, not even for an
    // empty reference.
    const char* const base = "http://a/b/c/d;p?q#old";
    const struct {
        const char* base;
        const char* text;
        const char* result;
    } cases[] = {
        // From RFC 3986, section 5.4.
        {base, "g", "http://a/b/c/g"},
        {base, "./g/.", "http://a/b/c/g/"},
        {base, "//g", "http://g/"},
        {base, "?y", "http://a/b/c/d;p?y"},
        {base, "#s", "http://a/b/c/d;p?q#s"},
        {base, "", "http://a/b/c/d;p?q"},
        {base, "..", "http://a/b/"},
        {base, "../../../../g", "http://a/g"},
        {base, "g/../h?x/../y", "http://a/b/c/h?x/../y"},
        {base, "..g/.h", "http://a/b/c/..g/.h"},
        // The engine's own rules.
        {base, "/x/../y", "http://a/x/../y"},
        {base, " JavaScript:a('//#') ", "JavaScript:a('//#')"},
        {"javascript:go()", "page.html", "javascript:go()"},
        {"file:///dir/a.html", "b.html", "file:///dir/b.html"},
        {"cid:a/b/c", "../../d", "cid:d"},
        {"http://h", ".evil.org/x", "http://h/.evil.org/x"},
        {nullptr, "http://h", "http://h/"},
        {nullptr, "mailto:a@b?cc=c", "mailto:a@b?cc=c"},
        {nullptr, "page.html", "refused"},
    };
    for (auto [from, text, result] : cases)
        EXPECT_EQ(Resolve(from, text), result) << text;
}

TEST(Url, LeavesARegisteredSchemeToItsResolver) {
    TUrlSchemeTable schemes;
    const UrlScheme id = TUrlSchemeTable_Register(schemes, "tel:", {},
                                                  [](TUrl, std::string_view, ScopedAtom& result) {
                                                      result = Atom("tel:+1");
                                                      return Status::Ok;
                                                  });
    ScopedAtom result;
    // Starts as Unknown so that the last check proves the resolver's scheme was reported. The
    // capitals of TEL: must still match the registered "tel:".
    UrlScheme found = UrlScheme::Unknown;
    ASSERT_EQ(TUrl_Resolve(nullptr, "TEL:1", &schemes, result, &found), Status::Ok);
    EXPECT_EQ(result->text(), "tel:+1");
    EXPECT_EQ(found, id);
}

TEST(Url, RewritesQueriesAndDecodesForms) {
    EXPECT_EQ(
        ScopedAtom { TUrl_ReplaceQuery(Atom("http://h/p?old#f").get(), "a=1") } -> text(),
        "http://h/p?a=1#f");
    // An empty query leaves its question mark behind.
    EXPECT_EQ(
        ScopedAtom { TUrl_ReplaceQuery(Atom("http://h").get(), "") } -> text(), "http://h?");
    // Plus becomes a space, %41 becomes A, and the incomplete %4 at the end is dropped.
    EXPECT_EQ(
        ScopedAtom { TUrl_DecodeToString(Atom("a+b%41%4").get()) } -> text(), "a bA");
}

TEST(Mailto, CollectsAddressesAndKeepsTheFirstSubject) {
    TMailtoFields fields;
    // Only the listed fields are collected. Bcc is not among them, so the bcc=x below leaves it
    // empty.
    TMailtoFields_Init(fields, {MailField::To, MailField::Cc, MailField::Subject, MailField::Body});
    EXPECT_FALSE(TUrl_ParseMailto(fields, "mail:x", true));
    ASSERT_TRUE(TUrl_ParseMailto(
        fields, "MAILTO:a@h?cc=a&CC=b&bcc=x&subject=one&Subject=two&to=b@h&body=hi%20there", true));
    // Addresses from the path and from each matching field are joined by commas, while a second
    // subject is ignored. Field names match in either case.
    EXPECT_EQ(fields[MailField::To], "a@h,b@h");
    EXPECT_EQ(fields[MailField::Cc], "a,b");
    EXPECT_EQ(fields[MailField::Bcc], "");
    EXPECT_EQ(fields[MailField::Subject], "one");
    EXPECT_EQ(fields[MailField::Body], "hi there");
}

}  // namespace
