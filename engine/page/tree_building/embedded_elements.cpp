// EMBED, OBJECT and APPLET: an image, a document, a plug-in, or else their fallback content.
#include "base/strings/str.h"
#include "dom/focus/focus_item.h"
#include "dom/items/doc_item.h"
#include "markup/text_decoding.h"
#include "net/resource/resource_handle.h"
#include "page/box_building/element_builders.h"
#include "page/box_building/embed_builders.h"
#include "page/box_building/embed_description.h"
#include "page/box_building/html_handlers.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/tree_building/doc_builder.h"

namespace {

// Finds out what an EMBED, OBJECT or APPLET can be shown as, and builds that.
// THtmlBuilder_PrepareEmbedded waits for the element's end, and Classify then puts a kind into
// builder.embedded, going by the claimed type and, where needed, by data whose load is kept in
// builder.awaited. After TryLater the same call goes on from that load. THtmlBuilder_StartEmbedded
// reads the kind, drops the load and builds the box, so no other element may be classified between
// the two.
constexpr std::string_view kJavaType = "application/x-java";

AttrId SourceAttr(const TElementNode& element) {
    return element.tag == TagId::Embed ? AttrId::Src : AttrId::Data;
}

// When the document shows its own resource, the source is the URL of the page and the attributes
// are not read. An APPLET otherwise has an empty source, so Classify loads nothing for it.
std::string_view SourceOf(const TDocBuilder& builder, const TElementNode& element) {
    if (TPage_FrameCalls().showsOwnResource(*builder.document))
        return TAtom_View(builder.job->sourceUrl);
    return element.tag == TagId::Applet ? "" : TStr_TrimSpace(element.value(SourceAttr(element)));
}

// An unknown type gives an empty name, which Classify reads as no claim at all.
std::string_view NameOf(const TDocBuilder& builder, MimeType type) {
    return MimeType_IsKnown(type) ? TMimeTypes_GetName(*builder.page->mimeTypes, type) : "";
}

/// The type that the element claims, or that its content was found to have; empty when neither.
std::string_view TypeOf(const TDocBuilder& builder, const TElementNode& element) {
    if (element.tag == TagId::Applet ||
        TStr_StartsWithNoCase(element.value(AttrId::ClassId), "java:"))
        return kJavaType;
    if (TPage_FrameCalls().showsOwnResource(*builder.document))
        return NameOf(builder, TResourceHandle_GetContentType(*builder.job->source));
    // Once a load is under way, the type found for it outranks what the attributes claim.
    if (builder.awaited && builder.awaited->handle)
        return NameOf(builder, TResourceHandle_GetContentType(*builder.awaited->handle));
    // A TYPE that is present wins over CODETYPE even when it is empty.
    const std::string_view type =
        element.value(element.has(AttrId::Type) ? AttrId::Type : AttrId::CodeType);
    // Parameters are cut off: "text/html; charset=x" gives "text/html". Without a semicolon `find`
    // returns npos and the whole value is kept.
    return TStr_TrimSpace(type.substr(0, type.find(';')));
}

// Plug-ins are asked first, so one that takes an image type or HTML wins over the built-in ways of
// showing it.
EmbeddedKind KindOf(TDocBuilder& builder, std::string_view typeName) {
    if (TPage_FrameCalls().hasPluginFor(*builder.frame, typeName))
        return EmbeddedKind::Plugin;
    const MimeType type = TMimeTypes_Lookup(*builder.page->mimeTypes, typeName, MimeLookup::ByName);
    if (TPage_FrameCalls().hasImageDecoder(*builder.document, type))
        return EmbeddedKind::Image;
    const bool isDocument =
        type == MimeType::Html || type == MimeType::Xhtml || type == MimeType::PlainText;
    return isDocument ? EmbeddedKind::Document : EmbeddedKind::Fallback;
}

// The type may be wrong or missing, and data that cannot be had must give way to the fallback.
Status ClassifyByContent(TDocBuilder& builder, const TElementNode& element) {
    // Only the first call starts the load. A call repeated after TryLater finds it in
    // builder.awaited.
    if (!builder.awaited) {
        const TDocResourceResult load = TPage_FrameCalls().loadObjectData(
            *builder.document, TParseJob_GetBaseUrl(*builder.job), SourceOf(builder, element));
        // Other failures are not returned: without an entry the handle is null, and the fallback
        // is chosen below.
        if (load.status == Status::OutOfMemory)
            return load.status;
        builder.awaited = load.entry;
    }
    TResourceHandle* handle = builder.awaited ? builder.awaited->handle : nullptr;
    // The type is enough to go on with, so this waits for its detection and not for the whole of
    // the data.
    if (handle && !TResourceHandle_IsFinished(*handle) &&
        TResourceHandle_GetContentType(*handle) == MimeType::Undetected)
        return Status::TryLater;

    const bool usable = handle && !TDocBuilder_LoadFailed(*handle);
    builder.embedded = usable ? KindOf(builder, TypeOf(builder, element)) : EmbeddedKind::Fallback;
    // Nothing will show this data, so a load still running is stopped.
    if (handle && builder.embedded == EmbeddedKind::Fallback &&
        !TResourceHandle_IsFinished(*handle))
        TResourceHandle_Abort(*handle);
    return Status::Ok;
}

Status Classify(TDocBuilder& builder, const TElementNode& element) {
    if (builder.awaited)
        return ClassifyByContent(builder, element);
    const std::string_view type = TypeOf(builder, element);
    builder.embedded = KindOf(builder, type);
    // No load is needed to choose a plug-in; BuildPlugin opens its stream.
    if (builder.embedded == EmbeddedKind::Plugin)
        return Status::Ok;
    // An empty type may turn out to be anything, so it is worth a load. A named type that nothing
    // here can show goes to the fallback without one.
    const bool mayBeShown = type.empty() || builder.embedded != EmbeddedKind::Fallback;
    // Set ahead of the returns below, so that an image or document type without a source ends as
    // the fallback. ClassifyByContent sets the kind anew.
    builder.embedded = EmbeddedKind::Fallback;
    if (!mayBeShown || SourceOf(builder, element).empty() ||
        TPage_FrameCalls().showsOwnResource(*builder.document))
        return Status::Ok;
    return ClassifyByContent(builder, element);
}

/// An element's attributes and PARAMs, decoded.
class PluginArguments {
public:
    /// False when out of memory.
    bool collect(TDocBuilder& builder, const TElementNode& element) {
        for (const TAttr& attr : element.attrs()) {
            if (!add(builder, TElementNode_GetAttrName(element, attr), element.valueOf(attr)))
                return false;
        }
        // Only direct children are read, so the PARAMs of a nested OBJECT stay with that one. They
        // follow the attributes in the list.
        for (const TDocNode* child = element.first(); child; child = child->next()) {
            const TElementNode* param = child->is(TagId::Param) ? child->asElement() : nullptr;
            if (param && !add(builder, param->value(AttrId::Name), param->value(AttrId::Value)))
                return false;
        }
        return true;
    }

    // The values point into strings that this object owns, so it has to outlive each use of the
    // span.
    std::span<const TPluginArgument> list() const { return list_.span(); }

private:
    bool add(TDocBuilder& builder, std::string_view name, std::string_view value) {
        const Charset charset = TParseJob_GetCharset(*builder.job);
        ScopedStr decoded{
            TText_DecodeToHandle(value, builder.frame, charset, charset, DecodeMode::AsWritten)};
        // The view is taken before the handle is moved into values_, as `decoded` no longer holds
        // the text afterwards. If the second push fails, the list has an entry whose text is gone,
        // so it must not be used after a false.
        return decoded && list_.push({name, TStrHandle_View(decoded)}) &&
               values_.push(std::move(decoded));
    }

    TVector<TPluginArgument> list_;
    // Keeps the decoded text alive for the views in list_.
    TVector<ScopedStr> values_;
};

// A document that shows its own resource already has the data coming in, so the plug-in gets a
// duplicate of that handle. Otherwise the source is requested anew. A handle that cannot be
// duplicated leaves the plug-in without a stream and does not stop the build.
void OpenStream(TDocBuilder& builder, std::string_view source) {
    TDocument& document = *builder.document;
    const TPageFrameCalls& calls = TPage_FrameCalls();
    if (!calls.showsOwnResource(document))
        calls.newPluginResource(document, TParseJob_GetBaseUrl(*builder.job), source);
    else if (TResourceHandle* own = TResourceHandle_Duplicate(*builder.job->source, {}))
        calls.newPluginStreamEntry(document, builder.job->sourceUrl.get(), own);
}

bool BuildPlugin(TDocBuilder& builder, TElementNode& element, TCssDeclRef declarations,
                 std::string_view type) {
    // Has to live until the box is built, since the description below only refers to its list.
    PluginArguments arguments;
    if (!arguments.collect(builder, element))
        return false;
    const std::optional<std::string_view> hidden =
        TElementNode_GetAttrValue(element, AttrId::Hidden);
    // The source is filled in only for a real plug-in. An EMBED that came here as a fallback gets
    // an empty one, so no stream is opened for it. HIDDEN alone or HIDDEN=true hides the element,
    // HIDDEN=no does not.
    TEmbedDescription description{
        .source = builder.embedded == EmbeddedKind::Plugin ? SourceOf(builder, element) : "",
        .mimeType = type,
        .hidden = hidden && (hidden->empty() || TStr_EqualsNoCase(*hidden, "true")),
        .arguments = arguments.list(),
    };
    if (!description.source.empty())
        OpenStream(builder, description.source);

    TElementBox& parent = TDocBuilder_ParentBox(builder, element);
    // The box of an EMBED is the plug-in itself. OBJECT and APPLET get a plain element box with
    // the plug-in as its content.
    if (element.tag == TagId::Embed) {
        element.box = TBox_BuildEmbed(*builder.layout, parent, declarations, description);
        return element.box != nullptr;
    }
    element.box = TBox_NewElementPlain(*builder.layout, parent, declarations);
    return element.box && TBox_BuildPluginContent(*builder.layout, *element.box, description);
}

bool BuildSubDocument(TDocBuilder& builder, TElementNode& element, TCssDeclRef declarations) {
    TFrameDescription description = THtmlBuilder_ParseFrameAttrs(element);
    // Replaces the source read as for a frame, because an OBJECT names its document in DATA.
    description.source = element.tree->text.spanOf(SourceOf(builder, element));
    element.box = TBox_BuildSubDocElement(*builder.layout, TDocBuilder_ParentBox(builder, element),
                                          declarations, description);
    TFocusItem* item = element.box ? TDocBuilder_FocusItem(builder, element) : nullptr;
    if (!item)
        return false;
    // The document inside can take the focus, so the element gets a focus item whether or not it
    // has event attributes.
    item->flags.set(FocusFlag::Focusable | FocusFlag::SubDocument);
    return TFocusItem_AddChild(
        *item, TDocItem_NewHighlight(*builder.page->domDocument, kFocusEvents, nullptr));
}

}  // namespace

Status THtmlBuilder_PrepareEmbedded(TDocBuilder& builder, TElementNode& element) {
    // Its PARAMs come after it. A script among them holds up the parser until the builder is there.
    const TParseJob& job = *builder.job;
    // If a script blocks the parser or the parse has failed, the end tag may not come, so the
    // element is built with the PARAMs read so far.
    if (!element.flags.has(ElementFlag::Closed) && !job.blockingScript &&
        !job.flags.has(ParseJobFlag::Failed))
        return Status::TryLater;

    // An image use shows that an earlier call chose the image kind and now waits for its size, so
    // the choice is not made again.
    if (!element.imageUse()) {
        const Status status = Classify(builder, element);
        if (status != Status::Ok || builder.embedded != EmbeddedKind::Image)
            return status;
    }
    return THtmlBuilder_PrepareImage(builder, element, SourceAttr(element));
}

bool THtmlBuilder_StartEmbedded(TDocBuilder& builder, TElementNode& element,
                                const TCssDeclRef& declarations) {
    // Read before builder.awaited is cleared, because TypeOf prefers the type found for that load.
    const std::string_view type = TypeOf(builder, element);
    builder.awaited = nullptr;
    switch (builder.embedded) {
    case EmbeddedKind::Image: return THtmlBuilder_StartImage(builder, element, declarations);
    case EmbeddedKind::Document: return BuildSubDocument(builder, element, declarations);
    case EmbeddedKind::Plugin: return BuildPlugin(builder, element, declarations, type);
    case EmbeddedKind::Fallback: break;
    }
    // An EMBED has no content to fall back on, and keeps its place in the page.
    if (element.tag == TagId::Embed)
        return BuildPlugin(builder, element, declarations, type);
    // OBJECT and APPLET get an ordinary box here, and THtmlBuilder_BuildsContent lets their
    // content be built into it.
    element.box = TBox_BuildElement(*builder.layout, TDocBuilder_ParentBox(builder, element),
                                    &element, declarations);
    return element.box != nullptr;
}
