// A store that fills up: for as long as the object lives, no file of this process can grow past
// the given size, and a write beyond it fails as on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

class FullStore {
public:
    explicit FullStore(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FullStore(const FullStore&) = delete;
    ~FullStore() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};
