#include "core/frames/unload.h"

#include "core/frame.h"
#include "core/frames/frame_iter.h"
#include "core/window.h"

namespace {

template <typename Visit>
void ForEachQueuedUnload(TFrame& root, Visit visit) {
    for (TFrame& frame : FrameTree{root}) {
        for (TQueuedEvent& queued : frame.document.dom.events) {
            if (queued.event.type == DomEventType::Unload)
                visit(frame, queued.event.unload);
        }
    }
}

/// One document fewer is waited for.
void CountOff(TFrame& first) {
    ForEachQueuedUnload(first, [&](TFrame& frame, TDomEvent::Unload& unload) {
        if (&frame == &first && unload.root == &first)
            --unload.expected;
    });
}

/// The events that would have reported to `first` stand alone from now on.
void Disband(TFrame& first) {
    ForEachQueuedUnload(*first.window->topFrame, [&](TFrame& frame, TDomEvent::Unload& unload) {
        if (unload.root == &first)
            unload = {.root = &frame, .expected = 1};
    });
}

}  // namespace

bool TFrame_TakesUnload(const TFrame& frame) {
    const TDocument& document = frame.document;
    return frame.view.layout.rootElement && document.isActive() &&
           !document.flags.has(DocumentFlag::Suspended);
}

bool TFrame_DispatchUnload(std::span<TFrame* const> frames, const TUnloadAction& action) {
    for (TFrame* frame : frames) {
        const bool isFirst = frame == frames.front();
        TDomEvent event{.type = DomEventType::Unload};
        event.unload = {frames.front(), isFirst ? static_cast<int>(frames.size()) : 0, action};
        TLayout& layout = frame->view.layout;
        if (TDomEvent_Dispatch(layout, layout.rootElement, event))
            continue;
        if (isFirst)
            return false;
        CountOff(*frames.front());
    }
    return !frames.empty();
}

bool TFrame_DispatchEventToTree(TFrame& root, const TUnloadAction& action) {
    std::array<TFrame*, kMaxFramesPerWindow> frames;
    size_t count = 0;
    if (!root.flags.has(FrameFlag::UnloadSent)) {
        for (TFrame& frame : FrameTree{root}) {
            if (TFrame_TakesUnload(frame) && count < frames.size())
                frames[count++] = &frame;
        }
    }
    root.flags.clear(FrameFlag::ReadyToReplace);
    if (TFrame_DispatchUnload(std::span{frames}.first(count), action))
        return true;
    root.flags.set(FrameFlag::ReadyToReplace);
    return false;
}

bool TFrame_IsUnloading(TFrame& root) {
    bool unloading = false;
    ForEachQueuedUnload(root, [&](TFrame& frame, const TDomEvent::Unload&) {
        unloading |= TFrame_TakesUnload(frame);
    });
    return unloading;
}

void TFrame_WaiveUnload(TFrame& frame) {
    for (TQueuedEvent& queued : frame.document.dom.events) {
        if (queued.event.type != DomEventType::Unload)
            continue;
        const TDomEvent::Unload unload = std::exchange(queued.event.unload, {&frame, 1});
        if (unload.root && unload.root != &frame)
            CountOff(*unload.root);
        else if (unload.action.kind == TUnloadAction::Kind::HistoryMove)
            frame.window->history.moving = false;
        Disband(frame);
    }
}
