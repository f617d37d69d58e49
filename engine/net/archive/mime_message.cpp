/*
 * Splits a MIME message, fed in chunks of any size, into a flat list of parts and decodes each
 * body line by line. `TMimeMessage_Feed` gathers bytes in `carry` until a line is whole; the state
 * then decides whether it is read as header, boundary or body. `container` is the index of the
 * innermost open multipart, whose boundary is the one looked for. `TryLater` means that more is
 * wanted; any other status ends the loop.
 */
#include "net/archive/mime_message.h"

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "net/mime/mime_lexer.h"

namespace {

using State = TMimeMessage::State;

constexpr std::string_view kContentType = "Content-Type";

// Each step answers as `TMimeMessage_Feed` does.

Status BeginPart(TMimeMessage& message) {
    TMimePart part{message.container, std::move(message.header)};
    part.encoding = TMimeHeader_GetTransferEncoding(part.header);
    const bool multipart = TMimeMessage_IsContentType(part, "multipart/");
    if (multipart)
        part.boundary = TMimePart_GetBoundary(part);
    // A part needs a media type, and a multipart also needs a boundary, without which its parts
    // could not be told apart.
    if (TMimePart_GetMediaType(part).empty() || (multipart && part.boundary.empty()))
        return Status::Failed;
    if (!message.parts.push(std::move(part)))
        return Status::OutOfMemory;
    // The new part's own index becomes the container, so the parts that follow get it as their
    // parent. An index stays good when the vector grows.
    if (multipart)
        message.container = static_cast<int32_t>(message.parts.size()) - 1;
    message.state = multipart ? State::BetweenParts : State::Body;
    return Status::TryLater;
}

Status ReadHeaderLine(TMimeMessage& message, std::string_view line) {
    // In a header a lone CR or LF ends a line too.
    for (TTextCursor pieces{line}; !pieces.rest.empty();) {
        TTextCursor_FindLineEnd(pieces, Split::DropMatch);
        const Status status = TMimeHeader_FeedLine(message.header, pieces.token);
        // `Ok` ends the header, which must also be the end of the line: bytes left behind it would
        // belong to no header, so they fail the message.
        if (status == Status::Ok)
            return pieces.rest.empty() ? BeginPart(message) : Status::Failed;
        if (status != Status::TryLater)
            return status;
    }
    return Status::TryLater;
}

Status PassBoundary(TMimeMessage& message, bool closes) {
    TMimePart& last = message.parts.back();
    // The line end before a boundary belongs to the boundary, which matters only to raw bytes.
    if (message.state == State::Body && last.encoding == TransferEncoding::Binary &&
        last.body.text().ends_with(kMimeLineEnd))
        last.body.truncate(last.body.size() - kMimeLineEnd.size());
    // A closing boundary returns to the parent, and the message is finished when there is none.
    // Otherwise lines are skipped until the parent's boundary comes. A boundary that does not
    // close starts the header of the next part in the same container.
    if (closes)
        message.container = message.parts[message.container].parent;
    message.state = !closes                            ? State::Header
                    : message.container == kNoMimePart ? State::Finished
                                                       : State::BetweenParts;
    return message.state == State::Finished ? Status::Ok : Status::TryLater;
}

Status ReadLine(TMimeMessage& message, std::string_view line) {
    if (message.state == State::Header)
        return ReadHeaderLine(message, line);
    if (message.container != kNoMimePart) {
        const std::string_view boundary = message.parts[message.container].boundary;
        if (TMimeLex_IsBoundaryLine(line, boundary))
            return PassBoundary(message, TMimeLex_IsCloseBoundaryLine(line, boundary));
    }
    // Text before the first boundary of a multipart, or after a nested one has closed, belongs to
    // no part and is dropped.
    if (message.state == State::BetweenParts)
        return Status::TryLater;
    // In the `Body` state the last part is the one being read, as a multipart leads to
    // `BetweenParts` instead.
    TMimePart& part = message.parts.back();
    const Status status = TMimeDecode_Line(line, part.encoding, part.body);
    return status == Status::Ok ? Status::TryLater : status;
}

Status ReadEnd(TMimeMessage& message) {
    // The last line may lack its line end and still wait in `carry`. It can be the closing
    // boundary, which finishes the message here.
    const Status status =
        message.carry.empty() ? Status::TryLater : ReadLine(message, message.carry.text());
    if (status != Status::TryLater)
        return status;
    // Only a message of one part ends with its file.
    if (message.state != State::Body || message.container != kNoMimePart)
        return Status::Failed;
    message.state = State::Finished;
    return Status::Ok;
}

}  // namespace

std::string_view TMimePart_GetMediaType(const TMimePart& part) {
    return TMimeHeader_GetValueItem(part.header, kContentType);
}

bool TMimeMessage_IsContentType(const TMimePart& part, std::string_view type) {
    return TStr_StartsWithNoCase(TMimePart_GetMediaType(part), type);
}

std::string_view TMimePart_GetBoundary(const TMimePart& part) {
    return TMimeHeader_GetParam(part.header, kContentType, "boundary");
}

std::string_view TMimePart_GetContentLocation(const TMimePart& part) {
    return TMimeHeader_ParseUnstructured(part.header, "Content-Location");
}

std::string_view TMimePart_GetContentId(const TMimePart& part) {
    return TMimeHeader_ParseAngleId(part.header, "Content-ID");
}

Status TMimeMessage_Feed(TMimeMessage& message, std::string_view chunk) {
    if (message.state == State::Finished)
        return Status::Ok;
    // An empty chunk stands for the end of the file, so a caller must not pass one while more data
    // is to come.
    if (chunk.empty())
        return ReadEnd(message);
    Status status = Status::TryLater;
    for (TTextCursor pieces{chunk}; status == Status::TryLater && !pieces.rest.empty();) {
        TTextCursor_FindByte(pieces, '\n', Split::MatchInToken);
        if (!message.carry.append(pieces.token))
            return Status::OutOfMemory;
        // The test looks at all of `carry`, so a line end split between two chunks is found. An LF
        // that does not complete a MIME line end stays in the line, and the line goes on.
        if (message.carry.text().ends_with(kMimeLineEnd)) {
            status = ReadLine(message, message.carry.text());
            message.carry.clear();
        }
    }
    return status;
}
