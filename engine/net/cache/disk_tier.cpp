// An entry file holds the response's head, its body and its saved certificates, back to back.
// The index is a run of records: twenty little-endian words, five texts, and padding.
#include "net/cache/disk_tier.h"

#include <algorithm>

#include "base/checked.h"
#include "base/port/file.h"
#include "base/strings/str.h"
#include "base/whole_file.h"

namespace {

constexpr std::string_view kIndexName = "cache.fat";
constexpr std::string_view kEntrySuffix = ".dcf";
constexpr int kNumberDigits = 8;
constexpr int32_t kLargestNumber = 99'999'999;
constexpr int64_t kBlockSize = 1024;
constexpr size_t kRecordAlignment = 8;
// Twenty words of four bytes each, as WriteRecord writes them. TDiskCacheTier_Measure builds on
// it, so a word added to the record must be counted here too.
constexpr size_t kRecordHeadSize = 80;
/// The index's word for a response that came through the proxy.
constexpr uint32_t kViaProxy = 4;

TDiskCacheTier& AsDisk(TCacheTier& tier) {
    return static_cast<TDiskCacheTier&>(tier);
}

ScopedStr IndexPath(const TDiskCacheTier& tier) {
    return ScopedStr{TStrHandle_Join(TStrHandle_View(tier.prefix), kIndexName)};
}

/// Always made from the number. The path in the index could name any file.
ScopedStr EntryPath(const TDiskCacheTier& tier, int32_t number) {
    TStrBuilder path;
    TStrWriter_Write(path, TStrHandle_View(tier.prefix));
    // Number 42 under the prefix "cache/" gives "cache/00000042.dcf". The fixed eight digits let
    // TDiskCacheTier_Measure count a path's length without building it.
    TStrWriter_WriteUIntPadded(path, number, kDecimal, '0', kNumberDigits);
    TStrWriter_Write(path, kEntrySuffix);
    return ScopedStr{path.finish()};
}

bool IsNumberTaken(const TDiskCacheTier& tier, int32_t number) {
    for (const TCacheItem& item : tier.items) {
        if (item.fileNumber == number)
            return true;
    }
    return std::ranges::find(tier.retired, number) != tier.retired.end();
}

// One pass finds a number that no item has. The candidate starts at 1 and, whenever an item bears
// it, jumps past the highest number seen so far, so it never equals one already passed. With items
// 3, 1, 4 it goes from 1 to 4 and then to 5.
int32_t ChooseNumber(const TDiskCacheTier& tier) {
    int32_t candidate = 1;
    int32_t highest = 0;
    for (const TCacheItem& item : tier.items) {
        highest = std::max(highest, item.fileNumber);
        if (item.fileNumber == candidate)
            candidate = highest + 1;
    }
    // Here only a retired number can still clash, or the digits run out. The search from 1 upwards
    // then fills gaps, with a full scan for each number tried.
    if (candidate <= kLargestNumber && !IsNumberTaken(tier, candidate))
        return candidate;
    for (candidate = 1; IsNumberTaken(tier, candidate);)
        ++candidate;
    return candidate;
}

bool CopyText(ScopedStr& field, std::string_view text) {
    field.reset(text.empty() ? nullptr : TStrHandle_FromBytes(text));
    return field || text.empty();
}

/// All but what the entry file holds.
bool CopyDescription(TCacheEntry& to, const TCacheEntry& from) {
    static_cast<TCacheFacts&>(to) = from;
    // The copy holds its own reference to the URL atom. The request body is appended, not
    // assigned, so the target must come in with an empty one.
    to.url.reset(TAtom_Retain(from.url.get()));
    return to.requestBody.append(from.requestBody.bytes()) &&
           CopyText(to.etag, TStrHandle_View(from.etag)) &&
           CopyText(to.lastModified, TStrHandle_View(from.lastModified));
}

/// The index has no place for a status, and no business with posted data or passwords.
bool BelongsOnDisk(const TCacheEntry& entry) {
    const TUrlParts parts = TUrl_Parse(entry.url->text());
    return !entry.noStore && entry.status == HttpStatus::Ok && entry.requestBody.empty() &&
           TUrlParts_GetHostName(parts) == parts.host;
}

// The file holds no lengths of its own, so the order of the parts must match ReadEntryFile. A
// failure can leave a partial file, which TDiskCacheTier_Store has removed.
bool WriteEntryFile(std::string_view path, const TCacheEntry& entry) {
    TByteBuffer certificates;
    if (!TServerCertificates_Save(entry.certificates.get(), certificates))
        return false;
    const ScopedFile file{path, kFileOverwrite};
    for (std::string_view part : {TStrHandle_View(entry.head),
                                  {entry.body->data, static_cast<size_t>(entry.bodyLength)},
                                  certificates.text()}) {
        if (!file || TFile_Write(file.get(), AsBytes(part)) == kFileError)
            return false;
    }
    return true;
}

bool ReadExactly(const ScopedFile& file, char* destination, int32_t length) {
    return TFile_Read(file.get(), {reinterpret_cast<uint8_t*>(destination), size_t(length)}) ==
           length;
}

// Reads by the lengths already in the entry, which come from the tier's item. Failed makes
// TDiskCacheTier_Fetch drop the item; OutOfMemory leaves it for another try.
Status ReadEntryFile(std::string_view path, TCacheEntry& entry) {
    const ScopedFile file{path, FileOpen::Read};
    // Checked before anything is allocated, so lengths that the file does not bear out never size
    // a buffer. A head of 300 bytes and a body of 5000 without certificates need exactly 5300. The
    // sum is taken in 64 bits because large lengths would overflow 32.
    if (!file || TFile_GetSize(file.get()) !=
                     int64_t{entry.headLength} + entry.bodyLength + entry.certificatesSize)
        return Status::Failed;
    TByteBuffer certificates;
    entry.head.reset(TMem_NewHandleClear(size_t(entry.headLength) + 1));
    entry.body.reset(TMem_NewHandle(entry.bodyLength));
    if (!entry.head || !entry.body || !certificates.resize(entry.certificatesSize))
        return Status::OutOfMemory;
    if (!ReadExactly(file, entry.head->data, entry.headLength) ||
        !ReadExactly(file, entry.body->data, entry.bodyLength) ||
        !ReadExactly(file, certificates.chars(), entry.certificatesSize))
        return Status::Failed;
    if (!certificates.empty())
        entry.certificates.reset(TServerCertificates_Restore(certificates.bytes()));
    return certificates.empty() || entry.certificates ? Status::Ok : Status::Failed;
}

// The record size must cover exactly what WriteRecord writes. A URL of 50 bytes, a path of 42, an
// ETag of 20 and a date of 29 make 80 + 141 = 221, rounded up to 224. Head and certificates share
// their blocks while the body has its own: 300 and 5000 bytes count as 1024 and 5120.
TCacheSizes TDiskCacheTier_Measure(const TCacheTier& tier, const TCacheEntry& entry) {
    const size_t pathLength =
        TStrHandle_View(static_cast<const TDiskCacheTier&>(tier).prefix).size() + kNumberDigits +
        kEntrySuffix.size();
    const size_t texts = entry.url->length + entry.requestBody.size() + pathLength +
                         TStrHandle_View(entry.etag).size() +
                         TStrHandle_View(entry.lastModified).size();
    return {int64_t(RoundUp(kRecordHeadSize + texts, kRecordAlignment)),
            int64_t(RoundUp(size_t(entry.headLength) + entry.certificatesSize, kBlockSize)),
            int64_t(RoundUp(entry.bodyLength, kBlockSize))};
}

void TDiskCacheTier_Remove(TCacheTier& tier, TCacheItem& item) {
    TDiskCacheTier& disk = AsDisk(tier);
    // Copied out first, because the item is gone after TCacheTier_DropItem.
    const int32_t number = item.fileNumber;
    if (const ScopedStr path = EntryPath(disk, number))
        TFile_Delete(TStrHandle_View(path));
    TCacheTier_DropItem(tier, item);
    // Set before the push, because TDiskCacheTier_WriteIndex does nothing while the flag is clear.
    // The item is off the list by then, so a new index leaves it out.
    disk.dirty = true;
    // What cannot be remembered must leave the index at once.
    if (!disk.retired.push(number))
        TDiskCacheTier_WriteIndex(disk);
}

bool TDiskCacheTier_Store(TCacheTier& tier, TCacheEntry& entry) {
    TDiskCacheTier& disk = AsDisk(tier);
    const int32_t number = ChooseNumber(disk);
    const ScopedStr path = EntryPath(disk, number);
    TCacheEntry description;
    TCacheItem* item = path && CopyDescription(description, entry)
                           ? TCacheTier_AddItem(tier, std::move(description), /*atFront=*/true)
                           : nullptr;
    if (!item)
        return false;
    item->fileNumber = number;
    item->entry.headLength = static_cast<int32_t>(TStrHandle_View(entry.head).size());
    disk.dirty = true;
    TFile_MakeFolder(TStrHandle_View(disk.prefix));
    if (WriteEntryFile(TStrHandle_View(path), entry))
        return true;
    // The item was listed before its file was written, so undoing it takes the full removal: the
    // partial file is deleted and its number retired.
    TDiskCacheTier_Remove(tier, *item);
    return false;
}

bool TDiskCacheTier_Fetch(TCacheTier& tier, TCacheItem& item, TCacheEntry& entry) {
    const ScopedStr path = EntryPath(AsDisk(tier), item.fileNumber);
    if (!path || !CopyDescription(entry, item.entry))
        return false;
    const Status status = ReadEntryFile(TStrHandle_View(path), entry);
    // After this the item no longer exists. Running out of memory says nothing against the file,
    // so that case keeps it.
    if (status == Status::Failed)
        TDiskCacheTier_Remove(tier, item);
    return status == Status::Ok;
}

constexpr TCacheTierFuncs kDiskFuncs{TDiskCacheTier_Measure, TDiskCacheTier_Store,
                                     TDiskCacheTier_Fetch, TDiskCacheTier_Remove};

void WriteRecord(ByteWriter& index, const TCacheItem& item, std::string_view path) {
    const TCacheEntry& entry = item.entry;
    const std::string_view texts[] = {entry.url->text(), entry.requestBody.text(),
                                      TStrHandle_View(entry.etag),
                                      TStrHandle_View(entry.lastModified), path};
    const size_t end = index.size() + item.sizes.recordBytes;
    const auto word = [&index](auto value) { index.u32le(static_cast<uint32_t>(value)); };
    word(item.sizes.recordBytes);
    word(entry.method);
    word(entry.fetchedAt.day);
    word(entry.fetchedAt.ms);
    word(entry.bodyLength);
    word(entry.expectedLength);
    word(entry.headLength);
    word(entry.contentType);
    word(entry.incomplete);
    word(entry.viaProxy ? kViaProxy : 0);
    word(entry.expires.day);
    word(entry.expires.ms);
    // The record has no word for no-cache, so it is saved as must-revalidate and comes back as
    // that.
    word(entry.noCache ? ExpiryKind::MustRevalidate : entry.expiryKind);
    word(item.fileNumber);
    for (std::string_view text : texts)
        word(text.size());
    word(entry.certificatesSize);
    for (std::string_view text : texts)
        index.text(text);
    index.fill(0, end - index.size());
}

struct IndexRecord {
    TCacheFacts facts;
    int32_t number = 0;
    std::string_view url;
    std::string_view requestBody;
    std::string_view etag;
    std::string_view lastModified;
    std::string_view path;
};

/// Nothing for a damaged record.
std::optional<IndexRecord> ReadRecord(ByteReader& index) {
    const size_t start = index.position();
    const size_t length = index.u32le();
    IndexRecord record;
    TCacheFacts& facts = record.facts;
    facts.freshThisRun = false;
    facts.method = static_cast<HttpMethod>(index.i32le());
    // Within braces the calls run from left to right, so the day is read before the milliseconds.
    // The arguments of a function call would not promise that.
    facts.fetchedAt = {index.i32le(), index.i32le()};
    facts.bodyLength = index.i32le();
    facts.expectedLength = index.i32le();
    facts.headLength = index.i32le();
    facts.contentType = static_cast<MimeType>(index.i32le());
    facts.incomplete = index.u32le() != 0;
    facts.viaProxy = index.u32le() != 0;
    facts.expires = {index.i32le(), index.i32le()};
    facts.expiryKind = static_cast<ExpiryKind>(index.i32le());
    record.number = index.i32le();
    // All five sizes come before the first text, so they are collected with their destinations
    // first. The views point into the index's bytes, which must outlive the record.
    std::pair<std::string_view*, size_t> texts[] = {{&record.url, index.u32le()},
                                                    {&record.requestBody, index.u32le()},
                                                    {&record.etag, index.u32le()},
                                                    {&record.lastModified, index.u32le()},
                                                    {&record.path, index.u32le()}};
    facts.certificatesSize = index.i32le();
    for (auto [text, size] : texts)
        *text = index.text(size);

    // A record must be at least as long as what was read of it, or the subtraction below would
    // wrap around.
    if (!index.ok() || length > INT32_MAX || length < index.position() - start ||
        std::min({facts.bodyLength, facts.headLength, facts.certificatesSize, record.number}) < 0 ||
        record.number > kLargestNumber || facts.contentType < MimeType::Unknown)
        return std::nullopt;
    // Skips the padding: a record of 224 bytes with 221 read leaves 3. The bound lets a last
    // record pass whose padding was cut off.
    index.skip(std::min(start + length - index.position(), index.remaining()));
    return record;
}

}  // namespace

bool TDiskCacheTier_Init(TDiskCacheTier& tier, std::string_view folder) {
    tier.funcs = &kDiskFuncs;
    tier.blockSize = kBlockSize;
    tier.prefix.reset(TStrHandle_Join(folder, folder.empty() ? "" : "/"));
    return static_cast<bool>(tier.prefix);
}

bool TDiskCacheTier_Load(TDiskCacheTier& tier) {
    const ScopedStr path = IndexPath(tier);
    TByteBuffer index;
    return path && (!TFile_ReadWhole(TStrHandle_View(path), index) ||
                    TDiskCacheTier_ReadIndex(tier, index.bytes()));
}

bool TDiskCacheTier_ReadIndex(TDiskCacheTier& tier, Bytes index) {
    ByteReader reader{index};
    while (const std::optional<IndexRecord> record = ReadRecord(reader)) {
        TCacheEntry entry{record->facts, ScopedAtom{TAtom_Intern(record->url)}};
        if (!entry.url || !entry.requestBody.append(record->requestBody) ||
            !CopyText(entry.etag, record->etag) ||
            !CopyText(entry.lastModified, record->lastModified))
            return false;
        // Two items with one number would share a file, and removing one would delete the other's
        // body. This ends the reading but keeps what came before.
        if (THash_Find(tier.index, entry.key()) || IsNumberTaken(tier, record->number))
            break;
        // Records are written newest first, so appending each one restores the order that eviction
        // goes by.
        TCacheItem* item = TCacheTier_AddItem(tier, std::move(entry), /*atFront=*/false);
        if (!item)
            return false;
        item->fileNumber = record->number;
    }
    return true;
}

bool TDiskCacheTier_Insert(TDiskCacheTier& tier, TCacheEntry& entry) {
    if (BelongsOnDisk(entry))
        return TCacheTier_Insert(tier, entry);
    // An older copy under the same key must go as well, or it would be found in place of the
    // response refused here.
    TCacheTier_RemoveKey(tier, entry.key());
    return false;
}

bool TDiskCacheTier_WriteIndex(TDiskCacheTier& tier) {
    // Clearing the flag also keeps a second TDiskCacheTier_Destroy from writing: the list is empty
    // by then, and an empty index would replace the full one.
    if (!std::exchange(tier.dirty, false))
        return false;
    size_t size = 0;
    for (const TCacheItem& item : tier.items)
        size += item.sizes.recordBytes;
    const ScopedStr indexPath = IndexPath(tier);
    TByteBuffer index;
    if (!indexPath)
        return false;

    bool complete = index.resize(size);
    ByteWriter writer{index.span()};
    for (const TCacheItem& item : tier.items) {
        const ScopedStr path = EntryPath(tier, item.fileNumber);
        if ((complete = complete && path))
            WriteRecord(writer, item, TStrHandle_View(path));
    }
    if (complete && TFile_WriteWhole(TStrHandle_View(indexPath), index.bytes())) {
        // The file now on disk names none of these numbers, so they may be used again.
        tier.retired.clear();
        return true;
    }
    TFile_Delete(TStrHandle_View(indexPath));  // The old one may name files that now hold others.
    return false;
}

void TDiskCacheTier_Destroy(TDiskCacheTier& tier) {
    // The index is made from the items and its path from the prefix, so both must last until it is
    // written.
    TDiskCacheTier_WriteIndex(tier);
    TCacheTier_Destroy(tier);
    tier.prefix.reset();
}
