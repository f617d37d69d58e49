// The Java virtual machine running programs: the same class files under javarun and under
// OpenJDK's interpreter (`java -Xint`, no compiler), each as a whole process. Each program does one
// kind of work for about a second, so that starting the process does not decide its row; a last
// row times boot alone, to the first line that main prints. One more row gzips and gunzips a file
// through the Java streams, against `gzip` itself.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "bench/bench.h"
#include "tests/support/temp_device.h"

namespace {

const std::string kJavarun = std::string{PROGRAM_DIR} + "/javarun -cp " + BENCH_JAVA_CLASSES + " ";
/// The other virtual machine, its compiler off; the rows are left out when it is not installed.
const std::string kOtherVm = std::string{"java -Xint -cp "} + BENCH_JAVA_CLASSES + " ";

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

constexpr double kMostInterpreterVsOther = 2;
constexpr double kMostBootVsOther = 1;
/// Runs of each program under each machine, by turns, so that a change in the machine's load falls
/// on both; the best of each is compared.
constexpr int kProgramRounds = 3;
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

/// The best times of the two commands, run by turns; negative for one that failed.
struct Best {
    double ours = std::numeric_limits<double>::max();
    double theirs = std::numeric_limits<double>::max();
};

Best RunByTurns(const std::string& ours, const std::string& theirs, int rounds) {
    Best best;
    bool oursFailed = false;
    bool theirsFailed = false;
    for (int round = 0; round < rounds; ++round) {
        const double a = bench::TimeCommand(ours, 1);
        const double b = bench::TimeCommand(theirs, 1);
        oursFailed |= a < 0;
        theirsFailed |= b < 0;
        best.ours = std::min(best.ours, a);
        best.theirs = std::min(best.theirs, b);
    }
    if (oursFailed)
        best.ours = -1;
    if (theirsFailed)
        best.theirs = -1;
    return best;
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
        const Best best =
            RunByTurns(kJavarun + row.program, kOtherVm + row.program, kProgramRounds);
        bench::Ratio(std::string{"javarun, "} + row.what + ", vs java -Xint", best.ours,
                     best.theirs, kMostInterpreterVsOther);
    }
    const Best boot = RunByTurns(kJavarun + kBootProgram, kOtherVm + kBootProgram, kBootRounds);
    bench::Ratio("javarun, boot to the first line of main, vs java -Xint", boot.ours, boot.theirs,
                 kMostBootVsOther);
    MeasureZip();
}
