// From the attributes of a scanned tag to an element of the document tree.
#pragma once

#include "markup/doc_tree.h"
#include "markup/frame_markup.h"
#include "markup/scan/scanner.h"

/// Reads the rest of `tag` and makes its element, outside the tree. Of two attributes with one name
/// the first holds. `filter` may be null. Null when out of memory.
TElementNode* TDocTree_NewElementForTag(TDocTree& tree, const TTagInfo& info, Vocabulary vocabulary,
                                        TagReader& tag, TAttrFilter filter);
