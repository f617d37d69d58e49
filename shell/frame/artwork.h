// The program's icons and pictures. They are drawn, not loaded.
#pragma once

#include <string_view>
#include <vector>

#include "platform/picture.h"

enum CommandBarImage {
    Image_Back,
    Image_Forward,
    Image_Refresh,
    Image_Disconnected,
    Image_Open,
    Image_Add,
    Image_ScrollModeOff,
    Image_Connected,
    Image_Stop,
    Image_ScrollModeOn,
    kCommandBarImageCount
};
platform::Picture Shell_DrawCommandBarImage(int image);

/// The arrow, then a ring that grows, then the ring going round.
enum JumpBarImage { Image_Jump, Image_FirstBusy, Image_FirstBusyLoop = 7, Image_LastBusy = 21 };
inline constexpr int kJumpBarImageCount = Image_LastBusy + 1;
platform::Picture Shell_DrawJumpBarImage(int image);

enum FindBarImage { Image_FindNext, Image_FindPrevious, Image_CloseBar, kFindBarImageCount };
platform::Picture Shell_DrawFindBarImage(int image);

/// The tap actions of the list window.
enum ListBarImage { Image_TapOpen, Image_TapEdit, Image_TapDelete };
std::vector<platform::Picture> Shell_DrawListBarImages();

/// The Auto-Cruise bar: previous page, next page, start, setting, hide the bar.
enum CruiseBarImage {
    Image_PreviousCruisePage,
    Image_NextCruisePage,
    Image_StartCruise,
    Image_CruiseSetting,
    Image_HideCruiseBar,
    kCruiseBarImageCount
};
platform::Picture Shell_DrawCruiseBarImage(int image);

platform::Picture Shell_DrawSecurityImage();
platform::Picture Shell_DrawProgramIcon();

/// The emblem and the product's name, with a line of text below.
platform::Picture Shell_DrawProductPicture(std::string_view note);
