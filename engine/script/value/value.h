// The one datum of the script engine.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "script/value/string.h"

struct TJsMethodDesc;
struct TJsObject;

enum class JsTag : uint32_t {
    Undefined,
    Null,
    Boolean,
    Int,
    Double,  ///< Any other number, NaN, the infinities and negative zero included.
    String,
    Object,

    // The rest lie only in properties, and scripts never see them.
    DelayedMethod,     ///< Becomes a native function when first read.
    DelayedPrototype,  ///< Becomes a function's prototype object when first read.
    Parameter,         ///< In an arguments object: stands for a variable of the activation.
    Deleted,           ///< Absent, but keeps its place in the order of enumeration.
    Gap,               ///< Absent: an element that was skipped when a later one was stored.
};

inline constexpr double kJsNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kJsInfinity = std::numeric_limits<double>::infinity();

/// A value owns a reference of its string. It does not keep its object alive: an object lives while
/// it is locked, on a context's stack, or held by another living object. All zeros is undefined,
/// and a value may be moved by copying its bytes.
class TJsValue {
public:
    constexpr TJsValue() = default;
    TJsValue(const TJsValue& other) : tag_(other.tag_), payload_(other.payload_) {
        if (isString())
            ++payload_.string->refCount;
    }
    TJsValue(TJsValue&& other) noexcept : tag_(other.tag_), payload_(other.payload_) {
        other.tag_ = JsTag::Undefined;
    }
    [[gnu::always_inline]] TJsValue& operator=(const TJsValue& other) {
        return *this = TJsValue{other};
    }
    [[gnu::always_inline]] TJsValue& operator=(TJsValue&& other) noexcept {
        const JsTag tag = std::exchange(other.tag_, JsTag::Undefined);
        const Payload payload = other.payload_;
        releaseString();
        tag_ = tag;
        payload_ = payload;
        return *this;
    }
    [[gnu::always_inline]] ~TJsValue() { releaseString(); }

    static TJsValue Null() { return {JsTag::Null, {}}; }
    static TJsValue Boolean(bool truth) { return {JsTag::Boolean, {.integer = truth}}; }
    static TJsValue Int(int32_t integer) { return {JsTag::Int, {.integer = integer}}; }
    /// An int where that is exact.
    static TJsValue Number(double number) {
        if (number >= INT32_MIN && number <= INT32_MAX) {
            const auto integer = static_cast<int32_t>(number);
            if (integer == number && (integer != 0 || !std::signbit(number)))
                return Int(integer);
        }
        return {JsTag::Double, {.number = number}};
    }
    static TJsValue Integer(int64_t integer) {
        if (integer == static_cast<int32_t>(integer))
            return Int(static_cast<int32_t>(integer));
        return {JsTag::Double, {.number = static_cast<double>(integer)}};
    }
    /// Undefined for a null string.
    static TJsValue String(JsStringRef string) {
        return string ? TJsValue{JsTag::String, {.string = string.release()}} : TJsValue{};
    }
    static TJsValue String(TJsString& string) { return String(JsStringRef{&string}); }
    static TJsValue Object(TJsObject& object) { return {JsTag::Object, {.object = &object}}; }
    static TJsValue ObjectOrNull(TJsObject* object) { return object ? Object(*object) : Null(); }

    static TJsValue DelayedMethod(const TJsMethodDesc& method) {
        return {JsTag::DelayedMethod, {.method = &method}};
    }
    /// For the tags from `DelayedPrototype` on.
    static TJsValue Marker(JsTag tag, int32_t number = 0) { return {tag, {.integer = number}}; }

    JsTag tag() const { return tag_; }
    bool isUndefined() const { return tag_ == JsTag::Undefined; }
    bool isNull() const { return tag_ == JsTag::Null; }
    bool isNullish() const { return tag_ <= JsTag::Null; }
    bool isBoolean() const { return tag_ == JsTag::Boolean; }
    bool isInt() const { return tag_ == JsTag::Int; }
    bool isNumber() const { return tag_ == JsTag::Int || tag_ == JsTag::Double; }
    bool isString() const { return tag_ == JsTag::String; }
    bool isObject() const { return tag_ == JsTag::Object; }
    /// Whether a script could hold this value.
    bool isVisible() const { return tag_ <= JsTag::Object; }
    bool isAbsent() const { return tag_ >= JsTag::Deleted; }

    // Each is for a value of that kind; `conversions.h` converts.
    bool boolean() const { return payload_.integer != 0; }
    int32_t integer() const { return static_cast<int32_t>(payload_.integer); }
    double number() const { return isInt() ? integer() : payload_.number; }
    TJsString& string() const { return *payload_.string; }
    TJsObject& object() const { return *payload_.object; }
    const TJsMethodDesc& method() const { return *payload_.method; }

    /// Null when the value is no object.
    TJsObject* asObject() const { return isObject() ? payload_.object : nullptr; }

private:
    // Every member fills the word, so that a copy never reads wider than the last write.
    union Payload {
        int64_t integer = 0;
        double number;
        TJsString* string;
        TJsObject* object;
        const TJsMethodDesc* method;
    };

    TJsValue(JsTag tag, Payload payload) : tag_(tag), payload_(payload) {}

    [[gnu::always_inline]] void releaseString() {
        if (isString() && --payload_.string->refCount == 0)
            JsRef_Destroy(payload_.string);
    }

    JsTag tag_ = JsTag::Undefined;
    Payload payload_;
};
