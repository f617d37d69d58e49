#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/window.h"

namespace platform {

inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

enum class DialogStyle {
    Box,         ///< As high as its contents, centred, under a title bar with "ok".
    Question,    ///< A box without the "ok", for when only its own buttons make sense.
    FullScreen,  ///< With the title bar and "ok".
    Bare,        ///< Just its contents, centred.
};

/// Lies over the screen and keeps input from everything beneath it. Its controls are its children,
/// arranged with a Form; what does not fit scrolls. It starts hidden.
class Dialog : public Window {
public:
    explicit Dialog(std::string_view caption, DialogStyle style = DialogStyle::Box);
    ~Dialog() override;

    /// Runs until EndDialog, and answers its result; timers go on meanwhile. When the program is
    /// asked to quit, the result is kDialogCancel.
    int DoModal();
    /// Shows and paints the dialog, and returns. It stays until EndDialog or its destructor.
    void ShowModeless();
    void EndDialog(int result);

    /// The caption.
    std::string Text() const override { return caption_; }
    /// The uppermost dialog that is open, or null.
    static Dialog* Top();

protected:
    /// The dialog is laid out but not yet painted. Unless this moves the focus into the dialog, the
    /// first control gets it.
    virtual void OnInitDialog() {}
    /// The title bar's "ok"; also Enter, when there is no button for it to press.
    virtual void OnOK() { EndDialog(kDialogOk); }
    /// Escape.
    virtual void OnCancel() { EndDialog(kDialogCancel); }
    bool OnKeyDown(const Event& event) override;

private:
    void Open();

    std::string caption_;
    std::optional<int> result_;
};

class PropertySheet;

/// One tab of a sheet, added by being constructed. Arrange it with a Form.
class PropertyPage : public Window {
public:
    PropertyPage(PropertySheet& sheet, std::string_view title);
    ~PropertyPage() override;

protected:
    /// The page is shown for the first time.
    virtual void OnInitDialog() {}
    virtual void OnActivate(bool /*shown*/) {}
    /// The sheet ends with "ok". Pages that were never shown are not told.
    virtual void OnOK() {}

private:
    friend class PropertySheet;
    PropertySheet* sheet_;
    bool visited_ = false;
};

/// A full-screen dialog of pages, with their tabs below. A Form on it adds rows under the tabs.
class PropertySheet : public Dialog {
public:
    explicit PropertySheet(std::string_view caption);
    ~PropertySheet() override;

    /// Before the sheet runs, this chooses the page that it starts with.
    void SelectPage(int index);
    PropertyPage* CurrentPage() const { return current_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    friend class PropertyPage;
    void ShowSelectedPage();

    Window pageArea_{static_cast<Window&>(*this)};
    TabStrip tabs_{*this};
    std::vector<PropertyPage*> pages_;
    PropertyPage* current_ = nullptr;
};

enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxIcon { None, Stop, Question, Exclamation, Information };
enum class BoxAnswer { Ok, Cancel, Yes, No };

struct BoxStyle {
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;
    bool secondIsDefault = false;
};

/// Escape gives the last button's answer.
BoxAnswer MessageBox(std::string_view text, std::string_view caption, BoxStyle style = {});

/// Lets the user choose an existing file, and answers its device path. The filter is pairs of a
/// description and patterns: "HTML (*.html,*.htm)|*.html,*.htm|ALL (*.*)|*.*|".
std::optional<std::string> ChooseFileToOpen(std::string_view filter);

}  // namespace platform
