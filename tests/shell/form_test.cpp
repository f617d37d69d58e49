/*
 * Fills in forms on served pages as a user would, through the page's edit, list and button
 * windows, and checks the request that reaches the server. The fixture serves /echo as the target
 * of the forms; Submit() presses a button and returns the one request that follows. For multipart
 * bodies, PartsOf() splits what arrived and Part() builds what is expected, so that they can be
 * compared byte for byte. Other tests cover character sets, resetting, the Enter key, file fields
 * and access keys.
 */
#include "platform/edit.h"
#include "platform/lists.h"
#include "shell/app/page_wnd.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view kBoundaryHeader = "boundary=";

/// The parts of a multipart/form-data body, each from its headers to its last byte.
std::vector<std::string> PartsOf(const HttpRequest& request) {
    const std::string type = request.Header("Content-Type");
    // Everything after "boundary=" is taken, so it has to be the last parameter of the header. In
    // the body, each boundary has two more dashes in front.
    const std::string delimiter =
        "--" + type.substr(type.find(kBoundaryHeader) + kBoundaryHeader.size());
    std::vector<std::string> parts;
    std::string_view body = request.body;
    for (size_t start = body.find(delimiter); start != std::string_view::npos;) {
        const size_t contents = start + delimiter.size() + 2;  // Past CR LF.
        // The CR LF before a delimiter belongs to the delimiter and not to the value, so it is
        // part of the search and is left out of the part. After the closing delimiter nothing more
        // is found, and the loop ends without adding a part.
        const size_t next = body.find("\r\n" + delimiter, contents);
        if (next == std::string_view::npos)
            break;
        parts.emplace_back(body.substr(contents, next - contents));
        // Steps over that CR LF, so that `start` is again at the first dash of a delimiter.
        start = next + 2;
    }
    return parts;
}

std::string Part(std::string_view name, std::string_view value) {
    return "Content-Disposition: form-data; name=\"" + std::string{name} + "\"\r\n\r\n" +
           std::string{value};
}

// The index runs through the edit windows of all kinds in the page's order. Password fields, text
// areas and the name fields of file inputs count as well.
platform::Edit& EditNumber(int index) {
    auto* edit = user::Find<platform::Edit>({}, index);
    EXPECT_NE(edit, nullptr) << index;
    return *edit;
}

// Goes through the focus and the keyboard, so the text is inserted at the caret; SetText() would
// replace what the field holds.
void TypeInto(platform::Edit& edit, std::string_view text) {
    edit.SetFocus();
    user::Type(text);
}

struct Forms : BrowserTest {
    Forms() {
        server.Serve("/echo", HttpReply::Ok("<p>received"));
        Start();
        EXPECT_TRUE(RunUntilLoaded());
    }

    // Returns the request that pressing `button` causes. The count is taken before the press and
    // compared again after loading, so a form that is sent twice fails here and is not mistaken
    // for a good one.
    HttpRequest Submit(std::string_view button) {
        const size_t before = server.Requests().size();
        EXPECT_TRUE(user::Press(button));
        EXPECT_TRUE(user::RunUntil([&] { return server.Requests().size() > before; }));
        EXPECT_TRUE(RunUntilLoaded());
        EXPECT_EQ(server.Requests().size(), before + 1);
        return server.Requests().back();
    }
};

TEST_F(Forms, EveryKindOfControlReachesTheServerByteForByte) {
    server.Serve(
        "/form.html",
        HttpReply::Ok("<form method=post action=echo enctype=multipart/form-data>"
                      "<input name=t value=x><input type=password name=p>"
                      "<input type=checkbox name=c checked><input type=checkbox name=d>"
                      "<input type=radio name=r value=1><input type=radio name=r value=2 "
                      "checked><select name=s><option>One<option selected>Two</select>"
                      "<select name=m multiple size=3><option>Un<option selected>Deux<option>Trois"
                      "</select><input type=hidden name=h value=hidden>"
                      "<textarea name=ta>old</textarea><input type=file name=f>"
                      "<input type=submit name=go value=Send></form>",
                      "text/html; charset=iso-8859-1"));
    std::string file;
    // All 256 byte values, among them zero, CR and LF, to show that a file is sent without any
    // conversion.
    for (int byte = 0; byte < 256; ++byte)
        file += static_cast<char>(byte);
    const std::filesystem::path chosen = device.Write("host/data.bin", file);
    std::string area;
    // Lines of 30 bytes are added until 20480 is reached, which takes 683 of them, or 20490 bytes.
    while (area.size() < 20 * 1024)
        area += "Zeile mit Umlaut \xc3\xa4 und mehr.\n";

    Open(server.Url("/form.html"));
    TypeInto(EditNumber(0), "\xc3\xa9t\xc3\xa9");  // "été", before the caret
    TypeInto(EditNumber(1), "s\"e&c=r%et");
    EditNumber(2).SetText(area);
    auto* list = user::Find<platform::ListBox>({}, 0);
    ASSERT_NE(list, nullptr);
    // Trois is clicked in addition to Deux, which the page selects itself, so the list sends two
    // parts named "m".
    user::ClickItem(*list, 2);
    // The choice has to be in place before Browse is pressed, since the press opens the file
    // dialog.
    user::WhenFileDialogOpens(chosen);
    ASSERT_TRUE(user::Press("Browse"));
    user::Settle();
    const HttpRequest request = Submit("Send");

    // The area as the server must get it: each two-byte UTF-8 "ä" becomes the one byte E4 of the
    // page's Latin-1, and each LF becomes CR LF. The extra ++at skips the second byte of the pair.
    std::string latinArea;
    for (size_t at = 0; at < area.size(); ++at) {
        if (area.compare(at, 2, "\xc3\xa4") == 0)
            latinArea += "\xe4", ++at;
        else if (area[at] == '\n')
            latinArea += "\r\n";
        else
            latinArea += area[at];
    }
    const std::vector<std::string> parts = PartsOf(request);
    // Checkbox d and the first radio button are not checked and send nothing. The list sends two
    // parts and the pressed button one, which makes 11.
    ASSERT_EQ(parts.size(), 11u) << request.body.substr(0, 2000);
    EXPECT_EQ(parts[0], Part("t", "\xe9t\xe9x"));
    EXPECT_EQ(parts[1], Part("p", "s\"e&c=r%et"));
    EXPECT_EQ(parts[2], Part("c", "on"));
    EXPECT_EQ(parts[3], Part("r", "2"));
    EXPECT_EQ(parts[4], Part("s", "Two"));
    EXPECT_EQ(parts[5], Part("m", "Deux"));
    EXPECT_EQ(parts[6], Part("m", "Trois"));
    EXPECT_EQ(parts[7], Part("h", "hidden"));
    EXPECT_EQ(parts[8], Part("ta", latinArea));
    EXPECT_THAT(parts[9], HasSubstr("name=\"f\"; filename=\""));
    EXPECT_THAT(parts[9], HasSubstr("data.bin\""));
    // Only the end of this part is compared, because further headers may stand between the file
    // name and the contents.
    EXPECT_TRUE(parts[9].ends_with("\r\n\r\n" + file)) << parts[9].size();
    EXPECT_EQ(parts[10], Part("go", "Send"));
}

// The page's own text keeps its line breaks however often it is put back.
TEST_F(Forms, AResetTextAreaAndAButtonsAmpersandsStayAsWritten) {
    server.Serve("/form.html",
                 HttpReply::Ok("<form method=post action=echo><textarea name=ta>one\ntwo\r\n"
                               "three</textarea><input type=reset value=\"Undo &amp; redo &amp; "
                               "more\"><input type=submit value=Post></form>"));
    Open(server.Url("/form.html"));
    // The second round would show a reset that had altered the stored text, for example by
    // doubling its line breaks.
    for (int round = 0; round < 2; ++round) {
        EditNumber(0).SetText("changed");
        ASSERT_TRUE(user::Press("Undo & redo & more"));
        user::Settle();
    }
    // The page mixes LF and CR LF, but both have to be sent as CR LF.
    EXPECT_EQ(Submit("Post").body, "ta=one%0D%0Atwo%0D%0Athree");
}

TEST_F(Forms, EnterInATextFieldLeavesItWithoutSending) {
    server.Serve("/form.html", HttpReply::Ok("<form action=echo><input name=q>"
                                             "<input type=submit value=Search></form>"));
    Open(server.Url("/form.html"));
    platform::Edit& field = EditNumber(0);
    TypeInto(field, "word");
    user::PressKey(platform::Key::Enter);
    user::Settle();
    EXPECT_NE(platform::Window::Focused(), &field);
    constexpr int kLongEnoughToSendMs = 300;
    // Opening the page was the first request, so a second would be the form. That nothing is sent
    // can only be shown by waiting a while, hence the wait that must run out.
    EXPECT_FALSE(user::RunUntil([&] { return server.Requests().size() > 1; }, kLongEnoughToSendMs));
}

TEST_F(Forms, JapaneseTextIsSentInThePagesCharacterSet) {
    server.Serve("/form.html", HttpReply::Ok("<form action=echo><input name=q>"
                                             "<input type=submit value=Search></form>",
                                             "text/html; charset=Shift_JIS"));
    Open(server.Url("/form.html"));
    TypeInto(EditNumber(0), "日本語");
    const HttpRequest request = Submit("Search");
    // Each character becomes two bytes, such as 93 FA for the first. The byte 7B is a plain "{" on
    // its own and is escaped like the others.
    EXPECT_EQ(request.target, "/echo?q=%93%FA%96%7B%8C%EA");
}

// A UTF-8 page is kept as Latin text, which has no Japanese; a Japanese page has no "€".
TEST_F(Forms, TextThatThePageCannotTakeIsSentOnlyWhenTheUserAgrees) {
    const struct {
        const char* charset;
        const char* typed;
        const char* sent;
    } cases[] = {
        {"utf-8", "日本", "q=%3F%3F&r=ok"},
        {"Shift_JIS", "5€", "q=5%3F&r=ok"},
    };
    for (auto [charset, typed, sent] : cases) {
        const std::string page = "/" + std::string{charset} + ".html";
        server.Serve(page, HttpReply::Ok("<form action=echo><input name=q><input name=r>"
                                         "<input type=submit value=Search></form>",
                                         std::string{"text/html; charset="} + charset));
        // Cancel must send nothing, and OK sends one "?" for each character that does not fit: two
        // for "日本", one for "5€", where the 5 is kept.
        for (const char* answer : {"Cancel", "OK"}) {
            boxes.clear();
            Open(server.Url(page));
            TypeInto(EditNumber(0), typed);
            // This field fits the character set, so the warning has to name "q" alone.
            TypeInto(EditNumber(1), "ok");
            const size_t before = server.Requests().size();
            Answer(answer);
            EXPECT_TRUE(user::Press("Search"));
            // Waits for the warning and not for a request, as there is none after Cancel.
            EXPECT_TRUE(user::RunUntil([&] { return !boxes.empty(); }));
            EXPECT_TRUE(RunUntilLoaded());
            ASSERT_EQ(boxes.size(), 1u) << charset;
            EXPECT_EQ(boxes[0],
                      "Browser Warning: Some characters typed in \"q\" cannot be sent "
                      "to this page, and would arrive as \"?\".\nSend anyway?\nOK\n"
                      "Cancel");
            const bool sends = std::string_view{answer} == "OK";
            ASSERT_EQ(server.Requests().size(), before + (sends ? 1 : 0)) << charset;
            if (sends) {
                EXPECT_EQ(server.Requests().back().target, "/echo?" + std::string{sent});
            }
        }
    }
}

TEST_F(Forms, APageCannotChooseTheFileThatIsSent) {
    const std::filesystem::path secret = device.Write("host/secret.txt", "secret");
    server.Serve("/form.html",
                 HttpReply::Ok("<form method=post action=echo enctype=multipart/form-data>"
                               "<input type=file name=f value=\"" +
                               secret.string() + "\"><input type=submit value=Upload></form>"));
    Open(server.Url("/form.html"));
    EXPECT_EQ(EditNumber(0).Text(), "");
    const HttpRequest request = Submit("Upload");
    // The word occurs in both the file's name and its contents, so this rules out sending either.
    EXPECT_THAT(request.body, Not(HasSubstr("secret")));
}

}  // namespace

namespace {

TEST_F(Forms, AnAccessKeyOfALabelReachesItsControl) {
    server.Serve("/labels.html",
                 HttpReply::Ok("<form action=/echo><label for=who accesskey=n>Name</label> "
                               "<input id=who name=who><br>"
                               "<label accesskey=k><input type=checkbox name=keep> Keep</label>"
                               "<input type=submit value=Send></form>"));
    Open(server.Url("/labels.html"));
    // The key has to go to the page; in a text field it would be typed as a letter.
    page().SetFocus();
    user::Type("n");
    user::Settle();
    EXPECT_EQ(platform::Window::Focused(), &EditNumber(0));
    // These letters include the access key "n", which must now end up in the field as text.
    user::Type("Ann");
    // The focus has moved into the field, so it is brought back before the next access key. Its
    // label wraps the checkbox and has no `for`, and the key must check the box.
    page().SetFocus();
    user::Type("k");
    user::Settle();
    const HttpRequest sent = Submit("Send");
    EXPECT_THAT(sent.target, HasSubstr("who=Ann"));
    EXPECT_THAT(sent.target, HasSubstr("keep=on"));
}

}  // namespace
