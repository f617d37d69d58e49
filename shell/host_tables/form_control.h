#pragma once

#include <memory>
#include <string>

#include "layout/canvas/control_request.h"
#include "platform/edit.h"

class CPageWnd;

/// A form element of a page, shown as a control of the platform.
class CFormControl : public THostControl {
public:
    virtual ~CFormControl() = default;

    virtual platform::Window& window() = 0;
    /// The same, unless that is only a frame around the part that takes the keys.
    virtual platform::Window& focusWindow() { return window(); }

    /// False for a property that this kind of control lacks.
    virtual bool Set(const THostControlRequest& request);
    virtual bool Get(THostControlRequest& request);
    virtual void AddOption(std::string_view /*bytes*/, bool /*selected*/) {}
    virtual void RemoveOption(int /*index*/) {}

    /// Gives the control the keyboard without reporting that back to the engine.
    void TakeFocus();

protected:
    explicit CFormControl(const THostControlCreateRequest& request);

    /// Sizes follow the font: its height, and half of that for an average character.
    int lineHeight() const { return lineHeight_; }
    int WidthOf(int64_t characters, int extra = 0) const;

    std::string ToWide(std::string_view bytes) const;
    bool Answer(THostControlRequest& request, std::string_view text) const;

    /// Tells the engine of a click, a new selection or the focus. A script may answer by
    /// destroying the control.
    void NotifyEngine() const;
    /// Makes an edit report its focus, and leave Escape, and Enter unless it has lines, to the
    /// frame.
    void AdoptEdit(platform::Edit& edit, bool multiLine);
    /// The properties that every edit has, but for its text.
    bool SetEditProperty(platform::Edit& edit, const THostControlRequest& request);

private:
    CPageWnd& page_;
    TFormControl* control_;
    Charset charset_;
    int lineHeight_;
    bool takingFocus_ = false;
};

// Each makes a control of the size that it wants.
std::unique_ptr<CFormControl> Shell_CreateTextEntry(const THostControlCreateRequest& request);
std::unique_ptr<CFormControl> Shell_CreateFileControl(const THostControlCreateRequest& request);
std::unique_ptr<CFormControl> Shell_CreateCheckControl(const THostControlCreateRequest& request);
std::unique_ptr<CFormControl> Shell_CreateButtonControl(const THostControlCreateRequest& request);
std::unique_ptr<CFormControl> Shell_CreateSelectControl(const THostControlCreateRequest& request);
