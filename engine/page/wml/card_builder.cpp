// Entering a card, showing it, and answering its links, soft keys, fields and timer.
#include <algorithm>

#include "base/port/system.h"
#include "base/strings/str.h"
#include "dom/doc_state.h"
#include "dom/events/host_input.h"
#include "dom/events/input.h"
#include "dom/focus/focus_item.h"
#include "dom/frame_calls.h"
#include "dom/items/doc_item.h"
#include "layout/boxes/element_boxes.h"
#include "layout/viewport.h"
#include "net/resource/resource_handle.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/tree_building/doc_builder.h"
#include "page/wml/card_content.h"
#include "page/wml/deck_access.h"
#include "page/wml/fields.h"
#include "page/wml/tasks.h"
#include "page/wml/wml_document.h"

namespace {

/// More cards than this, each left on entry, are taken for a loop.
constexpr int kMaxUnshownEntries = 16;
// Deck timers count in units of 100 milliseconds, so a value of 50 means 5000 milliseconds.
constexpr Millis kTimerUnit = 100;

// Builds a page from one card of a deck. Step waits for the parsed deck, writes the chosen card
// out as a page tree and lets TDocBuilder build that tree, while ElementBuilt gathers the fields,
// soft keys and timer element met on the way. Those elements belong to the page tree, whereas
// `card` points into the deck; deckElement() leads from a page element back to its source. Later,
// OnAction and OnChange work on what was gathered.
struct CardBuilder : TDocBuilder {
    bool entered = false;
    const TElementNode* card = nullptr;  ///< null when none is shown
    TVector<TElementNode*> fields;
    TVector<TElementBox*> softKeys;
    TElementNode* timerElement = nullptr;
    TDocTimer* timer = nullptr;
};

// The cast holds for documents whose handler was set up by Init, which stores a CardBuilder there.
// The callbacks installed by Listen get back to their builder this way.
CardBuilder& BuilderOf(const TDomDocument& document) {
    return *static_cast<CardBuilder*>(TPage_FrameCalls().page(*document.frame).docHandler->builder);
}

/// The window's context is made on demand, since other content on its way may have reset it.
/// Nothing when out of memory.
std::optional<TWmlScope> ScopeOf(TDocBuilder& builder) {
    TWmlContext*& context = builder.page->wml->context;
    // If no context can be made the pointer stays null, and the next call tries again.
    if (!context && !(context = TMem_New<TWmlContext>()))
        return std::nullopt;
    return TWmlScope{*context, *builder.frame, *builder.page, TParseJob_GetCharset(*builder.job)};
}

// The timer. Its variable holds what was left of it when the card was last left.

void TWml_StartCardTimer(CardBuilder& builder, TWmlScope& scope) {
    if (!builder.timerElement)
        return;
    const TElementNode& source = *builder.timerElement->deckElement();
    const TByteBuffer preset = TWmlScope_Evaluate(scope, source, AttrId::Value);
    const std::string_view kept = TWmlScope_Get(scope, source.value(AttrId::Name));
    // What was kept from the last visit wins over the VALUE in the deck. A kept "0" also wins, and
    // no timer is started then.
    const int32_t units = TStr_ParseIntSaturated(kept.empty() ? preset.text() : kept);
    const TPageFrameCalls& calls = TPage_FrameCalls();
    if (units > 0 &&
        (builder.timer = calls.newCardTimer(*builder.document, builder.timerElement->box)))
        calls.startTimer(*builder.document, *builder.timer,
                         std::min(units, INT32_MAX / kTimerUnit) * kTimerUnit);
}

void SaveTimer(CardBuilder& builder, TWmlScope& scope) {
    if (!builder.timer)
        return;
    const Millis left = TPage_FrameCalls().timeLeft(*builder.timer);
    // Rounded up, so a timer with a little time left is not stored as 0: 1250 milliseconds become
    // 13 units, 1200 become 12.
    const ScopedStr units{TStrHandle_Join(left / kTimerUnit + (left % kTimerUnit > 0 ? 1 : 0))};
    TWmlScope_Set(scope, builder.timerElement->deckElement()->value(AttrId::Name),
                  TStrHandle_View(units));
}

// Events.

// Only the user's way forward is barred by a field that is wrong; the way back never is.
void RunTask(CardBuilder& builder, TWmlScope& scope, const TWmlTask& task, bool byUser) {
    if (task.kind == WmlTaskKind::None)
        return;
    // The timer's tasks and the user's tasks other than Go run even with a wrong field.
    const bool needsValidFields = byUser && task.kind == WmlTaskKind::Go;
    // Fields are committed before the task runs, so their variables are up to date for it. When a
    // wrong field stops the user, the fields before it have already been committed.
    for (TElementNode* field : builder.fields) {
        if (!TWmlField_Commit(scope, *field, needsValidFields) && needsValidFields)
            return;
    }
    // Has to come before the timer is cancelled, since the time left is read from it.
    SaveTimer(builder, scope);
    // The timer ends only if the task was carried out; otherwise it goes on running. The pointer
    // is cleared along with it, so that SaveTimer does not ask a cancelled timer.
    if (TWmlTask_Run(scope, task))
        TPage_FrameCalls().cancelTimer(*builder.document, std::exchange(builder.timer, nullptr));
}

void OnAction(TDomDocument& document, TDocItem& item, TDomEvent& event) {
    CardBuilder& builder = BuilderOf(document);
    // Keeps the event from also setting off an action further up the tree.
    event.flags.set(DomEventFlag::PropagationStopped);
    // A timer has no task of its own: what it sets off is the card's ONTIMER. Links and soft keys
    // carry their task in their deck element. The difference also tells RunTask whether the user
    // acted.
    const bool isTimer = item.element->tag == TagId::Timer;
    const TWmlTask task = isTimer ? TWmlTask_ForEvent(*builder.card, AttrId::OnTimer)
                                  : TWmlTask_Of(*item.element->deckElement());
    if (std::optional<TWmlScope> scope = ScopeOf(builder))
        RunTask(builder, *scope, task, !isTimer);
}

void OnChange(TDomDocument& document, TDocItem& item, TDomEvent&) {
    CardBuilder& builder = BuilderOf(document);
    std::optional<TWmlScope> scope = ScopeOf(builder);
    if (!scope)
        return;
    // Not insisting on a valid value here lets the user finish the entry; RunTask checks again
    // when a Go is asked for.
    TWmlField_Commit(*scope, *item.element, false);
    // A picked option's ONPICK counts as the user's doing, so a wrong field can still hold back
    // its Go.
    if (const TElementNode* option = TWmlSelect_TakePick(*scope, *item.element))
        RunTask(builder, *scope, TWmlTask_ForEvent(*option, AttrId::OnPick), true);
}

// Building.

bool Listen(CardBuilder& builder, TElementNode& element, DomEventMask events,
            TDocItemCallback callback) {
    // The element is handed to the item, which is where the callbacks find it again as
    // item.element.
    TFocusItem* item = TDocBuilder_FocusItem(builder, element);
    return item && TFocusItem_AddChild(*item, TDocItem_NewCallback(*builder.page->domDocument,
                                                                   events, callback, &element));
}

// The type must match exactly, letter case included. An unknown or missing type gets "Go".
std::string_view DefaultLabel(std::string_view type) {
    constexpr struct {
        std::string_view type, label;
    } kLabels[] = {{"accept", "OK"},   {"prev", "Back"},       {"help", "Help"},
                   {"reset", "Reset"}, {"options", "Options"}, {"delete", "Delete"}};
    for (const auto& each : kLabels) {
        if (each.type == type)
            return each.label;
    }
    return "Go";
}

bool AddSoftKey(CardBuilder& builder, TWmlScope& scope, TElementNode& element) {
    if (!Listen(builder, element, DomEventType::WmlAction, OnAction) ||
        !builder.softKeys.push(element.box))
        return false;
    const TElementNode& source = *element.deckElement();
    const TByteBuffer label = TWmlScope_Evaluate(scope, source, AttrId::Label);
    TDom_FrameCalls().setSoftkey(
        *builder.frame, label.empty() ? DefaultLabel(source.value(AttrId::Type)) : label.text(),
        scope.charset, element.box);
    return true;
}

// Called by TDocBuilder through elementBuilt for elements of the page tree. Answering false means
// that the element could not be wired up.
bool ElementBuilt(TDocBuilder& base, TElementNode& element) {
    auto& builder = static_cast<CardBuilder&>(base);
    std::optional<TWmlScope> scope = ScopeOf(builder);
    if (!scope)
        return false;
    switch (element.tag) {
    case TagId::A:
        return Listen(builder, element, {DomEventType::Activate, DomEventType::WmlAction},
                      OnAction);
    case TagId::Do: return AddSoftKey(builder, *scope, element);
    case TagId::Timer:
        // The first timer of the card is the one that gets started; further ones are ignored here.
        builder.timerElement = builder.timerElement ? builder.timerElement : &element;
        return Listen(builder, element, DomEventType::WmlAction, OnAction);
    case TagId::Input:
    case TagId::Select:
        // Without a control there is nothing to enter or commit, so the element is left out of the
        // fields.
        if (!element.control())
            return true;
        // Bound before it joins the fields, so that RunTask does not commit a field that was not
        // bound.
        TWmlField_Bind(*scope, element);
        return builder.fields.push(&element) &&
               Listen(builder, element, DomEventType::Change, OnChange);
    default: return true;
    }
}

// Entering.

const TElementNode* FindCard(const TElementNode& deck, std::string_view fragment) {
    for (const TDocNode* child : TNodePool_Children<TDocNode>(&deck)) {
        if (child->is(TagId::Card) && fragment.size() > 1 &&
            child->asElement()->value(AttrId::Id) == fragment.substr(1))
            return child->asElement();
    }
    return TDocNode_FindChild(deck, TagId::Card);
}

/// Does what entering the card asks for. True when that leads on to another, and this stays unseen.
bool PassesThrough(TWmlScope& scope, const TElementNode& card) {
    TFrame& frame = scope.frame;
    const TPageFrameCalls& calls = TPage_FrameCalls();
    const ResourceFlags arrival = TResourceHandle_GetFlags(*calls.shown(frame));
    // A new context is not started when the user moves through the history, or going back would
    // wipe the variables and the pages gone through.
    if (!arrival.hasAny(kHistoryMoveFlags) && card.value(AttrId::NewContext) == "true") {
        scope.context.variables.clear();
        calls.forgetOtherPages(frame);
    }

    const TWmlTask task =
        TWmlTask_ForEvent(card, arrival.has(ResourceFlag::HistoryBack) ? AttrId::OnEnterBackward
                                                                       : AttrId::OnEnterForward);
    // A refresh on entry sets its variables and nothing more, as the card has yet to be written
    // out and will show them anyway.
    if (task.kind == WmlTaskKind::Refresh)
        TWmlTask_SetVariables(scope, task);
    if (task.kind == WmlTaskKind::None || task.kind == WmlTaskKind::Refresh)
        return false;
    // The count lives in the window's context, so it goes on from card to card. Entries 1 to 16
    // may lead on; the 17th is reported as a loop and its card is shown instead. A task that does
    // not run also leaves the card to be shown.
    if (++scope.context.unshownEntries <= kMaxUnshownEntries)
        return TWmlTask_Run(scope, task);
    calls.reportWmlEndlessLoop(frame);
    return false;
}

const TElementNode* EnterCard(CardBuilder& builder, TWmlScope& scope) {
    TParseJob& job = *builder.job;
    const bool onlyRedrawn =
        std::exchange(scope.context.refreshing, false) || job.flags.has(ParseJobFlag::Reparsed);
    job.flags.clear(ParseJobFlag::Reparsed);

    const TElementNode* deck = TWmlReader_GetDeck(job);
    const TElementNode* card =
        deck && TWmlDeck_CheckAccess(scope, *deck)
            ? FindCard(*deck, TStrHandle_View(TResourceHandle_GetFragment(
                                  *TPage_FrameCalls().shown(*builder.frame))))
            : nullptr;
    if (card && !onlyRedrawn && PassesThrough(scope, *card))
        return nullptr;
    // Reached when the chain of passing cards has ended, so the next one is counted from zero.
    // While a card leads on, the early return above keeps the count.
    scope.context.unshownEntries = 0;
    return card;
}

void WriteOutCard(CardBuilder& builder, TWmlScope& scope) {
    // Entering comes before writing out, because it may clear or set variables that the content
    // and the title are made with. The card is null when entering led on to another or there is
    // none to show.
    builder.card = EnterCard(builder, scope);
    TWmlCard_WriteOut(scope, builder.card, builder.job->tree);
    if (builder.card)
        TPage_FrameCalls().setTitle(*builder.frame,
                                    TWmlScope_Evaluate(scope, *builder.card, AttrId::Title).text(),
                                    scope.charset);
    TWmlScope_Check(scope);
}

bool Init(TDocTypeHandler& binding) {
    TDocTree& page = binding.job->tree;
    // The builder is made only once the tree has been emptied for the written card. If either
    // fails, the binding gets no builder.
    CardBuilder* builder = TDocTree_Reset(page) ? TMem_New<CardBuilder>() : nullptr;
    if (!builder)
        return false;
    TDocBuilder_Init(*builder, binding);
    builder->elementBuilt = ElementBuilt;
    binding.builder = builder;
    return true;
}

// Answers true when there is nothing left to do, which is on the call after the one that finished
// the page.
bool Step(TDocTypeHandler& binding) {
    auto& builder = *static_cast<CardBuilder*>(binding.builder);
    if (builder.finished)
        return true;
    // The card to show may stand anywhere in the deck, so nothing is built before parsing has
    // ended, well or badly.
    if (!binding.job->flags.hasAny({ParseJobFlag::Finished, ParseJobFlag::Failed}))
        return false;

    std::optional<TWmlScope> scope = ScopeOf(builder);
    // Step is called repeatedly, but the card must be entered once: entering runs events and
    // counts towards the loop limit.
    if (scope && !std::exchange(builder.entered, true))
        WriteOutCard(builder, *scope);
    TDocBuilder_Step(builder);
    // The timer starts last, because its element and box are known only after the page is built.
    // The check at the top keeps this from happening twice.
    if (builder.finished && scope)
        TWml_StartCardTimer(builder, *scope);
    return false;
}

void Destroy(TDocTypeHandler& binding) {
    auto* builder = static_cast<CardBuilder*>(binding.builder);
    // The host holds the keys by their boxes, so they are withdrawn while the list of them still
    // exists.
    for (TElementBox* key : builder->softKeys)
        TDom_FrameCalls().removeSoftkey(*binding.frame, key);
    TMem_Delete(builder);
}

}  // namespace

const TDocBuilderFuncs kWmlBuilderFuncs{Init, Step, Destroy, nullptr, nullptr};

// Does nothing without a task. Otherwise a WmlAction input is sent to the task's box through the
// page's layout, and so reaches OnAction just as a link or soft key would.
void TWml_PostTaskEvent(TDocument& document, TElementBox* task) {
    if (!task)
        return;
    TPageFrame& page = TPage_FrameCalls().documentPage(document);
    TDomEvent_HandleInput(page.view->layout,
                          {.code = InputCode::WmlAction, .frame = page.frame, .target = task});
}
