// Dialogs about the page that is shown.
#pragma once

#include <string>

#include "net/mime_types.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "shell/lists/folder_combos.h"
#include "shell/requests/soft_keyboard_edit.h"

struct TCertList;
struct TResourceHandle;

/// The title, address, protocol, type and size of the current page.
class CPagePropertiesDlg : public platform::Dialog {
public:
    CPagePropertiesDlg();

protected:
    void OnInitDialog() override;

private:
    platform::Edit title_{*this, platform::EditStyle::Paragraph};
    platform::Label protocol_{*this};
    platform::Label type_{*this};
    platform::Label size_{*this, {}, platform::Alignment::Right};
    platform::Edit address_{*this, platform::EditStyle::Paragraph};
};

/// Asks where an image goes, and writes its bytes there. Ends with kDialogOk once they were
/// written; a place that cannot take them is refused and the dialog stays.
class CSaveImageDlg : public platform::Dialog {
public:
    /// The bytes must outlive the dialog.
    CSaveImageDlg(std::string proposedName, MimeType type, std::string_view bytes);

protected:
    void OnInitDialog() override;

private:
    void OnLocationSelEndOk();
    void OnSave();

    std::string proposed_;
    MimeType type_;
    std::string_view bytes_;
    CSoftKeyboardEdit name_{*this};
    CFolderCombo folder_{*this};
    platform::Edit extension_{*this};
    CLocationCombo location_{*this};
    platform::Button ok_{*this, "OK", [this] { OnSave(); }};
    platform::Button cancel_{*this, "Cancel", [this] { EndDialog(platform::kDialogCancel); }};
};

class CProductAboutDlg : public platform::Dialog {
public:
    CProductAboutDlg();

private:
    platform::PictureBox picture_;
};

/// A small box without buttons that stays on the screen, shown modeless, while a saved page is
/// opened; it goes with its owner's scope.
class CTextPopupDlg : public platform::Dialog {
public:
    CTextPopupDlg(std::string_view text, std::string_view caption);

protected:
    void OnInitDialog() override;
};

/// Asks the user where to save the image, and writes the bytes that were downloaded.
void Shell_SaveImage(const TResourceHandle& image);
/// Shows the first certificate of the current window's chain.
void Shell_ShowCertificate(TCertList& chain);
