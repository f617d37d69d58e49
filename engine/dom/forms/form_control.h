// Forms and their controls. A control's record holds its current, default and saved state; while
// the user edits it, the current state is the native control's.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/charset/charset.h"
#include "base/color.h"
#include "base/containers/vector.h"
#include "base/flags.h"
#include "base/strings/atom.h"
#include "layout/canvas/control_request.h"

struct TDocFont;
struct TDomDocument;
struct TElementBox;
struct TElementNode;

enum class FormMethod : uint8_t { Get, Post };
enum class FormEncoding : uint8_t { UrlEncoded, PlainText, Multipart };

struct TForm {
    ScopedAtom action{};
    ScopedAtom target{};
    ScopedStr accept{};
    Charset charset = Charset::UsAscii;  ///< of a submission
    FormMethod method = FormMethod::Get;
    FormEncoding encoding = FormEncoding::UrlEncoded;  ///< of a POST
    TElementNode* element = nullptr;
    TElementBox* box = nullptr;  ///< null when the FORM got none

    int index = 0;                      ///< among the document's forms
    TVector<TFormControl*> controls{};  ///< in document order
};

/// Appends an empty form to the document's, for the caller to fill. Null when out of memory.
TForm* TForm_New(TDomDocument& document);

/// What the builders read from an element. Texts are attribute values as written.
struct TFormControlDesc {
    static constexpr int kNoMaxLength = THostControlCreateRequest::kNoMaxLength;

    TElementNode* element = nullptr;
    Charset charset = Charset::UsAscii;  ///< of the texts
    TForm* form = nullptr;               ///< null: the document's first
    TFormControl* select = nullptr;      ///< of an option
    FormControlKind kind = FormControlKind::Text;

    std::string_view name{};
    std::optional<std::string_view> value{};
    std::string_view accept{};
    std::string_view optionText{};  ///< from a text node, so already decoded
    std::string_view format{};      ///< an input mask

    int size = 0;  ///< characters of a text field, rows of a select
    int maxLength = kNoMaxLength;
    int rows = 0;     ///< of a text area; the number of a select's options
    int columns = 0;  ///< of a text area; the length of a select's longest option
    uint32_t accessKey = 0;
    int tabIndex = 0;
    int inputMode = 0;

    bool disabled = false;
    bool readOnly = false;
    bool checked = false;
    bool selected = false;
    bool multiple = false;
    bool inputRequired = false;

    TDocFont* font = nullptr;
    TColor color = kBlack;
    TColor backgroundColor = kNoColor;
};

struct TFormControl {
    FormControlKind kind = FormControlKind::Text;
    TElementNode* element = nullptr;
    TElementBox* box = nullptr;  ///< set by the box builders
    TForm* form = nullptr;       ///< null only for a removed option
    ScopedStr name{};
    Charset charset = Charset::UsAscii;  ///< of its texts

    THostControl* widget = nullptr;  ///< an option holds its select's
    TSize widgetSize{-1, -1};
    TSize createdSize{};  ///< as the host first made it

    // Null where there is none.
    ScopedStr value{};
    ScopedStr defaultValue{};
    ScopedStr savedValue{};
    /// What the user typed held characters that `charset` lacks, and `value` has '?' for them.
    bool valueLost = false;

    /// A check box or radio button is checked; an option is selected.
    bool checked = false;
    bool defaultChecked = false;
    bool savedChecked = false;

    bool disabled = false;
    bool readOnly = false;
    bool inputRequired = false;
    int maxLength = TFormControlDesc::kNoMaxLength;
    ScopedStr format{};

    /// What its focus item takes whenever the control gets a box.
    uint32_t accessKey = 0;
    int tabIndex = 0;

    // A select.
    bool multiple = false;
    TVector<TFormControl*> options{};

    // An option.
    TFormControl* select = nullptr;
    int optionIndex = 0;
    ScopedStr optionText{};

    /// The user types its value.
    bool isTextEntry() const {
        return kind == FormControlKind::Text || kind == FormControlKind::Password ||
               kind == FormControlKind::File || kind == FormControlKind::TextArea;
    }
    bool isCheckable() const {
        return kind == FormControlKind::Checkbox || kind == FormControlKind::Radio;
    }
};

/// Makes the control and its native control, with the state that the history kept for it, and
/// appends it to its form. Null when out of memory.
TFormControl* TFormControl_New(TDomDocument& document, const TFormControlDesc& desc);
/// The same for an option, which is appended to `desc.select`.
TFormControl* TFormControl_NewOption(TDomDocument& document, const TFormControlDesc& desc);
/// Takes an option out of its select and renumbers the rest. Its record stays.
void TFormControl_RemoveOption(TDomDocument& document, TFormControl& select, size_t index);

/// The state of a control: a text, or whether it is checked or selected.
struct TFormValue {
    ScopedStr text{};
    bool checked = false;
};

/// The current state, from the native control where that holds it, or the default one.
/// Nothing for a select, and when it cannot be had.
std::optional<TFormValue> TFormControl_GetValue(TDomDocument& document, TFormControl& control,
                                                bool fromDefault = false);

enum class SetValueMode : uint8_t {
    Current = 0x1,
    Default = 0x2,
    Widget = 0x4,  ///< show the current state afterwards
};
DECLARE_FLAGS(SetValueMode);

inline constexpr Flags<SetValueMode> kSetAndShow = SetValueMode::Current | SetValueMode::Widget;

/// A file input ignores this: only the user chooses a file. False when out of memory.
bool TFormControl_SetValue(TDomDocument& document, TFormControl& control, std::string_view text,
                           Flags<SetValueMode> mode);
/// For a check box, a radio button or an option. Others of its group are left alone.
void TFormControl_SetChecked(TDomDocument& document, TFormControl& control, bool checked,
                             Flags<SetValueMode> mode);
void TFormControl_PushToWidget(TDomDocument& document, TFormControl& control);
/// Takes the native control's state into the record. False when it could not be read.
bool TFormControl_PullFromWidget(TDomDocument& document, TFormControl& control);

/// Checks the button and unchecks the others of its name in its form.
void TRadio_Check(TDomDocument& document, TFormControl& radio);
void TFormControl_Toggle(TDomDocument& document, TFormControl& checkbox);

/// Makes the current state the one that later ones are compared with.
void TFormControl_SaveState(TDomDocument& document, TFormControl& control);
/// Whether it differs from the saved state. A select reports each change once.
bool TFormControl_IsModified(TDomDocument& document, TFormControl& control);
void TForm_Reset(TDomDocument& document, TForm& form);

/// Changes Disabled, ReadOnly or MaxLength in the record and the native control, or does SelectAll.
void TFormControl_ApplyRequest(TDomDocument& document, TFormControl& control,
                               const THostControlRequest& request);

/// Hides the native control. Painting shows it again where it now belongs.
void TFormControl_NotifyWidget(TDomDocument& document, TFormControl& control);
/// The same for every control, after scrolling or a relayout.
void TFormControls_UpdateWidgets(TDomDocument& document);

/// The label of a submit or reset button without VALUE. Null when out of memory.
[[nodiscard]] TStrHandle TForm_DefaultButtonLabel(TDomDocument& document, FormControlKind kind,
                                                  Charset charset);
