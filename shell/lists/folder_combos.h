// The "Location :" and "Folder :" selectors of the list pages and the save dialogs. The location
// chooses the store, and with it the root below which the folder is chosen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/lists.h"

/// Main memory first, then each storage card.
class CLocationCombo : public platform::ComboBox {
public:
    explicit CLocationCombo(platform::Window& parent);

    /// Selects main memory.
    void FillLocations();
    /// "\My Documents\" or a card's root; main memory when nothing is selected.
    std::string GetSelectedRoot() const;
    /// "Main memory" or a card's name.
    std::string GetSelectedName() const;
    /// Selects the location whose name is that of the path's first folder, or else main memory.
    void SelectLocationOf(std::string_view path);

    /// After the user chose a location, and a card that has gone fell back to main memory.
    std::function<void()> onLocationChosen;
};

/// A small tree: "None" for the root, the chosen folder's ancestors, the chosen folder and its
/// children. Choosing an entry shows the tree around it.
class CFolderCombo : public platform::ComboBox {
public:
    explicit CFolderCombo(platform::Window& parent);

    /// Shows the root selected; with a root that does not exist, nothing, and no path is selected.
    void SetRoot(std::string_view root);
    /// Shows the tree around a folder below the root. False, changing nothing, when it cannot.
    bool FillTree(std::string_view folder);
    /// Ends with "\"; empty when there is nothing to choose.
    std::string GetSelectedPath() const { return selected_; }
    void SelectEntry(int index);
    /// "None" for the root; otherwise the selected path below the root.
    std::string GetRelativeFolderText() const;
    std::string GetPathBelowRoot() const;
    /// The selected folder's own name; empty for the root.
    std::string GetDisplayPath() const;

    /// After the user chose a folder.
    std::function<void()> onFolderChosen;

protected:
    bool OnKeyDown(const platform::Event& event) override;

private:
    std::vector<std::string> paths_;
    std::string root_;
    std::string selected_;
};
