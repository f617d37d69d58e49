/*
 * Tests strings, atoms, memory handles, vectors and charset conversion in the cases where lengths
 * and ownership are easiest to get wrong. Texts are passed as views with explicit lengths, since
 * several hold NUL bytes. Conversions run in two passes, a measuring call without a buffer and
 * then a writing call into one of the measured size, so both passes must agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/charset/charset.h"
#include "base/charset/codecs.h"
#include "base/containers/vector.h"
#include "base/memory.h"
#include "base/strings/atom.h"
#include "base/strings/str_handle.h"

namespace {

using namespace std::string_view_literals;

TEST(Strings, TakeASourceThatLiesInsideThemselves) {
    ScopedStr string{TStrHandle_FromBytes("abcdefgh")};
    ASSERT_TRUE(string);
    // Growing the handle moves its block; the source is its own old text.
    const std::string_view self = TStrHandle_View(string);
    // `self` points into the block that this call rewrites, so it must not be read afterwards.
    ASSERT_TRUE(TStrHandle_SetBytes(string.get(), self.substr(2)));
    EXPECT_EQ(TStrHandle_View(string), "cdefgh");
    ASSERT_TRUE(TStrHandle_Assign(string.get(), string.get()));
    EXPECT_EQ(TStrHandle_View(string), "cdefgh");
}

TEST(Atoms, AnAtomHoldingANulIsFreedWithItsLastReference) {
    const size_t before = TAtom_Count();
    // The sv suffix keeps all three bytes; a plain literal turned into a view would end at the NUL
    // and intern "a".
    TAtom* atom = TAtom_Intern("a\0b"sv);
    ASSERT_TRUE(atom);
    EXPECT_EQ(TAtom_View(atom), "a\0b"sv);
    EXPECT_EQ(TAtom_Find("a\0b"sv), atom);
    EXPECT_NE(TAtom_Find("a"sv), atom);
    // One release is enough to free the atom, because TAtom_Find adds no reference.
    TAtom_Release(atom);
    EXPECT_EQ(TAtom_Count(), before);
    EXPECT_EQ(TAtom_Find("a\0b"sv), nullptr);
}

TEST(Memory, AFailedReallocationChangesNothing) {
    THandle handle = TMem_NewHandle(16);
    ASSERT_TRUE(handle);
    TMem_FailAllocation(1);
    EXPECT_FALSE(TMem_SetHandleSize(handle, 1 << 20));
    TMem_FailAllocation(0);
    EXPECT_EQ(TMem_GetHandleSize(handle), 16u);
    EXPECT_TRUE(TMem_SetHandleSize(handle, 0));
    EXPECT_LE(TMem_GetHandleSize(handle), 1u);
    TMem_DisposeHandle(handle);
}

TEST(Memory, AFittedVectorKeepsItsElementsInNoMoreRoomThanThey) {
    TVector<ScopedAtom> atoms;
    for (std::string_view name : {"a", "b", "c", "d", "e"})
        ASSERT_TRUE(atoms.push(ScopedAtom{TAtom_Intern(name)}));
    // Growth must have left spare room, or fit would have nothing to give back.
    ASSERT_GT(atoms.capacity(), atoms.size());
    atoms.fit();
    EXPECT_EQ(atoms.capacity(), 5u);
    EXPECT_EQ(TAtom_View(atoms[4].get()), "e");
    // A vector that held elements once and none now gives back all of its room.
    atoms.clear();
    atoms.fit();
    EXPECT_EQ(atoms.capacity(), 0u);
}

// The result is cut to what the second pass wrote. `consumed` is ignored, so the source must be a
// complete text.
std::string Convert(std::string_view source, Charset to, Charset from) {
    std::string out(TCharset_Convert(nullptr, source, to, from).written, '\0');
    out.resize(TCharset_Convert(out.data(), source, to, from).written);
    return out;
}

TEST(LatinConversion, KeepsTheWindows1252PunctuationOfUnicodeText) {
    // "don’t – €5…" in UTF-8 and in UCS-2 big-endian
    const std::string_view utf8 =
        "don\xE2\x80\x99t \xE2\x80\x93 \xE2\x82\xAC"
        "5\xE2\x80\xA6";
    // The literal is split before the 5 because "\05" would be read as a single octal escape; in
    // the UTF-8 text, "\xAC5" would likewise run on as hex.
    const std::string_view ucs2 =
        "\0d\0o\0n\x20\x19\0t\0 \x20\x13\0 \x20\xAC\0"
        "5\x20\x26"sv;
    const std::string_view latin =
        "don\x92t \x96 \x80"
        "5\x85";
    EXPECT_EQ(Convert(utf8, Charset::Windows1252, Charset::Utf8), latin);
    EXPECT_EQ(Convert(ucs2, Charset::Windows1252, Charset::Ucs2Be), latin);
}

TEST(JapaneseConversion, MeasuresNoMoreThanAnUnfinishedKanjiRunWrites) {
    // A kanji run whose closing escape has not arrived yet.
    const std::string_view cut = "ab\x1B$BF|K\\"sv;
    const TConversion measured =
        TCharset_Convert(nullptr, cut, Charset::ShiftJis, Charset::Iso2022Jp);
    // The buffer has no spare room, so a measurement that is too small would let the second pass
    // write past its end.
    std::string buffer(measured.written, '\0');
    const TConversion written =
        TCharset_Convert(buffer.data(), cut, Charset::ShiftJis, Charset::Iso2022Jp);
    EXPECT_EQ(written.written, measured.written);
    EXPECT_EQ(written.consumed, measured.consumed);
}

}  // namespace
