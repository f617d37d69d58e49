/*
 * Follows mailto links from a click to the arguments that the user's mail program receives. The
 * fixture installs a recording program and sets a command line with placeholders; a test then
 * clicks a link, which brings up a question that lists any copies. The program starts just when
 * that is answered with OK, so Answer has to come before ClickLink.
 */
#include "shell/app/page_wnd.h"
#include "tests/shell/argument_recorder.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Mail : BrowserTest {
    Mail() {
        recorder = InstallArgumentRecorder(device, "host/mail program");
        Start();
        EXPECT_TRUE(RunUntilLoaded());
        app->pref.useUserMail = true;
        // Each placeholder stands inside quotes of its own, so its value has to stay one argument.
        // The final "100%" has a percent sign without a field name and must pass through
        // unchanged.
        app->pref.userMailCommandLine = "\"" + recorder.string() +
                                        "\" -to \"%to\" -subject \"%subject\" -body \"%body\" "
                                        "-cc \"%cc\" -bcc \"%bcc\" 100%";
    }

    void ClickLink(std::string_view href) {
        server.Serve("/mail.html",
                     HttpReply::Ok("<a href=\"" + std::string{href} + "\">MAIL MAIL MAIL</a>"));
        Open(server.Url("/mail.html"));
        // The point lies on the link's text, which starts at the top left of the page and is long
        // enough to be hit.
        user::Click(page(), {10, 8});
        EXPECT_TRUE(user::RunUntil([&] { return !boxes.empty(); })) << "the question";
        EXPECT_TRUE(RunUntilLoaded());
        // A mail link starts no navigation: the page that holds it stays the current one.
        EXPECT_EQ(CurrentUrl(), server.Url("/mail.html"));
    }

    std::filesystem::path recorder;
};

// Quotes and blanks in the link stay inside the arguments that the template gives them.
TEST_F(Mail, ALinksFieldsReachTheProgramAsTheTemplatesArguments) {
    Answer("OK");
    ClickLink(
        "mailto:a@b.c,d@e.f?subject=say%20%22hi%22%0D%0A%20-x&body=one%0D%0Atwo%20%22"
        "&cc=c@d.e");
    ASSERT_TRUE(
        user::RunUntil([&] { return std::filesystem::exists(recorder.string() + ".out"); }));
    // The comma between the addresses becomes a semicolon. The line break in the subject is
    // dropped, while the one in the body is kept. The link has no bcc field, yet its argument is
    // still passed, as an empty string.
    EXPECT_THAT(RecordedArguments(device, "host/mail program"),
                ElementsAre("-to", "a@b.c;d@e.f", "-subject", "say \"hi\" -x", "-body",
                            "one\r\ntwo \"", "-cc", "c@d.e", "-bcc", "", "100%"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0], HasSubstr("Start Application: Starting e-mail application with address "
                                    "below in CC/BCC of mail.  Continue?\n--\nCc:c@d.e"));
}

TEST_F(Mail, TheQuestionShowsEveryBlindCopyHoweverLongTheCopies) {
    // Three hundred characters of Cc must not push the Bcc line out of the question, because the
    // user has to see each hidden recipient before agreeing.
    const std::string copies(300, 'c');
    ClickLink("mailto:a@b.c?cc=" + copies + "&bcc=hidden@x.y");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0], HasSubstr("\nCc:" + copies + "\nBcc:hidden@x.y"));
    EXPECT_FALSE(std::filesystem::exists(recorder.string() + ".out")) << "cancelled";
}

TEST_F(Mail, AProgramThatCannotStartIsReported) {
    app->pref.userMailCommandLine = "/nonexistent/mailer -to %to";
    Answer("OK");
    // The scheme is recognised in capitals too. Without copies in the link the question is the
    // shorter one.
    ClickLink("MAILTO:a@b.c");
    EXPECT_TRUE(user::RunUntil([&] { return boxes.size() == 2; }));
    EXPECT_THAT(boxes, ElementsAre(HasSubstr("Starting e-mail application.\nContinue?"),
                                   HasSubstr("Execution error: Cannot start e-mail application.")));
}

}  // namespace
