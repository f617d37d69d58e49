#pragma once

#include <cstring>
#include <string_view>

/// The output of a function that writes when it has a destination and otherwise only measures.
/// The caller has measured first, so there is room.
class Emitter {
public:
    explicit Emitter(char* destination) : destination_(destination) {}

    size_t count() const { return count_; }

    void put(char c) {
        if (destination_)
            destination_[count_] = c;
        ++count_;
    }
    void put(std::string_view text) {
        if (destination_ && !text.empty())
            std::memmove(destination_ + count_, text.data(), text.size());
        count_ += text.size();
    }
    void fill(char c, size_t count) {
        if (destination_)
            std::memset(destination_ + count_, c, count);
        count_ += count;
    }

private:
    char* destination_;
    size_t count_ = 0;
};
