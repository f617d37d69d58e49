// The registry that decides which handler shows or saves each type of content.
#include <gtest/gtest.h>

#include "core/browser.h"
#include "core/loading/load_handlers.h"
#include "tools/headless/host.h"

namespace {

// One custom handler is registered for two content types and then removed, and the lookups must
// stop returning it while Html still finds a handler of its own. OpenNothing only gives the
// handler a callback to be built from; no content is opened here.
Status OpenNothing(TLoadHandler&, TResourceHandle&, TFrame*) {
    return Status::Failed;
}

TEST(LoadHandlers, ARemovedHandlerIsNoLongerTheDefault) {
    HeadlessHost host;
    ASSERT_TRUE(host.started());
    TLoadHandlerRegistry& registry = host.engine().loadHandlers;
    TLoadHandler* custom =
        TLoadHandlerRegistry_GetCustomHandler(registry, OpenNothing, nullptr, nullptr);
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(TLoadHandlerRegistry_SetHandler(registry, MimeType::Unknown, custom));
    ASSERT_TRUE(TLoadHandlerRegistry_SetHandler(registry, MimeType::Zip, custom));
    EXPECT_EQ(TLoadHandlerRegistry_GetHandlerForId(registry, MimeType::Unknown), custom);

    TLoadHandlerRegistry_RemoveHandler(registry, *custom);
    EXPECT_EQ(TLoadHandlerRegistry_GetHandlerForId(registry, MimeType::Unknown), nullptr);
    // One removal must clear each type that the handler was set for, so a registry that stopped at
    // the first match would fail here.
    EXPECT_EQ(TLoadHandlerRegistry_GetHandlerForId(registry, MimeType::Zip), nullptr);
    EXPECT_NE(TLoadHandlerRegistry_GetHandlerForId(registry, MimeType::Html), nullptr);
}

}  // namespace
