// Push buttons, check boxes and radio buttons.
#include "platform/controls.h"
#include "shell/app/page_wnd.h"
#include "shell/host_tables/form_control.h"

namespace {

// Serves both kinds of box. Box must be constructible from the page window and offer Resize,
// SetChecked, IsChecked and onClick; requests for properties other than Checked go to the base
// class.
template <typename Box>
class CCheckWnd : public CFormControl {
public:
    explicit CCheckWnd(const THostControlCreateRequest& request)
        : CFormControl{request}, box_{CPageWnd::Of(request.page)} {
        box_.Resize({lineHeight(), lineHeight()});
        // The first state is set while there is no callback yet, so creating a checked box can't
        // notify the engine.
        box_.SetChecked(request.checked);
        // The callback holds this object's address, so the control must stay where it was created.
        box_.onClick = [this] { NotifyEngine(); };
    }

    platform::Window& window() override { return box_; }

    bool Set(const THostControlRequest& request) override {
        if (request.property != ControlProperty::Checked)
            return CFormControl::Set(request);
        box_.SetChecked(request.flag);
        return true;
    }

    bool Get(THostControlRequest& request) override {
        if (request.property != ControlProperty::Checked)
            return CFormControl::Get(request);
        request.flag = box_.IsChecked();
        return true;
    }

private:
    Box box_;
};

class CButtonWnd : public CFormControl {
public:
    explicit CButtonWnd(const THostControlCreateRequest& request)
        : CFormControl{request}, button_{CPageWnd::Of(request.page), ToWide(request.value), [this] {
                                             NotifyEngine();
                                         }} {
        button_.Resize(SizeFor(request));
    }

    platform::Window& window() override { return button_; }

    bool Set(const THostControlRequest& request) override {
        if (request.property != ControlProperty::Text)
            return CFormControl::Set(request);
        // The button keeps the shell's form of the text, so the engine's bytes are converted on
        // the way in.
        button_.SetText(ToWide(request.text));
        return true;
    }

    bool Get(THostControlRequest& request) override {
        return request.property == ControlProperty::Text ? Answer(request, button_.Text())
                                                         : CFormControl::Get(request);
    }

private:
    platform::Size SizeFor(const THostControlCreateRequest& request) const {
        constexpr int kPadding = 8;
        constexpr int kSpareCharacters = 2;
        // A given width counts for this one kind, and the height then gets half the padding: a
        // line height of 16 makes the button 20 high.
        if (request.kind == FormControlKind::Button && request.size > 0)
            return {request.size, lineHeight() + kPadding / 2};
        // Without a label there is nothing to measure, so the width follows the line height: 15
        // gives a button 10 wide and 23 high.
        if (request.value.empty())
            return {2 * lineHeight() / 3, lineHeight() + kPadding};
        // Counts the engine's text before conversion, plus the spare characters: "OK" is sized as
        // four characters with a padding of 8.
        return {WidthOf(std::ssize(request.value) + kSpareCharacters, kPadding),
                lineHeight() + kPadding + 1};
    }

    platform::Button button_;
};

}  // namespace

std::unique_ptr<CFormControl> Shell_CreateCheckControl(const THostControlCreateRequest& request) {
    // Any kind other than Radio becomes a check box, so the caller must have sorted out the rest.
    if (request.kind == FormControlKind::Radio)
        return std::make_unique<CCheckWnd<platform::RadioButton>>(request);
    return std::make_unique<CCheckWnd<platform::CheckBox>>(request);
}

std::unique_ptr<CFormControl> Shell_CreateButtonControl(const THostControlCreateRequest& request) {
    // The class is local to these sources, so callers work with the button through the virtual
    // methods of CFormControl.
    return std::make_unique<CButtonWnd>(request);
}
