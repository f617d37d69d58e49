#include "base/whole_file.h"

#include "base/port/file.h"
#include "base/strings/str_writer.h"

namespace {

// The bytes must be on the device before the rename, or a power loss could leave the new name on
// an empty file.
bool WriteToDevice(std::string_view path, Bytes contents) {
    const ScopedFile file{path, kFileOverwrite};
    return file && TFile_Write(file.get(), contents) != kFileError && TFile_Sync(file.get());
}

}  // namespace

bool TFile_ReadWhole(std::string_view path, TByteBuffer& contents) {
    const ScopedFile file{path, FileOpen::Read};
    const int64_t size = TFile_GetSize(file.get());
    return size != kFileError && contents.resize(size) &&
           TFile_Read(file.get(), contents.span()) == size;
}

bool TFile_WriteWhole(std::string_view path, Bytes contents) {
    const ScopedStr draftPath{TStrHandle_Join(path, ".new")};
    if (!draftPath)
        return false;
    const std::string_view draft = TStrHandle_View(draftPath);
    if (!WriteToDevice(draft, contents) || !TFile_Rename(draft, path)) {
        TFile_Delete(draft);
        return false;
    }
    return TFile_SyncFolderOf(path);
}
