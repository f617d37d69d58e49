// The MNG player: decodes its stream as it arrives and shows each frame for as long as the file
// says, on the instance timer.
#include <new>

#include "core/plugin/plugin_api.h"
#include "image/image_decoder.h"
#include "layout/canvas/sub_window_funcs.h"

namespace {

/// How often the player looks for more data while no frame is due.
constexpr uint32_t kPollPeriod = 50;
// Stands in for a frame whose own delay is zero or negative.
constexpr Millis kDefaultFrameTime = 100;
// Fills the window and is also what frames are blended over, so transparent parts of a frame match
// the area around it.
constexpr TColor kBackground = kWhite;

// Set by NP_Initialize and read by New without a check, so initialization has to come first.
const NPNetscapeFuncs* gBrowser = nullptr;

// One instance's state, reached through npp->pdata. It owns the decoder and the image; the window
// and the stream belong to the host and are only pointed at.
struct Player {
    const TPluginExtFuncs* ext = nullptr;
    NPWindow* window = nullptr;
    NPStream* stream = nullptr;
    bool complete = false;
    // Once set it stays set: Decode does nothing more, and Step may start the animation over.
    bool decodingEnded = false;
    TImageDecoderFuncs funcs;
    TImageDecoder* decoder = nullptr;
    TImageFormatMap formats;
    TImage* image = nullptr;
    int32_t shown = -1;    ///< the frame on screen
    Millis untilNext = 0;  ///< of the shown frame's time
};

Player& PlayerOf(NPP npp) {
    return *static_cast<Player*>(npp->pdata);
}

// Asks the host to repaint the whole window. It does nothing until SetWindow has supplied a
// window, so it may be called at any time after New.
void Invalidate(NPP npp) {
    const Player& player = PlayerOf(npp);
    const THostSubWindowFuncs* host = player.ext ? player.ext->GetHostSubWindowFuncs(npp) : nullptr;
    if (host && host->InvalidateRect && player.window && player.window->window)
        host->InvalidateRect(static_cast<THostSubWindow*>(player.window->window),
                             {0, 0, static_cast<int>(player.window->width),
                              static_cast<int>(player.window->height)});
}

/// Decodes what has arrived, up to the next frame.
void Decode(NPP npp, Player& player) {
    if (player.decodingEnded || !player.stream || !player.decoder)
        return;
    // Stays zero if the call sets no length, which gives the decoder an empty range.
    uint32_t length = 0;
    const char* data = player.ext->GetObjectData(npp, player.stream, &length);
    const Bytes bytes = AsBytes(std::string_view{data, length});
    const DecodeResult result =
        player.funcs.decode(*player.decoder, *player.image, bytes, player.complete, kNaturalSize);
    if (TDecodeResult_Ends(result))
        player.decodingEnded = true;
}

// Runs once per timer tick: decodes a little further, then moves to the next frame if the shown
// one has had its time. Decoding goes on while a frame is still due, so later frames are usually
// ready when needed.
void Step(NPP npp) {
    Player& player = PlayerOf(npp);
    Decode(npp, player);
    const int32_t frames = player.image ? TImage_GetFrameCount(*player.image) : 0;
    if (frames == 0)
        return;
    // Time is counted in whole ticks, so a delay is rounded up to a multiple of the poll period. A
    // delay of 120 goes 70, 20, -30 and the frame changes on the third tick, after about 150 ms.
    player.untilNext -= static_cast<Millis>(kPollPeriod);
    // Before the first frame `shown` is -1 and the count means nothing, so that frame appears on
    // the tick that finds it.
    if (player.shown >= 0 && player.untilNext > 0)
        return;
    int32_t next = player.shown + 1;
    if (next >= frames) {
        // The animation starts again once the file has no further frame.
        if (!player.decodingEnded || frames == 1)
            return;
        next = 0;
    }
    player.shown = next;
    const TBitmap* frame = TImage_GetFrame(*player.image, next);
    player.untilNext = frame && frame->delay > 0 ? frame->delay : kDefaultFrameTime;
    Invalidate(npp);
}

void OnTimer(NPP npp) {
    Step(npp);
}

void Paint(NPP npp, const THostPluginEvent& event) {
    Player& player = PlayerOf(npp);
    const THostSubWindowFuncs* host = player.ext ? player.ext->GetHostSubWindowFuncs(npp) : nullptr;
    if (!host || !player.window || !player.window->window)
        return;
    auto* window = static_cast<THostSubWindow*>(player.window->window);
    const TRect whole{0, 0, static_cast<int>(player.window->width),
                      static_cast<int>(player.window->height)};
    // The window is filled first because the frame is drawn at its own size and may leave part of
    // the window uncovered.
    if (host->FillRect)
        host->FillRect(window, event.context, whole, kBackground);
    TBitmap* frame = player.shown >= 0 ? TImage_GetFrame(*player.image, player.shown) : nullptr;
    if (!frame || !host->DrawBitmap)
        return;
    // The host draws only opaque pixels.
    if (player.ext->BlendBitmapOverBackground)
        player.ext->BlendBitmapOverBackground(npp, frame, kBackground);
    host->DrawBitmap(window, event.context, *frame, {0, 0, frame->width, frame->height}, 0, 0);
}

// Also clears up after a New that failed halfway, when the decoder may be null. The Player goes
// last because it holds the function table that destroys the decoder.
void FreePlayer(Player* player) {
    if (player->decoder)
        player->funcs.destroy(player->decoder);
    TImage_Destroy(player->image);
    delete player;
}

NPError New(NPMIMEType, NPP npp, uint16_t, int16_t, char*[], char*[], NPSavedData*) {
    auto* player = new (std::nothrow) Player;
    if (!player)
        return NPERR_OUT_OF_MEMORY_ERROR;
    if (gBrowser->getvalue(npp, kPluginExtVariable, &player->ext) != NPERR_NO_ERROR) {
        // Nothing but the Player itself has been allocated at this point, so a plain delete is
        // enough.
        delete player;
        return NPERR_GENERIC_ERROR;
    }
    TMngDecoder_InitFuncs(player->funcs);
    player->image = TImage_Create(player->formats);
    player->decoder = player->funcs.create();
    if (!player->image || !player->decoder) {
        FreePlayer(player);
        return NPERR_OUT_OF_MEMORY_ERROR;
    }
    // Must be set before the timer starts, since each tick finds the Player through it.
    npp->pdata = player;
    player->ext->StartTimer(npp, kPollPeriod, OnTimer);
    return NPERR_NO_ERROR;
}

NPError Destroy(NPP npp, NPSavedData**) {
    Player* player = &PlayerOf(npp);
    // The timer stops before the Player is freed; a later tick would reach freed memory.
    player->ext->StopTimer(npp);
    FreePlayer(player);
    npp->pdata = nullptr;
    return NPERR_NO_ERROR;
}

NPError SetWindow(NPP npp, NPWindow* window) {
    // The pointer is kept, not the contents, so Paint sees the size the host holds there at that
    // moment.
    PlayerOf(npp).window = window;
    Invalidate(npp);
    return NPERR_NO_ERROR;
}

NPError NewStream(NPP npp, NPMIMEType, NPStream* stream, uint8_t, uint16_t*) {
    Player& player = PlayerOf(npp);
    // The first stream is the film. The field is never cleared, so another stream is refused even
    // after the first has ended.
    if (player.stream)
        return NPERR_GENERIC_ERROR;
    player.stream = stream;
    return NPERR_NO_ERROR;
}

int32_t Write(NPP, NPStream*, int32_t, int32_t length, void*) {
    // The bytes are read where they lie, through the stream's resource.
    return length;
}

NPError DestroyStream(NPP npp, NPStream*, NPReason) {
    Player& player = PlayerOf(npp);
    // The stream's bytes stay readable until the page ends, which ends the player first.
    player.complete = true;
    // Decodes with `complete` already set, so the decoder knows that no more bytes will follow.
    // Frames still left in the data are taken by later ticks.
    Decode(npp, player);
    return NPERR_NO_ERROR;
}

int16_t HandleEvent(NPP npp, THostPluginEvent* event) {
    // Returning 0 tells the host that the event was not used here.
    if (event->kind != PluginEventKind::Paint)
        return 0;
    Paint(npp, *event);
    return 1;
}

}  // namespace

BRIMLARK_PLUGIN_EXPORT NPError NP_GetEntryPoints(NPPluginFuncs* funcs) {
    funcs->newp = New;
    funcs->destroy = Destroy;
    funcs->setwindow = SetWindow;
    funcs->newstream = NewStream;
    funcs->write = Write;
    funcs->destroystream = DestroyStream;
    funcs->event = HandleEvent;
    return NPERR_NO_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Initialize(const NPNetscapeFuncs* browser) {
    gBrowser = browser;
    return NPERR_NO_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Shutdown() {
    gBrowser = nullptr;
    return NPERR_NO_ERROR;
}
