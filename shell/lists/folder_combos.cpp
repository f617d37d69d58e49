#include "shell/lists/folder_combos.h"

#include <algorithm>

#include "platform/text.h"
#include "shell/lists/favorites.h"

using platform::Key;

namespace {

constexpr std::string_view kIndentStep = "  ";
constexpr std::string_view kHasChildrenMark = "+ ";
constexpr std::string_view kNoChildrenMark = "   ";

}  // namespace

CLocationCombo::CLocationCombo(platform::Window& parent) : ComboBox{parent} {
    onDropDown = [this] {
        const int previous = Selection();
        FillLocations();
        Select(previous < Count() ? previous : 0);
    };
    onChoose = [this](int) {
        if (Selection() > 0 && !Shell_FolderExists(GetSelectedRoot()))
            Select(0);
        if (onLocationChosen)
            onLocationChosen();
    };
}

void CLocationCombo::FillLocations() {
    Clear();
    Add(kMainMemoryName);
    for (const std::string& card : Shell_ListStorageCards())
        Add(card);
    Select(0);
}

std::string CLocationCombo::GetSelectedRoot() const {
    return Shell_LocationRoot(Selection() > 0 ? ItemText(Selection()) : std::string{});
}

std::string CLocationCombo::GetSelectedName() const {
    return Selection() > 0 ? ItemText(Selection()) : std::string{kMainMemoryName};
}

// The first folder names the card; "SD" must not select "SD2", so only the whole name matches.
void CLocationCombo::SelectLocationOf(std::string_view path) {
    path.remove_prefix(path.starts_with('\\') ? 1 : 0);
    const std::string_view first = path.substr(0, path.find('\\'));
    Select(0);
    for (int index = 1; index < Count(); ++index) {
        if (platform::EqualsIgnoringCase(ItemText(index), first))
            return Select(index);
    }
}

CFolderCombo::CFolderCombo(platform::Window& parent) : ComboBox{parent} {
    onChoose = [this](int index) {
        if (index >= 0 && index < static_cast<int>(paths_.size()))
            FillTree(std::string{paths_[index]});
        if (onFolderChosen)
            onFolderChosen();
    };
}

void CFolderCombo::SetRoot(std::string_view root) {
    Clear();
    paths_.clear();
    selected_.clear();
    root_ = root;
    if (!root_.ends_with('\\'))
        root_ += '\\';
    FillTree(std::string{root_});
}

bool CFolderCombo::FillTree(std::string_view folder) {
    if (root_.empty() || !folder.starts_with(root_) || !folder.ends_with('\\') ||
        !Shell_FolderExists(folder))
        return false;
    selected_ = folder;
    Clear();
    paths_.clear();

    Add(kNoFolderName);
    paths_.push_back(root_);
    std::string indent{kIndentStep};
    std::string path = root_;
    const std::vector<std::string> components = Shell_SplitFolderPath(selected_, root_);
    for (const std::string& component : components) {
        path.append(component).append("\\");
        Add(std::string{indent}.append(kIndentStep).append(component));
        paths_.push_back(path);
        indent += kIndentStep;
    }
    for (const std::string& child : Shell_ListSubFolders(selected_, 0)) {
        const bool hasChildren = !Shell_ListSubFolders(selected_ + child, 0).empty();
        Add(std::string{indent}
                .append(hasChildren ? kHasChildrenMark : kNoChildrenMark)
                .append(child));
        paths_.push_back(std::string{selected_}.append(child).append("\\"));
    }
    Select(static_cast<int>(components.size()));
    return true;
}

void CFolderCombo::SelectEntry(int index) {
    if (index >= 0 && index < static_cast<int>(paths_.size()))
        selected_ = paths_[index];
}

std::string CFolderCombo::GetRelativeFolderText() const {
    if (selected_.empty())
        return {};
    return selected_ == root_ ? std::string{kNoFolderName} : GetPathBelowRoot();
}

std::string CFolderCombo::GetPathBelowRoot() const {
    return selected_.starts_with(root_) ? selected_.substr(root_.size()) : std::string{};
}

std::string CFolderCombo::GetDisplayPath() const {
    if (selected_ == root_)
        return {};
    return Shell_StripFolder(std::string_view{selected_}.substr(0, selected_.size() - 1));
}

// The arrows move through the entries without rebuilding the tree; Enter opens the entry.
bool CFolderCombo::OnKeyDown(const platform::Event& event) {
    const int last = Count() - 1;
    int index = Selection();
    switch (event.key) {
    case Key::Up:
    case Key::Left: index = std::max(0, index - 1); break;
    case Key::Down:
    case Key::Right: index = std::min(last, index + 1); break;
    case Key::Enter:
        if (onChoose)
            onChoose(index);
        return true;
    default: return false;
    }
    Select(index);
    SelectEntry(index);
    return true;
}
