// The record of one thing that a document loads beside itself: an image, a style sheet, a script or
// the data of an object. The document keeps them in a tree (core/document/resources.h).
#pragma once

#include <cstdint>

#include "base/containers/node_pool.h"
#include "base/status.h"
#include "net/resource/resource_handle.h"

enum class DocResourceKind : uint8_t { Image, PluginStream = 2, StyleSheet, Script, ObjectData };

/// A node under TDocument::resources. One of kind Image is a TImageEntry.
struct TDocResourceEntry : TTreeNode {
    DocResourceKind kind = DocResourceKind::Image;
    TUrl url = nullptr;  ///< one reference
    TResourceHandle* handle = nullptr;
    bool counted = false;  ///< the window knows that the load has ended
};

struct TDocResourceResult {
    /// Ok, OutOfMemory, or BadArgument for a URL that is unusable or refused.
    Status status = Status::Ok;
    TDocResourceEntry* entry = nullptr;
    bool isNew = false;  ///< false when the document had that URL already
};
