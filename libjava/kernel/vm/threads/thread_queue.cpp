/*
 * Keeps threads in doubly linked queues without allocating, since the links live in the thread
 * itself. The three words of a header serve as two overlapping nodes: `first` and `endMark` form
 * the head node, `endMark` and `last` the tail node. The zero `endMark` is thus both the head's
 * missing predecessor and the tail's missing successor. cvInitQueue must run before any other call
 * on a queue, and a thread can be in one queue at a time because it has one pair of links.
 */
#include <cstddef>

#include "libjava/kernel/vm/threads/thread.h"

// A queue node is two words {successor, predecessor}: a thread's first two fields, or a pair of
// words of a queue header. Treating the header's words as nodes is what spares every insertion
// and removal its tests for an empty list.

namespace {

CvQueueLinks* HeadNode(CvThreadQueue& queue) {
    return reinterpret_cast<CvQueueLinks*>(&queue.first);
}

CvQueueLinks* TailNode(CvThreadQueue& queue) {
    return reinterpret_cast<CvQueueLinks*>(&queue.endMark);
}

const CvQueueLinks* TailNode(const CvThreadQueue& queue) {
    return reinterpret_cast<const CvQueueLinks*>(&queue.endMark);
}

CvThread* ThreadAt(CvRef<CvQueueLinks> node) {
    return reinterpret_cast<CvThread*>(node.get());
}

// The thread's old links are overwritten without a test, so it must have been removed from any
// earlier queue first.
void LinkBetween(CvQueueLinks* predecessor, CvQueueLinks* successor, CvThread& thread) {
    thread.queue.predecessor = cvRefOf(predecessor);
    thread.queue.successor = cvRefOf(successor);
    predecessor->successor = cvRefOf(&thread.queue);
    successor->predecessor = cvRefOf(&thread.queue);
}

}  // namespace

static_assert(offsetof(CvThread, queue) == 0, "a queue node is a thread");
// The overlapping nodes work only if the three header words are adjacent and in this order.
static_assert(offsetof(CvThreadQueue, endMark) == offsetof(CvThreadQueue, first) + 4 &&
              offsetof(CvThreadQueue, last) == offsetof(CvThreadQueue, endMark) + 4);

void cvInitQueue(CvThreadQueue& queue) {
    queue.first = cvRefOf(TailNode(queue));
    queue.endMark = 0;
    queue.last = cvRefOf(HeadNode(queue));
}

bool cvQueueIsEmpty(const CvThreadQueue& queue) {
    return queue.first == cvRefOf(TailNode(queue));
}

CvThread* cvQueueFirst(const CvThreadQueue& queue) {
    return cvQueueIsEmpty(queue) ? nullptr : ThreadAt(queue.first);
}

CvThread* cvQueueNext(const CvThread& thread) {
    CvQueueLinks* successor = thread.queue.successor.get();
    // Only the tail node has no successor.
    if (!successor || !successor->successor)
        return nullptr;
    return reinterpret_cast<CvThread*>(successor);
}

void cvQueueAppend(CvThreadQueue& queue, CvThread& thread) {
    CvQueueLinks* tail = TailNode(queue);
    LinkBetween(tail->predecessor.get(), tail, thread);
}

void cvQueueInsertBefore(CvThread& before, CvThread& thread) {
    LinkBetween(before.queue.predecessor.get(), &before.queue, thread);
}

void cvQueuePrepend(CvThreadQueue& queue, CvThread& thread) {
    CvQueueLinks* head = HeadNode(queue);
    LinkBetween(head, head->successor.get(), thread);
}

void cvQueueRemove(CvThread& thread) {
    // A queued thread always has a successor, if only the tail node, so a zero here means it is in
    // no queue and removing it twice does no harm.
    if (!thread.queue.successor)
        return;
    thread.queue.predecessor->successor = thread.queue.successor;
    thread.queue.successor->predecessor = thread.queue.predecessor;
    thread.queue = {};
}

void cvRelocateQueue(CvThreadQueue& queue, uint32_t newOffset) {
    CvRef<CvQueueLinks> newHead{newOffset + static_cast<uint32_t>(offsetof(CvThreadQueue, first))};
    CvRef<CvQueueLinks> newTail{newOffset +
                                static_cast<uint32_t>(offsetof(CvThreadQueue, endMark))};
    // An empty header refers to its own nodes, so its own words change. Otherwise the only
    // references to the header are in the first and last threads.
    if (cvQueueIsEmpty(queue)) {
        queue.first = newTail;
        queue.last = newHead;
        return;
    }
    queue.first->predecessor = newHead;
    queue.last->successor = newTail;
}
