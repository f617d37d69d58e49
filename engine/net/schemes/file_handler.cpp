/*
 * Reads a local file into a resource's body in chunks, over as many polls as it takes. Poll opens
 * the file if none is open, reads a few chunks, and either asks to be called again or closes the
 * file and reports the result. The count of open files lives in the handler and is shared by its
 * loads: a successful open raises it and CloseFile lowers it.
 */
#include "net/schemes/file_handler.h"

#include "base/port/file.h"
#include "base/strings/str.h"

namespace {

constexpr int32_t kMaxOpenFiles = 5;
constexpr int32_t kReadChunk = 32767;
/// Reads that one poll makes before it lets the rest of the engine run. A file is at hand: waiting
/// a tick between its opening and its first read, or between reads, only delays the page.
constexpr int32_t kReadsPerPoll = 4;

struct FileLoad : TSchemeLoad {
    TFileHandler* handler = nullptr;
    TFile file = TFile::None;
};

/// An escape that would give a NUL stays as it is. False for one that the text cuts short.
bool DecodePath(std::string_view text, TStrWriter& path) {
    constexpr size_t kDigits = 2;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (text.size() - i <= kDigits)
                return false;
            // "%20" gives 32, a space, and skips both digits; a code of 0 leaves the percent sign
            // to be written as itself.
            if (const int32_t code = TStr_ParseUInt(text.substr(i + 1, kDigits), nullptr, kHex)) {
                c = static_cast<char>(code);
                i += kDigits;
            }
        }
        TStrWriter_WriteChar(path, c);
    }
    return true;
}

void CloseFile(TSchemeLoad& state, TResource&) {
    auto& load = static_cast<FileLoad&>(state);
    // Aborting, finishing and closing can each come here, so the file is set to None as it is
    // closed and the count drops once per open.
    if (load.file != TFile::None) {
        TFile_Close(std::exchange(load.file, TFile::None));
        --load.handler->openFiles;
    }
}

NetStatus OpenFile(FileLoad& load, TResource& resource) {
    if (load.handler->openFiles >= kMaxOpenFiles)
        return NetStatus::Busy;
    TStrBuilder path;
    if (!DecodePath(TUrl_Parse(resource.url->text()).pathAndQuery, path))
        return NetStatus::FileNotFound;
    // The writer records a failed write in a flag, so one check after the loop is enough.
    if (path.failed)
        return NetStatus::OutOfMemory;
    load.file = TFile_Open(path.text(), FileOpen::Read);
    if (load.file == TFile::None)
        return NetStatus::FileNotFound;
    ++load.handler->openFiles;
    TResource_SetExpectedLength(resource.body, kUnknownLength);
    resource.phase = LoadPhase::FromFile;
    // TryLater lets Poll go straight on to the first read.
    return NetStatus::TryLater;
}

NetStatus ReadFile(FileLoad& load, TResourceBody& body) {
    const MutableBytes room = TResource_ReserveBody(body, kReadChunk);
    if (room.empty())
        return NetStatus::OutOfMemory;
    const int64_t count = TFile_Read(load.file, room);
    if (count == kFileError)
        return NetStatus::FileReadFailed;
    TResource_CommitBody(body, static_cast<int32_t>(count));
    // A short read marks the end: with room for 32767 bytes, a file of 40000 takes two reads, the
    // second giving 7233.
    return static_cast<size_t>(count) < room.size() ? NetStatus::Ok : NetStatus::TryLater;
}

TSchemeLoad* Open(TSchemeHandler& handler, TResource& resource) {
    resource.ownsBody = true;
    return TMem_New<FileLoad>(TSchemeLoad{}, &static_cast<TFileHandler&>(handler));
}

void Close(TSchemeLoad& state, TResource& resource) {
    CloseFile(state, resource);
    TMem_Delete(&static_cast<FileLoad&>(state));
}

PollResult Poll(TSchemeLoad& state, TResource& resource, Millis&) {
    auto& load = static_cast<FileLoad&>(state);
    NetStatus status = load.file == TFile::None ? OpenFile(load, resource) : NetStatus::TryLater;
    for (int32_t reads = 0;
         load.file != TFile::None && status == NetStatus::TryLater && reads < kReadsPerPoll;
         ++reads)
        status = ReadFile(load, resource.body);
    if (NetStatus_IsPending(status))
        return PollResult::Again;
    CloseFile(load, resource);
    TResource_EndBody(resource.body);
    resource.error = status;
    return status == NetStatus::Ok ? PollResult::Finished : PollResult::Failed;
}

constexpr TSchemeHandlerFuncs kFileFuncs{Open, Close, Poll, CloseFile};

}  // namespace

void TFileHandler_Init(TFileHandler& handler) {
    handler.funcs = &kFileFuncs;
}
