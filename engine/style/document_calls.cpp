#include "style/document_calls.h"

#include <cassert>

namespace {

const TStyleDocumentCalls* gDocumentCalls = nullptr;

}  // namespace

void TStyle_LendDocumentCalls(const TStyleDocumentCalls& calls) {
    gDocumentCalls = &calls;
}

const TStyleDocumentCalls& TStyle_DocumentCalls() {
    assert(gDocumentCalls);
    return *gDocumentCalls;
}
