#include "core/host/message_queue.h"

#include "core/browser.h"

namespace {

void MoveOut(THostMsgQueue& queue, THostMsg* element, THostMsg& out) {
    out = *element;
    if (element == queue.reserved)
        TList_Unlink(queue.messages, element);
    else
        TList_Remove(queue.messages, element);
}

/// Abandoning a message may post or withdraw others, so the search starts afresh after each.
template <typename Matches>
void Withdraw(THostMsgQueue& queue, Matches matches) {
    THostMsg* element = TList_First(queue.messages);
    while (element) {
        if (!matches(*element)) {
            element = TList_Next(queue.messages, element);
            continue;
        }
        THostMsg msg;
        MoveOut(queue, element, msg);
        THostMsg_Free(msg);
        element = TList_First(queue.messages);
    }
}

bool IsScriptDialog(const THostMsg& msg) {
    return msg.kind >= HostMsg_ScriptAlert && msg.kind <= HostMsg_ScriptPrompt;
}

/// The frame that a message names beside the one that it is about.
TFrame* SecondFrame(const THostMsg& msg) {
    if (msg.kind == HostMsg_LoadRequest)
        return msg.loadRequest.opener;
    return msg.kind == HostMsg_FocusChanged ? msg.focusChanged.previousFrame : nullptr;
}

bool Names(const THostMsg& msg, const TFrame& frame) {
    return msg.frame == &frame || SecondFrame(msg) == &frame;
}

bool OutlivesDocument(THostMsgKind kind) {
    switch (kind) {
    case HostMsg_LoadRequest:
    case HostMsg_FrameNotify:
    case HostMsg_FrameChanged:
    case HostMsg_LoadError:
    case HostMsg_XmlError:
    case HostMsg_WmlError:
    case HostMsg_DocumentError:
    case HostMsg_FrameText:
    case HostMsg_ElementNotify: return true;
    default: return false;
    }
}

bool ComesFromScript(const THostMsg& msg) {
    switch (msg.kind) {
    case HostMsg_LoadRequest: return msg.loadRequest.request.flags.has(ResourceFlag::Script);
    case HostMsg_OpenWindow: return msg.openWindow.origin == WindowOrigin::Script;
    case HostMsg_CloseWindow: return msg.closeReason == CloseReason::Script;
    case HostMsg_LoadError: return msg.loadError.requestKind.has(ResourceFlag::Script);
    default: return IsScriptDialog(msg);
    }
}

}  // namespace

bool THostMsgQueue_Init(THostMsgQueue& queue) {
    queue.reserved = TList_Append(queue.messages, THostMsg{});
    if (queue.reserved)
        TList_Unlink(queue.messages, queue.reserved);
    return queue.reserved != nullptr;
}

void THostMsgQueue_Finalize(THostMsgQueue& queue) {
    Withdraw(queue, [](const THostMsg&) { return true; });
    if (queue.reserved)
        TList_Remove(queue.messages, std::exchange(queue.reserved, nullptr));
}

bool TBrowser_PostHostMsg(TBrowser& engine, THostMsg& msg) {
    msg.engine = &engine;
    if (!TList_Append(engine.hostMsgs.messages, msg)) {
        // The poster learns of it from the result.
        msg.settled = true;
        THostMsg_Free(msg);
        return false;
    }
    THostMsg_Init(msg);
    if (!engine.inTick)
        TBrowser_WakeUp(engine);
    return true;
}

bool TBrowser_HasQueuedLoadRequest(const TBrowser& engine, const TFrame& frame) {
    for (const THostMsg& msg : engine.hostMsgs.messages) {
        if (msg.kind == HostMsg_LoadRequest && msg.frame == &frame)
            return true;
    }
    return false;
}

void TBrowser_SetReservedHostMsg(TBrowser& engine, const THostMsg& msg) {
    THostMsgQueue& queue = engine.hostMsgs;
    if (!queue.reserved || TList_IsLinked(queue.messages, queue.reserved))
        return;
    *queue.reserved = msg;
    TList_MoveAfter(queue.messages, nullptr, queue.reserved);
}

int TBrowser_GetHostMsgCount(const TBrowser& engine) {
    return engine.hostMsgs.messages.count;
}

bool TBrowser_PeekHostMsg(TBrowser& engine, int index, THostMsg& out) {
    const THostMsg* element = index >= 0 ? TList_At(engine.hostMsgs.messages, index) : nullptr;
    if (element)
        out = *element;
    return element != nullptr;
}

bool TBrowser_TakeHostMsg(TBrowser& engine, int index, THostMsg& out) {
    THostMsg* element = index >= 0 ? TList_At(engine.hostMsgs.messages, index) : nullptr;
    if (element)
        MoveOut(engine.hostMsgs, element, out);
    return element != nullptr;
}

TScriptDialog* TBrowser_EndDialog(TBrowser& engine, TScriptDialog* dialog,
                                  ScriptDialogState state) {
    for (TScriptDialog** link = &engine.hostMsgs.waitingDialogs; *link;
         link = &(*link)->nextWaiting) {
        if (*link == dialog) {
            *link = std::exchange(dialog->nextWaiting, nullptr);
            dialog->state = state;
            return dialog;
        }
    }
    return nullptr;
}

void TBrowser_DropHostMsgsForFrame(TBrowser& engine, TFrame& frame, bool documentOnly) {
    Withdraw(engine.hostMsgs, [&](const THostMsg& msg) {
        return Names(msg, frame) && !(documentOnly && OutlivesDocument(msg.kind));
    });
}

void TBrowser_DropHostMsgsForDocument(TBrowser& engine, TFrame& frame) {
    Withdraw(engine.hostMsgs,
             [&](const THostMsg& msg) { return Names(msg, frame) && ComesFromScript(msg); });
}

void TBrowser_DropHostMsgsForWindow(TBrowser& engine, TWindow* window) {
    Withdraw(engine.hostMsgs, [&](const THostMsg& msg) {
        const TFrame* second = SecondFrame(msg);
        return msg.window == window || (second && second->window == window);
    });
}

void TBrowser_DropHostMsgsForHttpRequest(TBrowser& engine, THttpLoad* load) {
    Withdraw(engine.hostMsgs, [&](const THostMsg& msg) {
        return (msg.kind == HostMsg_ConfirmRedirect && msg.redirect.load == load) ||
               (msg.kind == HostMsg_ConfirmPost && msg.repost.load == load) ||
               (msg.kind == HostMsg_Authenticate && msg.authenticate.load == load);
    });
}

void TBrowser_DropHostMsgsForSslContext(TBrowser& engine, TSslConnection* connection) {
    Withdraw(engine.hostMsgs, [&](const THostMsg& msg) {
        return (msg.kind == HostMsg_ConfirmCertificate &&
                msg.certificate.connection == connection) ||
               (msg.kind == HostMsg_SelectCertificate &&
                msg.selectCertificate.connection == connection);
    });
}

void TBrowser_DropHostMsgsForDownload(TBrowser& engine, TDownloadItem& item) {
    Withdraw(engine.hostMsgs, [&](const THostMsg& msg) {
        return (msg.kind == HostMsg_Download || msg.kind == HostMsg_DownloadEnd) &&
               msg.download == &item;
    });
}

void TBrowser_DropHostMsgsForDialog(TBrowser& engine, TScriptDialog& dialog) {
    Withdraw(engine.hostMsgs, [&](const THostMsg& msg) {
        return (IsScriptDialog(msg) && msg.script.dialog == &dialog) ||
               (msg.kind == HostMsg_OpenWindow && msg.openWindow.dialog == &dialog);
    });
    TBrowser_EndDialog(engine, &dialog, ScriptDialogState::Dropped);
}
