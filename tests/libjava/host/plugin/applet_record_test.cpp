// The applet's record, as the browser's attributes and parameters make it.
#include "libjava/host/plugin/applet_record.h"
#include "libjava/host/plugin/page_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An escape is decoded only when two hex digits follow and the result is ASCII other than "#", "?"
// and "%". After a broken escape scanning resumes right behind its percent sign, so "%zz%41" gives
// "%zzA". "100%2541" stays whole because decoding "%25" would leave "100%41", which reads as a new
// escape.
TEST(AppletRecord, DecodesPercentEscapesButThoseThatWouldChangeTheUrlAndLeavesBrokenOnesAlone) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"a%20b%2Fc", "a b/c"},
        {"%41%42", "AB"},
        {"a%4", "a%4"},
        {"%", "%"},
        {"%zz%41", "%zzA"},
        {"%4g", "%4g"},
        // Decoded, these would be read in the page's set, or start a fragment, a query or an
        // escape.
        {"%e3%81", "%e3%81"},
        {"a%23b/", "a%23b/"},
        {"a%3fb", "a%3fb"},
        {"100%2541", "100%2541"},
    };
    for (auto [text, decoded] : cases)
        EXPECT_EQ(cvPercentDecode(text), decoded) << text;
}

// The later "code" replaces "First", and only whole names match, so "codebase2" and "cod" stay
// ordinary parameters. A null name or value counts as empty text, giving "=v" and "p=".
TEST(AppletRecord, TakesCodeAndCodeBaseIgnoringCaseAndKeepsTheOtherParametersInOrder) {
    const char* names[] = {"CODE", "width", "CodeBase", "codebase2", "cod", nullptr, "code", "p"};
    const char* values[] = {"First", "100", "a%20b", "x", "y", "v", "Applet.class", nullptr};
    CvAppletInstance applet;
    ASSERT_EQ(cvReadAppletParameters(applet, 8, names, values), CvAppletParamsResult::Ok);
    EXPECT_EQ(applet.code, "Applet.class");
    EXPECT_EQ(applet.codeBase, "a b");
    EXPECT_EQ(applet.parameters,
              (std::vector<std::string>{"width=100", "codebase2=x", "cod=y", "=v", "p="}));
}

TEST(AppletRecord, RefusesACodeWithoutValueAndSkipsACodeBaseWithout) {
    const char* names[] = {"codebase", "code"};
    const char* values[] = {nullptr, nullptr};
    CvAppletInstance applet;
    // A count of 1 hides the "code" row from this first call, so only the null codebase is read.
    EXPECT_EQ(cvReadAppletParameters(applet, 1, names, values), CvAppletParamsResult::Ok);
    EXPECT_FALSE(applet.codeBase);
    EXPECT_EQ(cvReadAppletParameters(applet, 2, names, values),
              CvAppletParamsResult::CodeWithoutValue);
}

TEST(AppletRecord, AFreedRecordsHandleFindsNothing) {
    CvAppletInstance* first = cvAddApplet(std::make_unique<CvAppletInstance>());
    CvAppletInstance* second = cvAddApplet(std::make_unique<CvAppletInstance>());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(cvAppletListHead(), second);
    const CvHandle handle = first->handle;
    // From here `taken` owns the record, so `first` stays valid until cvFreeAppletInstance, which
    // is also what ends the handle.
    auto taken = cvTakeApplet(first);
    EXPECT_EQ(cvFindApplet(handle), first) << "found while it is being destroyed";
    cvFreeAppletInstance(std::move(taken));
    EXPECT_EQ(cvFindApplet(handle), nullptr);
    // The second record is still listed; the list is shared by the whole process, so it is emptied
    // for later tests.
    cvForgetApplets();
    EXPECT_EQ(cvAppletListHead(), nullptr);
}

}  // namespace

namespace {

// With no charset, an unknown one or malformed input, the bytes pass through unchanged.
TEST(PageText, ComesToJavaInUtf8FromThePagesCharset) {
    const struct {
        const char* text;
        const char* charset;
        const char* utf8;
    } cases[] = {
        {"caf\xe9", "windows-1252", "caf\xc3\xa9"},
        {"\x93\xfa\x96\x7b", "shift_jis", "\xe6\x97\xa5\xe6\x9c\xac"},
        {"plain", "shift_jis", "plain"},
        {"caf\xe9", nullptr, "caf\xe9"},
        {"caf\xe9", "no-such-charset", "caf\xe9"},
        // Not Shift_JIS: a lead byte at the end.
        {"a\x93", "shift_jis", "a\x93"},
    };
    for (auto [text, charset, utf8] : cases)
        EXPECT_EQ(cvPageTextToUtf8(text, charset), utf8) << (charset ? charset : "(none)");
}

}  // namespace
