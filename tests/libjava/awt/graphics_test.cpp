// What graphics contexts draw, pixel by pixel, on offscreen images. The expected pictures are
// worked out by hand from the rules: a line includes both ends, an outline covers one pixel more
// than its size each way and a fill exactly its size, XOR touches each pixel once.

#include <gtest/gtest.h>

#include <functional>

#include "offscreen_canvas.h"

namespace {

using Draw = std::function<void(CvAwtGraphics&)>;

TEST(Graphics, DrawsLinesRectanglesAndFillsToThePixel) {
    // In the pictures '#' is ink and '.' is paper, with each row ended by a newline. For the line
    // from (1,0) to (5,2), x = 2 falls at y = 0.5 and x = 4 at y = 1.5. Both halves round down the
    // screen, to rows 1 and 2, which gives the steps of two pixels.
    const struct {
        const char* what;
        Draw draw;
        const char* picture;
    } cases[] = {
        {"a point", [](CvAwtGraphics& g) { cvAwtDrawLine(g, 0, 0, 0, 0); },
         "#.......\n........\n........\n........\n"},
        {"a line of slope one half, rounding halves down the slope",
         [](CvAwtGraphics& g) { cvAwtDrawLine(g, 1, 0, 5, 2); },
         ".#......\n..##....\n....##..\n........\n"},
        {"a line drawn backwards", [](CvAwtGraphics& g) { cvAwtDrawLine(g, 6, 3, 6, 0); },
         "......#.\n......#.\n......#.\n......#.\n"},
        {"an outline of 4 x 2", [](CvAwtGraphics& g) { cvAwtDrawRect(g, 1, 0, 4, 2); },
         ".#####..\n.#...#..\n.#####..\n........\n"},
        {"an outline of nothing is a point", [](CvAwtGraphics& g) { cvAwtDrawRect(g, 2, 1, 0, 0); },
         "........\n..#.....\n........\n........\n"},
        {"a fill of 4 x 2", [](CvAwtGraphics& g) { cvAwtFillRect(g, 1, 1, 4, 2); },
         "........\n.####...\n.####...\n........\n"},
        {"a fill of negative width", [](CvAwtGraphics& g) { cvAwtFillRect(g, 4, 1, -3, 2); },
         "........\n........\n........\n........\n"},
        {"a filled oval of 1 x 1", [](CvAwtGraphics& g) { cvAwtFillOval(g, 7, 3, 1, 1); },
         "........\n........\n........\n.......#\n"},
        {"a polygon filled with its edges",
         [](CvAwtGraphics& g) {
             // The edges count as inside, so corners at columns 1 and 4 and rows 0 and 2 ink 4 x 3
             // pixels, where a rectangle fill of size 3 x 2 would ink only 3 x 2.
             const int32_t xs[] = {1, 4, 4, 1}, ys[] = {0, 0, 2, 2};
             cvAwtFillPolygon(g, xs, ys);
         },
         ".####...\n.####...\n.####...\n........\n"},
        {"an open polyline leaves out its last point",
         [](CvAwtGraphics& g) {
             // The path inks row 0 from column 0 to 3, then goes down column 3 through rows 1 and
             // 2. Its end at (3,3) stays blank.
             const int32_t xs[] = {0, 3, 3}, ys[] = {0, 0, 3};
             cvAwtDrawPolyline(g, xs, ys);
         },
         "####....\n...#....\n...#....\n........\n"},
        {"translated",
         [](CvAwtGraphics& g) {
             cvAwtGraphicsTranslate(g, 3, 2);
             cvAwtFillRect(g, 0, 0, 2, 1);
         },
         "........\n........\n...##...\n........\n"},
    };
    for (const auto& [what, draw, picture] : cases) {
        // Each case gets a fresh canvas, so neither ink nor a translation carries over to the
        // next.
        OffscreenCanvas canvas{8, 4};
        draw(*canvas.graphics);
        EXPECT_EQ(canvas.Picture(), picture) << what;
    }
}

TEST(Graphics, ClearsToTheBackgroundAndCopiesOverlappingAreas) {
    OffscreenCanvas canvas{8, 3};
    cvAwtFillRect(*canvas.graphics, 0, 0, 8, 3);
    cvAwtClearRect(*canvas.graphics, 1, 1, 2, 1);
    EXPECT_EQ(canvas.Picture(), "########\n#..#####\n########\n");

    OffscreenCanvas shifted{8, 2};
    cvAwtDrawLine(*shifted.graphics, 0, 0, 2, 1);
    // Source columns 0 to 5 and target columns 2 to 7 overlap. Row 0 has ink at column 0 only, so
    // the copy may add just column 2; copying in place from left to right would read that new ink
    // again and repeat it at columns 4 and 6. In row 1 the paper of column 0 has to erase the ink
    // at column 2.
    cvAwtGraphicsCopyArea(*shifted.graphics, 0, 0, 6, 2, 2, 0);
    EXPECT_EQ(shifted.Picture(), "#.#.....\n.#.##...\n");
}

TEST(Graphics, OvalsReachTheirBoxAndFillWhatTheirOutlineEncloses) {
    // An outline covers one pixel more than its size, so 9 x 9 for the outline and 10 x 10 for the
    // fill both give the box from 1 to 10.
    OffscreenCanvas outline{12, 12}, filled{12, 12};
    cvAwtDrawOval(*outline.graphics, 1, 1, 9, 9);
    cvAwtFillOval(*filled.graphics, 1, 1, 10, 10);
    const std::string ring = outline.Picture(), disc = filled.Picture();
    int left = 99, right = -1, top = 99, bottom = -1;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // A row of the picture is 13 characters long, 12 pixels and the newline.
            const char ringPixel = ring[y * 13 + x], discPixel = disc[y * 13 + x];
            if (ringPixel == '#') {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                EXPECT_EQ(discPixel, '#') << x << "," << y;
            }
        }
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 10);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 10);
    EXPECT_EQ(disc[6 * 13 + 6], '#');
    EXPECT_EQ(disc[1 * 13 + 1], '.');
}

// Ovals are the platform's ellipses: the pixels whose centres lie in the ellipse inscribed in
// the box, the outline closed from row to row. In half pixels from the centre of a 5 x 5 box,
// row 0 (Y = -4) holds |X| <= 2.9, columns 1 to 3; the outline of 6 x 4 has the box 7 x 5.
TEST(Graphics, OvalsAreTheEllipsesInscribedInTheirBoxes) {
    // An even box has no centre column. For the circle of 4, row 0 is 3 half pixels above the
    // centre, and with a radius of 4 that leaves |X| <= 2.6, so X = -1 and 1: columns 2 and 3, as
    // the box starts at column 1.
    const struct {
        const char* what;
        Draw draw;
        const char* picture;
    } cases[] = {
        {"a filled circle of 5", [](CvAwtGraphics& g) { cvAwtFillOval(g, 0, 0, 5, 5); },
         ".###...\n#####..\n#####..\n#####..\n.###...\n"},
        {"an outline of 6 x 4", [](CvAwtGraphics& g) { cvAwtDrawOval(g, 0, 0, 6, 4); },
         ".#####.\n#.....#\n#.....#\n#.....#\n.#####.\n"},
        {"a filled circle of 4", [](CvAwtGraphics& g) { cvAwtFillOval(g, 1, 0, 4, 4); },
         "..##...\n.####..\n.####..\n..##...\n.......\n"},
    };
    for (const auto& [what, draw, picture] : cases) {
        OffscreenCanvas canvas{7, 5};
        draw(*canvas.graphics);
        EXPECT_EQ(canvas.Picture(), picture) << what;
    }
}

// Shapes for the XOR test, each within its 20 x 12 canvas. Several meet or cross themselves, since
// that is where a pixel could be touched twice. A new shape has to leave some ink, because the
// test also demands that drawing it changes the picture.
const struct {
    const char* what;
    Draw draw;
} kShapes[] = {
    {"line", [](CvAwtGraphics& g) { cvAwtDrawLine(g, 1, 2, 17, 9); }},
    {"outline", [](CvAwtGraphics& g) { cvAwtDrawRect(g, 2, 2, 10, 6); }},
    {"fill", [](CvAwtGraphics& g) { cvAwtFillRect(g, 3, 1, 9, 5); }},
    {"oval", [](CvAwtGraphics& g) { cvAwtDrawOval(g, 1, 1, 15, 9); }},
    {"filled oval", [](CvAwtGraphics& g) { cvAwtFillOval(g, 1, 1, 15, 9); }},
    {"round rectangle", [](CvAwtGraphics& g) { cvAwtDrawRoundRect(g, 1, 1, 16, 9, 6, 4); }},
    {"filled round rectangle", [](CvAwtGraphics& g) { cvAwtFillRoundRect(g, 1, 1, 16, 9, 6, 4); }},
    {"arc", [](CvAwtGraphics& g) { cvAwtDrawArc(g, 0, 0, 18, 10, 30, 200); }},
    {"pie across 0 degrees", [](CvAwtGraphics& g) { cvAwtFillArc(g, 0, 0, 18, 10, -60, 100); }},
    {"polygon",
     [](CvAwtGraphics& g) {
         const int32_t xs[] = {1, 18, 4, 9, 16}, ys[] = {1, 3, 10, 0, 10};
         cvAwtDrawPolygon(g, xs, ys);
     }},
    {"polyline running back over itself",
     [](CvAwtGraphics& g) {
         // The second segment goes back along row 2 from column 15 to 3. If each segment were
         // XORed by itself, those pixels would be flipped twice and vanish.
         const int32_t xs[] = {1, 15, 3, 15}, ys[] = {2, 2, 2, 9};
         cvAwtDrawPolyline(g, xs, ys);
     }},
    {"self-crossing filled polygon",
     [](CvAwtGraphics& g) {
         const int32_t xs[] = {1, 18, 4, 9, 16}, ys[] = {1, 3, 10, 0, 10};
         cvAwtFillPolygon(g, xs, ys);
     }},
};

TEST(Graphics, XorTouchesEachPixelOnceSoThatDrawingTwiceRestores) {
    for (const auto& [what, draw] : kShapes) {
        // The same shape is painted on one canvas and XORed on the other. A pixel flipped twice
        // would be white again on the second, so equal pictures prove that each was touched once.
        OffscreenCanvas painted{20, 12}, xored{20, 12};
        draw(*painted.graphics);
        // Black XOR white is white: XORed once, white paper turns black as painting does.
        cvAwtGraphicsSetXorMode(*xored.graphics, kWhiteRgb);
        draw(*xored.graphics);
        EXPECT_EQ(xored.Picture(), painted.Picture()) << what;

        OffscreenCanvas striped{20, 12};
        // Stripes give the shape both black and white pixels to cross, so restoring is tested over
        // either colour.
        for (int x = 0; x < 20; x += 3)
            cvAwtDrawLine(*striped.graphics, x, 0, x + 4, 11);
        const std::string before = striped.Picture();
        cvAwtGraphicsSetXorMode(*striped.graphics, 0x3377AA);
        draw(*striped.graphics);
        // Without this check a shape that drew nothing at all would pass the restoring check
        // below.
        EXPECT_NE(striped.Picture(), before) << what;
        draw(*striped.graphics);
        EXPECT_EQ(striped.Picture(), before) << what;
    }
}

TEST(Graphics, FillsPolygonsEvenOddWithoutGapsBesideTheirEdges) {
    OffscreenCanvas star{20, 20};
    // The corners are listed so that each edge skips a point of the star, which makes the edges
    // cross and encloses the pentagon in the middle.
    const int32_t xs[] = {10, 16, 1, 19, 4}, ys[] = {0, 19, 7, 7, 19};
    cvAwtFillPolygon(*star.graphics, xs, ys);
    // The pentagon in the middle is crossed twice, so it is outside; the points are inside.
    EXPECT_EQ(star.At(10, 11), kWhite565);
    EXPECT_EQ(star.At(10, 3), kBlack565);
    EXPECT_EQ(star.At(3, 8), kBlack565);
    EXPECT_EQ(star.At(14, 17), kBlack565);
    // Each row crosses at most two of the star's arms: a gap between an edge and the inside
    // would make a third run.
    const std::string picture = star.Picture();
    // A run begins at an inked pixel with no ink to its left. The stride is 21, 20 pixels and the
    // newline.
    for (int y = 0; y < 20; ++y) {
        int runs = 0;
        for (int x = 0; x < 20; ++x)
            runs += picture[y * 21 + x] == '#' && (x == 0 || picture[y * 21 + x - 1] != '#');
        EXPECT_LE(runs, 2) << "row " << y << ": " << picture.substr(y * 21, 20);
    }
}

TEST(Graphics, ClipsIntersectReplaceAndFollowTheTranslation) {
    OffscreenCanvas canvas{8, 6};
    CvAwtGraphics& g = *canvas.graphics;
    cvAwtGraphicsClipRect(g, 1, 1, 4, 3);
    // The first clip holds columns 1 to 4 and rows 1 to 3, the second columns 3 to 6 and rows 2 to
    // 5. What is left is columns 3 and 4 in rows 2 and 3.
    cvAwtGraphicsClipRect(g, 3, 2, 4, 4);
    cvAwtFillRect(g, 0, 0, 8, 6);
    EXPECT_EQ(canvas.Picture(), "........\n........\n...##...\n...##...\n........\n........\n");
    const CvClipBounds bounds = cvAwtGraphicsGetClipBounds(g);
    EXPECT_EQ((std::array{bounds.x, bounds.y, bounds.width, bounds.height}),
              (std::array{3, 2, 2, 2}));

    // The clip stays where it is on the surface, and only its reported position changes with the
    // origin: 3 - 10 = -7 and 2 - 10 = -8.
    cvAwtGraphicsTranslate(g, 10, 10);
    const CvClipBounds moved = cvAwtGraphicsGetClipBounds(g);
    EXPECT_EQ((std::array{moved.x, moved.y}), (std::array{-7, -8}));

    // Setting a clip replaces the old one. With the origin at (10,10) this is the pixel (0,0),
    // which lies outside the earlier clip, so intersecting would have left nothing to draw.
    cvAwtGraphicsSetClip(g, -10, -10, 1, 1);
    cvAwtGraphicsSetColor(g, 0xFF0000);
    // In surface pixels this fill covers the whole 8 x 6 canvas, so the clip alone keeps (1,0)
    // white.
    cvAwtFillRect(g, -10, -10, 8, 6);
    EXPECT_EQ(canvas.At(0, 0), cvPixelOfJavaRgb(0xFF0000));
    EXPECT_EQ(canvas.At(1, 0), kWhite565);

    cvAwtGraphicsClearClip(g);
    EXPECT_EQ(cvAwtGraphicsGetClipBounds(g).width, -1);
    cvAwtGraphicsClipRect(g, 0, 0, -1, 5);
    // An empty clip is still a clip: an empty rectangle, never the "no clip" of (-1, -1).
    const CvClipBounds empty = cvAwtGraphicsGetClipBounds(g);
    EXPECT_EQ((std::array{empty.x, empty.y, empty.width, empty.height}), (std::array{0, 0, 0, 0}));
}

TEST(Graphics, ACopyKeepsItsParentsClipAsItsOwn) {
    OffscreenCanvas canvas{8, 2};
    cvAwtGraphicsClipRect(*canvas.graphics, 0, 0, 2, 2);
    const std::unique_ptr<CvAwtGraphics> copy = cvAwtCopyGraphics(*canvas.graphics);
    // Narrows the copy to the pixel (1,0). The parent must still report a width of 2, and its
    // later fill must ink both columns, even though the copy drew on the same surface in between.
    cvAwtGraphicsClipRect(*copy, 1, 0, 1, 1);
    EXPECT_EQ(cvAwtGraphicsGetClipBounds(*canvas.graphics).width, 2);
    cvAwtFillRect(*copy, 0, 0, 8, 2);
    EXPECT_EQ(canvas.Picture(), ".#......\n........\n");
    cvAwtFillRect(*canvas.graphics, 0, 0, 8, 2);
    EXPECT_EQ(canvas.Picture(), "##......\n##......\n");
}

TEST(Graphics, ArcsRunCounterClockwiseFromThreeOClock) {
    // The box is 20 x 20: its centre columns are 9 (right half) and 10 (left half), its centre
    // rows 10 (upper half) and 9 (lower half), so neighbouring quarters share those lines.
    using Region = bool (*)(int x, int y);
    // Angles start at the right and grow counter-clockwise, while y grows downwards, so 0 to 90 is
    // the upper right quarter and a negative arc goes below. The arc of 180 from 270 runs past 360
    // and covers the right half.
    const struct {
        int start, arc;
        Region inside;
    } cases[] = {
        {0, 90, [](int x, int y) { return x >= 9 && y <= 10; }},
        {0, -90, [](int x, int y) { return x >= 9 && y >= 9; }},
        {90, 90, [](int x, int y) { return x <= 10 && y <= 10; }},
        {270, 180, [](int x, int) { return x >= 9; }},
        {180, 180, [](int, int y) { return y >= 9; }},
    };
    for (const auto [start, arc, inside] : cases) {
        OffscreenCanvas canvas{22, 22};
        // An outline of size 19 fills the 20 x 20 box that the regions are worked out for.
        cvAwtDrawArc(*canvas.graphics, 0, 0, 19, 19, start, arc);
        int inked = 0;
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < 22; ++x) {
                if (canvas.At(x, y) != kBlack565)
                    continue;
                // Counted because the region check alone would also pass for an arc that drew
                // nothing.
                ++inked;
                EXPECT_TRUE(inside(x, y)) << start << " " << arc << " at " << x << "," << y;
            }
        }
        // A quarter of a circle of radius 10 is some 15 pixels.
        EXPECT_GE(inked, 12 * (arc < 0 ? -arc : arc) / 90) << start << " " << arc;
    }
}

TEST(Graphics, FullAndNearlyFullArcsDrawTheWholeOval) {
    OffscreenCanvas oval{102, 102};
    cvAwtDrawOval(*oval.graphics, 0, 0, 99, 99);
    const int whole = oval.Inked();
    // An extent of 360 degrees or more, either way round, has to give exactly the oval's picture,
    // wherever it starts.
    for (const int arc : {360, 400, -400}) {
        OffscreenCanvas canvas{102, 102};
        cvAwtDrawArc(*canvas.graphics, 0, 0, 99, 99, 17, arc);
        EXPECT_EQ(canvas.Picture(), oval.Picture()) << arc;
    }
    // Both ends of a 359-degree arc can fall on one point of the outline.
    for (int start = 0; start < 360; ++start) {
        // The outline is 100 pixels across, so the missing degree is about 100 * 3.14 / 360 = 0.87
        // of a pixel. An arc taken to be empty because its ends coincide would ink far less than
        // nine tenths of the oval.
        OffscreenCanvas canvas{102, 102};
        cvAwtDrawArc(*canvas.graphics, 0, 0, 99, 99, start, 359);
        EXPECT_GT(canvas.Inked(), whole * 9 / 10) << start;
    }
}

TEST(Graphics, PiesMeetAtTheCentre) {
    OffscreenCanvas empty{22, 22};
    cvAwtFillArc(*empty.graphics, 0, 0, 20, 20, 45, 0);
    EXPECT_EQ(empty.Inked(), 0);

    OffscreenCanvas across{22, 22};
    // From -45 through 90 degrees the pie ends at +45: the wedge that opens to the right across
    // the start of the circle. The points below test its tip at the centre, its inside, and the
    // three other quarters.
    cvAwtFillArc(*across.graphics, 0, 0, 20, 20, -45, 90);
    const struct {
        int x, y;
        bool inked;
    } points[] = {{10, 10, true}, {17, 10, true}, {3, 10, false}, {10, 3, false}, {10, 17, false}};
    for (const auto [x, y, inked] : points)
        EXPECT_EQ(across.At(x, y) == kBlack565, inked) << x << "," << y;
}

TEST(Graphics, TinyAndEmptyShapesDrawAtMostAPixel) {
    // Outlines cover one pixel more than their size, so size 0 x 0 still inks one pixel. Fills
    // cover exactly their size and need 1 x 1 for that, and a pie without extent inks nothing even
    // then.
    const struct {
        const char* what;
        Draw draw;
        int inked;
    } cases[] = {
        {"oval of nothing", [](CvAwtGraphics& g) { cvAwtDrawOval(g, 2, 2, 0, 0); }, 1},
        {"filled oval 0 wide", [](CvAwtGraphics& g) { cvAwtFillOval(g, 2, 2, 0, 3); }, 0},
        {"arc in 1 x 1", [](CvAwtGraphics& g) { cvAwtDrawArc(g, 2, 2, 0, 0, 10, 90); }, 1},
        {"pie 1 x 1", [](CvAwtGraphics& g) { cvAwtFillArc(g, 2, 2, 1, 1, 10, 200); }, 1},
        {"pie 1 x 1 of no extent", [](CvAwtGraphics& g) { cvAwtFillArc(g, 2, 2, 1, 1, 10, 0); }, 0},
        {"pie 0 wide", [](CvAwtGraphics& g) { cvAwtFillArc(g, 2, 2, 0, 5, 0, 300); }, 0},
        {"pie of negative size", [](CvAwtGraphics& g) { cvAwtFillArc(g, 2, 2, -4, -4, 0, 90); }, 0},
        {"polygon of one point",
         [](CvAwtGraphics& g) {
             const int32_t xs[] = {3}, ys[] = {3};
             cvAwtFillPolygon(g, xs, ys);
         },
         0},
    };
    for (const auto& [what, draw, inked] : cases) {
        OffscreenCanvas canvas{6, 6};
        draw(*canvas.graphics);
        EXPECT_EQ(canvas.Inked(), inked) << what;
    }
}

TEST(Graphics, HugeShapesDrawOnlyWhatShowsAndReturn) {
    OffscreenCanvas canvas{8, 4};
    CvAwtGraphics& g = *canvas.graphics;
    cvAwtDrawLine(g, INT32_MIN, 1, INT32_MAX, 1);
    // A negative width draws nothing, also where adding it to x would wrap round: INT32_MIN - 1
    // does not fit in 32 bits.
    cvAwtFillRect(g, INT32_MIN, 3, -1, 1);
    cvAwtGraphicsTranslate(g, INT32_MAX, 0);
    // INT32_MIN + 1 plus the translation of INT32_MAX is 0, so this inks the pixel (0,0).
    // Translations add up, and the next call brings the origin back.
    cvAwtDrawLine(g, INT32_MIN + 1, 0, INT32_MIN + 1, 0);
    cvAwtGraphicsTranslate(g, -INT32_MAX, 0);
    const int32_t xs[] = {INT32_MIN, INT32_MAX, 0}, ys[] = {2, 2, INT32_MAX};
    cvAwtFillPolygon(g, xs, ys);
    // The first 18 characters are rows 0 and 1, at 9 characters a row. The polygon starts at row
    // 2, so it must leave them alone; what it inks further down is not compared.
    EXPECT_EQ(canvas.Picture().substr(0, 18), "#.......\n########\n");
    // The picture lies near the centre of this circle, well inside it.
    cvAwtFillOval(g, -1000000000, -1000000000, 2000000000, 2000000000);
    EXPECT_EQ(canvas.Picture(), "########\n########\n########\n########\n");
}

TEST(Graphics, ContextsOfAGoneSurfaceDrawNothing) {
    auto image = std::make_unique<CvAwtOffscreenImage>(4, 4, kWhiteRgb);
    std::unique_ptr<CvAwtGraphics> first = cvAwtNewGraphics(*image, kBlackRgb, kWhiteRgb);
    std::unique_ptr<CvAwtGraphics> second = cvAwtNewGraphics(*image, kBlackRgb, kWhiteRgb);
    cvAwtFillRect(*first, 0, 0, 2, 2);
    // A surface is bound to one context at a time. Drawing through the second takes the binding
    // over and leaves the first without its dc.
    cvAwtFillRect(*second, 2, 2, 2, 2);
    EXPECT_EQ(image->boundGraphics, second.get());
    EXPECT_EQ(first->dc, nullptr);
    // The contexts outlive the image, so its destruction has to clear their surface pointers, in
    // the bound context and in the one that lost the binding. Drawing afterwards finds no surface
    // and does nothing.
    image.reset();
    EXPECT_EQ(first->surface, nullptr);
    EXPECT_EQ(second->surface, nullptr);
    cvAwtFillRect(*second, 0, 0, 4, 4);
    EXPECT_EQ(second->getDC(), nullptr);
}

}  // namespace
