// Wrappers: the script objects that stand for windows, nodes and the rest.
//
// A document's script state has one binding for each frame that its scripts have reached, and in
// it one wrapper for each thing, locked. When that frame's document goes the wrappers are severed:
// scripts may keep their objects, which from then on stand for nothing. Only a window's wrapper
// lasts as long as its frame.
#pragma once

#include "base/containers/hash_map.h"
#include "base/containers/list.h"
#include "dom/host/host_kind.h"
#include "markup/tags.h"
#include "script/heap/object.h"

struct TDomBinding;
struct TElementNode;
struct TDomFrame;
struct TPluginMimeEntry;
struct TPluginRecord;
struct TScriptDocState;

/// Which nodes under its root a collection holds.
enum class CollectionType : uint8_t {
    None,
    Children,
    AllElements,
    ByTag,
    ByName,
    Links,
    Cells,
    Applets,
    FormControls,  ///< with a name, only those that have it
    Options,
};

/// An attribute as scripts see it. What they write here does not reach the page.
struct TDomAttr {
    JsStringRef name{};
    JsStringRef value{};
    bool removed = false;
};

/// What a wrapper stands for, within its frame. Equal keys give the same wrapper.
struct TDomWrapperKey {
    HostKind kind = HostKind::Window;
    /// The node; the element of a style object or an attribute; the root of a collection. Null for
    /// the document, whose wrapper can be older than its tree.
    TDocNode* node = nullptr;
    CollectionType collection = CollectionType::None;
    TagId tag = TagId::Unknown;
    TAtom* name = nullptr;  ///< of a named collection or a bar
    TDomAttr* attr = nullptr;
    const TPluginRecord* plugin = nullptr;
    const TPluginMimeEntry* mimeType = nullptr;

    bool operator==(const TDomWrapperKey&) const = default;
};

/// The part of a collection that has been found so far.
struct TDomCollectionCache {
    TVector<TDocNode*> members;
    TDocNode* lastVisited = nullptr;
    size_t controlsVisited = 0;
};

struct TJsDomWrapper : TJsHostData {
    TDomWrapperKey key{};
    TDomBinding* binding = nullptr;
    TJsObject* object = nullptr;
    ScopedAtom keptName{};  ///< the reference for `key.name`

    TDomCollectionCache collection{};
    TList<TDomAttr> attrs{};  ///< of an element, copied from it on first use
    bool attrsFilled = false;

    HostKind kind() const { return key.kind; }
};

/// The first element of a document with each NAME and each ID, as far as it has been built.
struct TDomNameIndex {
    THashMap<const TAtom*, TElementNode*> byName;
    THashMap<const TAtom*, TElementNode*> byId;
    TVector<ScopedAtom> keys;
    TDocNode* lastVisited = nullptr;
};

struct TDomWrapperKeyTraits {
    static uint64_t Hash(const TDomWrapperKey& key);
    static bool Equal(const TDomWrapperKey& a, const TDomWrapperKey& b) { return a == b; }
};

struct TDomBinding {
    TScriptDocState* state = nullptr;
    TDomFrame* frame = nullptr;
    Owned<TJsDomWrapper> window{};
    THashMap<TDomWrapperKey, Owned<TJsDomWrapper>, TDomWrapperKeyTraits> wrappers{};
    TDomNameIndex names{};
};

extern const TJsClass TJsDomWrapperClass;

/// Null for any other object, and for a wrapper that has been severed.
inline TJsDomWrapper* TJsDomWrapper_Of(const TJsObject* object) {
    return object && object->objectClass == &TJsDomWrapperClass
               ? static_cast<TJsDomWrapper*>(object->host)
               : nullptr;
}

// The makers abort the context and answer null when memory runs out.

/// The state's binding for a frame, with its window wrapper. `global`, when given, becomes that.
TDomBinding* TScriptDocState_BindNode(TJsContext& context, TScriptDocState& state, TDomFrame& frame,
                                      TJsObject* global = nullptr);
TJsDomWrapper* TScriptDocState_FindOrMake(TJsContext& context, TDomBinding& binding,
                                          const TDomWrapperKey& key);
TJsDomWrapper* TScriptDocState_NodeWrapper(TJsContext& context, TDomBinding& binding,
                                           TDocNode& node);

/// The binding that the frame's own scripts use, so that all who may access a page see the same
/// objects in it. It is `binding` itself for a page of another origin or one without scripts.
TDomBinding& TDomBinding_Home(TJsContext& context, TDomBinding& binding);

/// Whether the running script may use what belongs to the wrapper's frame.
bool TJsDomWrapper_SameOrigin(const TJsContext& context, const TJsDomWrapper& wrapper);

/// Severs the wrappers of the frame's document, and with `window` that of its window too.
void TDomBinding_Sever(TDomBinding& binding, bool window);
