#pragma once
// The native side of an AWT component: one CvAwtPeer for each peer object of com/corvel/awt, with
// the drawing surface of its platform window. Peer kinds differ only in their operation table,
// which is filled from a tree of peer types, each type storing the slots that its kind changes.
//
// Java holds a peer through the handle table: the peer object's int field `id` and the `wnd` of
// the events for it are the peer's handle, so a stale id finds nothing. Everything here runs on
// the user-interface thread.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "libjava/awt/draw/surface.h"
#include "libjava/kernel/vm/memory/handles.h"

struct CvAwtPeer;
struct CvNativeEvent;

/// What a peer operation answers; Java sees the positive codes as exceptions.
enum class CvAwtPeerError : int32_t {
    None = 0,
    RuntimeException = 1,
    OutOfMemoryError = 2,
    NullPointerException = 3,
    UnsupportedOperationException = 4,
    IllegalArgumentException = 5,
    IOException = 6,
    /// The applet frame's browser window is gone: no window, and nothing raised.
    NoBrowserWindow = -1,
};

/// The arguments of the slots from 20 up, whose meaning is the kind's own: another peer, some
/// words (in and out) and a text.
struct CvAwtOpArgs {
    CvAwtPeer* other = nullptr;
    int32_t words[6] = {};
    std::u16string_view text;
    /// Room for the ints that a slot answers, such as a list's selected indexes.
    std::span<int32_t> ints;
};
using CvAwtKindOp = CvAwtPeerError (*)(CvAwtPeer& peer, CvAwtOpArgs& args);

/// The slots from 20 up, as the kinds of this folder use them.
enum class CvAwtSlot : uint8_t {
    ChildAdded = 20,
    GetInsets = 21,
    BeginValidate = 22,
    EndValidate = 23,
    ToFront = 24,
    ToBack = 25,
    /// The applet frame's; frames and dialogs put setTitle here.
    SetStatus = 26,
};
inline constexpr uint8_t kFirstKindSlot = 20;
inline constexpr uint8_t kLastSlot = 33;

struct CvAwtPeerType;

/// The operations of one peer kind, slot by slot. Every operation takes the peer first.
struct CvAwtPeerOps {
    const CvAwtPeerType* type;
    CvAwtPeerError (*setVisible)(CvAwtPeer&, bool visible);
    CvAwtPeerError (*setEnabled)(CvAwtPeer&, bool enabled);
    CvAwtPeerError (*repaint)(CvAwtPeer&, int32_t time, int32_t x, int32_t y, int32_t width,
                              int32_t height);
    CvAwtPeerError (*invalidate)(CvAwtPeer&);
    CvAwtPeerError (*setBounds)(CvAwtPeer&, CvAwtPeer* parent, int32_t x, int32_t y, int32_t width,
                                int32_t height);
    CvAwtPeerError (*getLocationOnScreen)(CvAwtPeer&, int32_t& x, int32_t& y);
    CvAwtPeerError (*getPreferredSize)(CvAwtPeer&, int32_t& width, int32_t& height);
    CvAwtPeerError (*getMinimumSize)(CvAwtPeer&, int32_t& width, int32_t& height);
    CvAwtPeerError (*dispose)(CvAwtPeer&);
    CvAwtPeerError (*setForeground)(CvAwtPeer&, CvJavaRgb rgb);
    CvAwtPeerError (*setBackground)(CvAwtPeer&, CvJavaRgb rgb);
    /// The font of the FontImpl handle, of that family, and of `size` pixels.
    CvAwtPeerError (*setFont)(CvAwtPeer&, int32_t font, std::u16string_view family, int32_t size);
    CvAwtPeerError (*setCursor)(CvAwtPeer&, int32_t cursor);
    CvAwtPeerError (*requestFocus)(CvAwtPeer&);
    bool (*isFocusTraversable)(CvAwtPeer&);
    bool (*isDoubleBuffered)(CvAwtPeer&);
    CvAwtPeerError (*lock)(CvAwtPeer&);
    CvAwtPeerError (*unlock)(CvAwtPeer&);
    CvAwtPeerError (*finalize)(CvAwtPeer&);
    /// Slots 20 to 33, in order.
    CvAwtKindOp kindOps[kLastSlot - kFirstKindSlot + 1];

    CvAwtKindOp& slot(CvAwtSlot s) { return kindOps[static_cast<uint8_t>(s) - kFirstKindSlot]; }
    CvAwtKindOp slot(CvAwtSlot s) const {
        return kindOps[static_cast<uint8_t>(s) - kFirstKindSlot];
    }
};

/// A node of the tree of peer types: the parent's slots, then the initialiser's.
struct CvAwtPeerType {
    const CvAwtPeerType* parent;
    void (*initialise)(CvAwtPeerOps& ops);
};

/// The abstract types and the concrete kinds of this folder.
extern const CvAwtPeerType kCvComponentType;
extern const CvAwtPeerType kCvContainerType;
extern const CvAwtPeerType kCvWindowType;
extern const CvAwtPeerType kCvAppletFrameType;
extern const CvAwtPeerType kCvCanvasType;
extern const CvAwtPeerType kCvPanelType;
extern const CvAwtPeerType kCvFrameType;
extern const CvAwtPeerType kCvStdFrameType;
extern const CvAwtPeerType kCvDialogType;
extern const CvAwtPeerType kCvMenuType;
extern const CvAwtPeerType kCvLabelType;
extern const CvAwtPeerType kCvButtonType;
extern const CvAwtPeerType kCvCheckboxType;
extern const CvAwtPeerType kCvScrollbarType;
extern const CvAwtPeerType kCvChoiceType;
extern const CvAwtPeerType kCvListType;
extern const CvAwtPeerType kCvScrollPaneType;
extern const CvAwtPeerType kCvTextComponentType;
extern const CvAwtPeerType kCvTextFieldType;
extern const CvAwtPeerType kCvTextAreaType;

/// The filled table of each concrete kind.
enum class CvAwtPeerKind : uint8_t {
    Canvas,
    Panel,
    Window,
    AppletFrame,
    Frame,
    StdFrame,
    Dialog,
    /// Menu bars, menus and items: their operations are the menu nodes' own.
    Menu,
    Label,
    Button,
    Checkbox,
    Scrollbar,
    Choice,
    List,
    ScrollPane,
    TextField,
    TextArea,
    Count
};
const CvAwtPeerOps& cvAwtPeerOps(CvAwtPeerKind kind);

/// The native record of one peer object. Made by its kind's create native, its window and
/// surface destroyed by dispose, freed by finalize.
struct CvAwtPeer {
    const CvAwtPeerOps* ops = nullptr;
    /// The menu kinds' command id; 0 for components.
    int32_t commandId = 0;
    /// None before creation succeeds and after dispose.
    std::unique_ptr<CvAwtWindowSurface> surface;
    /// The queued paint and update events of this peer, merged into by later requests.
    CvNativeEvent* pendingPaint = nullptr;
    CvNativeEvent* pendingUpdate = nullptr;
    /// What Java and the events call the peer.
    CvHandle handle;
};

/// A new peer of that kind with its handle; null when there is no memory or no handle.
CvAwtPeer* cvAwtNewPeer(CvAwtPeerKind kind);
/// The peer of a live handle, or null.
CvAwtPeer* cvAwtFindPeer(int32_t id);
/// Ends everything that still names the peer (events, deferred calls, pending bounds, key
/// releases, the pressed peer), destroys its window, releases its handle and frees it.
void cvAwtFreePeer(CvAwtPeer* peer);
/// How many peers are alive.
uint32_t cvAwtPeerCount();

/// Fills every operation table and resets validation; runs the toolkit's start hook first.
int32_t cvAwtInitPeerOps();
/// Frees the pending bounds, resets validation, shuts the event queue down and runs the stop hook.
void cvAwtStopPeers();

/// Colours: Java's 0x00RRGGBB and the platform's 0x00BBGGRR swap red and blue.
constexpr uint32_t cvAwtPlatformColour(CvJavaRgb rgb) {
    const auto value = static_cast<uint32_t>(rgb);
    return (value & 0x0000ff00u) | (value & 0xffu) << 16 | (value >> 16 & 0xffu);
}
/// A platform colour as the platform layer draws it (0xRRGGBB).
constexpr uint32_t cvAwtDrawColour(uint32_t platformColour) {
    return cvAwtPlatformColour(static_cast<CvJavaRgb>(platformColour)) & 0xffffffu;
}

/// Merges the area (right and bottom exclusive, in the component's coordinates) into the peer's
/// pending paint or update event, or queues a new one.
void cvAwtPostPaint(CvAwtPeer& peer, int32_t left, int32_t top, int32_t right, int32_t bottom);
void cvAwtPostUpdate(CvAwtPeer& peer, int32_t left, int32_t top, int32_t right, int32_t bottom);
/// The queue releases `event`: the peer of `target` forgets it as its pending paint or update.
void cvAwtForgetPendingEvent(int32_t target, const CvNativeEvent& event);

// Validation: setBounds calls between the outermost beginValidate and its endValidate are kept,
// the newest for each peer, and applied when it closes.
void cvAwtBeginValidate();
/// Closes one validation; the kept bounds wait for cvAwtApplyPendingBounds.
void cvAwtEndValidate();
int32_t cvAwtValidationDepth();
/// Applies the kept bounds, newest first, and stops keeping them.
void cvAwtApplyPendingBounds();
bool cvAwtDeferringBounds();
/// Keeps the bounds for the end of the validation; a record that cannot be had drops the call.
void cvAwtDeferBounds(CvAwtPeer& peer, CvAwtPeer* parent, int32_t x, int32_t y, int32_t width,
                      int32_t height);
/// Forgets the pending bounds of `peer`, or of every peer.
void cvAwtDropPendingBounds(const CvAwtPeer& peer);
void cvAwtResetValidation();

// Deferred calls: window calls that must not run inside a Java call run at the start of the next
// slice, oldest first.
using CvDeferredRoutine = void (*)(CvAwtPeer* peer, int32_t a, int32_t b, int32_t c, int32_t d);
/// One postponed call: its routine and the words that it is called with.
struct CvDeferredCall {
    CvDeferredCall* next;
    CvAwtPeer* peer;
    CvDeferredRoutine routine;
    int32_t words[4];
};
/// A record for the call, not yet queued; null when there is no memory, and the call is lost.
CvDeferredCall* cvNewDeferredCall(CvAwtPeer* peer, CvDeferredRoutine routine);
CvDeferredCall* cvNewDeferredCallArgs(CvAwtPeer* peer, CvDeferredRoutine routine, int32_t a,
                                      int32_t b, int32_t c, int32_t d);
/// Appends the record, which the list then owns; null is ignored.
void cvQueueDeferredCall(CvDeferredCall* call);
/// The oldest record, unlinked and the caller's to delete; null when none is queued.
CvDeferredCall* cvTakeDeferredCall();
/// Runs the queued calls, and those that they queue, until none is left.
void cvRunDeferredCalls();
/// Drops the calls for `peer`.
void cvDropDeferredCalls(const CvAwtPeer& peer);
void cvDropAllDeferredCalls();
