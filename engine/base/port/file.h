// The engine's files. Paths are the device's (see port/device_paths.h), with '|' for ':' as in
// file URLs.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/flags.h"
#include "base/strings/bytes.h"

enum class FileOpen : uint32_t {
    Read = 0x1,
    Write = 0x2,
    Create = 0x4,      ///< When it is missing.
    Truncate = 0x8,    ///< When it exists.
    Exclusive = 0x10,  ///< With Create: fail when it exists.
};
DECLARE_FLAGS(FileOpen);
using TFileOpenFlags = Flags<FileOpen>;

inline constexpr TFileOpenFlags kFileOverwrite{FileOpen::Write, FileOpen::Create,
                                               FileOpen::Truncate};

enum class TFile : int32_t { None = -1 };

/// `TFile::None` on failure. Only regular files open.
[[nodiscard]] TFile TFile_Open(std::string_view path, TFileOpenFlags flags);
/// Ignores `TFile::None`.
void TFile_Close(TFile file);

inline constexpr int64_t kFileError = -1;

/// The bytes read, fewer than asked only at the end of the file; or `kFileError`.
[[nodiscard]] int64_t TFile_Read(TFile file, MutableBytes buffer);
/// The bytes written, which are all of them; or `kFileError`.
[[nodiscard]] int64_t TFile_Write(TFile file, Bytes bytes);
/// The file's length, or `kFileError`.
int64_t TFile_GetSize(TFile file);
/// Waits until what was written to the file is on the device, where a power loss cannot take it.
[[nodiscard]] bool TFile_Sync(TFile file);
/// The same for the folder that holds `path`: a rename in it lasts only once this has succeeded.
/// True where the device cannot be asked, as nothing more can be done there.
[[nodiscard]] bool TFile_SyncFolderOf(std::string_view path);

bool TFile_Delete(std::string_view path);
/// Replaces `to` in one step: whatever happens, it holds the old contents or the new.
[[nodiscard]] bool TFile_Rename(std::string_view from, std::string_view to);
/// Makes the folder and those above it. True when it exists afterwards.
bool TFile_MakeFolder(std::string_view path);

/// Closes a file when the scope ends.
class ScopedFile {
public:
    ScopedFile(std::string_view path, TFileOpenFlags flags) : file_(TFile_Open(path, flags)) {}
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    ~ScopedFile() { TFile_Close(file_); }

    TFile get() const { return file_; }
    explicit operator bool() const { return file_ != TFile::None; }

private:
    TFile file_;
};
