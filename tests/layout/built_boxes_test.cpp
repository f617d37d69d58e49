// Which elements get boxes, and which are shown: whatever their position and display, content
// that is displayed is shown, and content that is not is not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture_file.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

using testing::HasSubstr;
using testing::Not;

/// The page's boxes, with every picture of the fixtures on the site.
std::string BoxesOf(const std::string& html) {
    TestPage page;
    // The files go on the site before the load, so the markup of a case can name any of the four
    // by its bare file name.
    for (const char* name : {"gradient.png", "huge.png", "wide.png", "zero.png"})
        page.site.Add(name, ReadFixture(name), "image/png");
    page.Load(html);
    return DumpBoxes(page.frame());
}

// Quoted words such as "\"moved\"" are looked for with their quotes, so they match the text in a
// dump; image, iframe and marker have none, as they name a kind of box. The list case asks for the
// marker, which must survive although both the list and its item are moved.
TEST(BuiltBoxes, RelativelyPositionedElementsAreShown) {
    const struct {
        const char* markup;
        const char* shown;
    } cases[] = {
        {"<div style='position:relative;top:5px'>moved</div>", "\"moved\""},
        {"<img src=gradient.png style='position:relative;left:3px'>", "image"},
        {"<table style='position:relative'><tr><td>cell</td></tr></table>", "\"cell\""},
        {"<marquee style='position:relative'>news</marquee>", "\"news\""},
        {"<input type=image src=gradient.png style='position:relative'>", "image"},
        {"<iframe src=gradient.png width=50 height=50 style='position:relative'></iframe>",
         "iframe"},
        {"<ul style='position:relative'><li style='position:relative'>item</li></ul>", "marker"},
        {"<span style='position:relative'>inline</span>", "\"inline\""},
    };
    // BoxesOf loads a new page for each case, so a box left from one markup cannot satisfy the
    // next.
    for (const auto& [markup, shown] : cases)
        EXPECT_THAT(BoxesOf(markup), HasSubstr(shown)) << markup;
}

// The word expected is the one that tells how the element was placed: "float" or "positioned" for
// those out of the flow, plain "image" for the button turned into a block.
TEST(BuiltBoxes, ObjectsAndImageButtonsOutOfTheFlowAreShown) {
    const struct {
        const char* markup;
        const char* shown;
    } cases[] = {
        {"<object data=gradient.png type=image/png style='float:left'></object>", "float"},
        {"<object data=gradient.png type=image/png style='position:absolute'></object>",
         "positioned"},
        {"<input type=image src=gradient.png style='display:block'>", "image"},
        {"<input type=image src=gradient.png style='float:right'>", "float"},
    };
    for (const auto& [markup, shown] : cases)
        EXPECT_THAT(BoxesOf(markup), HasSubstr(shown)) << markup;
}

// Each undisplayed text contains the word "hidden" and each picture here is undisplayed, so one
// search for each word covers the button, the block with its children, the picture and the option.
// The button at the end shows that the dump is not simply empty.
TEST(BuiltBoxes, WhatIsNotDisplayedIsNotShown) {
    const std::string boxes = BoxesOf(
        "<button style='display:none'>hidden button</button>"
        "<div style='display:none'>hidden <b>text</b><img src=gradient.png></div>"
        "<img src=gradient.png style='display:none'>"
        "<select style='display:none'><option>hidden option</select>"
        "<button>shown button</button>");
    EXPECT_THAT(boxes, Not(HasSubstr("hidden")));
    EXPECT_THAT(boxes, Not(HasSubstr("image")));
    EXPECT_THAT(boxes, HasSubstr("\"shown button\""));
}

TEST(BuiltBoxes, ALineBreakInsideAnInlineElementKeepsItOpen) {
    const std::string boxes =
        BoxesOf("<body style='margin:0'><span style='border:1px solid red'>aa<br>bb</span>cc");
    // The border ends after "bb", so "cc" starts one pixel later.
    EXPECT_THAT(boxes, HasSubstr("text 0,10 10x10 \"bb\""));
    // Two letters are 10 pixels wide, so "bb" covers 0 to 10, the right border takes the pixel at
    // 10 and "cc" starts at 11. Had the break closed the element, there would be no border here
    // and "cc" would start at 10.
    EXPECT_THAT(boxes, HasSubstr("text 11,10 10x10 \"cc"));
}

TEST(BuiltBoxes, AnAreaOfHundredsOfLinesKeepsThemInOrder) {
    std::string markup = "<pre>";
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        markup += "line " + std::to_string(i) + "\n";
        expected += "line " + std::to_string(i) + "\n";
    }
    TestPage page;
    page.Load(markup + "</pre>");
    EXPECT_EQ(DumpText(page.frame()), expected);
}

TEST(BuiltBoxes, PicturesOfImpossibleSizesAreLeftOut) {
    for (const char* name : {"huge.png", "wide.png", "zero.png"}) {
        // The empty entry leaves the size to the file; the others begin with a space, because they
        // are joined directly to the file name. The text after the picture must show in all nine
        // combinations.
        for (const char* size : {"", " width=2000000000 height=2000000000", " width=0 height=-5"}) {
            const std::string markup =
                std::string{"<img alt=picture src="} + name + size + "><p>after";
            EXPECT_THAT(BoxesOf(markup), HasSubstr("\"after\"")) << markup;
        }
    }
    // Here the picture itself is an ordinary one and only the width asked for is extreme.
    EXPECT_THAT(BoxesOf("<img src=gradient.png width=2000000000 height=3><p>after"),
                HasSubstr("\"after\""));
}

}  // namespace
