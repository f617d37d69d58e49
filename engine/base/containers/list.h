// A doubly linked list of values that never move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/memory.h"

/// The links that lie in front of each value. The list is circular; `prev` is null outside it.
struct TListLink {
    TListLink* prev = nullptr;
    TListLink* next = nullptr;
};

struct TListLinks {
    TListLink* head = nullptr;
    int32_t count = 0;

    TListLink* after(const TListLink* link) const;
    TListLink* before(const TListLink* link) const;
    TListLink* at(int32_t index) const;
    int32_t indexOf(const TListLink* link) const;
    void linkAfter(TListLink* position, TListLink* link);
    void linkBefore(TListLink* position, TListLink* link);
    void unlink(TListLink* link);
};

/// An element is named by the address of its value, and null stands for "none". The list frees its
/// linked elements when it ends. All zeros is an empty list.
template <typename T>
struct TList : TListLinks {
    constexpr TList() = default;
    TList(TList&& other) noexcept : TListLinks(std::exchange<TListLinks>(other, {})) {}
    TList& operator=(TList&& other) noexcept {
        std::swap<TListLinks>(*this, other);
        return *this;
    }
    ~TList() { TList_Clear(*this); }

    static T* ValueOf(TListLink* link) { return link ? reinterpret_cast<T*>(link + 1) : nullptr; }
    static TListLink* LinkOf(const T* value) {
        return value ? reinterpret_cast<TListLink*>(const_cast<T*>(value)) - 1 : nullptr;
    }

    /// Looks one element ahead, so a loop may remove the element it stands on, and only that.
    struct Iterator {
        const TList* list;
        TListLink* link;
        TListLink* ahead = link ? list->after(link) : nullptr;

        T& operator*() const { return *ValueOf(link); }
        Iterator& operator++() { return *this = {list, ahead}; }
        bool operator==(const Iterator& other) const { return link == other.link; }
    };
    Iterator begin() const { return {this, head}; }
    Iterator end() const { return {this, nullptr}; }
    bool empty() const { return count == 0; }
};

/// An element as an argument: the list alone decides T, so null can be passed.
template <typename T>
using TListElement = std::type_identity_t<T>*;

template <typename T>
T* TList_First(const TList<T>& list) {
    return list.ValueOf(list.head);
}

template <typename T>
T* TList_Last(const TList<T>& list) {
    return list.ValueOf(list.at(-1));
}

template <typename T>
T* TList_Next(const TList<T>& list, const std::type_identity_t<T>* element) {
    return list.ValueOf(list.after(list.LinkOf(element)));
}

template <typename T>
T* TList_Prev(const TList<T>& list, const std::type_identity_t<T>* element) {
    return list.ValueOf(list.before(list.LinkOf(element)));
}

/// Negative indexes count from the end; null when out of range.
template <typename T>
T* TList_At(const TList<T>& list, int32_t index) {
    return list.ValueOf(list.at(index));
}

/// -1 when the element is not in the list.
template <typename T>
int32_t TList_IndexOf(const TList<T>& list, const std::type_identity_t<T>* element) {
    return list.indexOf(list.LinkOf(element));
}

template <typename T>
bool TList_IsLinked(const TList<T>& list, const std::type_identity_t<T>* element) {
    return list.LinkOf(element)->prev != nullptr;
}

/// Takes the element out but keeps it: the caller moves it back or removes it.
template <typename T>
void TList_Unlink(TList<T>& list, TListElement<T> element) {
    list.unlink(list.LinkOf(element));
}

/// Links the element, linked or not, after `position`; null means at the front.
template <typename T>
void TList_MoveAfter(TList<T>& list, TListElement<T> position, TListElement<T> element) {
    list.linkAfter(list.LinkOf(position), list.LinkOf(element));
}

/// Links the element, linked or not, before `position`; null means at the end.
template <typename T>
void TList_MoveBefore(TList<T>& list, TListElement<T> position, TListElement<T> element) {
    list.linkBefore(list.LinkOf(position), list.LinkOf(element));
}

/// A new element after `position` (null: at the front), or null when out of memory.
template <typename T>
[[nodiscard]] T* TList_InsertAfter(TList<T>& list, TListElement<T> position,
                                   std::type_identity_t<T> value = {}) {
    static_assert(alignof(T) <= kMemAlignment);
    // T may itself be a pointer.
    void* block = TMem_Alloc(sizeof(TListLink) + sizeof(T));  // NOLINT(bugprone-sizeof-expression)
    if (!block)
        return nullptr;
    T* element = new (list.ValueOf(new (block) TListLink)) T(std::move(value));
    TList_MoveAfter(list, position, element);
    return element;
}

/// A new element before `position` (null: at the end), or null when out of memory.
template <typename T>
[[nodiscard]] T* TList_InsertBefore(TList<T>& list, TListElement<T> position,
                                    std::type_identity_t<T> value = {}) {
    T* element = TList_InsertAfter(list, nullptr, std::move(value));
    if (element)
        TList_MoveBefore(list, position, element);
    return element;
}

template <typename T>
[[nodiscard]] T* TList_Append(TList<T>& list, std::type_identity_t<T> value = {}) {
    return TList_InsertBefore(list, nullptr, std::move(value));
}

/// Frees the element, linked or not.
template <typename T>
void TList_Remove(TList<T>& list, TListElement<T> element) {
    TListLink* link = list.LinkOf(element);
    list.unlink(link);
    element->~T();
    TMem_Free(link);
}

template <typename T>
void TList_Clear(TList<T>& list) {
    while (!list.empty())
        TList_Remove(list, TList_First(list));
}
