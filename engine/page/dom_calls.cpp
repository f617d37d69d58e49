/*
 * Fills the table through which dom calls up into the page, pairing each slot with a parse job,
 * job list or layout function, and lends it at engine start.
 */
#include "page/dom_calls.h"

#include "dom/page_calls.h"
#include "page/box_building/display_change.h"
#include "page/box_building/element_builders.h"
#include "page/parse_job.h"

namespace {

bool IsHeldUp(const TParseJob& job) {
    // Any one flag is enough: a pending script, a document still being written, or a failed parse.
    constexpr Flags<ParseJobFlag> kHeldUp{ParseJobFlag::WaitsForScript, ParseJobFlag::ScriptStream,
                                          ParseJobFlag::Failed};
    return job.flags.hasAny(kHeldUp);
}

constexpr TDomPageCalls kDomPageCalls = {
    .tree = TParseJobList_GetTree,
    .baseUrl = TParseJobList_GetBaseUrl,
    .write = TParseJob_Write,
    .endWrite = TParseJob_EndWrite,
    .documentClose = TParseJob_DocumentClose,
    .isHeldUp = IsHeldUp,
    .canRebuildElement = TLayout_CanRebuildElement,
    .rebuildElement = TLayout_RebuildElement,
    .replaceText = TBox_ReplaceText,
};

}  // namespace

void TPage_LendDomCalls() {
    TDom_LendPageCalls(kDomPageCalls);
}
