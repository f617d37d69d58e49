// The Auto-Cruise bar of the main frame: the list of crawled pages, and the buttons that step
// through them, start a crawl, change its setting and hide the bar.
#pragma once

#include <string>
#include <vector>

#include "platform/frame_window.h"
#include "platform/lists.h"

class CMainFrame;

/// The archive of the page of this title in the "Save To" folder.
std::string Shell_CruiseArchiveOf(std::string folder, std::string_view title);

class CCruiseBar : public platform::Window {
public:
    explicit CCruiseBar(CMainFrame& frame);

    /// The titles of the registrations whose archive in the "Save To" folder holds something, in
    /// the folder's order. The selected title stays selected while it is listed.
    void FillPages();
    platform::ComboBox& pages() { return pages_; }
    /// Enables the buttons as their commands' states say.
    void Refresh() { buttons_.Refresh(); }

private:
    platform::ComboBox pages_{*this};
    platform::ToolBar buttons_;
};
