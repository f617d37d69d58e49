// What a host calls while the engine runs: the ticks, and everything that the user can do.
//
// A null window or frame makes a call do nothing and answer false or null. Calls that may leave the
// engine new work wake the host.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/status.h"
#include "core/frames/focus.h"
#include "core/loading/progress.h"
#include "core/window.h"
#include "dom/events/host_input.h"
#include "dom/focus/focus_chain.h"
#include "dom/text/selection.h"
#include "markup/attributes.h"
#include "net/resource/content_sniffer.h"
#include "net/resource/resource_handle.h"

struct TElementNode;
struct TLinkInfo;

// Ticks. Each answers how soon it wants to run again: at once while a host message waits.

/// Gives the network, the downloads and every window a bounded slice of work.
Millis TBrowser_Tick(TBrowser& engine);
/// Only animates the documents; it may run behind a modal dialog.
Millis TBrowser_TickDocuments(TBrowser& engine);
/// Polls the network alone. `networkLoads` receives the number of loads that are using it.
Millis TBrowser_GetNetworkWait(TBrowser& engine, int32_t* networkLoads = nullptr);
Millis TWindow_Tick(TBrowser& engine, TWindow* window);

/// Hands a frame's pending load, whose type is known, to its load handler.
Status TBrowser_CreateDocument(TBrowser& engine, TFrame& frame);
Status TBrowser_CreateDocumentForFrame(TBrowser& engine, TFrame& frame);

/// One step of a modal wait, during which the engine's questions go unanswered. Ok when the load
/// has finished, else TryLater with the time to `wait`.
Status TBrowser_WaitForResource(TBrowser& engine, TResourceHandle& handle, Millis& wait);

// Windows.

TWindow* TBrowser_CreateWindow(TBrowser& engine, THostWindow*, THostContainer*, THostPage*);
TWindow* TBrowser_CreateWindowOfClass(TBrowser& engine, THostWindow*, THostContainer*, THostPage*,
                                      HostTables tables);
void TBrowser_CloseWindow(TBrowser& engine, TWindow* window);
/// The user wants to close the window: its pages get "unload", then HostMsg_CloseWindow is posted.
void TWindow_FireHostEvent(TBrowser& engine, TWindow* window);
int TBrowser_CountLoadingWindows(TBrowser& engine);

void TWindow_Relayout(TBrowser& engine, TWindow* window);
void TFrame_RelayoutView(TBrowser& engine, TFrame* frame);
void TFrame_Paint(TBrowser& engine, TFrame* frame, THostDrawContext* context, const TRect& rect);
/// Shows or hides the frame's whole window.
void TFrame_SetVisible(TBrowser& engine, TFrame* frame, bool visible);

// Loading.

/// Asks to load an absolute URL into the top frame. A `referrer` is the page that the link was
/// taken from: it is sent, and it decides, as for a click, whether a local file may be reached.
bool TBrowser_OpenUrl(TBrowser& engine, TWindow* window, std::string_view text,
                      TUrl referrer = nullptr, ResourceFlags flags = ResourceFlag::Link);
/// Keeps the scroll positions. `full` goes past the cache.
bool TWindow_Reload(TBrowser& engine, TWindow* window, bool full);
void TWindow_Stop(TBrowser& engine, TWindow* window);
/// Reads the shown pages again in another character set.
void TWindow_Reparse(TBrowser& engine, TWindow* window, const TCharsetHint& hint);
/// The character set that a reparse forced on the shown pages; Unknown while they are read in their
/// own or a detected one.
Charset TWindow_GetForcedCharset(TBrowser& engine, const TWindow* window);
/// Builds the shown pages again, after a view switch has changed.
void TWindow_Reformat(TBrowser& engine, TWindow* window);
/// The answer to low memory: gives up the reserve block and shows an empty page under the same URL.
bool TWindow_ShowBlankPage(TBrowser& engine, TWindow* window);

void TWindow_HistoryGo(TBrowser& engine, TWindow* window, int steps);
/// Null when there is no entry that far away. Good until the history changes.
const THistoryEntry* TWindow_GetHistoryEntry(TBrowser& engine, TWindow* window, int steps);
void TWindow_TrimHistory(TBrowser& engine, TWindow* window, bool dropOlder, bool dropNewer);
/// Goes to the nearest entry in one direction whose page is in the cache.
bool TWindow_SelectHistoryEntry(TBrowser& engine, TWindow* window, bool forward);

// What a window shows.

/// Nothing is finished in the state of a null window.
TLoadState TBrowser_GetWindowLoadState(TBrowser& engine, TWindow* window);
ContentSwitches TWindow_GetFlags(TBrowser& engine, TWindow* window);
TResourceHandle* TFrame_GetShownResource(TBrowser& engine, TFrame* frame);
/// With the fragment.
ScopedAtom TFrame_GetContentUrl(TBrowser& engine, TFrame* frame);
ScopedAtom TWindow_GetUrl(TBrowser& engine, TWindow* window);
ScopedStr TWindow_GetTitle(TBrowser& engine, TWindow* window);
/// The source of a finished text page, by default the top frame's. Good until the engine runs.
std::optional<std::string_view> TWindow_GetFrameData(TBrowser& engine, TWindow* window,
                                                     TFrame* frame = nullptr);
bool TWindow_IsImageDocument(TBrowser& engine, TWindow* window);
bool TWindow_IsSecure(TBrowser& engine, TWindow* window);
/// They stay the engine's.
TCertList* TWindow_GetCertificates(TBrowser& engine, TWindow* window);

// View switches. They act on the next document, or at once through TWindow_Reformat.

void TWindow_SetZoom(TBrowser& engine, TWindow* window, int numerator, int denominator);
void TWindow_SetTextSize(TBrowser& engine, TWindow* window, int numerator, int denominator);
void TWindow_SetScale3(TBrowser& engine, TWindow* window, int numerator, int denominator);
void TWindow_SetWrapContent(TBrowser& engine, TWindow* window, bool fitToWidth);
void TWindow_SetSwitchBit3(TBrowser& engine, TWindow* window, bool showTables);
void TWindow_SetSwitchBit4(TBrowser& engine, TWindow* window, bool wordWrap);
void TWindow_SetSwitchBit5(TBrowser& engine, TWindow* window, bool japaneseLineBreaking);
void TWindow_SetShowImages(TBrowser& engine, TWindow* window, bool show);
void TWindow_SetAnimateImages(TBrowser& engine, TWindow* window, bool animate);
/// These two replace kStyleSwitches and kScriptSwitches.
void TWindow_SetCssInhibitFlags(TBrowser& engine, TWindow* window, ContentSwitches styles);
void TWindow_SetSwitchBits9And10(TBrowser& engine, TWindow* window, ContentSwitches scripts);
void TWindow_SetSwitchBit12(TBrowser& engine, TWindow* window, bool focusFirstVisible);

// Input and focus.

/// To the frame that the record names, else to the window's focus frame.
void TBrowser_SendInput(TBrowser& engine, TWindow* window, const THostInput& input);
void TWindow_PointerDown(TBrowser& engine, TFrame* frame, int x, int y);
void TWindow_PointerUp(TBrowser& engine, TFrame* frame, int x, int y);
void TWindow_PointerMove(TBrowser& engine, TFrame* frame, int x, int y);
void TWindow_PointerDrag(TBrowser& engine, TFrame* frame, int x, int y);
void TFrame_ScrollToForHost(TBrowser& engine, TFrame* frame, int x, int y);
void TFrame_ScrollByForHost(TBrowser& engine, TFrame* frame, int dx, int dy);

TFocusReport TWindow_GetFocusRect(TBrowser& engine, TWindow* window);
TFocusReport TWindow_GetFocusRectIn(TBrowser& engine, TWindow* window, TFocusItem* element);
bool TWindow_HasFocusElement(const TFocusReport& report);
/// How far the previous or next element lies outside the view; nothing when there is none.
std::optional<TPoint> TWindow_GetScrollOffset(const TFocusReport& report, FocusDirection direction);
void TWindow_FocusNext(TBrowser& engine, TWindow* window, TFrame* frame, TFocusItem*);
void TWindow_FocusElementAndScrollForHost(TBrowser& engine, TWindow* window, TFrame* frame,
                                          TFocusItem*);
/// Enters or leaves image-selection mode, in which the focus moves among the frame's images.
void TFrame_ShowFocus(TBrowser& engine, TFrame* frame, bool show);
/// The image that is selected in that mode, or null.
TImageUse* TFrame_GetFocusedControl(TBrowser& engine, TFrame* frame);

/// Describe the link and the image at a point of the view, or those of a focus item.
bool TWindow_MoveFocus(TBrowser& engine, TFrame* frame, int x, int y, TLinkInfo& info);
bool TWindow_GetFocusInfo(TBrowser& engine, TFrame* frame, TFocusItem* item, TLinkInfo& info);

// Forms, elements and the selection.

void TWindow_ResetForms(TBrowser& engine, TFrame* frame);
bool TWindow_HasModifiedForms(TBrowser& engine, TWindow* window);
/// The first element with that ID, or null.
TElementNode* TFrame_FindFormControl(TBrowser& engine, TFrame* frame, std::string_view id);
/// An attribute's decoded value; null when the element lacks it.
ScopedStr TFrame_GetFormValueByIndex(TBrowser& engine, TFrame* frame, const TElementNode&, AttrId);
/// All the text below an element.
ScopedStr TFrame_GetFormText(TBrowser& engine, TFrame* frame, const TElementNode& element);

void TWindow_SelectAll(TBrowser& engine, TWindow* window);
bool TWindow_HasSelection(TBrowser& engine, TWindow* window);
ScopedStr TWindow_CopySelection(TBrowser& engine, TWindow* window, std::string_view separator);
bool TWindow_FindText(TBrowser& engine, TWindow* window, std::string_view text,
                      Flags<FindOption> options);
