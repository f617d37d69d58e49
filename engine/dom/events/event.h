// Events: their types, their record, and their way through a document's boxes.
//
// An event's target is an element box. Its listeners are the document items under the focus items
// of that box and, when it bubbles, of its ancestors. There is no capturing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/flags.h"
#include "base/geometry/rect.h"

struct TBox;
struct TDocItem;
struct TDomDocument;
struct TElementBox;
struct TFocusItem;
struct TForm;
struct TFormControl;
struct TFrame;
struct TLayout;
struct TQueuedEvent;

enum class DomEventType : uint8_t {
    FocusIn,
    FocusOut,
    Activate,
    Click,
    MouseDown,
    MouseUp,
    MouseOver,
    MouseMove,
    MouseOut,
    Load,
    Unload,
    Abort,
    Error,
    Select,
    Change,
    Submit,
    Reset,
    Focus,
    Blur,
    Resize,
    Scroll,
    WmlAction,
    KeyPress,
    KeyDown,
    KeyUp,
    ScriptScheme,  ///< carries a queued script and has no target
};

/// The event types that an item listens to.
class DomEventMask {
public:
    constexpr DomEventMask() = default;
    constexpr DomEventMask(DomEventType type) : bits_(1u << static_cast<int>(type)) {}
    constexpr DomEventMask(std::initializer_list<DomEventType> types) {
        for (DomEventType type : types)
            bits_ |= DomEventMask(type).bits_;
    }

    constexpr bool hasAny(DomEventMask other) const { return (bits_ & other.bits_) != 0; }

private:
    uint32_t bits_ = 0;
};

/// What every focusable control is highlighted for, and what a link is.
inline constexpr DomEventMask kFocusEvents{DomEventType::Focus, DomEventType::Blur};
inline constexpr DomEventMask kLinkStateEvents{DomEventType::Focus, DomEventType::Blur,
                                               DomEventType::MouseOver, DomEventType::MouseOut,
                                               DomEventType::Activate};

struct TDomEventTypeInfo {
    std::string_view name;
    bool bubbles;
    bool cancelable;
};

const TDomEventTypeInfo& TDomEvent_GetTypeInfo(DomEventType type);

enum class DomEventFlag : uint8_t {
    PropagationStopped = 1 << 0,
    DefaultPrevented = 1 << 1,
    RaisedByControl = 1 << 2,  ///< a "change" that interrupts no focus move
};

/// Scripts see these numbers.
enum class DomEventPhase : uint8_t { Capturing = 1, AtTarget = 2, Bubbling = 3 };

/// What is done once every document of a frame tree has handled "unload".
struct TUnloadAction {
    enum class Kind : uint8_t { None, HistoryMove, CloseWindowByHost, CloseWindowByScript };

    Kind kind = Kind::None;
    int historySteps = 0;
};

struct TDomEvent {
    DomEventType type = DomEventType::Click;
    TElementBox* target = nullptr;
    Flags<DomEventFlag> flags{};

    // Pointer events, and the "submit" or "reset" that a click caused.
    TPoint viewPoint{};
    TPoint boxPoint{};  ///< from the corner of the box that was hit

    // "submit" and "reset".
    TForm* form = nullptr;
    TFormControl* control = nullptr;  ///< what caused it, if any

    /// "change": the focus move that it interrupted.
    struct FocusMove {
        TFrame* frame = nullptr;
        TFocusItem* item = nullptr;
        bool activate = false;  ///< the item is to be clicked afterwards
    } focusMove{};

    /// "unload". The root's own event waits until the others have counted `expected` down to 1.
    struct Unload {
        TFrame* root = nullptr;
        int expected = 0;
        TUnloadAction action{};
    } unload{};

    // How far the dispatch has come.
    DomEventPhase phase = DomEventPhase::AtTarget;
    TElementBox* currentBox = nullptr;
    TDocItem* currentItem = nullptr;
};

/// Queues a copy of the event; outside the engine's tick an empty queue dispatches it at once.
/// False when the document is not open or memory runs out.
bool TDomEvent_Post(TDomDocument& document, const TDomEvent& event);
/// Posts the event to `target` in the layout's document.
bool TDomEvent_Dispatch(TLayout& layout, TElementBox* target, TDomEvent event);
/// The element that a point on `box` belongs to: the owner of a text run, the area of an image
/// map. Null for a box that takes no events.
TElementBox* TDomEvent_TargetOfBox(const TLayout& layout, TBox* box, TPoint boxPoint);
/// Posts the event to that element.
bool TDomEvent_DispatchFromNode(TLayout& layout, TBox* box, const TDomEvent& event);
/// Posts a plain event of that type to the item's element.
void TDomEvent_FireById(TLayout& layout, TFocusItem& item, DomEventType type);

/// Runs the listeners and then the default action. False while it has to be called again.
bool TDomEvent_DispatchQueued(TDomDocument& document, TQueuedEvent& queued);
/// False while an "unload" waits for other frames.
bool TDomEvent_DefaultAction(TLayout& layout, const TDomEvent& event);

/// Ends the scripts of all queued events and empties the queue.
void TDomEvent_RemoveAllListeners(TDomDocument& document);
