#pragma once

#include <cstddef>
#include <utility>

/// A counted reference, possibly null, to a record with a `refCount`. The last one to go calls
/// `JsRef_Destroy(T*)`.
template <typename T>
class JsRef {
public:
    constexpr JsRef() = default;
    constexpr JsRef(std::nullptr_t) {}
    /// Adds a reference.
    explicit JsRef(T* record) : record_(record) {
        if (record_)
            ++record_->refCount;
    }
    JsRef(const JsRef& other) : JsRef(other.record_) {}
    JsRef(JsRef&& other) noexcept : record_(other.release()) {}
    JsRef& operator=(JsRef other) noexcept {
        std::swap(record_, other.record_);
        return *this;
    }
    ~JsRef() {
        if (record_ && --record_->refCount == 0)
            JsRef_Destroy(record_);
    }

    /// Takes over a reference that is already counted.
    static JsRef Adopt(T* record) {
        JsRef adopted;
        adopted.record_ = record;
        return adopted;
    }

    T* get() const { return record_; }
    T* operator->() const { return record_; }
    T& operator*() const { return *record_; }
    explicit operator bool() const { return record_ != nullptr; }

    /// Gives the reference up without dropping it.
    [[nodiscard]] T* release() { return std::exchange(record_, nullptr); }

private:
    T* record_ = nullptr;
};
