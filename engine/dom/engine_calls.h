// What dom asks of the engine above it: its tick, its host's queue and a script's dialogs, its
// cookies, and what a document's class adds to events and forms. The engine lends these calls as it
// starts, before it opens a document.
#pragma once

#include <string_view>

struct TAtom;
struct TBrowser;
struct TCookieJar;
struct TDomDocument;
struct TDomEvent;
struct TFrame;
struct TResourceRequest;
struct TScriptDialog;

struct TDomEngineCalls {
    /// A tick is running, so a message that is posted need not wake the host, and what scripts
    /// raise is queued.
    bool (*isInTick)(const TBrowser&);
    /// Marks the engine as being inside a tick or not; answers what it was.
    bool (*exchangeInTick)(TBrowser&, bool inTick);
    /// Tells a host that sleeps that there is new work.
    void (*wakeUp)(TBrowser&);
    /// Whether messages wait for the host to take them.
    bool (*hasHostMsgs)(const TBrowser&);
    TCookieJar& (*cookieJar)(TBrowser&);

    // A script's dialogs, which the host answers later. A post answers false, with nothing
    // queued, when memory runs out.
    bool (*postAlert)(TBrowser&, TScriptDialog&, std::string_view text);
    bool (*postConfirm)(TBrowser&, TScriptDialog&, std::string_view text);
    bool (*postPrompt)(TBrowser&, TScriptDialog&, std::string_view text,
                       std::string_view defaultText);
    /// window.open: a new window, or the named one, with the opener's origin. Takes `request`
    /// over and leaves it empty; a null request opens an empty window.
    bool (*postOpenWindow)(TBrowser&, TFrame& opener, TAtom* name, TAtom* features,
                           TResourceRequest* request, TScriptDialog*);
    /// Withdraws what the dialog asked for, also when the host has taken it but not answered.
    void (*dropDialog)(TBrowser&, TScriptDialog&);

    /// The document's class sees an event after its default action.
    void (*eventDone)(TDomDocument&, const TDomEvent&);
    /// Whether the document's class brings back what was typed into its forms.
    bool (*remembersFormValues)(const TDomDocument&);
};

/// The engine's calls, which live as long as the program. The same for every engine.
void TDom_LendEngineCalls(const TDomEngineCalls& calls);

/// What the engine lent; only documents call it, and an engine lends before it opens one.
inline const TDomEngineCalls& TDom_EngineCalls() {
    extern const TDomEngineCalls* gDomEngineCalls;
    return *gDomEngineCalls;
}

/// Marks the engine as being inside a tick for as long as it lives.
class DomTickScope {
public:
    explicit DomTickScope(TBrowser& engine)
        : engine_(engine), wasInTick_(TDom_EngineCalls().exchangeInTick(engine, true)) {}
    DomTickScope(const DomTickScope&) = delete;
    DomTickScope& operator=(const DomTickScope&) = delete;
    ~DomTickScope() { TDom_EngineCalls().exchangeInTick(engine_, wasInTick_); }

private:
    TBrowser& engine_;
    bool wasInTick_;
};
