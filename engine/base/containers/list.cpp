#include "base/containers/list.h"

namespace {

void Splice(TListLink* previous, TListLink* link) {
    link->prev = previous ? previous : link;
    link->next = previous ? previous->next : link;
    link->prev->next = link;
    link->next->prev = link;
}

}  // namespace

TListLink* TListLinks::after(const TListLink* link) const {
    return link->next != head ? link->next : nullptr;
}

TListLink* TListLinks::before(const TListLink* link) const {
    return link != head ? link->prev : nullptr;
}

TListLink* TListLinks::at(int32_t index) const {
    if (index < -count || index >= count)
        return nullptr;
    const int32_t forward = index < 0 ? index + count : index;
    const bool walkForward = forward <= count / 2;
    TListLink* link = head;
    for (int32_t steps = walkForward ? forward : count - forward; steps > 0; --steps)
        link = walkForward ? link->next : link->prev;
    return link;
}

int32_t TListLinks::indexOf(const TListLink* link) const {
    int32_t index = 0;
    for (const TListLink* each = head; each; each = after(each), ++index) {
        if (each == link)
            return index;
    }
    return -1;
}

void TListLinks::linkAfter(TListLink* position, TListLink* link) {
    if (position == link)
        return;
    unlink(link);
    Splice(position ? position : at(-1), link);
    ++count;
    if (!position)
        head = link;
}

void TListLinks::linkBefore(TListLink* position, TListLink* link) {
    if (position == link)
        return;
    unlink(link);
    linkAfter(position ? before(position) : at(-1), link);
}

void TListLinks::unlink(TListLink* link) {
    if (!link->prev)
        return;
    if (link == head)
        head = after(link);
    link->prev->next = link->next;
    link->next->prev = link->prev;
    *link = {};
    --count;
}
