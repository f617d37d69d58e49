// The dialogs about the page that is shown: its properties, and saving one of its images.
#include "base/port/system.h"
#include "core/browser.h"
#include "core/host/entry_points.h"
#include "core/window.h"
#include "net/resource/resource.h"
#include "net/resource/resource_handle.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/text.h"
#include "shell/app/app.h"
#include "shell/frame/artwork.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"
#include "shell/lists/favorites.h"
#include "shell/lists/helper_apps.h"
#include "shell/requests/page_dialogs.h"

namespace {

constexpr std::string_view kSaveImageCaption = "Save Image";
constexpr platform::BoxStyle kAskBox{platform::BoxButtons::OkCancel,
                                     platform::BoxIcon::Exclamation};

// The colon belongs to the prefix, so "http:" does not match an "https:" address and the order of
// the rows is free.
constexpr struct {
    std::string_view prefix;
    std::string_view name;
} kProtocols[] = {
    {"file:", "Local file"},
    {"http:", "Hyper Text protocol (HTTP)"},
    {"https:", "Hyper Text protocol (HTTPS)"},
};

/// The extension that an image of each type is saved with, and the others that it may keep.
constexpr struct {
    MimeType type;
    std::string_view extension;
    // Separated by single spaces, each with its dot, as CorrectedExtension splits them.
    std::string_view alsoAccepted;
} kImageExtensions[] = {
    {MimeType::Gif, ".gif", ""}, {MimeType::Jpeg, ".jpg", ".jpeg .jpe"},
    {MimeType::Png, ".png", ""}, {MimeType::Bmp, ".bmp", ""},
    {MimeType::Mng, ".mng", ""},
};

std::string_view ProtocolName(std::string_view address) {
    for (const auto& [prefix, name] : kProtocols) {
        if (address.starts_with(prefix))
            return name;
    }
    return "Unknown";
}

// Keeps an extension that suits the type, in the spelling it came in, and replaces any other. For
// a JPEG, ".JPE" fails against ".jpg" and ".jpeg", matches ".jpe" and stays ".JPE", while ".php"
// or an empty one becomes ".jpg". A type without a row keeps what it has.
std::string CorrectedExtension(MimeType type, std::string extension) {
    for (const auto& row : kImageExtensions) {
        if (row.type != type)
            continue;
        if (platform::EqualsIgnoringCase(extension, row.extension))
            return extension;
        for (std::string_view rest = row.alsoAccepted; !rest.empty();) {
            const std::string_view other = rest.substr(0, rest.find(' '));
            if (platform::EqualsIgnoringCase(extension, other))
                return extension;
            // Removes the entry and the space behind it. The last entry has no space, so the count
            // is limited to what is left; removing more than the view holds is undefined.
            rest.remove_prefix(std::min(rest.size(), other.size() + 1));
        }
        return std::string{row.extension};
    }
    return extension;
}

}  // namespace

CPagePropertiesDlg::CPagePropertiesDlg() : Dialog{"Page Properties"} {
    for (platform::Edit* field : {&title_, &address_})
        field->SetReadOnly(true);
    platform::Form{*this}
        .Field("Title :", title_)
        .Field("Protocol :", protocol_)
        .Field("Type :", type_)
        .Field("Size :", size_, "byte")
        .Field("Address (URL) :", address_);
}

void CPagePropertiesDlg::OnInitDialog() {
    TBrowser& engine = Shell_GetEngine();
    TWindow* window = Shell_GetMainFrame().GetCurrentEngineWindow();
    // Without a window or a shown resource the dialog still opens, with its fields left empty.
    TResourceHandle* page = window ? TFrame_GetShownResource(engine, window->topFrame) : nullptr;
    if (!page)
        return;
    const std::string address = Shell_AddressToWide(TAtom_View(TResourceHandle_GetUrl(*page)));
    address_.SetText(address);
    protocol_.SetText(ProtocolName(address));
    // This is the announced length, not a count of the bytes received. The field stays blank if it
    // is zero or negative.
    if (const int32_t length = page->resource->body.announced; length > 0)
        size_.SetText(std::to_string(length));
    const ScopedStr title = TWindow_GetTitle(engine, window);
    // A missing title and an empty one both appear as "None".
    title_.SetText(title && !TStrHandle_View(title).empty()
                       ? Shell_MultiByteToWide(TStrHandle_View(title))
                       : "None");
    type_.SetText(Shell_MimeTypeName(TResourceHandle_GetContentType(*page)));
}

CSaveImageDlg::CSaveImageDlg(std::string proposedName, MimeType type, std::string_view bytes)
    : Dialog{kSaveImageCaption}, proposed_{std::move(proposedName)}, type_{type}, bytes_{bytes} {
    extension_.SetReadOnly(true);
    location_.onLocationChosen = [this] { OnLocationSelEndOk(); };
    platform::Form{*this}
        .Field("Name :", name_)
        .Field("Folder :", folder_)
        .Field("Type :", extension_)
        .Field("Location :", location_)
        .Buttons({&ok_, &cancel_});
}

void CSaveImageDlg::OnInitDialog() {
    // Only the last dot counts: "tree.old.jpeg" is split into "tree.old" and ".jpeg". Without a
    // dot the whole text is the name, and the extension comes from the type alone.
    const size_t dot = proposed_.rfind('.');
    std::string extension = dot == std::string::npos ? "" : proposed_.substr(dot);
    extension = CorrectedExtension(type_, std::move(extension));
    // An extension taken from the address must obey the rules for names, or it is dropped.
    if (!Shell_IsValidFileName(extension))
        extension.clear();
    name_.SetText(proposed_.substr(0, dot));
    extension_.SetText(extension);
    // The locations must be filled before the next call, which takes the folder list's root from
    // the selected one. Later the same method runs whenever the user chooses a location.
    location_.FillLocations();
    OnLocationSelEndOk();
    name_.SetFocus();
}

void CSaveImageDlg::OnLocationSelEndOk() {
    folder_.SetRoot(location_.GetSelectedRoot());
}

// Each check that fails returns without ending the dialog, so the user can change the name or
// folder and try again.
void CSaveImageDlg::OnSave() {
    // The extension is added before the check, so the rules are applied to the full file name.
    const auto name =
        Shell_CheckFileName(Shell_TrimName(name_.Text()) + extension_.Text(), kSaveImageCaption);
    if (!name)
        return;
    const std::string folder = folder_.GetSelectedPath();
    if (!Shell_FolderExists(folder))
        return Shell_ReportUnwritable();
    // Joined without a separator, so the selected path has to end in one.
    const std::string path = folder + *name;
    if (platform::FileExists(path) &&
        !Shell_MessageBox("An image with that\nname already exists.\nOK to overwrite?",
                          kSaveImageCaption, kAskBox))
        return;
    // The bytes replace an older file in one step, so that a failure leaves it as it was.
    if (!platform::WriteFile(path, bytes_)) {
        Shell_ReportUnwritable();
        return;
    }
    EndDialog(platform::kDialogOk);
}

CProductAboutDlg::CProductAboutDlg()
    : Dialog{"About Brimlark v3.0"}, picture_{*this, Shell_DrawProductPicture("Version 3.0")} {
    platform::Form{*this}.Add(picture_);
}

CTextPopupDlg::CTextPopupDlg(std::string_view text, std::string_view caption)
    : Dialog{caption, platform::DialogStyle::Question} {
    platform::Form{*this}.Text(text);
}

void CTextPopupDlg::OnInitDialog() {
    // The box has no field to type in.
    TPlat_ShowSoftKeyboard(false);
}

void Shell_SaveImage(const TResourceHandle& image) {
    CMainFrame& frame = Shell_GetMainFrame();
    frame.ResetLocationBar();
    std::string_view url = TAtom_View(TResourceHandle_GetUrl(image));
    // The query and fragment are cut off before the last slash is sought, as they may contain
    // slashes: "/img/tree.gif?from=/a/b" gives "tree.gif", not "b".
    url = url.substr(0, url.find_first_of("?#"));
    // Without a slash rfind gives npos, and adding 1 makes it 0, so the whole text is proposed.
    // The temporary dialog lives until DoModal returns and holds only a view of the bytes, so the
    // image's resource must stay alive until then.
    CSaveImageDlg{Shell_AddressToWide(url.substr(url.rfind('/') + 1)),
                  TResourceHandle_GetContentType(image), image.resource->body.text()}
        .DoModal();
}
