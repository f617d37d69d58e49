#include "base/strings/text_cursor.h"

#include "base/strings/str.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

bool TTextCursor_SetSplit(TTextCursor& cursor, size_t match, size_t matchLength, Split split) {
    const bool found = match != kNone;
    const size_t start = found ? match : cursor.rest.size();
    const size_t end = found ? match + matchLength : start;
    cursor.token = cursor.rest.substr(0, split == Split::MatchInToken ? end : start);
    cursor.rest.remove_prefix(split == Split::MatchInRest ? start : end);
    return found;
}

bool TTextCursor_SetSplitReverse(TTextCursor& cursor, size_t match, Split split) {
    const bool found = match != kNone;
    const size_t start = found ? match : 0;
    const size_t end = found ? match + 1 : 0;
    cursor.token = cursor.rest.substr(split == Split::MatchInToken ? start : end);
    cursor.rest = cursor.rest.substr(0, split == Split::MatchInRest ? end : start);
    return found;
}

template <typename Test>
size_t First(std::string_view text, Test test, bool wanted) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (test(text[i]) == wanted)
            return i;
    }
    return kNone;
}

template <typename Test>
size_t Last(std::string_view text, Test test, bool wanted) {
    for (size_t i = text.size(); i-- > 0;) {
        if (test(text[i]) == wanted)
            return i;
    }
    return kNone;
}

template <typename Test>
bool NextField(TTextCursor& cursor, Test test, bool inField) {
    const size_t start = First(cursor.rest, test, inField);
    cursor.rest.remove_prefix(start == kNone ? cursor.rest.size() : start);
    if (start != kNone)
        TTextCursor_SetSplit(cursor, First(cursor.rest, test, !inField), 1, Split::MatchInRest);
    return start != kNone;
}

auto MemberOf(std::string_view set) {
    return [set](char c) { return set.find(c) != kNone; };
}

auto SameLetterAs(char byte) {
    return [lower = TChar_ToLower(byte)](char c) { return TChar_ToLower(c) == lower; };
}

}  // namespace

bool TTextCursor_FindByte(TTextCursor& cursor, char byte, Split split) {
    return TTextCursor_SetSplit(cursor, cursor.rest.find(byte), 1, split);
}

bool TTextCursor_FindByteNoCase(TTextCursor& cursor, char byte, Split split) {
    return TTextCursor_SetSplit(cursor, First(cursor.rest, SameLetterAs(byte), true), 1, split);
}

bool TTextCursor_FindWhere(TTextCursor& cursor, TCharPredicate predicate, Split split) {
    return TTextCursor_SetSplit(cursor, First(cursor.rest, predicate, true), 1, split);
}

bool TTextCursor_FindWhereNot(TTextCursor& cursor, TCharPredicate predicate, Split split) {
    return TTextCursor_SetSplit(cursor, First(cursor.rest, predicate, false), 1, split);
}

bool TTextCursor_FindAnyOf(TTextCursor& cursor, std::string_view set, Split split) {
    return TTextCursor_SetSplit(cursor, cursor.rest.find_first_of(set), 1, split);
}

bool TTextCursor_FindNoneOf(TTextCursor& cursor, std::string_view set, Split split) {
    return TTextCursor_SetSplit(cursor, cursor.rest.find_first_not_of(set), 1, split);
}

bool TTextCursor_FindText(TTextCursor& cursor, std::string_view pattern, Split split) {
    return TTextCursor_SetSplit(cursor, cursor.rest.find(pattern), pattern.size(), split);
}

bool TTextCursor_FindTextNoCase(TTextCursor& cursor, std::string_view pattern, Split split) {
    return TTextCursor_SetSplit(cursor, TStr_FindNoCase(cursor.rest, pattern), pattern.size(),
                                split);
}

bool TTextCursor_FindLineEnd(TTextCursor& cursor, Split split) {
    const size_t match = First(cursor.rest, TChar_IsLineBreak, true);
    const bool pair = match != kNone && cursor.rest.substr(match).starts_with("\r\n");
    return TTextCursor_SetSplit(cursor, match, pair ? 2 : 1, split);
}

bool TTextCursor_FindLastByte(TTextCursor& cursor, char byte, Split split) {
    return TTextCursor_SetSplitReverse(cursor, cursor.rest.rfind(byte), split);
}

bool TTextCursor_FindLastByteNoCase(TTextCursor& cursor, char byte, Split split) {
    return TTextCursor_SetSplitReverse(cursor, Last(cursor.rest, SameLetterAs(byte), true), split);
}

bool TTextCursor_FindLastWhere(TTextCursor& cursor, TCharPredicate predicate, Split split) {
    return TTextCursor_SetSplitReverse(cursor, Last(cursor.rest, predicate, true), split);
}

bool TTextCursor_FindLastWhereNot(TTextCursor& cursor, TCharPredicate predicate, Split split) {
    return TTextCursor_SetSplitReverse(cursor, Last(cursor.rest, predicate, false), split);
}

bool TTextCursor_NextFieldWhere(TTextCursor& cursor, TCharPredicate isDelimiter) {
    return NextField(cursor, isDelimiter, false);
}

bool TTextCursor_NextFieldWhereNot(TTextCursor& cursor, TCharPredicate isInField) {
    return NextField(cursor, isInField, true);
}

bool TTextCursor_NextFieldOutside(TTextCursor& cursor, std::string_view delimiters) {
    return NextField(cursor, MemberOf(delimiters), false);
}

bool TTextCursor_NextFieldInside(TTextCursor& cursor, std::string_view fieldBytes) {
    return NextField(cursor, MemberOf(fieldBytes), true);
}
