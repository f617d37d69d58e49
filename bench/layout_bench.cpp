// Laying out and painting a page cost in proportion to its size, whether it comes whole or in
// pieces.
#include <string>

#include "bench/bench.h"
#include "tests/support/repeated_text.h"
#include "tests/support/test_page.h"

namespace {

constexpr int kFew = 500;
constexpr int kScale = 4;
/// Four times this many links, each around a block, once took seconds to find focus rectangles for.
constexpr int kMany = 12500;
/// Four times this many nested marquees once took seconds to repaint as they moved.
constexpr int kDeep = 250;
constexpr size_t kPieceSize = 512;

std::string Paragraphs(int count) {
    return Repeat(
        "<p>Some words of a paragraph, <b>bold</b> and <a href=x>linked</a>, long "
        "enough to wrap on a small screen.</p>",
        count);
}

std::string TableRows(int count) {
    return "<table border=1>" +
           Repeat("<tr><td>cell one</td><td>cell two with more words</td><td>3</td></tr>", count) +
           "</table>";
}

std::string Floats(int count) {
    return Repeat("<div style='float:left;width:60px'>floating text</div><p>beside it</p>", count);
}

std::string NestedMarquees(int count) {
    return Repeat("<marquee>", count) + "deep text" + Repeat("</marquee>", count);
}

std::string LinksAroundBlocks(int count) {
    return Repeat("<a href=x.html><div>x</div></a>", count);
}

/// Loads the page, then lets its animations run for a while, painting as they go.
double AnimationTime(const std::string& html) {
    constexpr Millis kAnimated = 1000;
    constexpr Millis kFrame = 10;
    return bench::Time([&] {
        TestPage page{HeadlessOptions{.recordDrawing = false}};
        page.Load(html);
        for (Millis shown = 0; shown < kAnimated; shown += kFrame)
            page.Advance(kFrame);
    });
}

void Load(const std::string& html, size_t pieceSize) {
    TestPage page{HeadlessOptions{.fakeClock = false}};
    page.host.Set(Setting::LayoutTimeSlice, 100);
    page.site.Add("index.html", html, "text/html").chunkSize = pieceSize;
    page.Open("index.html");
}

/// Four times the page, against the page.
void Grow(const std::string& what, std::string (*make)(int count), int count, size_t pieceSize) {
    const std::string large = make(count * kScale);
    const std::string small = make(count);
    bench::Growth(
        what, [&] { Load(large, pieceSize); }, [&] { Load(small, pieceSize); });
}

BENCH(layout) {
    const struct {
        const char* what;
        std::string (*make)(int count);
    } pages[] = {
        {"paragraphs", Paragraphs},
        {"table rows", TableRows},
        {"floats", Floats},
    };
    for (auto [what, make] : pages) {
        for (const size_t pieceSize : {SIZE_MAX, kPieceSize}) {
            const std::string how = pieceSize == SIZE_MAX ? ", whole" : ", in pieces";
            Grow(std::string{"layout: 4x the "} + what + how, make, kFew, pieceSize);
        }
    }
    Grow("layout: 4x the links around blocks, in pieces", LinksAroundBlocks, kMany, kPieceSize);
    bench::Ratio("paint: 4x the nested marquees, animated",
                 AnimationTime(NestedMarquees(kDeep * kScale)),
                 AnimationTime(NestedMarquees(kDeep)), bench::kMostGrowth);
}

}  // namespace
