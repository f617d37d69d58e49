// Release by scope, so that an early return cannot leak.
#pragma once

#include <utility>

/// Runs a function when the scope ends, unless dismissed.
template <typename Function>
class [[nodiscard]] ScopeExit {
public:
    ScopeExit(Function function) : function_(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (armed_)
            function_();
    }

    void dismiss() { armed_ = false; }

private:
    Function function_;
    bool armed_ = true;
};

/// Owns a pointer, which may be null, and hands it to `Release` at the end.
template <typename T, auto Release>
class Scoped {
public:
    constexpr Scoped() = default;
    explicit Scoped(T* owned) : owned_(owned) {}
    Scoped(Scoped&& other) noexcept : owned_(other.release()) {}
    Scoped& operator=(Scoped&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Scoped() { reset(); }

    T* get() const { return owned_; }
    T* operator->() const { return owned_; }
    T& operator*() const { return *owned_; }
    explicit operator bool() const { return owned_ != nullptr; }

    /// Gives the pointer up without releasing it.
    [[nodiscard]] T* release() { return std::exchange(owned_, nullptr); }
    void reset(T* owned = nullptr) {
        if (T* old = std::exchange(owned_, owned))
            Release(old);
    }

private:
    T* owned_ = nullptr;
};
