/*
 * Keeps the list of file extensions that are opened by external applications. The setting is one
 * text of extensions divided by colons; FillList splits it, looks up each extension's application
 * in the registry and shows what it finds as rows. From then on the visible list is the source:
 * deleting and OnOK rebuild the setting from its rows. Adding appends to the setting and fills the
 * list anew, with the choice coming from a dialog that collects its candidates from the registry
 * when it is constructed.
 */
#include <algorithm>

#include "platform/form.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/app/app.h"
#include "shell/app/host.h"
#include "shell/frame/message_box.h"
#include "shell/lists/helper_apps.h"
#include "shell/settings/option_pages.h"

namespace {

constexpr char kExtensionMark = '.';
constexpr char kAssocEnd = ':';
constexpr std::string_view kDeleteCaption = "Delete External Application";
constexpr platform::BoxStyle kDeleteBox{platform::BoxButtons::OkCancel, platform::BoxIcon::Question,
                                        true};

// The numbers are positions in kHelperColumns and in the cells that FillList passes to AddRow, so
// all three must keep one order.
enum HelperColumn { HelperColumn_Extension, HelperColumn_Application, HelperColumn_FileType };

const std::vector<platform::Column> kHelperColumns = {
    {"Extension", 55}, {"Application", 85}, {"File Type", 200}};

const std::string& Cell(const HelperRow& row, int column) {
    switch (column) {
    case HelperColumn_Application: return row.application;
    case HelperColumn_FileType: return row.description;
    default: return row.extension;
    }
}

/// Each entry of the setting ends with ":"; the last may lack it.
std::vector<std::string> RegisteredExtensions(std::string_view registered) {
    std::vector<std::string> extensions;
    while (!registered.empty()) {
        // For ".doc:.txt" the first turn takes ".doc" and removes five characters; the second
        // finds no colon, takes the remaining ".txt" and stops. A final colon adds no empty entry,
        // because nothing is left after it.
        const size_t end = std::min(registered.find(kAssocEnd), registered.size());
        extensions.emplace_back(registered.substr(0, end));
        registered.remove_prefix(std::min(end + 1, registered.size()));
    }
    return extensions;
}

bool IsRegistered(std::string_view registered, std::string_view extension) {
    // The colons on both sides make the match a whole entry: ".htm" is not found in ".html:". The
    // one put before the setting lets its first entry match too.
    const std::string probe = kAssocEnd + std::string{extension} + kAssocEnd;
    return (kAssocEnd + std::string{registered}).find(probe) != std::string::npos;
}

bool IsBuiltinIgnoringCase(const CBuiltinTypeTable& builtin, std::string_view extension) {
    return std::any_of(builtin.Entries().begin(), builtin.Entries().end(),
                       [extension](const std::string& entry) {
                           return platform::EqualsIgnoringCase(entry, extension);
                       });
}

/// The file name of this program, as the open commands that name it give it.
std::string OwnProgramName() {
    const std::string path = platform::ProgramPath();
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // taken as the name.
    return path.substr(path.find_last_of("/\\") + 1);
}

}  // namespace

qp_OptionHelper::qp_OptionHelper(platform::PropertySheet& sheet, CBrowserPref& pref)
    : COptionPage{sheet, "Helper", pref}, list_{*this, kHelperColumns} {
    enable_.onClick = [this] { pref_.enableExtApp = enable_.IsChecked(); };
    list_.onHeadingClick = [this](int column) { SortBy(column); };
    // The list takes the height of the page, which a framed group would not give it.
    platform::Form{*this}
        .Text("External application")
        .Add(enable_)
        .Fill(list_)
        .Buttons({&add_, &delete_});
}

void qp_OptionHelper::OnInitDialog() {
    enable_.SetChecked(pref_.enableExtApp);
    FillList();
}

// An extension that the browser shows itself, or that the registry no longer knows, gets no row,
// and so leaves the setting when it is next rebuilt from the rows.
void qp_OptionHelper::FillList() {
    list_.Clear();
    rows_.clear();
    const CBuiltinTypeTable& builtin = Shell_GetBrowserHost().builtinTypes;
    for (const std::string& extension : RegisteredExtensions(pref_.registeredExtAssocs)) {
        HelperEntry entry;
        if (builtin.Contains(extension) ||
            !Shell_FindAppForExtension(Shell_GetApp().registry, extension, entry))
            continue;
        rows_.push_back({extension, entry.application, entry.description});
        const HelperRow& row = rows_.back();
        // The row carries its index in rows_, which the comparison in SortBy gets back, so sorting
        // the list leaves rows_ in its own order.
        list_.AddRow({row.extension, row.application, row.description}, rows_.size() - 1);
    }
    direction_ = 1;
    SortBy(HelperColumn_Extension);
    // SortBy has just turned the direction round; setting it back makes the user's first click on
    // a heading sort upwards.
    direction_ = 1;
}

// The direction is shared by the columns and turns after each sort, so a click on another heading
// also reverses the order of the last one.
void qp_OptionHelper::SortBy(int column) {
    const int direction = direction_;
    list_.Sort([this, column, direction](size_t a, size_t b) {
        // Multiplying by -1 swaps less and greater but leaves equal rows at 0, so neither comes
        // before the other, as a sort comparison requires.
        return platform::CompareForUser(Cell(rows_[a], column), Cell(rows_[b], column)) *
                   direction <
               0;
    });
    direction_ = -direction_;
}

// Builds the setting in the order shown, so sorting the list also changes the stored order. With
// .doc, .txt and .zip shown, skipping row 1 gives ".doc:.zip:".
std::string qp_OptionHelper::ShownExtensions(int skipped) const {
    std::string extensions;
    for (int row = 0; row < list_.Count(); ++row) {
        if (row != skipped)
            extensions += list_.CellText(row, HelperColumn_Extension) + kAssocEnd;
    }
    return extensions;
}

void qp_OptionHelper::OnAdd() {
    CAddHelperDlg dialog{Shell_GetApp().registry, Shell_GetBrowserHost().builtinTypes,
                         pref_.registeredExtAssocs};
    if (dialog.DoModal() != platform::kDialogOk)
        return;
    const std::string& extension = dialog.ChosenExtension();
    // The extension is empty when the dialog had no candidates to offer, even if it was closed
    // with OK.
    if (extension.empty() || extension.front() != kExtensionMark)
        return;
    pref_.registeredExtAssocs += extension + kAssocEnd;
    FillList();
}

void qp_OptionHelper::OnDelete() {
    const int row = list_.Selection();
    if (row < 0) {
        Shell_MessageBox("Select the item to delete.", kDeleteCaption, kWarningBox);
        return;
    }
    if (!Shell_MessageBox("Delete this external application?", kDeleteCaption, kDeleteBox))
        return;
    // The setting is built while the row is still in the list; after RemoveRow the same number
    // would skip the row that followed it.
    pref_.registeredExtAssocs = ShownExtensions(row);
    // The entry stays in rows_: erasing it would shift the indexes that the remaining list rows
    // carry.
    list_.RemoveRow(row);
}

void qp_OptionHelper::OnOK() {
    pref_.registeredExtAssocs = ShownExtensions();
}

// Offered are the registered types that open with a program, unless the browser shows them
// itself, they are chosen already, or that program is this browser.
CAddHelperDlg::CAddHelperDlg(const platform::Registry& registry, const CBuiltinTypeTable& builtin,
                             std::string_view registered)
    : Dialog{"Add Helper"} {
    const std::string ownProgram = OwnProgramName();
    for (const std::string& name : registry.SubKeys(platform::kClassesRoot)) {
        HelperEntry entry;
        // The tests on the name come first, so the application is looked up only for extensions
        // that may still be offered.
        if (!name.starts_with(kExtensionMark) || IsBuiltinIgnoringCase(builtin, name) ||
            IsRegistered(registered, name) || !Shell_FindAppForExtension(registry, name, entry) ||
            entry.description.empty() ||
            (!ownProgram.empty() && platform::EqualsIgnoringCase(entry.application, ownProgram)))
            continue;
        candidates_.push_back({name, entry.application, entry.description});
    }
    // Sorting comes before the box is filled, because ShowChoice uses the box's index in
    // candidates_ directly.
    std::sort(candidates_.begin(), candidates_.end(), [](const auto& a, const auto& b) {
        return platform::CompareForUser(a.extension, b.extension) < 0;
    });
    for (const HelperRow& candidate : candidates_)
        extensions_.Add(candidate.extension);
    extensions_.onChoose = [this](int) { ShowChoice(); };
    platform::Form{*this}
        .Text("Add external applications")
        .Field("Extension :", extensions_)
        .Field("File Type :", fileType_)
        .Field("Application :", application_)
        .Buttons({&ok_, &cancel_});
}

void CAddHelperDlg::OnInitDialog() {
    if (candidates_.empty())
        return;
    extensions_.Select(0);
    // Shows the first candidate and also sets chosen_, so pressing OK without touching the list
    // still returns an extension.
    ShowChoice();
}

void CAddHelperDlg::ShowChoice() {
    const int index = extensions_.Selection();
    if (index < 0)
        return;
    const HelperRow& candidate = candidates_[index];
    chosen_ = candidate.extension;
    fileType_.SetText(candidate.description);
    application_.SetText(candidate.application);
}
