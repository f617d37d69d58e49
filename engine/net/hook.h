#pragma once

/// A function through which the network layer calls its owner, with the owner's own last argument.
template <typename Result, typename... Args>
struct THook {
    Result (*function)(Args..., void* data) = nullptr;
    void* data = nullptr;

    explicit operator bool() const { return function != nullptr; }
    Result operator()(Args... args) const { return function(args..., data); }
};
