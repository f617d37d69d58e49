/*
 * Loads WML decks and checks what they show, what they send and which errors they report. Most
 * tests open a deck through the shared fixture, act on it by soft keys and form controls, and read
 * back the fragment of the address, the outline of the body or the host's errors. One page serves
 * a whole test, so loops clear the errors before each deck and look only at the last request. The
 * tests of well-formedness repeat each deck in pieces of one byte, since neither the message nor
 * its line may depend on how the bytes arrive.
 */
#include <gmock/gmock.h>

#include <random>

#include "dom/events/host_input.h"
#include "tests/markup/markup_fixture.h"
#include "tests/support/fixture_file.h"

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

    // Gives the labels in the order in which PressSoftKey counts the keys.
    std::vector<std::string> softKeys() {
        std::vector<std::string> labels;
        for (const HeadlessPage::Softkey& key : page.page().softkeys)
            labels.push_back(key.label);
        return labels;
    }

    // Sends the action stored with the key at this place. A failed ASSERT_LT leaves only this
    // helper, so the calling test goes on, already marked as failed.
    void PressSoftKey(size_t index) {
        ASSERT_LT(index, page.page().softkeys.size());
        page.Send({.code = InputCode::WmlAction, .target = page.page().softkeys[index].action});
    }

    /// Types into a text control, or picks an option of a list, as the user would.
    void Type(size_t control, std::string_view text) {
        page.control(control).text = text;
        Notify(control);
    }
    void Pick(size_t control, size_t option) {
        page.control(control).Select(option);
        Notify(control);
    }
    // The message names the control but carries no value, so Type and Pick have to change the
    // control before they call this.
    void Notify(size_t control) {
        page.Send({.code = InputCode::ControlNotify, .control = page.control(control).control});
    }

    // Gives the address from its '#' on, or an empty string if it has none. In that case find
    // returns npos, which min lowers to the length of the address, as substr throws for a start
    // beyond the end.
    std::string fragment() {
        const std::string url = page.url();
        return url.substr(std::min(url.find('#'), url.size()));
    }

    TestPage page;
};

TEST_F(Wml, ShowsACardWithItsVariablesAndSoftKeys) {
    // The enter event sets the variable and refreshes, so title and text show its value as soon as
    // the card is up. $$ stands for one dollar sign, and the unset $(none) leaves nothing behind.
    OpenDeck(R"deck(<card id="one" title="First $(who)">
<onevent type="onenterforward"><refresh><setvar name="who" value="Lark"/></refresh></onevent>
<do type="accept" label="Next"><go href="#two"/></do><do type="prev"><prev/></do>
<p>Hi $(who), $who; $(who:e) $$ $(none)|<br/><b>bold</b></p></card>
<card id="two"><p>two</p></card>)deck");
    EXPECT_EQ(BodyOutline(page), R"(BODY(DO DO P("Hi Lark, Lark; Lark $ |" BR B("bold"))))");
    EXPECT_EQ(page.page().title, "First Lark");
    // The prev element has no label of its own, so its key is called Back.
    EXPECT_THAT(softKeys(), ElementsAre("Next", "Back"));
    EXPECT_THAT(page.host.errors, IsEmpty());

    PressSoftKey(0);
    EXPECT_EQ(fragment(), "#two");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("two")))");
}

TEST_F(Wml, ConvertsVariablesAsTheirReferencesSay) {
    // With its entities resolved, the value of v is a b%41&<. The forms with e escape it, which
    // turns %41 into %2541, those with u unescape it, which turns %41 into A, and n in either case
    // leaves it alone. The parentheses in $(w_2)x end the name where another letter follows.
    OpenDeck(R"deck(<card><onevent type="onenterforward"><refresh>
<setvar name="v" value="a b%41&amp;&lt;"/><setvar name="w_2" value="x"/></refresh></onevent>
<p>[$(v)] [$(v:e)] [$(v:escape)] [$(v:u)] [$(v:unesc)] [$(v:n)] [$(v:N)] [$w_2] [$(w_2)x]</p>
</card>)deck");
    EXPECT_EQ(BodyOutline(page),
              R"(BODY(P("[a b%41&<] [a%20b%2541%26%3c] [a%20b%2541%26%3c] [a bA&<] [a bA&<] )"
              R"([a b%41&<] [a b%41&<] [x] [xx]")))");
    EXPECT_THAT(page.host.errors, IsEmpty());
}

TEST_F(Wml, ForgetsTheVariablesOfAWindowThatShowsAnotherPage) {
    const std::string reader = "<card><p>[$(v)]</p></card>";
    page.site.Add("read.wml", Deck(reader), kDeckType);
    // The task sets v on its way to another deck, so the value has to survive the change of
    // document.
    OpenDeck(R"deck(<card><onevent type="onenterforward"><go href="read.wml">
<setvar name="v" value="kept"/></go></onevent></card>)deck");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("[kept]")))");

    // An HTML page in the same window ends the life of the variables. The deck opened after it has
    // the same text as the first reader but finds v unset.
    page.Load("<p>html</p>");
    page.site.Add("again.wml", Deck(reader), kDeckType);
    page.Open("again.wml");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("[]")))");
}

TEST_F(Wml, PostsTheFieldsOfACardWithItsSoftKey) {
    page.site.Add("post", "<wml><card><p>thanks</p></card></wml>", kDeckType);
    OpenDeck(R"deck(<card>
<do type="accept" label="Send"><go href="post" method="post">
<postfield name="n" value="$(n)"/><postfield name="c" value="$(c)"/></go></do>
<p><input name="n" format="3N" value="123"/>
<select name="c"><option value="r">Red</option><option value="g">Green</option></select></p>
</card>)deck");
    // Controls are counted through the card: 0 is the input and 1 is the list.
    Type(0, "456");
    Pick(1, 1);
    // The fields refer to the variables n and c, which are looked up when the key is pressed. The
    // body must therefore hold the typed 456 and not the 123 of the markup.
    PressSoftKey(0);

    ASSERT_FALSE(page.site.requests.empty());
    const MemorySite::Request& sent = page.site.requests.back();
    EXPECT_EQ(sent.url, "http://test/post");
    EXPECT_TRUE(sent.isPost);
    EXPECT_EQ(sent.body, "n=456&c=g");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("thanks")))");
}

TEST_F(Wml, SendsTheFieldsOfAGetInItsQuery) {
    page.site.Add("find", "<wml><card><p>found</p></card></wml>", kDeckType);
    OpenDeck(R"deck(<card><do type="accept"><go href="find?x=1">
<postfield name="q" value="$(q)"/><setvar name="other" value="no"/></go></do>
<p><input name="q" value="a b&amp;c"/></p></card>)deck");
    // Nothing is typed here, so q has to come from the input's initial value, a b&c. The address
    // already has a query, so the field is joined on with '&', its space sent as '+' and its
    // ampersand as %26. The setvar sets a variable and must not appear among the fields.
    PressSoftKey(0);
    ASSERT_FALSE(page.site.requests.empty());
    const MemorySite::Request& sent = page.site.requests.back();
    EXPECT_EQ(sent.url, "http://test/find?x=1&q=a+b%26c");
    EXPECT_FALSE(sent.isPost);
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("found")))");
}

TEST_F(Wml, TellsAnotherServerWhereATaskCameFromOnlyWhenTheDeckSaysSo) {
    // The first two targets are on another host, where the address of the deck is given only on
    // request. The third stays on the deck's own host and gets it without asking.
    const struct {
        const char* go;
        const char* referrer;
    } cases[] = {
        {R"(<go href="http://other/a"/>)", ""},
        {R"(<go href="http://other/a" sendreferer="true"/>)", "http://test/deck.wml"},
        {R"(<go href="a"/>)", "http://test/deck.wml"},
    };
    page.site.Add("http://other/a", "<wml><card/></wml>", kDeckType);
    page.site.Add("a", "<wml><card/></wml>", kDeckType);
    for (const auto [go, referrer] : cases) {
        // Every round opens the deck under the same name, so the address to be sent as referrer
        // stays the same.
        OpenDeck(std::string{"<card><do type=\"accept\">"} + go + "</do></card>");
        PressSoftKey(0);
        ASSERT_FALSE(page.site.requests.empty());
        EXPECT_EQ(page.site.requests.back().referrer, referrer) << go;
    }
}

TEST_F(Wml, StaysOnACardWhoseInputItsMaskRefuses) {
    OpenDeck(R"deck(<card><do type="accept"><go href="#two"/></do>
<p><input name="n" format="3N"/></p></card><card id="two"><p>two</p></card>)deck");
    // The mask asks for digits, so the letter makes the key's task stop: the fragment stays empty
    // and the error names the mask.
    Type(0, "12a");
    PressSoftKey(0);
    EXPECT_EQ(fragment(), "");
    EXPECT_THAT(page.host.errors, ElementsAre("input does not match the format 3N"));

    // Once the text fits, the same key goes through without the deck being loaded again.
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

    // WML timers count in tenths of a second, so the value 10 means 1000 ms. After 900 ms the card
    // must still be there, and after 900 + 200 = 1100 ms it must have moved on.
    page.Advance(900);
    EXPECT_EQ(fragment(), "#two");
    page.Advance(200);
    EXPECT_EQ(fragment(), "#three");
    EXPECT_EQ(BodyOutline(page), R"(BODY(DO P("three kept")))");

    // Going back shows the second card with v still set, because the variables belong to the
    // window and not to a step of its history.
    PressSoftKey(0);
    EXPECT_EQ(fragment(), "#two");
    EXPECT_EQ(BodyOutline(page), R"(BODY(TIMER P("two kept")))");
}

TEST_F(Wml, RunsTheTasksOfPicksAndOfComingBack) {
    OpenDeck(R"deck(<card id="one"><onevent type="onenterbackward"><go href="#back"/></onevent>
<p><select name="s"><option value="a">A</option><option value="b" onpick="#two">B</option>
</select></p></card>
<card id="two"><do type="prev"><prev/></do><p>two $(s)</p></card>
<card id="back"><p>came back</p></card>)deck");
    // The first option has no task, so picking it stays on the card. The second sets the variable
    // s before its task runs, which is why card two can already show "two b".
    Pick(0, 0);
    EXPECT_EQ(fragment(), "");
    Pick(0, 1);
    EXPECT_EQ(fragment(), "#two");
    EXPECT_EQ(BodyOutline(page), R"(BODY(DO P("two b")))");
    // Coming back to card one counts as entering it backwards. That event sends the user on at
    // once, so the fragment ends as #back.
    PressSoftKey(0);
    EXPECT_EQ(fragment(), "#back");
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
    int count = 0;
    for (const auto [cards, line, message] : cases) {
        for (const size_t chunkSize : {SIZE_MAX, size_t{1}}) {
            // Errors of the round before would otherwise be counted with those of this one.
            page.host.errors.clear();
            OpenDeck(cards, chunkSize, "deck" + std::to_string(++count) + ".wml");
            // ElementsAre wants exactly one message, so nothing more may be reported after the
            // first fault, even where the rest of the deck no longer makes sense.
            EXPECT_THAT(page.host.errors,
                        ElementsAre("XML error in line " + std::to_string(line) + ": " + message))
                << cards << " in pieces of " << chunkSize;
        }
    }
}

// As XML 1.0 has them: 2.2 for the characters, 2.8 for the declarations, 2.6 for reserved targets.
TEST_F(Wml, TakesOnlyWellFormedDeclarationsAndCharacters) {
    const std::string kUtf8 = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    const std::string kCard = "<wml><card><p>shown</p></card></wml>";
    // The first three decks have ]> inside quotes or a comment, where it must not end the doctype.
    // A form feed is refused even in a comment or an instruction, though neither is shown. In the
    // declaration the version has to come first, and the name xml is reserved in any mix of cases.
    const struct {
        std::string deck;
        const char* error;  ///< none when the card is shown
    } cases[] = {
        {kUtf8 + "<!DOCTYPE wml [<!ENTITY e \"a]>b\">]>" + kCard, nullptr},
        {kUtf8 + "<!DOCTYPE wml [<!-- ]> --><!ATTLIST card x CDATA ']>'>]>" + kCard, nullptr},
        {kUtf8 + "<!DOCTYPE wml SYSTEM \"a]>b.dtd\">" + kCard, nullptr},
        {"<?xml version='1.0' encoding='utf-8' standalone='yes' ?>" + kCard, nullptr},
        {"<?xml version=\"1.0\"?>\n<wml><card><p>shown<?pi a\fb?></p></card></wml>",
         "line 2: invalid character"},
        {"<?xml version=\"1.0\"?>\n<wml><card><p>shown<!-- a\fb --></p></card></wml>",
         "line 2: invalid character"},
        {kUtf8 + "<wml><card><p>a\xef\xbf\xbe</p></card></wml>", "line 2: invalid character"},
        {kUtf8 + "<wml><card><p>a\xef\xbf\xbf</p></card></wml>", "line 2: invalid character"},
        {kUtf8 + "<wml><card><p>a\xed\xa0\x80</p></card></wml>", "line 2: invalid character"},
        {kUtf8 + "<wml><card title='\xff'/></wml>", "line 2: invalid character"},
        {"<?xml VERSION=\"1.0\"?>" + kCard, "line 1: malformed XML declaration"},
        {"<?xml encoding=\"utf-8\"?>" + kCard, "line 1: malformed XML declaration"},
        {"<?xml version=\"2\"?>" + kCard, "line 1: malformed XML declaration"},
        {"<?xml encoding=\"utf-8\" version=\"1.0\"?>" + kCard, "line 1: malformed XML declaration"},
        {"<?XML version=\"1.0\"?>" + kCard, "line 1: malformed XML declaration"},
        {"<?xml version=\"1.0\"?><wml><card><?Xml a?></card></wml>",
         "line 1: malformed XML declaration"},
    };
    int count = 0;
    for (const auto& [deck, error] : cases) {
        for (const size_t chunkSize : {SIZE_MAX, size_t{1}}) {
            page.host.errors.clear();
            LoadInChunks(page, deck, chunkSize, kDeckType,
                         "well" + std::to_string(++count) + ".wml");
            // A deck without an expected error must also show its card, as an empty list of errors
            // alone would not prove that it was read to the end.
            if (error) {
                EXPECT_THAT(page.host.errors, ElementsAre(std::string{"XML error in "} + error))
                    << deck << " in pieces of " << chunkSize;
            } else {
                EXPECT_THAT(page.host.errors, IsEmpty()) << deck << " in pieces of " << chunkSize;
                EXPECT_EQ(BodyOutline(page), R"(BODY(P("shown")))") << deck;
            }
        }
    }
}

TEST_F(Wml, BreaksAnEndlessLoopOfCardsAndStaysUsable) {
    // Each card sends the user on to the other as soon as it is entered, one by an attribute and
    // the other by an event element. OpenDeck has to return all the same, with a single error.
    OpenDeck(R"deck(<card id="a" onenterforward="#b"><p>a</p></card>
<card id="b"><onevent type="onenterforward"><go href="#a"/></onevent><p>b</p></card>)deck");
    EXPECT_THAT(page.host.errors, ElementsAre("WML error 4"));
    // Loading an ordinary page afterwards shows that breaking the loop leaves nothing behind that
    // blocks the window.
    page.Load("<p>ok</p>");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("ok")))");
}

TEST_F(Wml, ShowsADeckOnlyToThePagesThatItsAccessElementNames) {
    const struct {
        const char* access;
        bool shown;
    } cases[] = {
        {R"(<access domain="example.org"/>)", false},
        {R"(<access domain="test" path="/private"/>)", false},
        {R"(<access domain="test"/>)", true},
        {R"(<access path="/"/>)", true},
    };
    int count = 0;
    for (const auto [access, shown] : cases) {
        const std::string name = "deck" + std::to_string(++count) + ".wml";
        page.site.Add(name,
                      Deck("<head>" + std::string{access} + "</head><card><p>secret</p></card>"),
                      kDeckType);
        page.host.errors.clear();
        // The deck is reached by a click on a link rather than opened directly, so that there is a
        // page to compare with the access element.
        page.Load("<a id=link href=" + name + ">deck</a>",
                  "from" + std::to_string(count) + ".html");
        page.Click("link");
        EXPECT_EQ(BodyOutline(page).find("secret") != std::string::npos, shown) << access;
        // The vector holds the message once if the deck is refused and is empty if it is shown, so
        // both cases need just one comparison.
        EXPECT_EQ(page.host.errors, std::vector<std::string>(shown ? 0 : 1, "WML error 2"))
            << access;
    }
    page.Load("<p>ok</p>");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("ok")))");
}

TEST_F(Wml, ReportsABadVariableReference) {
    // The space cannot be part of a variable's name, so the reference is reported instead of being
    // shown as text.
    OpenDeck(R"deck(<card><p>a $(b c) d</p></card>)deck");
    EXPECT_THAT(page.host.errors, ElementsAre("WML error 3"));
}

}  // namespace

namespace {

// The deck that the start page offers, posting to a server in place of its own folder.
TEST_F(Wml, RunsTheSampleDeckOfTheStartPage) {
    // This is the deck from the assets themselves. Whoever changes it has to keep the order of its
    // controls, the names of its fields and cards and the greeting that are checked below, or
    // change them here as well.
    std::string deck = ReadWholeFile(PROGRAM_DIR "/../../assets/samples/deck.wml");
    ASSERT_FALSE(deck.empty());
    page.site.Add("samples/deck.wml", deck, kDeckType);
    page.Open("samples/deck.wml");
    EXPECT_THAT(softKeys(), ElementsAre("Send", "Start"));

    // Controls 0, 1 and 2 are the name, the year and the list of colours.
    Type(0, "Wren");
    Type(1, "19x9");
    PressSoftKey(0);
    EXPECT_EQ(fragment(), "") << "the year does not match its mask";

    Type(1, "1999");
    Pick(2, 1);
    PressSoftKey(0);
    ASSERT_FALSE(page.site.requests.empty());
    EXPECT_EQ(page.site.requests.back().body, "who=Wren&year=1999&colour=green");
    EXPECT_EQ(fragment(), "#greet");
    EXPECT_NE(BodyOutline(page).find("Hello, Wren, born in 1999, who likes green!"),
              std::string::npos);

    // Five seconds are enough for the greeting to move on by its timer. The key then leads back to
    // it, and the name must still be known.
    page.Advance(5000);
    EXPECT_EQ(fragment(), "#later");
    PressSoftKey(0);
    EXPECT_EQ(fragment(), "#greet");
    EXPECT_NE(BodyOutline(page).find("Wren"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Wml, GivesTheColumnAndAddressOfAnError) {
    std::string where;
    // The callback writes to a local by reference, which must live as long as messages can arrive.
    // If there were several errors, the last would remain.
    page.host.onMessage = [&](THostMsg& msg) {
        if (msg.kind == HostMsg_XmlError)
            where = std::to_string(msg.xmlError.line) + ":" + std::to_string(msg.xmlError.column) +
                    " " + std::string{TAtom_View(msg.xmlError.url)};
        return false;
    };
    OpenDeck("<card>\n  <p>x</q></card>");
    EXPECT_EQ(where, "5:7 http://test/deck.wml");  // where "</q>" starts
}

TEST_F(Wml, EndsHostileDecksWithAnError) {
    // Nesting this deep must end in an error and not in an exhausted stack.
    std::string deep;
    for (int level = 0; level < 100'000; ++level)
        deep += "<p>";
    // The length 14 is given because the literal has a NUL inside: 6 + 1 + 7 bytes. Without it the
    // string would stop after <card>. A value of ten million characters is long but well-formed,
    // so that deck must load without an error.
    const struct {
        std::string cards;
        const char* error;
    } cases[] = {
        {deep, "XML error in line 4: elements are nested too deeply"},
        {"<card title=\"" + std::string(10'000'000, 'a') + "\"><p>x</p></card>", nullptr},
        {std::string{"<card>\0</card>", 14}, "XML error in line 4: invalid character"},
        {"<card><p>&#0;</p></card>", "XML error in line 4: reference to an invalid character"},
        {"<card><p>&#99999999999;</p></card>",
         "XML error in line 4: reference to an invalid character"},
    };
    int count = 0;
    for (const auto& [cards, error] : cases) {
        page.host.errors.clear();
        // Pieces of 64 KiB deliver the ten million characters in about 153 steps, where single
        // bytes would need more than ten million.
        OpenDeck(cards, 64 * 1024, "deck" + std::to_string(++count) + ".wml");
        if (error)
            EXPECT_THAT(page.host.errors, ElementsAre(error)) << cards.substr(0, 40);
        else
            EXPECT_THAT(page.host.errors, IsEmpty()) << cards.substr(0, 40);
    }
}

}  // namespace

namespace {

/// A card of well-formed pieces, and now and then one that is not.
std::string DeckSoup(std::mt19937& random) {
    static constexpr std::string_view kPieces[] = {
        "<p>text $(v) $$ &amp;&lt;&#65;</p>",
        "<p><b>bold</b><br/>\xe3\x81\x82</p>",
        "<!-- c -->",
        "<p><![CDATA[<x>]]></p>",
        "<?pi x?>",
        "\n",
        "<p><a href='#c'>link</a></p>",
        "<p align=\"left\"><input name=\"v\"/></p>",
        "<do type=\"accept\"><go href=\"#c\"/></do>",
    };
    static constexpr std::string_view kFaults[] = {
        "&bogus;", "<", "]]>", "<p a='1' a='2'>", "<p align=left>", "</b>", "<p>", "\x01",
    };
    // Both ends of this distribution are included, hence the size less one.
    std::uniform_int_distribution<size_t> pick{0, std::size(kPieces) - 1};
    std::uniform_int_distribution<size_t> pickFault{0, std::size(kFaults) - 1};
    std::bernoulli_distribution faulty{0.03};
    std::string cards = "<card id=\"c\">";
    // With twelve pieces and a fault in 3 of 100, a deck has no fault with a chance of 0.97 to the
    // power of 12, about 0.69. So roughly seven decks in ten are well-formed and the others break
    // at varying places.
    for (int count = 0; count < 12; ++count)
        cards += faulty(random) ? kFaults[pickFault(random)] : kPieces[pick(random)];
    return cards + "</card>";
}

TEST(WmlDecks, NeverDependOnHowTheBytesAreSplit) {
    // The fixed seed makes a failure repeatable. Another standard library may draw other decks
    // from it, since the distributions are not laid down in detail.
    std::mt19937 random{14};
    for (int round = 0; round < 40; ++round) {
        const std::string deck = Deck(DeckSoup(random));
        std::string expected;
        // SIZE_MAX must stay first, as its result is what the other sizes are compared with.
        for (const size_t chunkSize : {SIZE_MAX, size_t{1}, size_t{5}}) {
            TestPage page;
            LoadInChunks(page, deck, chunkSize, kDeckType, "deck.wml");
            // Tree and errors are joined into one string, so a broken deck has to agree both in
            // what was built before the fault and in the message.
            std::string result = DumpTree(page.frame());
            for (const std::string& error : page.host.errors)
                result += error + "\n";
            if (chunkSize == SIZE_MAX)
                expected = result;
            else
                EXPECT_EQ(result, expected) << deck << "\nin pieces of " << chunkSize;
        }
    }
}

}  // namespace
