#include "core/host/default_host.h"

#include <algorithm>

#include "core/browser.h"

namespace {

constexpr TSize kScreenSize{640, 480};
constexpr TFontMetrics kMetrics{.ascent = 1, .descent = 1, .height = 2, .xHeight = 1};

// One object of each kind stands for all.
THostFont anyFont;
THostDrawContext anyContext;
THostContainer anyContainer;
THostPage anyPage;
THostControl anyControl;

constexpr TCharWidths kWidths = [] {
    TCharWidths widths{};
    widths.fill(1);
    return widths;
}();

constexpr THostFontEntry kFaces[] = {{
    .charset = Charset::UsAscii,
    .faceName = {},
    .slants = {},
    .readyFont = &anyFont,
    .readyMetrics = kMetrics,
    .readyWidths = &kWidths,
}};

constexpr THostFontTable kFontTable{
    .sizes = {0, 1, 1, 1, 1, 1, 1, 1},
    .entries = {},
    .defaultEntries = kFaces,
};

/// Becomes a function of any slot's type, which answers nothing, null or false.
struct Nothing {
    template <typename Result, typename... Args>
    using Slot = Result (*)(Args...);

    template <typename Result, typename... Args>
    constexpr operator Slot<Result, Args...>() const {
        return [](Args...) { return Result(); };
    }
};

constexpr Nothing kNothing;
constexpr auto kSucceed = [](auto...) { return true; };

bool CreateFrameset(THostWindow*, THostContainer*, THostPage*, const TFrameGrid&,
                    std::span<THostPage*> cells) {
    std::ranges::fill(cells, &anyPage);
    return true;
}

bool CreateFrameWindow(THostWindow*, THostPage*, const TRect&, THostFrameWindow& made) {
    made = {&anyContainer, &anyPage};
    return true;
}

THostControl* CreateFormControl(const THostControlCreateRequest&, TSize& size) {
    size = {1, 1};
    return &anyControl;
}

}  // namespace

constinit const THostGraphicsFuncs TDefaultHostGraphicsFuncs{
    .fontTable = &kFontTable,
    .CreateFont = kNothing,
    .DestroyObject = kNothing,
    .GetFontMetrics = [](THostPage*, THostFont*) { return kMetrics; },
    .GetCharWidths = kNothing,
    .GetTextWidth = kNothing,
    .GetListMarkerSize =
        [](THostPage*, ListMarkerKind) {
            return TListMarkerSize{1, 1, 0};
        },
    .GetDrawContext = [](THostPage*) { return &anyContext; },
    .ReleaseDrawContext = kNothing,
    .GetViewRect =
        [](THostPage*, THostDrawContext*) {
            return TRect{0, 0, kScreenSize.width, kScreenSize.height};
        },
    .SetClipRect = kNothing,
    .DrawText = kNothing,
    .FillRect = kNothing,
    .DrawImage = kNothing,
    .TileImage = kNothing,
    .DrawBorder = kNothing,
    .DrawFocusFrame = kNothing,
    .DrawListMarker = kNothing,
    .ScrollArea = kNothing,
    .InvalidateRect = kNothing,
    .UpdateWindow = kNothing,
    .AttachPage = kNothing,
    .GetClientSize = [](THostPage*) { return kScreenSize; },
    .OpenWindow = kNothing,
    .CloseWindow = kNothing,
    .SetWindowTitle = kNothing,
    .ShowScrollBars = kNothing,
    .SetScrollInfo = kNothing,
    .SetCursor = kNothing,
    .CreateFrameset = CreateFrameset,
    .DestroyFrameWindow = kNothing,
    .CreateFrameWindow = CreateFrameWindow,
    .ReplaceFrameWindow = kNothing,
    .ShowFrameWindow = kNothing,
    .MoveFrameWindow = kNothing,
    .CreateFormControl = CreateFormControl,
    .SetFormControlValue = [](THostControl*, const THostControlRequest&) { return true; },
    .GetFormControlValue = kNothing,
    .AddSelectOption = [](THostControl*, const THostControlCreateRequest&) { return true; },
    .RemoveSelectOption = kSucceed,
    .ShowFormControl = kNothing,
    .MoveFormControl = kNothing,
    .DestroyFormControl = kNothing,
    .SetFocus = kNothing,
    .SetSoftkey = kSucceed,
    .RemoveSoftkey = kNothing,
};

constinit const THostSubWindowFuncs TDefaultHostSubWindowFuncs{
    .graphics = &TDefaultHostGraphicsFuncs,
    .CreateSubWindow = kNothing,
    .MoveSubWindow = kNothing,
    .ShowSubWindow = kNothing,
    .ResizeSubWindow = kNothing,
    .DestroySubWindow = kNothing,
    .CreateFont = kNothing,
    .DestroyObject = kNothing,
    .DrawText = kNothing,
    .FillRect = kNothing,
    .DrawBitmap = kNothing,
    .InvalidateRect = kNothing,
    .UpdateWindow = kNothing,
    .GetTempFileName = kNothing,
    .Free = kNothing,
};

void TBrowser_InstallDefaultHostFuncs(TBrowser& engine) {
    engine.hostFuncs[static_cast<size_t>(HostTables::Offscreen)] = {&TDefaultHostGraphicsFuncs,
                                                                    &TDefaultHostSubWindowFuncs};
}
