// The frame of `make bench`: each benchmark measures something and adds rows to one table.
#pragma once

#include <functional>
#include <string>

namespace bench {

/// The shortest of `runs` runs of `work`, in milliseconds.
double Time(const std::function<void()>& work, int runs = 3);

/// The same for a shell command with its output discarded; negative when the command fails.
double TimeCommand(const std::string& command, int runs = 3);

/// The most memory that a shell command held at once (its peak resident set), in megabytes;
/// negative when the command fails.
double PeakMegabytes(const std::string& command);

/// The times of two pieces of work, in milliseconds; a time is negative when its work failed.
struct TurnTimes {
    double measured = 0;
    double baseline = 0;
};

/// Turns go on until they have taken at least this long, so that a short piece of work is timed
/// over more than the few runs that one stretch of the machine's load would slow.
inline constexpr double kLeastMillisOfTurns = 1000;

/// How the turns are summed up.
enum class TurnSummary {
    /// The best time of each: for work whose best run is the one meant, a warm start.
    BestOfEach,
    /// Both times of the turn whose ratio is the median of the turns'. A shared machine's speed
    /// jumps, by up to half, between stretches of time that may be shorter than the longer work,
    /// so the shorter work's best can come from a fast stretch that the longer never met; the two
    /// runs of one turn meet the same machine more often than not.
    MedianTurn,
};

/// Runs two timed pieces of work by turns, at least `turns` times each and for at least
/// `kLeastMillisOfTurns`, so that a change in the machine's load falls on both.
TurnTimes TimeByTurns(const std::function<double()>& measured,
                      const std::function<double()>& baseline, int turns, TurnSummary summary);

/// The same for two shell commands, run once a turn with their output discarded.
TurnTimes TimeCommandsByTurns(const std::string& measured, const std::string& baseline, int turns,
                              TurnSummary summary);

/// A row whose target is that `measured` is at most `limit` times `baseline`.
void Ratio(const std::string& what, double measured, double baseline, double limit);

/// Four times the work may take at most this many times as long: linear, with room for the noise
/// of a shared machine.
inline constexpr double kMostGrowth = 4.4;

/// A row whose target is that `large` takes at most `limit` times as long as `small`. The two are
/// run by turns, at least `runs` times each, and the median turn is compared (`TimeByTurns`).
void Growth(const std::string& what, const std::function<void()>& large,
            const std::function<void()>& small, double limit = kMostGrowth, int runs = 7);

/// A row whose target is that `measured` is at most `limit` more than `baseline`.
void Excess(const std::string& what, double measured, double baseline, double limit);

/// A row without a target.
void Value(const std::string& what, double value, const std::string& unit = "ms");

bool Register(const char* name, void (*run)());

}  // namespace bench

/// Defines a benchmark. `bench NAME...` runs only those named.
#define BENCH(name)                                                            \
    static void Bench##name();                                                 \
    static const bool kRegistered##name = bench::Register(#name, Bench##name); \
    static void Bench##name()
