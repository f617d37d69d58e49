// The pages of the list window in list mode.
#pragma once

#include <optional>

#include "platform/lists.h"
#include "shell/lists/favorites.h"
#include "shell/lists/folder_combos.h"
#include "shell/lists/list_window.h"

/// What a column of a list is sorted by.
enum class SortKey { Name, Folder, Type, Time, Address };

/// What tells one kind of file page from another.
struct FilePageKind {
    std::string_view title;  ///< Of the tab, and the caption of its questions.
    std::string_view suffix;
    std::string_view deleteQuestion;
    bool choosesLocation;
    bool choosesType;
    std::vector<platform::Column> columns;
    std::vector<SortKey> sortKeys;
};

/// The files of the chosen folder and of its direct sub-folders.
class CFileListPage : public CSipDlg {
public:
    CFileListPage(CListWnd& owner, const FilePageKind& kind);

    void Activate(bool shown) override;
    void DeleteAll() override;
    void Tap(int row);
    void FillList();

protected:
    virtual void Open(const TFavItem& item);
    virtual void Edit(const TFavItem& item);
    virtual bool Delete(const TFavItem& item);

    /// The file is still there; otherwise the user is told, and the list catches up.
    bool StillThere(const TFavItem& item);
    void SortBy(int column);
    std::string RootFolder() const;

    const FilePageKind& kind_;
    CFolderCombo folder_{*this};
    platform::Button cancel_{*this, "Cancel", [this] { owner_.Close(); }};
    std::optional<CLocationCombo> location_;
    std::optional<platform::ComboBox> type_;
    platform::ReportList list_;
    CFavItemArray items_;
    int direction_ = 1;
    int shownLocation_ = -1;
    int shownType_ = -1;
};

class CBookmarkPage : public CFileListPage {
public:
    explicit CBookmarkPage(CListWnd& owner);

protected:
    void Open(const TFavItem& item) override;
    void Edit(const TFavItem& item) override;
    bool Delete(const TFavItem& item) override;
};

class CPageMemoPage : public CFileListPage {
public:
    explicit CPageMemoPage(CListWnd& owner);

protected:
    void Open(const TFavItem& item) override;
    void Edit(const TFavItem& item) override;
};

class CMiscPage : public CFileListPage {
public:
    explicit CMiscPage(CListWnd& owner);
};

/// The pages that the engine remembers as visited, the most recent first.
class CHistoryPage : public CSipDlg {
public:
    explicit CHistoryPage(CListWnd& owner);

    void Activate(bool shown) override;
    void DeleteAll() override;
    void Tap(int row);
    void FillList();

private:
    void SortBy(int column);

    platform::ReportList list_;
    CFavItemArray items_;
    int direction_ = 1;
};
