// The pages that crawls have saved, to open one of them.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "platform/lists.h"
#include "shell/lists/favorites.h"

/// The archives in the "Save To" folder whose bookmark is still registered.
class CCruiseListDlg : public platform::Dialog {
public:
    CCruiseListDlg();
    ~CCruiseListDlg() override;

    /// Tells the user and ends at once when there is nothing to list. A page chosen in the list
    /// opens once the dialog has closed.
    int Run();

protected:
    void OnInitDialog() override;

private:
    int FillList();
    void SortBy(int column);
    void Choose(int row);

    platform::Label folder_{*this};
    platform::Label location_{*this};
    platform::ReportList list_;
    CFavItemArray items_;
    std::string chosenTitle_;
    int direction_ = 1;
};
