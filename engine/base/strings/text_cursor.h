// Cutting a text into tokens without copying.
#pragma once

#include <string_view>

#include "base/strings/char_class.h"

/// Each search moves a piece of `rest` into `token`. When it finds nothing it answers false, the
/// token is the whole rest, and the rest is empty.
struct TTextCursor {
    std::string_view rest;
    std::string_view token;
};

/// Which side of the cut gets the match.
enum class Split {
    DropMatch = 1,
    MatchInToken = 2,
    MatchInRest = 3,
};

// Forward searches take the token from the front.
bool TTextCursor_FindByte(TTextCursor& cursor, char byte, Split split);
bool TTextCursor_FindByteNoCase(TTextCursor& cursor, char byte, Split split);
bool TTextCursor_FindWhere(TTextCursor& cursor, TCharPredicate predicate, Split split);
bool TTextCursor_FindWhereNot(TTextCursor& cursor, TCharPredicate predicate, Split split);
bool TTextCursor_FindAnyOf(TTextCursor& cursor, std::string_view set, Split split);
bool TTextCursor_FindNoneOf(TTextCursor& cursor, std::string_view set, Split split);
bool TTextCursor_FindText(TTextCursor& cursor, std::string_view pattern, Split split);
bool TTextCursor_FindTextNoCase(TTextCursor& cursor, std::string_view pattern, Split split);
/// The match is CR, LF or CR LF.
bool TTextCursor_FindLineEnd(TTextCursor& cursor, Split split);

// Backward searches take the token from the end.
bool TTextCursor_FindLastByte(TTextCursor& cursor, char byte, Split split);
bool TTextCursor_FindLastByteNoCase(TTextCursor& cursor, char byte, Split split);
bool TTextCursor_FindLastWhere(TTextCursor& cursor, TCharPredicate predicate, Split split);
bool TTextCursor_FindLastWhereNot(TTextCursor& cursor, TCharPredicate predicate, Split split);

// Fields: skip delimiters, then take the run up to the next one, which stays in the rest. False at
// the end, with the token unchanged.
bool TTextCursor_NextFieldWhere(TTextCursor& cursor, TCharPredicate isDelimiter);
bool TTextCursor_NextFieldWhereNot(TTextCursor& cursor, TCharPredicate isInField);
bool TTextCursor_NextFieldOutside(TTextCursor& cursor, std::string_view delimiters);
bool TTextCursor_NextFieldInside(TTextCursor& cursor, std::string_view fieldBytes);
