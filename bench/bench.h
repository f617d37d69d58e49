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

/// The best times of two pieces of work, in milliseconds; a time is negative when its work failed.
struct TurnTimes {
    double measured = 0;
    double baseline = 0;
};

/// Turns go on until they have taken at least this long, so that the best of a short piece of
/// work is not taken from a few runs that the machine's load happened to slow.
inline constexpr double kLeastMillisOfTurns = 1000;

/// Runs two timed pieces of work by turns, at least `turns` times each and for at least
/// `kLeastMillisOfTurns`, and gives the best time of each. A shared machine's speed changes from
/// one stretch of time to the next (a process can take twice as long as the one before it, doing
/// the same work), so work timed in a row against work timed after it can differ by half; by
/// turns, the fast stretches fall on both.
TurnTimes TimeByTurns(const std::function<double()>& measured,
                      const std::function<double()>& baseline, int turns);

/// The same for two shell commands, run once a turn with their output discarded.
TurnTimes TimeCommandsByTurns(const std::string& measured, const std::string& baseline, int turns);

/// A row whose target is that `measured` is at most `limit` times `baseline`.
void Ratio(const std::string& what, double measured, double baseline, double limit);

/// Four times the work may take at most this many times as long: linear, with room for the noise
/// of a shared machine.
inline constexpr double kMostGrowth = 4.4;

/// A row whose target is that `large` takes at most `limit` times as long as `small`. The two are
/// run by turns (`TimeByTurns`), at least `runs` times each, so that a change in the machine's load
/// falls on both, and the best of each is compared.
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
