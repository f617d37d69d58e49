// The "Browser Setting" command: the sheet of settings pages, and what follows when it closes.
#include "core/browser.h"
#include "core/loading/network.h"
#include "net/dns/dns.h"
#include "shell/app/app.h"
#include "shell/app/default_browser.h"
#include "shell/app/host.h"
#include "shell/frame/main_frame.h"
#include "shell/settings/option_pages.h"

namespace {

/// The settings whose change the windows must be told of.
struct DisplaySettings {
    bool wordWrap;
    bool displayTable;
    bool useCss;
    bool runScripts;
    KeyMode keyMode;

    explicit DisplaySettings(const CBrowserPref& pref)
        : wordWrap{pref.wordWrap},
          displayTable{pref.displayTable},
          useCss{pref.useCss},
          runScripts{pref.runScripts},
          keyMode{pref.keyMode} {}
    bool operator==(const DisplaySettings&) const = default;
};

}  // namespace

void Shell_RunSettingsSheet(CBrowserPref& pref) {
    platform::PropertySheet sheet{kProductTitle};
    qp_OptionBasic general{sheet, pref};
    qp_OptionView display{sheet, pref};
    qp_OptionConnect network{sheet, pref};
    qp_OptionMemory memory{sheet, pref};
    qp_OptionHelper helper{sheet, pref};
    qp_OptionOther misc{sheet, pref};
    sheet.DoModal();
}

// Whichever way the sheet closed, what its pages stored is applied and saved.
void CBrowserApp::OnBrowserSetting() {
    const bool wasDefaultBrowser = pref.isDefaultBrowser;
    const bool usedPlatformResolver = pref.usePlatformResolver;
    const DisplaySettings display{pref};

    mainFrame->ResetLocationBar();
    Shell_RunSettingsSheet(pref);

    if (pref.usePlatformResolver != usedPlatformResolver) {
        TDns_Close(Shell_GetEngine().network->http.context.dns);
        TDns_UsePlatformResolver(pref.usePlatformResolver);
    }
    if (!pref.windowResize && TPlat_IsSoftKeyboardShown()) {
        TPlat_ShowSoftKeyboard(false);
        host->Layout();
    }
    if (pref.isDefaultBrowser != wasDefaultBrowser)
        Shell_RegisterDefaultBrowser(registry, pref.isDefaultBrowser);
    ApplySettings();
    SaveSettings();
    if (DisplaySettings{pref} != display)
        mainFrame->ApplyDisplaySettings();
}
