/*
 * Drives WML decks through the headless browser as a user would: it opens a deck, fills in
 * controls, presses soft keys and lets time pass, then looks at the outline, the card named in the
 * URL, the requests sent and the errors reported. The fixture wraps the cards of each test in a
 * complete deck and keeps one page for the whole test, so variables, history and errors carry over
 * from step to step.
 */
#include <gmock/gmock.h>

#include "core/host/input.h"
#include "markup_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view kDeckType = "text/vnd.wap.wml";

std::string Deck(std::string_view cards) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.3//EN\" "
           "\"http://www.wapforum.org/DTD/wml13.dtd\">\n<wml>\n" +
           std::string{cards} + "\n</wml>\n";
}

class Wml : public testing::Test {
protected:
    void OpenDeck(std::string_view cards, size_t chunkSize = SIZE_MAX,
                  std::string_view name = "deck.wml") {
        LoadInChunks(page, Deck(cards), chunkSize, kDeckType, name);
    }

    // Reads the page's present soft keys, which change with the card shown.
    std::vector<std::string> softKeys() {
        std::vector<std::string> labels;
        for (const HeadlessPage::Softkey& key : page.page().softkeys)
            labels.push_back(key.label);
        return labels;
    }

    void PressSoftKey(size_t index) {
        // A failed ASSERT leaves just this helper, not the test; it keeps the index below from
        // running past the list.
        ASSERT_LT(index, page.page().softkeys.size());
        page.Send({.code = InputCode::WmlAction, .target = page.page().softkeys[index].action});
    }

    /// Types into a text control, or picks an option of a list, as the user would.
    void Type(size_t control, std::string_view text) {
        // The control has to hold its new text before the page is told of the change.
        page.control(control).text = text;
        Notify(control);
    }
    void Pick(size_t control, size_t option) {
        page.control(control).Select(option);
        Notify(control);
    }
    void Notify(size_t control) {
        page.Send({.code = InputCode::ControlNotify, .control = page.control(control).control});
    }

    std::string fragment() {
        const std::string url = page.url();
        // Without a '#', find gives npos, and substr would throw for a start beyond the end; the
        // minimum turns that into an empty string.
        return url.substr(std::min(url.find('#'), url.size()));
    }

    TestPage page;
};

TEST_F(Wml, ShowsACardWithItsVariablesAndSoftKeys) {
    OpenDeck(R"deck(<card id="one" title="First $(who)">
<onevent type="onenterforward"><refresh><setvar name="who" value="Lark"/></refresh></onevent>
<do type="accept" label="Next"><go href="#two"/></do><do type="prev"><prev/></do>
<p>Hi $(who), $who; $(who:e) $$ $(none)|<br/><b>bold</b></p></card>
<card id="two"><p>two</p></card>)deck");
    // The variable is set on entering the card, before its text and title are shown. "$$" gives
    // one dollar sign, an unset variable gives nothing, and the prev key, which has no label, is
    // called "Back" below.
    EXPECT_EQ(BodyOutline(page), R"(BODY(DO DO P("Hi Lark, Lark; Lark $ |" BR B("bold"))))");
    EXPECT_EQ(page.page().title, "First Lark");
    EXPECT_THAT(softKeys(), ElementsAre("Next", "Back"));
    EXPECT_THAT(page.host.errors, IsEmpty());

    PressSoftKey(0);
    EXPECT_EQ(fragment(), "#two");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("two")))");
}

TEST_F(Wml, PostsTheFieldsOfACardWithItsSoftKey) {
    page.site.Add("post", "<wml><card><p>thanks</p></card></wml>", kDeckType);
    OpenDeck(R"deck(<card>
<do type="accept" label="Send"><go href="post" method="post">
<postfield name="n" value="$(n)"/><postfield name="c" value="$(c)"/></go></do>
<p><input name="n" format="3N" value="123"/>
<select name="c"><option value="r">Red</option><option value="g">Green</option></select></p>
</card>)deck");
    // Controls are numbered in document order: 0 is the input, whose "123" is replaced, and 1 the
    // list, where option 1 is Green with the value "g". The postfields pick the values up through
    // the variables n and c.
    Type(0, "456");
    Pick(1, 1);
    PressSoftKey(0);

    ASSERT_FALSE(page.site.requests.empty());
    const MemorySite::Request& sent = page.site.requests.back();
    EXPECT_EQ(sent.url, "http://test/post");
    EXPECT_TRUE(sent.isPost);
    EXPECT_EQ(sent.body, "n=456&c=g");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("thanks")))");
}

TEST_F(Wml, StaysOnACardWhoseInputItsMaskRefuses) {
    OpenDeck(R"deck(<card><do type="accept"><go href="#two"/></do>
<p><input name="n" format="3N"/></p></card><card id="two"><p>two</p></card>)deck");
    // The mask 3N asks for three digits. "12a" has the right length but a letter, so the key
    // reports an error and the URL gets no fragment; "129" lets the same key go on.
    Type(0, "12a");
    PressSoftKey(0);
    EXPECT_EQ(fragment(), "");
    EXPECT_THAT(page.host.errors, ElementsAre("input does not match the format 3N"));

    Type(0, "129");
    PressSoftKey(0);
    EXPECT_EQ(fragment(), "#two");
}

TEST_F(Wml, MovesOnByTimerAndComesBackWithTheVariables) {
    OpenDeck(
        R"deck(<card id="one"><do type="accept"><go href="#two"><setvar name="v" value="kept"/></go></do><p>one</p></card>
<card id="two" ontimer="#three"><timer value="10"/><p>two $(v)</p></card>
<card id="three"><do type="prev"><prev/></do><p>three $(v)</p></card>)deck");
    PressSoftKey(0);
    EXPECT_EQ(BodyOutline(page), R"(BODY(TIMER P("two kept")))");

    // WML timers count tenths of a second, so a value of 10 is 1000 ms: nothing may happen at 900,
    // and at 1100 the card must have moved on.
    page.Advance(900);
    EXPECT_EQ(fragment(), "#two");
    page.Advance(200);
    EXPECT_EQ(fragment(), "#three");
    EXPECT_EQ(BodyOutline(page), R"(BODY(DO P("three kept")))");

    // Going back leads to the card the timer left, and the variable set by the first key is still
    // there.
    PressSoftKey(0);
    EXPECT_EQ(fragment(), "#two");
    EXPECT_EQ(BodyOutline(page), R"(BODY(TIMER P("two kept")))");
}

TEST_F(Wml, ReportsAMalformedDeckAtItsLine) {
    const struct {
        const char* cards;
        int line;  ///< of the error, counting the three lines in front of the cards
        const char* message;
    } cases[] = {
        {"<card><p>unclosed</card>", 4, "mismatched end tag"},
        {"<card>\n<p>a &bogus; b</p></card>", 5, "malformed or undefined reference"},
        {"<card>\n\n<p align=left>x</p></card>", 6, "attribute value is not quoted"},
        {"<card>\n<p a='1' a='2'>x</p></card>", 5, "duplicate attribute"},
        {"<card><p>a < b</p></card>", 4, "malformed tag"},
        {"<card>\n<!-- a -- b -->\n</card>", 5, "'--' in a comment"},
        {"<card/>\n<!-- unclosed", 5, "the document ends inside markup"},
        {"<card/></wml><wml>", 4, "second root element"},
    };
    // Gives each of the sixteen loads a name of its own, so that none asks for the URL of an
    // earlier deck.
    int count = 0;
    for (const auto [cards, line, message] : cases) {
        for (const size_t chunkSize : {SIZE_MAX, size_t{1}}) {
            // Errors pile up in the host, and ElementsAre accepts exactly one. For the unclosed
            // comment the line expected is 5, where it opens, although the deck runs on for
            // further lines.
            page.host.errors.clear();
            OpenDeck(cards, chunkSize, "deck" + std::to_string(++count) + ".wml");
            EXPECT_THAT(page.host.errors,
                        ElementsAre("XML error in line " + std::to_string(line) + ": " + message))
                << cards << " in pieces of " << chunkSize;
        }
    }
}

TEST_F(Wml, BreaksAnEndlessLoopOfCardsAndStaysUsable) {
    OpenDeck(R"deck(<card id="a" onenterforward="#b"><p>a</p></card>
<card id="b"><onevent type="onenterforward"><go href="#a"/></onevent><p>b</p></card>)deck");
    // Card a leads to b and b back to a on entry, which would never end by itself. The load that
    // follows shows that the browser can still be used.
    EXPECT_THAT(page.host.errors, ElementsAre("WML error 4"));
    page.Load("<p>ok</p>");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("ok")))");
}

TEST_F(Wml, RefusesADeckThatItsAccessElementForbids) {
    OpenDeck(R"deck(<head><access domain="example.org"/></head><card><p>secret</p></card>)deck");
    // The deck comes from the host "test", which lies outside example.org. Besides the error, none
    // of its text may reach the page.
    EXPECT_THAT(page.host.errors, ElementsAre("WML error 2"));
    EXPECT_EQ(BodyOutline(page).find("secret"), std::string::npos);
    page.Load("<p>ok</p>");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("ok")))");
}

TEST_F(Wml, ReportsABadVariableReference) {
    // A space cannot be part of a variable name, so the reference is an error and not text to be
    // shown.
    OpenDeck(R"deck(<card><p>a $(b c) d</p></card>)deck");
    EXPECT_THAT(page.host.errors, ElementsAre("WML error 3"));
}

}  // namespace
