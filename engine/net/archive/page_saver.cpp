/*
 * Turns a saver's resources into a stream of bytes and back, in the format that the caller names.
 * Writing is pulled: MakePiece steps a cursor through opening, heads, bodies and closing, and
 * TPageSaver_Write hands the pieces out in buffers of the caller's size, keeping the rest in
 * `pending` between calls. TPageSaver_Measure runs the same steps with a cursor and a piece of its
 * own. Reading is pushed: each chunk goes to the format's reader until that gives a final status.
 * The resource list must not change during a write, since the cursor refers to it by index.
 */
#include "net/archive/page_saver.h"

#include <algorithm>
#include <utility>

#include "net/archive/mime_message.h"
#include "net/archive/page_formats.h"

namespace {

using Section = TPageCursor::Section;

const TPageFormatFuncs* FuncsOf(PageFormat format) {
    return format == PageFormat::StateStream  ? &kStateStreamFormat
           : format == PageFormat::WebArchive ? &kWebArchiveFormat
                                              : nullptr;
}

// With no resources the opening is followed directly by the closing, so no head or body is asked
// for with a bad index.
Section SectionOfResource(const TPageSaver& saver, const TPageCursor& cursor) {
    return cursor.resource < saver.resources.size() ? Section::Head : Section::Closing;
}

/// Replaces `piece` by the next one, which may be empty, and moves the cursor past it.
bool MakePiece(const TPageSaver& saver, const TPageFormatFuncs& format, TPageCursor& cursor,
               TByteBuffer& piece) {
    piece.clear();
    switch (cursor.section) {
    case Section::Opening:
        cursor.section = SectionOfResource(saver, cursor);
        return format.writeOpening(saver, piece);
    case Section::Head:
        cursor.section = Section::Body;
        cursor.position = 0;
        return format.writeHead(saver, cursor.resource, piece);
    case Section::Body:
        if (!format.writeBody(saver, cursor.resource, cursor.position, piece))
            return false;
        // An empty piece is how a format says that the body is finished, so each body costs one
        // call more than it has slices.
        if (piece.empty()) {
            ++cursor.resource;
            cursor.section = SectionOfResource(saver, cursor);
        }
        return true;
    default: cursor.section = Section::Done; return format.writeClosing(saver, piece);
    }
}

bool ComesBefore(MimeType a, MimeType b) {
    return MimeType_IsKnown(a) == MimeType_IsKnown(b) ? a < b : MimeType_IsKnown(a);
}

// What the saver owns; its fields are left for the caller to clear or drop.
void ReleaseOwned(TPageSaver& saver) {
    // While the documents own the handles, releasing them here would free them twice. The parsed
    // message belongs to the saver in either case.
    if (saver.ownsResources) {
        for (TSavedResource& resource : saver.resources) {
            TAtom_Release(resource.url);
            TMem_DisposeHandle(resource.head);
            TMem_DisposeHandle(resource.body);
        }
    }
    TMem_Delete(std::exchange(saver.message, nullptr));
}

}  // namespace

Status TSavedResource_CopyFrom(TSavedResource& destination, const TSavedResource& source) {
    destination = {.contentType = source.contentType,
                   .charset = source.charset,
                   .url = TAtom_Retain(source.url),
                   .head = source.head ? TStrHandle_Dup(source.head) : nullptr,
                   .body = TStrHandle_FromBytes(source.bodyText()),
                   .bodyLength = source.bodyLength,
                   .expectedLength = source.expectedLength,
                   .date = source.date};
    // A missing head is a failure only if the source had one. The body must be there even when the
    // source's is empty.
    const bool complete = (destination.head || !source.head) && destination.body &&
                          destination.certificateData.append(source.certificateData.bytes());
    return complete ? Status::Ok : Status::OutOfMemory;
}

void TPageSaver_Init(TPageSaver& saver) {
    saver = {};
}

TPageSaver::~TPageSaver() {
    ReleaseOwned(*this);
}

void TPageSaver_Free(TPageSaver& saver) {
    ReleaseOwned(saver);
    saver = {};
}

int32_t TPageSaver_Write(TPageSaver& saver, PageFormat format, MutableBytes buffer) {
    const TPageFormatFuncs* funcs = FuncsOf(format);
    // An empty buffer is refused because its count of 0 would read as the end of the stream.
    if (!funcs || buffer.empty())
        return kPageWriteFailed;
    ByteWriter writer{buffer};
    while (writer.size() < buffer.size()) {
        const Bytes unsent = saver.pending.bytes().subspan(saver.pendingSent);
        const size_t count = std::min(unsent.size(), buffer.size() - writer.size());
        writer.bytes(unsent.first(count));
        saver.pendingSent += count;
        // What does not fit stays in `pending`: with 100 bytes unsent and room for 40,
        // `pendingSent` grows by 40 and the next call goes on from there.
        if (count < unsent.size() || saver.cursor.section == Section::Done)
            break;
        saver.pendingSent = 0;
        if (!MakePiece(saver, *funcs, saver.cursor, saver.pending))
            return kPageWriteFailed;
    }
    if (writer.size() == 0)
        saver.cursor = {};
    return static_cast<int32_t>(writer.size());
}

int64_t TPageSaver_Measure(const TPageSaver& saver, PageFormat format) {
    const TPageFormatFuncs* funcs = FuncsOf(format);
    int64_t size = 0;
    TByteBuffer piece;
    for (TPageCursor cursor; cursor.section != Section::Done; size += piece.size()) {
        if (!funcs || !MakePiece(saver, *funcs, cursor, piece))
            return kPageWriteFailed;
    }
    return size;
}

Status TPageSaver_Read(TPageSaver& saver, PageFormat format, Bytes chunk) {
    const TPageFormatFuncs* funcs = FuncsOf(format);
    if (!funcs)
        return Status::Failed;
    // A final status sticks: later chunks are ignored and get the same answer.
    if (saver.readStatus == Status::TryLater) {
        // Set before the reader runs, so that records made ahead of a failure are released too.
        saver.ownsResources = true;
        saver.readStatus = funcs->read(saver, chunk);
    }
    if (saver.readStatus != Status::TryLater) {
        saver.pending.reset();
        TMem_Delete(std::exchange(saver.message, nullptr));
    }
    return saver.readStatus;
}

void TPageSaver_SortResources(TPageSaver& saver) {
    TVector<TSavedResource>& resources = saver.resources;
    const auto before = [](const TSavedResource& a, const TSavedResource& b) {
        return ComesBefore(a.contentType, b.contentType);
    };
    // Without HTML the page is the first part, and an image must not take its place.
    const bool hasHtml = std::any_of(resources.begin(), resources.end(), [](const auto& resource) {
        return resource.contentType == MimeType::Html;
    });
    TSavedResource* const first = resources.begin() + (hasHtml || resources.empty() ? 0 : 1);
    // A stable insertion sort in place. With type values 5, 2, 5, 1 the list becomes 2 5 5 1 and
    // then 1 2 5 5; upper_bound puts an item behind its equals, so resources of one type keep
    // their order.
    for (TSavedResource* next = first; next != resources.end(); ++next)
        std::rotate(std::upper_bound(first, next, *next, before), next, next + 1);
}
