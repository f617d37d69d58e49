// A parse job's source, converted into the document's internal charset a piece at a time.
#pragma once

#include "markup/scan/scanner.h"
#include "page/parse_job.h"
#include "page/time_slice.h"

/// What becomes of a Unicode character that the internal charset lacks.
enum class LackingChars {
    /// The stand-in where markup reads it as text, else a numeric reference: "<<" would be parsed.
    AsReferences,
    Replaced,
};

/// What becomes of Unicode bytes that are no character, and of a character that XML forbids.
enum class BadChars {
    Dropped,
    /// A byte that no XML document may hold, so that its parser refuses them where they stand
    /// (XML 1.0, 2.2 and 4.3.3).
    Marked,
};

enum class SourceRead { Text, Starved, Ended, OutOfMemory };

/// Appends the next piece, which holds only whole characters.
SourceRead TParseJob_ReadSource(TParseJob& job, TByteBuffer& out, LackingChars lacking,
                                BadChars bad = BadChars::Dropped);

/// Gives the scanner the next piece, or the news that there is none. False when the job is starved.
bool TParseJob_FeedScanner(TParseJob& job, TScanner& scanner);

TimeSlice TParseJob_BeginSlice(const TParseJob& job);

/// Tokens between two looks at the clock.
constexpr int kTokensPerRun = 512;
/// Before the first screen each run ends a tick, and the builder takes a few nodes a tick: the
/// parser need not read far ahead of it.
constexpr int kTokensPerFirstScreenRun = 32;
