// The Java virtual machine running programs: the same class files under javarun and under
// OpenJDK's interpreter (`java -Xint`, no compiler), each as a whole process. Each program does one
// kind of work for about a second, so that starting the process does not decide its row; a last
// row times boot alone, to the first line that main prints. Each program also runs under OpenJDK
// with its compiler, for a line without a target. One more row gzips and gunzips a file through
// the Java streams, against `gzip` itself.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>

#include "bench/bench.h"
#include "tests/support/temp_device.h"

namespace {

const std::string kJavarun = std::string{PROGRAM_DIR} + "/javarun -cp " + BENCH_JAVA_CLASSES + " ";
/// The other virtual machine, its compiler off; the rows are left out when it is not installed.
const std::string kOtherVm = std::string{"java -Xint -cp "} + BENCH_JAVA_CLASSES + " ";
/// The same with its compiler, as it runs by default.
const std::string kOtherVmCompiling = std::string{"java -cp "} + BENCH_JAVA_CLASSES + " ";

constexpr struct {
    const char* program;
    const char* what;
} kPrograms[] = {
    {"Calls", "method calls"},        {"Fields", "field and array access"},
    {"Longs", "long arithmetic"},     {"Strings", "string building"},
    {"Allocation", "allocation"},     {"Exceptions", "exceptions"},
    {"Monitors", "monitors"},         {"Collections", "Hashtable and Vector work"},
    {"Numbers", "number formatting"}, {"Serialization", "serialization of 10,000 objects"},
};
/// Prints one line and ends.
constexpr const char* kBootProgram = "Boot";

constexpr double kMostInterpreterVsOther = 1.5;
constexpr double kMostBootVsOther = 0.5;
/// Runs of each program under each machine, by turns, so that a change in the machine's load falls
/// on both; the best of each is compared.
constexpr int kProgramRounds = 5;
constexpr int kBootRounds = 10;

/// The Java streams may take at most this many times gzip's time for the same bytes.
constexpr double kMostZipVsGzip = 1.5;
constexpr size_t kZipInputBytes = 10 * 1024 * 1024;
constexpr int kZipRounds = 5;
/// Gzips its first file into its second and gunzips that into its third.
constexpr const char* kZipProgram = "Zip";

bool IsInstalled(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// The best times of the commands, run by turns; negative for one that failed. `compiling` is
/// left negative when no third command was given.
struct Best {
    double ours = -1;
    double theirs = -1;
    double compiling = -1;
};

Best RunByTurns(const std::string& ours, const std::string& theirs, int rounds,
                const std::string& compiling = {}) {
    const std::string* const commands[] = {&ours, &theirs, &compiling};
    double best[std::size(commands)];
    bool failed[std::size(commands)] = {};
    std::fill(std::begin(best), std::end(best), std::numeric_limits<double>::max());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < std::size(commands); ++i) {
            if (commands[i]->empty())
                continue;
            const double time = bench::TimeCommand(*commands[i], 1);
            failed[i] |= time < 0;
            best[i] = std::min(best[i], time);
        }
    }
    auto result = [&](size_t i) { return failed[i] || commands[i]->empty() ? -1 : best[i]; };
    return {result(0), result(1), result(2)};
}

/// A line without a target: how javarun stands against OpenJDK with its compiler.
void CompilingLine(const std::string& what, const Best& best) {
    if (best.ours < 0 || best.compiling <= 0) {
        bench::Value(what + ", vs java", -1, "(failed)");
        return;
    }
    char times[64];
    std::snprintf(times, sizeof times, "times (%.0f ms against %.0f ms)", best.ours,
                  best.compiling);
    bench::Value(what + ", vs java", best.ours / best.compiling, times);
}

// Text that compresses as prose and tables do, about three to one: lines of words drawn from a
// small vocabulary, with numbers between them.
std::string CompressibleText(size_t size) {
    constexpr const char* kWords[] = {
        "the",   "applet", "stream", "window", "of",     "a",   "deflate", "inflate",
        "class", "method", "field",  "byte",   "buffer", "and", "to",      "archive",
        "entry", "header", "is",     "read",   "write",  "in",  "with",    "table",
    };
    constexpr size_t kWordCount = sizeof kWords / sizeof kWords[0];
    constexpr size_t kWordsALine = 12;
    std::string text;
    text.reserve(size + 64);
    uint32_t seed = 12345;
    // A linear congruential generator (Numerical Recipes' constants) keeps the file the same
    // from run to run.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    while (text.size() < size) {
        for (size_t i = 0; i < kWordsALine; ++i) {
            text += kWords[(next() >> 16) % kWordCount];
            text += ' ';
        }
        text += std::to_string(next() >> 20);
        text += '\n';
    }
    text.resize(size);
    return text;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// javarun writes only inside the device root: its folder "My Documents" holds the files of both.
void MeasureZip() {
    const TempDevice device;
    const std::string folder = "My Documents";
    const std::string input =
        Quoted(device.Write(folder + "/input.txt", CompressibleText(kZipInputBytes)));
    const std::string ours = "/" + folder + "/ours";
    const std::string oursOnHost = (device.root / folder / "ours").string();
    const std::string theirs = (device.root / folder / "theirs").string();
    const std::string java =
        kJavarun + kZipProgram + " " + input + " " + Quoted(ours + ".gz") + " " + Quoted(ours);
    const std::string gzip = "gzip -c " + input + " >" + Quoted(theirs + ".gz") + " && gzip -dc " +
                             Quoted(theirs + ".gz") + " >" + Quoted(theirs);
    const Best best = RunByTurns(java, gzip, kZipRounds);
    // The row counts only when the bytes came back whole and gzip itself reads what Java wrote.
    const std::string check =
        "cmp -s " + input + " " + Quoted(oursOnHost) + " && gzip -t " + Quoted(oursOnHost + ".gz");
    const bool whole = std::system(check.c_str()) == 0;
    bench::Ratio("javarun, 10 MB gzipped and back, Java streams vs gzip", whole ? best.ours : -1,
                 best.theirs, kMostZipVsGzip);
}

}  // namespace

BENCH(javarun) {
    if (!IsInstalled("java")) {
        for (const auto& row : kPrograms)
            bench::Value(std::string{"javarun, "} + row.what,
                         bench::TimeCommand(kJavarun + row.program, kProgramRounds));
        bench::Value("javarun, boot to the first line of main",
                     bench::TimeCommand(kJavarun + kBootProgram, kBootRounds));
        MeasureZip();
        return;
    }
    for (const auto& row : kPrograms) {
        const Best best = RunByTurns(kJavarun + row.program, kOtherVm + row.program, kProgramRounds,
                                     kOtherVmCompiling + row.program);
        const std::string what = std::string{"javarun, "} + row.what;
        bench::Ratio(what + ", vs java -Xint", best.ours, best.theirs, kMostInterpreterVsOther);
        CompilingLine(what, best);
    }
    const std::string bootWhat = "javarun, boot to the first line of main";
    const Best boot = RunByTurns(kJavarun + kBootProgram, kOtherVm + kBootProgram, kBootRounds,
                                 kOtherVmCompiling + kBootProgram);
    bench::Ratio(bootWhat + ", vs java -Xint", boot.ours, boot.theirs, kMostBootVsOther);
    CompilingLine(bootWhat, boot);
    MeasureZip();
}
