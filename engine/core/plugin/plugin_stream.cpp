/*
 * Feeds a document resource to a plug-in through the NPAPI calls newstream, write, asfile and
 * destroystream. Each call of TPluginStream_Pump takes one step: a stream waits for an instance
 * and a detected type, delivers bytes as they arrive, may hand over a temporary file, and closes.
 * The NPStream that the plug-in knows stays allocated after closing, until the document finishes
 * the stream or the instance is forgotten. Its entry field leads back to the stream when the
 * plug-in itself asks to end it. The functions at the end create the entries and tie them to
 * instances.
 */
#include "core/plugin/plugin_stream.h"

#include <algorithm>
#include <string>

#include "base/port/file.h"
#include "base/strings/char_class.h"
#include "base/strings/str.h"
#include "core/browser.h"
#include "core/plugin/plugin_host.h"
#include "layout/boxes/box_tree.h"
#include "layout/canvas/sub_window_funcs.h"
#include "markup/text_decoding.h"

namespace {

using enum PluginStreamState;

constexpr std::string_view kUnknownContentType = "application/x-unknown-content-type";
/// How long a stream waits before it offers its data again to a plug-in that took none.
constexpr Millis kNotReadyPoll = 50;

TChildRange<TDocResourceEntry> Streams(TDocument& document) {
    return TDocument_Resources(document);
}

// The kind must be checked before the cast, since a document's resource list is not limited to
// plug-in streams. Null passes through as null.
TPluginStream* AsStream(TDocResourceEntry* entry) {
    return entry && entry->kind == DocResourceKind::PluginStream
               ? static_cast<TPluginStream*>(entry)
               : nullptr;
}

std::string_view TypeNameOf(TDocument& document, const TResourceHandle& handle) {
    const MimeType type = TResourceHandle_GetContentType(handle);
    const std::string_view name =
        TMimeTypes_GetName(TFrame_GetEngine(*document.frame).mimeTypes, type);
    // A type that is unknown or has no name still gets a usable string, which serves both the
    // plug-in lookup and newstream.
    return MimeType_IsKnown(type) && !name.empty() ? name : kUnknownContentType;
}

/// Where the layout put the instance, in the frame's window.
void PlaceWindow(TDocument& document, TPluginInstance& instance) {
    TFrame& frame = *document.frame;
    const THostSubWindowFuncs* host = frame.window->subWindows;
    // A host without MoveSubWindow leaves the window where it is, while ShowSubWindow is optional.
    if (!instance.window || !instance.box || !host || !host->MoveSubWindow)
        return;
    const TPoint origin = TLayout_GetBoxOrigin(frame.view.layout, *instance.box);
    // Layout coordinates count from the top of the page, the window's from the visible area: a box
    // at y 300 in a view scrolled by 120 goes to y 180.
    host->MoveSubWindow(frame.hostPage, instance.window, origin.x - frame.view.scrollX,
                        origin.y - frame.view.scrollY);
    if (host->ShowSubWindow)
        host->ShowSubWindow(frame.hostPage, instance.window, true);
}

/// A parked instance learns its plug-in from the type of its data.
bool BindPlugin(TDocument& document, TPluginStream& stream, std::string_view type) {
    TPluginInstance& instance = *stream.instance;
    // An instance that already has its plug-in keeps it, whatever type the data turns out to have.
    if (!TPluginInstance_IsParked(instance))
        return true;
    TPluginHost& host = *instance.host;
    TPluginRecord* plugin = TPluginHost_FindPlugin(host, type, {});
    if (!plugin)
        return false;
    if (!TPluginHost_MoveInstance(host, instance, *plugin))
        return false;
    // The instance must belong to the plug-in before it can be started. If the start fails it goes
    // back to the parking record, so that it is not left with a plug-in that never started.
    if (!TPluginHost_StartInstance(host, instance)) {
        // Should the way back fail for memory, the instance at least never sees its plug-in again.
        if (!TPluginHost_MoveInstance(host, instance, host.parking))
            stream.instance = nullptr;
        return false;
    }
    PlaceWindow(document, instance);
    return true;
}

void Open(TDocument& document, TPluginStream& stream, TResourceHandle& handle) {
    const TResourceBody& body = handle.resource->body;
    // A load that ended without a buffer has nothing to deliver, so the plug-in never hears of the
    // stream.
    if (!body.flags.has(ResourceFlag::HasBuffer) && body.flags.has(ResourceFlag::Finished)) {
        stream.state = Finished;
        return;
    }
    // Copied into a string because newstream takes a null-terminated char pointer, which a
    // string_view does not promise.
    const std::string type{TypeNameOf(document, handle)};
    if (!BindPlugin(document, stream, type)) {
        stream.state = Finished;
        return;
    }
    stream.stream = TMem_New<NPStream>();
    if (!stream.stream) {
        stream.state = Finished;
        return;
    }
    // Set before newstream is called, because the plug-in may end the stream from inside that
    // call. TPluginStream_DestroyByPlugin then sets Closed, and nothing after a successful call
    // overwrites it. The negative expected length that max catches becomes 0, which NPAPI takes as
    // an unknown length.
    stream.state = Delivering;
    *stream.stream = {.ndata = stream.stream,
                      .end = static_cast<uint32_t>(std::max(body.expected, 0)),
                      .notifyData = stream.notifyData,
                      .document = &document,
                      .entry = &stream};
    // The default for a plug-in that leaves the type alone; newstream gets a pointer to this field
    // and may choose another.
    stream.streamType = NP_NORMAL;
    TPluginInstance& instance = *stream.instance;
    // A refused stream, or one that the plug-in cannot take, is released without another call.
    if (!instance.plugin->info.funcs.newstream) {
        stream.state = ToBeReleased;
        return;
    }
    PluginCall call{instance, stream.stream, stream.url};
    const NPError error = call.funcs().newstream(call.npp(), const_cast<char*>(type.c_str()),
                                                 stream.stream, false, &stream.streamType);
    // Skipping Close is deliberate here: destroystream is for streams that newstream accepted.
    if (error != NPERR_NO_ERROR)
        stream.state = ToBeReleased;
}

bool LoadFailed(const TResourceHandle& handle) {
    return handle.resource->body.flags.has(ResourceFlag::Failed);
}

/// False when the plug-in took none of the data that it was offered.
bool Deliver(TPluginStream& stream, TResourceHandle& handle) {
    const TResourceBody& body = handle.resource->body;
    const uint32_t received = static_cast<uint32_t>(std::max(body.received, 0));
    // Nothing new to offer. While the load runs the stream stays in Delivering, and once it has
    // finished the next step may hand over the file. This counts as progress, so the caller does
    // not apply the not-ready delay.
    if (stream.delivered >= received) {
        if (body.flags.has(ResourceFlag::Finished)) {
            stream.state = AllDelivered;
            if (LoadFailed(handle))
                stream.reason = NPRES_NETWORK_ERR;
        }
        return true;
    }
    // Other types, such as NP_ASFILEONLY, get no write calls. Their bytes are counted as delivered
    // so that the stream still reaches the file step when the load ends.
    if (stream.streamType != NP_NORMAL && stream.streamType != NP_ASFILE) {
        stream.delivered = received;
        return true;
    }
    TPluginInstance& instance = *stream.instance;
    const NPPluginFuncs& funcs = instance.plugin->info.funcs;
    PluginCall call{instance, stream.stream, stream.url};
    // Without a writeready function the whole remainder is offered in one write.
    int32_t ready = funcs.writeready ? funcs.writeready(call.npp(), stream.stream) : INT32_MAX;
    // A negative answer would turn into a huge length.
    ready = std::max(ready, 0);
    // With 1500 bytes received, 1000 delivered and a plug-in ready for 200, the length is min(500,
    // 200) = 200, read from offset 1000. If it takes all 200, delivered becomes 1200 and the next
    // step offers the other 300.
    const uint32_t length = std::min(received - stream.delivered, static_cast<uint32_t>(ready));
    const std::string_view bytes = body.text().substr(stream.delivered, length);
    const int32_t written =
        funcs.write
            ? funcs.write(call.npp(), stream.stream, static_cast<int32_t>(stream.delivered),
                          static_cast<int32_t>(bytes.size()), const_cast<char*>(bytes.data()))
            : static_cast<int32_t>(bytes.size());
    // In NPAPI a negative result from write means an error that ends the stream. The file step is
    // skipped and destroystream gets the network reason.
    if (written < 0) {
        stream.state = ReadyToClose;
        stream.reason = NPRES_NETWORK_ERR;
        return true;
    }
    // The plug-in's answer may exceed what it was offered, so the sum is capped at the bytes
    // received; otherwise the next offset could lie beyond the body.
    stream.delivered = std::min(stream.delivered + static_cast<uint32_t>(written), received);
    return written > 0;
}

void HandOverFile(TDocument& document, TPluginStream& stream, TResourceHandle& handle) {
    if (stream.streamType != NP_ASFILE && stream.streamType != NP_ASFILEONLY) {
        stream.state = ReadyToClose;
        return;
    }
    // Set before asfile is called, so that a plug-in that ends the stream inside the call leaves
    // it Closed and is not overruled afterwards.
    stream.state = FileHandedOver;
    // A load that failed has no file to give.
    const THostSubWindowFuncs* host = document.frame->window->subWindows;
    if (stream.reason == NPRES_DONE && host)
        stream.tempFile = TPluginStream_WriteTempFile(*host, handle);
    TPluginInstance& instance = *stream.instance;
    // The plug-in is called even when there is no file; tempFile is then null, which is how NPAPI
    // reports the failure.
    if (instance.plugin->info.funcs.asfile) {
        PluginCall call{instance, stream.stream, stream.url};
        call.funcs().asfile(call.npp(), stream.stream, stream.tempFile);
    }
}

void Close(TPluginStream& stream) {
    // Closed comes before the call, so a plug-in that asks to destroy the stream from within
    // destroystream finds it closed already and causes no second call. The NPStream is kept for
    // Release.
    stream.state = Closed;
    TPluginInstance& instance = *stream.instance;
    if (instance.plugin->info.funcs.destroystream) {
        PluginCall call{instance, stream.stream, stream.url};
        call.funcs().destroystream(call.npp(), stream.stream, stream.reason);
    }
}

void Release(TPluginStream& stream) {
    // The field is cleared before the memory is freed, which makes a second release harmless and
    // lets TPluginStream_DestroyByPlugin see that the link is gone.
    TMem_Delete(std::exchange(stream.stream, nullptr));
    // Nobody will read the rest of this load through the stream, so an unfinished one is stopped.
    if (stream.handle && !TResourceHandle_IsFinished(*stream.handle))
        TResourceHandle_Abort(*stream.handle);
    stream.state = Finished;
}

/// Why a stream that is still delivering ends with its document: it is cut off unless every byte
/// of a finished load has gone to the plug-in already.
NPReason ReasonAtEnd(const TPluginStream& stream) {
    const TResourceHandle* handle = stream.handle;
    const TResource* resource = handle ? handle->resource : nullptr;
    // An example: a finished load of 5000 bytes with 4000 delivered counts as cut off, while with
    // all 5000 delivered the answer depends on whether the load failed.
    if (!resource || !resource->has(ResourceFlag::Finished) ||
        resource->has(ResourceFlag::Aborted) ||
        stream.delivered < static_cast<uint32_t>(std::max(resource->body.received, 0)))
        return NPRES_USER_BREAK;
    return LoadFailed(*handle) ? NPRES_NETWORK_ERR : NPRES_DONE;
}

// The file functions here get the name with '|' for ':', so C:\tmp\a becomes C|\tmp\a. It works on
// a copy, because the plug-in and the host's Free need the name as the host gave it.
std::string EnginePathOf(std::string_view hostName) {
    std::string path{hostName};
    std::replace(path.begin(), path.end(), ':', '|');
    return path;
}

}  // namespace

Millis TPluginStream_Pump(TDocument& document, TPluginStream& stream) {
    TResourceHandle* handle = stream.handle;
    // The steps that open, deliver and hand over read the handle, so without one the only step
    // taken is the release.
    if (!handle && stream.state != ToBeReleased)
        return kTickIdle;
    switch (stream.state) {
    case WaitingToOpen:
        // Both must be there first: newstream needs an instance to go to and a type to name, and a
        // parked instance finds its plug-in by that type.
        if (!stream.instance || TResourceHandle_GetContentType(*handle) == MimeType::Undetected)
            return kTickIdle;
        Open(document, stream, *handle);
        break;
    case Delivering:
        // A plug-in that is not ready is asked again a little later, not on every tick.
        if (!Deliver(stream, *handle))
            return kNotReadyPoll;
        break;
    case AllDelivered: HandOverFile(document, stream, *handle); break;
    case FileHandedOver:
    case ReadyToClose: Close(stream); break;
    case ToBeReleased: Release(stream); break;
    case Closed:
    case Finished: return kTickIdle;
    }
    // A stream that waits for data must not spin the tick; the resource's poll wakes it.
    const bool waiting =
        stream.state == Delivering && handle &&
        stream.delivered >= static_cast<uint32_t>(std::max(handle->resource->body.received, 0)) &&
        !TResourceHandle_IsFinished(*handle);
    // When delivered and received are both 4096 and the load still runs, the stream goes idle. If
    // the load has finished, it asks for another step at once, because Deliver still has to move
    // it on to AllDelivered.
    return stream.state == Closed || stream.state == Finished || waiting ? kTickIdle : kTickNow;
}

void TPluginStream_Finish(TDocument& document, TPluginStream& stream) {
    switch (stream.state) {
    // The plug-in was never told of this stream, so there is nothing to close.
    case WaitingToOpen: stream.state = Finished; break;
    case Delivering:
    case AllDelivered:
    case FileHandedOver:
    case ReadyToClose:
        // A reason that was set earlier, such as a network error, is kept. Past Delivering the
        // reason is already settled.
        if (stream.state == Delivering && stream.reason == NPRES_DONE)
            stream.reason = ReasonAtEnd(stream);
        // Drops whatever was still due, such as asfile, so that the pump's one step for a stream
        // with a handle is Close. The state is then forced to ToBeReleased, so the NPStream is
        // freed in this same call and not on a later tick.
        stream.state = ReadyToClose;
        TPluginStream_Pump(document, stream);
        stream.state = ToBeReleased;
        break;
    case Closed:
    case ToBeReleased: stream.state = ToBeReleased; break;
    case Finished: break;
    }
    if (stream.state == ToBeReleased)
        Release(stream);
}

void TPluginStream_FinishAll(TDocument& document) {
    for (TDocResourceEntry* entry : Streams(document)) {
        if (TPluginStream* stream = AsStream(entry))
            TPluginStream_Finish(document, *stream);
    }
}

void TPluginStream_ForgetInstance(TPluginInstance& instance) {
    // The streams are found through the frame's document, so an instance without a frame has none
    // to search.
    if (!instance.frame)
        return;
    for (TDocResourceEntry* entry : Streams(instance.frame->document)) {
        TPluginStream* stream = AsStream(entry);
        if (stream && stream->instance == &instance) {
            // No destroystream is called here. Clearing the instance and setting Finished keeps
            // later pumps and TPluginStream_Finish from reaching the plug-in that is going away.
            TMem_Delete(std::exchange(stream->stream, nullptr));
            stream->instance = nullptr;
            stream->state = Finished;
        }
    }
}

void TDocument_DeletePluginTempFiles(TDocument& document) {
    const THostSubWindowFuncs* host = document.frame->window->subWindows;
    for (TDocResourceEntry* entry : Streams(document)) {
        TPluginStream* stream = AsStream(entry);
        if (!stream || !stream->tempFile)
            continue;
        // Finishing a stream leaves its file in place, so the plug-in can go on using it until
        // this runs. Taking the name out of the stream keeps a second call from deleting or
        // freeing it again.
        TPluginStream_DeleteTempFile(host, std::exchange(stream->tempFile, nullptr));
    }
}

void TPluginStream_DeleteTempFile(const THostSubWindowFuncs* host, char* name) {
    if (!name)
        return;
    TFile_Delete(EnginePathOf(name));
    if (host && host->Free)
        host->Free(name);
}

char* TPluginStream_WriteTempFile(const THostSubWindowFuncs& host, TResourceHandle& handle) {
    // Free is required as well, for without it a name could not be given back.
    if (!host.GetTempFileName || !host.Free)
        return nullptr;
    char* name = host.GetTempFileName();
    if (!name)
        return nullptr;
    const std::string path = EnginePathOf(name);
    bool written = false;
    {
        // An older, longer file of that name must not keep its tail.
        ScopedFile file{path, kFileOverwrite};
        const std::string_view body = handle.resource->body.text();
        // A short write counts as a failure, so the plug-in is never handed a truncated file.
        written =
            file && TFile_Write(file.get(), AsBytes(body)) == static_cast<int64_t>(body.size());
    }
    if (written)
        return name;
    // The file object has left its scope by now. Both the partial file and the host's name are
    // given up, since the caller only gets null.
    TFile_Delete(path);
    host.Free(name);
    return nullptr;
}

NPError TPluginStream_DestroyByPlugin(NPStream* npStream) {
    TPluginStream* stream = npStream ? AsStream(npStream->entry) : nullptr;
    // The stream must point back to the same NPStream. One that is null, or that its stream no
    // longer owns, is answered with an error.
    if (!stream || stream->stream != npStream)
        return NPERR_INVALID_PARAM;
    // The comparison relies on the order of PluginStreamState: Delivering up to ReadyToClose
    // become Closed, while ToBeReleased and Finished stay as they are. The NPStream is not freed
    // here, because the plug-in may be asking from inside a call that still uses it.
    if (stream->state == WaitingToOpen)
        stream->state = Finished;
    else if (stream->state <= Closed)
        stream->state = Closed;
    return NPERR_NO_ERROR;
}

// The document's side.

TDocResourceEntry* TDocument_NewPluginResource(TDocument& document, TAtom* base,
                                               std::string_view url) {
    const TDocResourceResult load = TDocument_LoadResourceUrl(
        document, DocResourceKind::PluginStream, url, base, ResourceFlag::Plugin);
    return load.entry;
}

TDocResourceEntry* TDocument_NewPluginStreamEntry(TDocument& document, TAtom* url,
                                                  TResourceHandle* handle) {
    TDocResourceEntry* entry = TDocument_NewResource(document, DocResourceKind::PluginStream);
    // The function takes over the caller's handle, so it must release it when there is no entry to
    // hold it.
    if (!entry) {
        TResourceHandle_Release(handle);
        return nullptr;
    }
    // The entry holds its own reference to the URL, and a null URL becomes the empty atom so that
    // the field is never null.
    entry->url = url ? TAtom_Retain(url) : TAtom_Intern("");
    entry->handle = handle;
    entry->counted = true;
    return entry;
}

TDocResourceEntry* TDocument_FindPluginStream(TDocument& document, TAtom* base,
                                              std::string_view url) {
    ScopedAtom resolved;
    if (TDocUrl_ResolveAttr(base, url, TDocument_GetCharset(document), *document.frame, resolved) !=
        Status::Ok)
        return nullptr;
    for (TDocResourceEntry* entry : Streams(document)) {
        TPluginStream* stream = AsStream(entry);
        // Atoms are interned, so comparing pointers compares the text. Bound streams are passed
        // over: when two instances name the same URL, the first takes one entry and the second
        // finds the next.
        if (stream && !stream->instance && stream->url == resolved.get())
            return stream;
    }
    return nullptr;
}

// This is what lets a waiting stream open, as the pump idles until an instance is set. Entries of
// another kind are left alone.
void TPluginStream_BindInstance(TDocResourceEntry& entry, TPluginInstance& instance) {
    if (TPluginStream* stream = AsStream(&entry))
        stream->instance = &instance;
}
