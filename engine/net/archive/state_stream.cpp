// The page-state stream: a magic text and a count, then for each resource eight little-endian words
// followed by its URL, head, body and certificates. A resource whose body is an earlier one's is
// only a reference to that.
#include <algorithm>

#include "net/archive/page_formats.h"

namespace {

constexpr std::string_view kMagic = "BL30PS00";
// Eight characters and a four-byte count, 12 bytes in all.
constexpr size_t kOpeningSize = kMagic.size() + sizeof(int32_t);
// Eight words of four bytes; a reference fills the same space, so the reader can take a record's
// head before it knows which kind it is.
constexpr size_t kRecordHeadSize = 32;
/// In place of a type: this minus the number of the resource that is meant.
constexpr int32_t kFirstReference = -1000;
// Bounds how much of a body is copied into the saver's pending buffer at a time.
constexpr size_t kBodySlice = 16 * 1024;

bool AppendWords(TByteBuffer& out, std::initializer_list<int64_t> words) {
    const size_t start = out.size();
    if (!out.resize(start + words.size() * sizeof(int32_t)))
        return false;
    ByteWriter writer{out.span().subspan(start)};
    // The cast keeps the low 32 bits, so a negative word such as -1002 is stored as 0xFFFFFC16 and
    // i32le gives -1002 back.
    for (int64_t word : words)
        writer.u32le(static_cast<uint32_t>(word));
    return true;
}

/// The first resource with the same body, which may be this one.
size_t OriginalOf(const TPageSaver& saver, size_t index) {
    // Compares handles, not contents: two equal bodies under different handles are both written in
    // full. A resource without a body counts as its own original.
    const THandle body = saver.resources[index].body;
    size_t original = 0;
    while (original < index && (!body || saver.resources[original].body != body))
        ++original;
    return original;
}

bool WriteOpening(const TPageSaver& saver, TByteBuffer& out) {
    return out.append(kMagic) && AppendWords(out, {int64_t(saver.resources.size())});
}

bool WriteHead(const TPageSaver& saver, size_t index, TByteBuffer& out) {
    // A body first seen in resource 2 is written as -1002, and ReadRecord gets 2 back as -1000 -
    // (-1002). The resize sets the total length of `out`, so it relies on MakePiece having cleared
    // the piece.
    if (const size_t original = OriginalOf(saver, index); original != index)
        return AppendWords(out, {kFirstReference - int64_t(original)}) &&
               out.resize(kRecordHeadSize);
    const TSavedResource& resource = saver.resources[index];
    const std::string_view url = TAtom_View(resource.url);
    const std::string_view head = TStrHandle_View(resource.head);
    return AppendWords(
               out, {int64_t(resource.contentType), std::ssize(url), std::ssize(head),
                     std::ssize(resource.bodyText()), resource.expectedLength,
                     std::ssize(resource.certificateData), resource.date.day, resource.date.ms}) &&
           out.append(url) && out.append(head);
}

bool WriteBody(const TPageSaver& saver, size_t index, size_t& position, TByteBuffer& out) {
    // Leaving `out` empty tells MakePiece that this resource is done.
    if (OriginalOf(saver, index) != index)
        return true;
    const TSavedResource& resource = saver.resources[index];
    const std::string_view body = resource.bodyText();
    // `position` runs through the body and on into the certificates. A body of 20000 bytes gives
    // slices of 16384 and 3616, then the certificates in one slice from position 20000, then an
    // empty slice that ends the resource.
    const std::string_view slice =
        position < body.size() ? body.substr(position, kBodySlice)
                               : resource.certificateData.text().substr(position - body.size());
    position += slice.size();
    return out.append(slice);
}

bool WriteClosing(const TPageSaver&, TByteBuffer&) {
    return true;
}

// Each reader answers `TryLater` when the input ends inside its piece.

Status ReadOpening(TPageSaver& saver, ByteReader& input) {
    // Nothing is taken until the whole opening is there, so the next attempt can start from its
    // first byte.
    if (input.remaining() < kOpeningSize)
        return Status::TryLater;
    const bool recognised = input.text(kMagic.size()) == kMagic;
    saver.announcedCount = input.i32le();
    // A negative count must be refused: TPageSaver_ReadStateStream takes one to mean that the
    // opening is still to be read.
    return recognised && saver.announcedCount >= 0 ? Status::Ok : Status::Failed;
}

Status ReadReference(TPageSaver& saver, size_t original) {
    // Checked before the push, so a record can refer to an earlier one but not to itself.
    if (original >= saver.resources.size())
        return Status::Failed;
    if (!saver.resources.push({}))
        return Status::OutOfMemory;
    // Both records are looked up after the push, which may have moved the array.
    return TSavedResource_CopyFrom(saver.resources.back(), saver.resources[original]);
}

Status ReadRecord(TPageSaver& saver, ByteReader& input) {
    ByteReader words{input.bytes(kRecordHeadSize)};
    const int32_t type = words.i32le();
    const int32_t urlLength = words.i32le();
    const int32_t headLength = words.i32le();
    const int32_t bodyLength = words.i32le();
    const int32_t expectedLength = words.i32le();
    const int32_t certificatesSize = words.i32le();
    // Braces fix the order of evaluation, so the day is read before the milliseconds, as WriteHead
    // wrote them.
    const TDate date{words.i32le(), words.i32le()};
    if (!input.ok())
        return Status::TryLater;
    // Comes before the length checks, because the other words of a reference carry no meaning.
    if (type <= kFirstReference)
        return ReadReference(saver, int64_t{kFirstReference} - type);
    // Negative lengths must be stopped before they reach the reader. The expected length is only
    // stored, so it may have any value.
    if (urlLength < 1 || std::min({headLength, bodyLength, certificatesSize}) < 0)
        return Status::Failed;

    const std::string_view url = input.text(urlLength);
    const std::string_view head = input.text(headLength);
    const std::string_view body = input.text(bodyLength);
    const Bytes certificates = input.bytes(certificatesSize);
    // No record has been pushed yet, so a later attempt can read this one again from its head
    // without leaving a duplicate.
    if (!input.ok())
        return Status::TryLater;
    if (!saver.resources.push({}))
        return Status::OutOfMemory;
    TSavedResource& resource = saver.resources.back();
    // Types between the reference range and Unknown become Unknown. The URL, head and body are
    // copied out of `pending`, whose bytes are erased later.
    resource = {.contentType = std::max(static_cast<MimeType>(type), MimeType::Unknown),
                .url = TAtom_Intern(url),
                .head = head.empty() ? nullptr : TStrHandle_FromBytes(head),
                .body = TStrHandle_FromBytes(body),
                .bodyLength = bodyLength,
                .expectedLength = expectedLength,
                .date = date};
    const bool complete = resource.url && (resource.head || head.empty()) && resource.body &&
                          resource.certificateData.append(certificates);
    return complete ? Status::Ok : Status::OutOfMemory;
}

/// Nothing is set aside for the count or the lengths that the stream claims: a record is made only
/// when all its bytes are there.
Status TPageSaver_ReadStateStream(TPageSaver& saver, Bytes chunk) {
    if (!saver.pending.append(chunk))
        return Status::OutOfMemory;
    ByteReader input{saver.pending.bytes()};
    size_t understood = 0;
    Status status = Status::Ok;
    // The number of finished records is the only progress kept between chunks. A count of 0 ends
    // the loop right after the opening.
    while (status == Status::Ok && std::ssize(saver.resources) != saver.announcedCount) {
        status = saver.announcedCount < 0 ? ReadOpening(saver, input) : ReadRecord(saver, input);
        // Moves on only past complete pieces. If a chunk ends inside the second record, the mark
        // stays at the end of the first, and the second is read again from its start with the next
        // chunk.
        understood = status == Status::Ok ? input.position() : understood;
    }
    // Erased once, after the loop, because `input` reads directly from this buffer.
    if (understood > 0)
        saver.pending.erase(0, understood);
    return status == Status::TryLater && chunk.empty() ? Status::Failed : status;
}

}  // namespace

const TPageFormatFuncs kStateStreamFormat{WriteOpening, WriteHead, WriteBody, WriteClosing,
                                          TPageSaver_ReadStateStream};
