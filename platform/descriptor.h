/*
 * Closes the descriptor it holds when destroyed, a negative number meaning none, and moves whole
 * contents through it in loops that carry on after an interrupting signal.
 */
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

/// Owns a file descriptor.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor_{descriptor} {}
    Descriptor(Descriptor&& other) noexcept : descriptor_{std::exchange(other.descriptor_, -1)} {}
    // `other` is taken by value, so after the swap it holds the old descriptor, and its destructor
    // closes it.
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Descriptor() {
        if (*this)
            close(descriptor_);
    }

    explicit operator bool() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }

    std::optional<std::string> ReadAll() const {
        std::string bytes;
        char block[BUFSIZ];
        // A count of 0 is the end of the input and ends the loop. An error drops what was read so
        // far.
        while (const ssize_t count = read(descriptor_, block, sizeof block)) {
            if (count > 0)
                bytes.append(block, static_cast<size_t>(count));
            else if (errno != EINTR)
                return std::nullopt;
        }
        return bytes;
    }

    [[nodiscard]] bool WriteAll(std::string_view bytes) const {
        // One write may take only part: when 4 of 10 bytes go out, the next round offers the other
        // 6.
        while (!bytes.empty()) {
            const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
            if (count > 0)
                bytes.remove_prefix(static_cast<size_t>(count));
            else if (count == 0 || errno != EINTR)
                return false;
        }
        return true;
    }

private:
    int descriptor_;
};

}  // namespace platform
