// Where a waiting script finds the host's answer to alert, confirm, prompt or window.open.
#pragma once

#include "base/strings/str_handle.h"

struct TFrame;

enum class ScriptDialogState {
    Idle,
    Waiting,  ///< posted
    Answered,
    Dropped,  ///< withdrawn, or the host gave no answer
};

/// Owned by the script that asks. Before it goes away while Waiting, its owner must call
/// TBrowser_DropHostMsgsForDialog.
struct TScriptDialog {
    TFrame* frame = nullptr;  ///< the frame whose script asks; set before posting
    ScriptDialogState state = ScriptDialogState::Idle;
    bool accepted = false;
    TStrHandle text = nullptr;  ///< an accepted prompt's answer; the owner frees it
    TFrame* openedFrame = nullptr;
    TScriptDialog* nextWaiting = nullptr;  ///< the message queue's own link
};
