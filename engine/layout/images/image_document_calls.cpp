/*
 * Keeps the program-wide pointer to the lent calls, and asserts that it is set before handing them
 * out.
 */
#include "layout/images/image_document_calls.h"

#include <cassert>

namespace {

const TImageDocumentCalls* gDocumentCalls = nullptr;

}  // namespace

void TImages_LendDocumentCalls(const TImageDocumentCalls& calls) {
    gDocumentCalls = &calls;
}

const TImageDocumentCalls& TImages_DocumentCalls() {
    assert(gDocumentCalls);
    return *gDocumentCalls;
}
