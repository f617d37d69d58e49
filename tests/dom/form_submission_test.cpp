// What a server receives when a form is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_device.h"
#include "tests/support/test_page.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Submits small forms, by a click or from a script, and compares the recorded requests with the
// exact query or body expected. The constructor registers r first, so that a submission has a page
// to arrive at. Send loads the form, fills in a file path if there is one, clicks, and returns
// what Sent filters out of the site's record. All of it works on one page object, so a test can go
// on in the same window, and Sent then gives the requests of the whole test.
struct SentForm : testing::Test {
    SentForm() { page.site.Add("r", "<p>done", "text/html"); }

    /// Sends the form of `html` by its button "s", and answers the requests for r.
    std::vector<MemorySite::Request> Send(const std::string& html, const std::string& file = {}) {
        page.Load(html, "form.html");
        // The path goes into control 1, so a form that is sent with a file must have its file
        // field second.
        if (!file.empty())
            page.control(1).text = file;
        page.Click("s");
        return Sent();
    }
    std::vector<MemorySite::Request> Sent() const {
        std::vector<MemorySite::Request> sent;
        for (const MemorySite::Request& request : page.site.requests) {
            // A prefix is compared because a GET adds its query to the address; the request for
            // form.html does not match.
            if (request.url.starts_with("http://test/r"))
                sent.push_back(request);
        }
        return sent;
    }

    TestPage page;
};

// The charset makes the byte \xe9 one character, which must go out as that same byte. The button
// has no name, so it adds no field.
constexpr const char* kFields =
    "<meta http-equiv=content-type content='text/html; charset=iso-8859-1'>"
    "<input name=a value='x y'><input name='b&' value='&amp;=\xe9'><input type=submit id=s>";

TEST_F(SentForm, AGetCarriesTheFieldsInTheQuery) {
    const auto sent = Send(std::string("<form action=r>") + kFields + "</form>");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].isPost);
    EXPECT_EQ(sent[0].url, "http://test/r?a=x+y&b%26=%26%3D%E9");
}

TEST_F(SentForm, APostIsUrlEncodedByDefault) {
    const auto sent = Send(std::string("<form action=r method=post>") + kFields + "</form>");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].isPost);
    EXPECT_EQ(sent[0].body, "a=x+y&b%26=%26%3D%E9");
}

TEST_F(SentForm, PlainTextIsALineForEachField) {
    const auto sent =
        Send(std::string("<form action=r method=post enctype=text/plain>") + kFields + "</form>");
    ASSERT_EQ(sent.size(), 1u);
    // Nothing is escaped here: the & and = of the second field stand as they are, and \r\n ends
    // each field, the last one too.
    EXPECT_EQ(sent[0].body, "a=x y\r\nb&=&=\xe9\r\n");
}

TEST_F(SentForm, AMultipartBodyHasARandomBoundaryAndQuotedNames) {
    TempDevice device;
    // The length 7 is given because the content holds a zero byte, where a plain literal would
    // end. The line break and dashes in it resemble a delimiter and must arrive unchanged.
    const auto chosen = device.Write("data.bin", std::string("a\0b\r\n--", 7));
    const std::string html =
        "<form action=r method=post enctype=multipart/form-data>"
        "<input name='q\"x' value=v><input type=file name=f><input type=submit id=s></form>";
    const auto sent = Send(html, chosen.string());
    ASSERT_EQ(sent.size(), 1u);
    const std::string& body = sent[0].body;
    // The body opens with "--" and the boundary, up to the first line break, hence the 2 skipped
    // and subtracted.
    const std::string boundary = body.substr(2, body.find("\r\n") - 2);
    EXPECT_GE(boundary.size(), 32u);
    const std::string filename = chosen.string();
    EXPECT_EQ(sent[0].body, "--" + boundary + "\r\n" +
                                "Content-Disposition: form-data; name=\"q%22x\"\r\n\r\nv\r\n"
                                "--" +
                                boundary + "\r\n" +
                                "Content-Disposition: form-data; name=\"f\"; filename=\"" +
                                filename + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                                std::string("a\0b\r\n--", 7) + "\r\n--" + boundary + "--\r\n");

    // Going back shows the form again, and a second submission must pick a new boundary.
    page.Go(-1);
    page.control(1).text = chosen.string();
    page.Click("s");
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_THAT(Sent()[1].body, Not(HasSubstr(boundary)));
}

TEST_F(SentForm, AFileThatCannotBeReadStopsTheSubmission) {
    const std::string html =
        "<form action=r method=post enctype=multipart/form-data>"
        "<input name=q value=v><input type=file name=f><input type=submit id=s></form>";
    // No request goes out at all, not even one with the text field alone, and the host is told
    // once.
    EXPECT_THAT(Send(html, "/no/such/file"), IsEmpty());
    EXPECT_EQ(page.host.errors.size(), 1u);
}

TEST_F(SentForm, NoFileChosenStillSendsAnEmptyPart) {
    const auto sent = Send(
        "<form action=r method=post enctype=multipart/form-data>"
        "<input name=q value=v><input type=file name=f><input type=submit id=s></form>");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(sent[0].body, HasSubstr("name=\"f\"; filename=\"\"\r\n"
                                        "Content-Type: application/octet-stream\r\n\r\n\r\n"));
}

TEST_F(SentForm, OnSubmitReturningFalseSendsNothing) {
    EXPECT_THAT(Send(std::string("<form action=r onsubmit='return false'>") + kFields + "</form>"),
                IsEmpty());
}

TEST_F(SentForm, AScriptedSubmitRaisesNoSubmitEvent) {
    // The handler would both alert and cancel, so no alert together with one request shows that it
    // did not run.
    page.Load(
        "<form action=r onsubmit=\"alert('submit'); return false\">"
        "<input name=a value=1></form><script>document.forms[0].submit()</script>");
    EXPECT_THAT(page.alerts(), IsEmpty());
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].url, "http://test/r?a=1");
}

}  // namespace
