// What the engine is at, for the document's folders, which set and read it without the engine
// record.
#pragma once

struct TBrowser;

/// A tick is running, so a message that is posted need not wake the host, and what scripts raise
/// is queued.
bool TBrowser_IsInTick(const TBrowser& engine);

/// Marks the engine as being inside a tick for as long as it lives.
class TickScope {
public:
    explicit TickScope(TBrowser& engine);
    TickScope(const TickScope&) = delete;
    TickScope& operator=(const TickScope&) = delete;
    ~TickScope();

private:
    TBrowser& engine_;
    bool wasInTick_;
};

/// Says whether the image code is at work, so that the out-of-memory handler leaves images
/// alone; answers what it said before.
bool TBrowser_ExchangeImageWorkFlag(TBrowser& engine, bool atWork);
