#include "tests/support/kill_while_saving.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

/// Far more than one child saves before it is killed, so that versions never repeat.
constexpr int kVersionsPerChild = 1'000'000;

/// A byte on the pipe for each save that has ended.
[[noreturn]] void SaveForEver(int base, int pipe, const std::function<void(int)>& save) {
    constexpr char kSaved = 's';
    for (int version = base;; ++version) {
        save(version);
        if (write(pipe, &kSaved, 1) != 1)
            _exit(EXIT_FAILURE);
    }
}

bool ReadByte(int pipe) {
    char byte;
    return read(pipe, &byte, 1) == 1;
}

/// The saves that have ended, once the child is gone and the pipe has been read to its end.
int CountRest(int pipe) {
    int count = 0;
    while (ReadByte(pipe))
        ++count;
    return count;
}

}  // namespace

std::vector<std::string> KillWhileSaving(const std::function<void(int version)>& save,
                                         const std::function<std::optional<int>()>& load,
                                         KillPlan plan) {
    std::vector<std::string> faults;
    for (int kill = 0; kill < plan.kills; ++kill) {
        const int base = kill * kVersionsPerChild;
        int ends[2];
        if (pipe(ends) != 0)
            return {"cannot make a pipe"};
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            SaveForEver(base, ends[1], save);
        }
        close(ends[1]);
        if (child < 0) {
            close(ends[0]);
            return {"cannot fork"};
        }

        // Two saves give the length of one, and leave a version that must not be lost.
        int saved = 0;
        saved += ReadByte(ends[0]);
        const Clock::time_point first = Clock::now();
        saved += ReadByte(ends[0]);
        const Clock::time_point second = Clock::now();
        const Clock::time_point moment =
            second + (second - first) * (kill % plan.stepsPerSave) / plan.stepsPerSave;
        while (Clock::now() < moment) {
        }
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        saved += CountRest(ends[0]);
        close(ends[0]);

        const int old = base + saved - 1, underWay = base + saved;
        const std::optional<int> found = load();
        if (!found || (*found != old && *found != underWay))
            faults.push_back("kill " + std::to_string(kill) + " after " + std::to_string(saved) +
                             " saves found " + (found ? std::to_string(*found) : "nothing") +
                             ", not " + std::to_string(old) + " or " + std::to_string(underWay));
    }
    return faults;
}
