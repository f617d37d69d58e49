// "keybind.conf" maps an applet's buttons to keys; the key table turns typed characters into keys.

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/events/key_bindings.h"

namespace {

// Parsed text fills one set of bindings shared by the whole process, which is then searched by
// applet name or by id. The fixture empties that set after each test, so that no test finds a name
// left by another. Tests that parse more than once also free it in between.
struct KeyBindings : ::testing::Test {
    ~KeyBindings() override { cvFreeKeyBindings(); }

    static std::string_view KeyOf(const CvKeyBinding* binding, CvButton button) {
        // A missing binding answers with a text that equals no expected key, so the comparison
        // fails instead of following a null pointer.
        return binding ? binding->keys[static_cast<size_t>(button)]->name : "(none)";
    }
};

TEST_F(KeyBindings, TheLastRecordForANameWinsAndTheSuffixIsIgnored) {
    // Both line endings occur, and the blank line after a record does not stop the parse, or the
    // second A would not be seen.
    ASSERT_TRUE(cvParseKeyBindings("A=UP>DOWN\r\nGame=APP1>z,APP2>x,ENTER>SPACE\n\nA=UP>LEFT\n"));
    EXPECT_EQ(KeyOf(cvFindKeyBinding("A"), CvButton::Up), "LEFT");
    const CvKeyBinding* game = cvFindKeyBinding("Game");
    EXPECT_EQ(cvFindKeyBinding("Game.class"), game);
    EXPECT_EQ(cvFindKeyBinding("game"), nullptr);
    EXPECT_EQ(cvFindKeyBinding("Gam"), nullptr);
    EXPECT_EQ(KeyOf(game, CvButton::App1), "z");
    EXPECT_EQ(KeyOf(game, CvButton::App2), "x");
    EXPECT_EQ(KeyOf(game, CvButton::Enter), "SPACE");
    // Buttons that no item names keep their defaults.
    EXPECT_EQ(KeyOf(game, CvButton::Up), "UP");
    EXPECT_EQ(KeyOf(game, CvButton::App3), "ESC");
    EXPECT_EQ(KeyOf(game, CvButton::App4), "ENTER");
    // Ids lead back to the same binding; 0 and an id beyond the last give null.
    EXPECT_EQ(cvKeyBindingOfId(cvKeyBindingId(game)), game);
    EXPECT_EQ(cvKeyBindingOfId(0), nullptr);
    EXPECT_EQ(cvKeyBindingOfId(99), nullptr);
}

TEST_F(KeyBindings, ItemsThatNameNoButtonOrKeyChangeNothing) {
    // UPz has no '>', and key names are case-sensitive, so "up" is no key. The line splits at its
    // first '=', which leaves a later '=' usable as a key. DOWN>ESC shows that the bad items
    // before it do not end the line.
    ASSERT_TRUE(cvParseKeyBindings("G=APP5>z,UPz,UP>up,LEFT>=,DOWN>ESC"));
    const CvKeyBinding* binding = cvFindKeyBinding("G");
    EXPECT_EQ(KeyOf(binding, CvButton::Up), "UP");
    EXPECT_EQ(KeyOf(binding, CvButton::Left), "=");
    EXPECT_EQ(KeyOf(binding, CvButton::Down), "ESC");
}

TEST_F(KeyBindings, ALineWithoutANameEndsTheFile) {
    const struct {
        std::string_view file;
        bool first;
        bool second;
    } cases[] = {
        {"\nA=UP>LEFT\n", false, false},
        {"# comment\nA=UP>LEFT\n", false, false},
        {"A=UP>LEFT\r\n\r\nB=UP>LEFT", true, true},
        {"A=UP>LEFT\nstray\nB=UP>LEFT", true, false},
        {std::string_view("A=UP>LEFT\0B=UP>LEFT", 19), true, false},
    };
    for (const auto& [file, first, second] : cases) {
        ASSERT_TRUE(cvParseKeyBindings(file));
        EXPECT_EQ(cvFindKeyBinding("A") != nullptr, first) << file;
        EXPECT_EQ(cvFindKeyBinding("B") != nullptr, second) << file;
        // Without this, the B of the third case could still be found in the next one, which
        // expects none.
        cvFreeKeyBindings();
    }
}

TEST_F(KeyBindings, AValueBeyondItsLimitDiscardsEveryBinding) {
    // Commas alone make empty items, which are accepted, so only the length of the value decides.
    // The limit itself is allowed.
    const std::string longest = "A=UP>LEFT\nB=" + std::string(kMaxBindingValueLength, ',') + "\n";
    ASSERT_TRUE(cvParseKeyBindings(longest));
    EXPECT_NE(cvFindKeyBinding("B"), nullptr);
    // A is freed here so that its absence below is due to the failed parse, which drops even the
    // valid line before the long one.
    cvFreeKeyBindings();
    const std::string tooLong = "A=UP>LEFT\nB=" + std::string(kMaxBindingValueLength + 1, ',');
    EXPECT_FALSE(cvParseKeyBindings(tooLong));
    EXPECT_EQ(cvFindKeyBinding("A"), nullptr);
}

TEST_F(KeyBindings, TypedCharactersFindTheirKeys) {
    const struct {
        int32_t character;
        int32_t keycode;
        int32_t answered;
        bool found;
    } cases[] = {
        {'N', 78, 'n', true},  {'n', 78, 'n', true}, {'~', -1, '~', false}, {'-', 109, '-', true},
        {':', 222, ':', true}, {10, 10, 10, true},   {-5, -1, -5, false},
    };
    for (const auto& [character, keycode, answered, found] : cases) {
        const CvKeyOfChar key = cvKeyByChar(character);
        EXPECT_EQ(key.javaKeyCode, keycode) << character;
        EXPECT_EQ(key.character, answered) << character;
        EXPECT_EQ(key.found, found) << character;
    }
    EXPECT_EQ(cvKeyTableEnd() - cvKeyTableBegin(), 96);
}

}  // namespace
