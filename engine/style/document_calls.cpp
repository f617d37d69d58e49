/*
 * Keeps only a pointer to the lent calls, not a copy.
 */
#include "style/document_calls.h"

const TStyleDocumentCalls* gStyleDocumentCalls = nullptr;

void TStyle_LendDocumentCalls(const TStyleDocumentCalls& calls) {
    gStyleDocumentCalls = &calls;
}
