// What the user did, as the host tells it to the engine.
#pragma once

struct TFormControl;
struct TFrame;
struct TElementBox;

enum class InputCode {
    AccessKey = 2,         ///< a letter or digit key: character
    PointerDown = 3,       ///< x, y
    PointerUp = 4,         ///< x, y
    PointerMove = 5,       ///< x, y; no button held
    PointerDrag = 0x1008,  ///< x, y; the button held
    /// A key in `control`, or without one the action key on the focused element.
    Activate = 0x100b,
    ControlNotify = 0x100c,  ///< `control` was clicked, changed its selection or got the focus
    WmlAction = 0x1022,      ///< a soft key or card task: target
};

struct THostInput {
    InputCode code = InputCode::Activate;
    TFrame* frame = nullptr;  ///< null: the window's focus frame
    int x = 0;                ///< in view coordinates
    int y = 0;
    int character = 0;
    TFormControl* control = nullptr;
    TElementBox* target = nullptr;
};
