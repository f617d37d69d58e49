// Text fields, text areas and file inputs.
#include "platform/dialog.h"
#include "shell/app/page_wnd.h"
#include "shell/host_tables/conversion.h"
#include "shell/host_tables/form_control.h"

using platform::EditStyle;

namespace {

constexpr int kEditPaddingX = 11;
constexpr int kEditPaddingY = 8;

// Every kind other than TextArea and Password gets a plain single line.
EditStyle StyleOf(FormControlKind kind) {
    if (kind == FormControlKind::TextArea)
        return EditStyle::Area;
    return kind == FormControlKind::Password ? EditStyle::Password : EditStyle::Line;
}

// Turns "a\nb" into "a\r\nb". The input should hold bare line feeds, as a carriage return already
// there is kept and another added.
std::string WithCarriageReturns(std::string_view text) {
    std::string result;
    for (const char c : text)
        result += c == '\n' ? "\r\n" : std::string_view{&c, 1};
    return result;
}

class CTextWnd : public CFormControl {
public:
    explicit CTextWnd(const THostControlCreateRequest& request)
        : CFormControl{request},
          multiLine_{request.kind == FormControlKind::TextArea},
          edit_{CPageWnd::Of(request.page), StyleOf(request.kind)} {
        constexpr int kBar = platform::kScrollBarThickness;
        // Room for a scroll bar is added in both directions. A text area's height is worked out in
        // 64 bits, since the page chooses the rows.
        if (multiLine_)
            edit_.Resize({WidthOf(request.columns, kEditPaddingX + kBar),
                          Saturate32(int64_t{lineHeight()} * request.rows + kEditPaddingY + kBar)});
        else
            edit_.Resize({WidthOf(request.size, kEditPaddingX), lineHeight() + kEditPaddingY});
        edit_.SetText(ToWide(request.value));
        edit_.SetLimit(request.maxLength);
        edit_.SetReadOnly(request.readOnly);
        // Attached last, so that none of the setup above can reach the handlers.
        AdoptEdit(edit_, multiLine_);
    }

    platform::Window& window() override { return edit_; }

    // The comparison uses Value(), so in a text area an incoming "a\r\nb" equals a stored "a\nb"
    // and leaves the edit alone.
    bool Set(const THostControlRequest& request) override {
        if (request.property != ControlProperty::Text)
            return SetEditProperty(edit_, request);
        // An equal text would only lose the caret's place.
        if (const std::string text = ToWide(request.text); text != Value())
            edit_.SetText(text);
        return true;
    }

    bool Get(THostControlRequest& request) override {
        return request.property == ControlProperty::Text ? Answer(request, Value())
                                                         : CFormControl::Get(request);
    }

private:
    // What the engine sees: a text area's line breaks become carriage return and line feed, while
    // other fields are passed on unchanged.
    std::string Value() const {
        return multiLine_ ? WithCarriageReturns(edit_.Text()) : edit_.Text();
    }

    bool multiLine_;
    platform::Edit edit_;
};

/// Only the user can put a file's name here; a page can only clear it.
class CFileWnd : public CFormControl {
public:
    explicit CFileWnd(const THostControlCreateRequest& request)
        : CFormControl{request},
          frame_{static_cast<platform::Window&>(CPageWnd::Of(request.page))} {
        constexpr int kButtonCharacters = 10;
        constexpr int kSpareCharacters = 2;
        constexpr int kGap = 14;
        constexpr int kInnerPadding = 6;
        // Widened so that adding the button's and spare characters cannot overflow an int.
        const int64_t size = request.size;
        const int height = lineHeight() + kInnerPadding;
        frame_.Resize(
            {WidthOf(size + kButtonCharacters + kSpareCharacters), lineHeight() + kEditPaddingY});
        edit_.SetBounds({0, 0, WidthOf(size), height});
        // At line height 16 and size 20 the edit spans 0 to 160, the button starts at 174 and is
        // 80 - 14 = 66 wide, ending at 240. The frame is 32 * 8 = 256 wide, so the two spare
        // characters remain at the right.
        browse_.SetBounds({WidthOf(size, kGap), 1, WidthOf(kButtonCharacters, -kGap), height - 1});
        edit_.SetReadOnly(request.readOnly);
        AdoptEdit(edit_, false);
    }

    platform::Window& window() override { return frame_; }
    // The frame is what gets moved and shown, but typing belongs in the edit inside it.
    platform::Window& focusWindow() override { return edit_; }

    bool Set(const THostControlRequest& request) override {
        if (request.property != ControlProperty::Text)
            return SetEditProperty(edit_, request);
        // The requested text is ignored, whatever it holds, and the request still counts as
        // handled.
        edit_.SetText("");
        return true;
    }

    bool Get(THostControlRequest& request) override {
        if (request.property != ControlProperty::Text)
            return CFormControl::Get(request);
        // Converted as an address and not through Answer, so request.lossy is left as the caller
        // set it.
        request.result = TStrHandle_FromBytes(Shell_WideToAddress(edit_.Text()));
        return request.result != nullptr;
    }

private:
    void OnBrowse() {
        // The page goes on running, and may go away, while the user chooses.
        const std::weak_ptr<bool> alive = lifetime_;
        const auto path = platform::ChooseFileToOpen("ALL (*.*)|*.*|");
        // The local weak_ptr outlives the control, so it can be asked after the dialog whether
        // `this` still exists; edit_ may be touched only if so. A cancelled dialog gives no path
        // and keeps the old name.
        if (path && !alive.expired())
            edit_.SetText(*path);
    }

    // Must be declared before the edit and the button, which take it as their parent when
    // constructed and are destroyed before it.
    platform::Window frame_;
    platform::Edit edit_{frame_};
    platform::Button browse_{frame_, "Browse", [this] { OnBrowse(); }};
    // Only its existence counts, not its value. This must stay the sole owner, or the weak_ptr in
    // OnBrowse would not expire with the control.
    std::shared_ptr<bool> lifetime_ = std::make_shared<bool>();
};

}  // namespace

std::unique_ptr<CFormControl> Shell_CreateTextEntry(const THostControlCreateRequest& request) {
    return std::make_unique<CTextWnd>(request);
}

std::unique_ptr<CFormControl> Shell_CreateFileControl(const THostControlCreateRequest& request) {
    return std::make_unique<CFileWnd>(request);
}
