// The file of a key store: nested records of a tag, a 24-bit big-endian length and a payload.
#include "base/checked.h"
#include "base/key_store/key_store.h"
#include "base/strings/str.h"
#include "base/strings/str_writer.h"
#include "base/whole_file.h"

namespace {

enum class Tag : uint8_t {
    File = 'P',      ///< An optional checksum, then the top-level keys.
    Checksum = 'C',  ///< No payload: the length field holds the checksum.
    Key = 'S',       ///< Name, values, child keys.
    Value = 'K',     ///< Name and one of the four below.
    Dword = 'i',
    String = 's',
    Binary = 'b',
    List = 'm',  ///< A count and that many strings.
};

constexpr size_t kHeaderSize = 4;
constexpr size_t kMaxPayload = 0xFFFFFF;

/// The sum of RFC 1071, which is all ones for an intact file.
uint16_t OnesComplementSum(Bytes bytes) {
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        sum += i % 2 == 0 ? bytes[i] << 8 : bytes[i];
        sum = (sum & UINT16_MAX) + (sum >> 16);
    }
    return sum;
}

/// Calls `enter` and `leave` for every key, in the file's order.
template <typename Enter, typename Leave>
void WalkKeys(const TKeyStoreKey& root, Enter enter, Leave leave) {
    for (const TKeyStoreKey* key = root.firstChild; key;) {
        enter(*key);
        const TKeyStoreKey* next = key->firstChild;
        for (; !next && key != &root; key = key->parent) {
            leave(*key);
            next = key->nextSibling;
        }
        key = next;
    }
}

class RecordWriter {
public:
    /// False when memory runs out or the store is too large for the format.
    bool writeStore(const TKeyStore& store, bool checksum) {
        open(Tag::File);
        if (checksum)
            leaf(Tag::Checksum, {}, 0);
        WalkKeys(
            store.root, [this](const TKeyStoreKey& key) { openKey(key); },
            [this](const TKeyStoreKey&) { close(); });
        close();
        if (ok_ && checksum)
            setLength(kHeaderSize, UINT16_MAX - OnesComplementSum(file.bytes()));
        return ok_;
    }

    TByteBuffer file;

private:
    void openKey(const TKeyStoreKey& key) {
        open(Tag::Key);
        string(TStrHandle_View(key.name));
        for (const TKeyStoreValue* value = key.firstValue; value; value = value->next) {
            open(Tag::Value);
            string(TStrHandle_View(value->name));
            contents(*value);
            close();
        }
    }

    void contents(const TKeyStoreValue& value) {
        switch (value.kind) {
        case KeyValueKind::Dword: return dword(value.number);
        case KeyValueKind::String: return string(value.data.text());
        case KeyValueKind::Binary: return leaf(Tag::Binary, value.data.bytes(), value.data.size());
        case KeyValueKind::List:
            open(Tag::List);
            dword(value.items.size());
            for (const ScopedStr& item : value.items)
                string(TStrHandle_View(item));
            return close();
        }
    }

    void dword(uint32_t number) {
        uint8_t bytes[sizeof number];
        ByteWriter{bytes}.u32be(number);
        leaf(Tag::Dword, bytes, sizeof bytes);
    }

    void string(std::string_view text) { leaf(Tag::String, AsBytes(text), text.size() + 1); }

    void leaf(Tag tag, Bytes payload, size_t minimumSize) {
        open(tag);
        const size_t end = file.size() + RoundUp(minimumSize, kKeyStoreAlignment);
        ok_ = ok_ && file.append(payload) && file.resize(end);
        close();
    }

    void open(Tag tag) {
        const uint8_t header[kHeaderSize] = {static_cast<uint8_t>(tag)};
        ok_ = ok_ && openRecords_.push(file.size()) && file.append(header);
    }

    void close() {
        ok_ = ok_ && file.size() - kHeaderSize <= kMaxPayload;
        if (ok_) {
            setLength(openRecords_.back(), file.size() - openRecords_.back() - kHeaderSize);
            openRecords_.pop();
        }
    }

    void setLength(size_t record, size_t length) {
        ByteWriter{file.span().subspan(record + sizeof(Tag))}.u24be(length);
    }

    TVector<size_t> openRecords_;
    bool ok_ = true;
};

struct Record {
    Tag tag;
    ByteReader payload;

    std::string_view text() const {
        const std::string_view padded = AsText(payload.rest());
        return padded.substr(0, padded.find('\0'));
    }
};

/// A record that does not fit makes `enclosing` fail.
Record ReadRecord(ByteReader& enclosing) {
    const auto tag = static_cast<Tag>(enclosing.u8());
    const uint32_t length = enclosing.u24be();
    return {tag, ByteReader{enclosing.bytes(tag == Tag::Checksum ? 0 : length)}};
}

bool TKeyStore_ReadDword(Record record, uint32_t& number) {
    number = record.payload.u32be();
    return record.tag == Tag::Dword && record.payload.ok() && record.payload.atEnd();
}

bool TKeyStore_ReadList(ByteReader list, TVector<ScopedStr>& items) {
    uint32_t count = 0;
    if (!TKeyStore_ReadDword(ReadRecord(list), count))
        return false;
    while (!list.atEnd()) {
        const Record record = ReadRecord(list);
        ScopedStr item{TStrHandle_FromBytes(record.text())};
        if (record.tag != Tag::String || !item || !items.push(std::move(item)))
            return false;
    }
    return list.ok() && items.size() == count;
}

bool ReadValue(ByteReader reader, TKeyStoreKey& key) {
    TKeyStoreValue* value = TKeyStore_AddValue(key, ReadRecord(reader).text());
    const Record data = ReadRecord(reader);
    if (!value || !reader.ok() || !reader.atEnd())
        return false;
    switch (data.tag) {
    case Tag::Dword: return TKeyStore_ReadDword(data, value->number);
    case Tag::String: value->kind = KeyValueKind::String; return value->data.append(data.text());
    case Tag::Binary:
        value->kind = KeyValueKind::Binary;
        return value->data.append(data.payload.rest()) &&
               value->data.resize(RoundUp(value->data.size(), kKeyStoreAlignment));
    case Tag::List:
        value->kind = KeyValueKind::List;
        return TKeyStore_ReadList(data.payload, value->items);
    default: return false;
    }
}

bool ReadKeys(ByteReader body, TKeyStoreKey& root) {
    TVector<ByteReader> enclosing;
    TKeyStoreKey* key = &root;
    while (body.ok() && (!body.atEnd() || !enclosing.empty())) {
        if (body.atEnd()) {
            body = enclosing.back();
            enclosing.pop();
            key = key->parent;
        } else if (const Record record = ReadRecord(body); record.tag == Tag::Key) {
            if (!enclosing.push(std::exchange(body, record.payload)) ||
                !(key = TKeyStore_AddKey(*key, ReadRecord(body).text())))
                return false;
        } else if (record.tag != Tag::Value || key == &root || !ReadValue(record.payload, *key)) {
            return false;
        }
    }
    return body.ok();
}

enum class Framing { Damaged, Unchecked, Verified };

/// Leaves `body` at the first key.
Framing OpenFile(Bytes file, ByteReader& body) {
    ByteReader reader{file};
    const Record whole = ReadRecord(reader);
    body = whole.payload;
    if (!reader.ok() || whole.tag != Tag::File)
        return Framing::Damaged;
    if (ByteReader ahead = body; ReadRecord(ahead).tag == Tag::Checksum) {
        body = ahead;
        return OnesComplementSum(file.first(reader.position())) == UINT16_MAX ? Framing::Verified
                                                                              : Framing::Damaged;
    }
    return Framing::Unchecked;
}

void WriteHexDump(TStrWriter& out, Bytes bytes) {
    constexpr size_t kBytesPerLine = 8;
    for (size_t i = 0; i < bytes.size(); ++i) {
        TStrWriter_Write(out, i % kBytesPerLine == 0 ? "\n " : " ");
        TStrWriter_WriteUIntPadded(out, bytes[i], kHex, '0', 2);
    }
    TStrWriter_Write(out, bytes.size() % kBytesPerLine != 0 ? "\n" : "");
}

void WriteValueText(TStrWriter& out, const TKeyStoreValue& value) {
    TStrWriter_Write(out, '"', TStrHandle_View(value.name), "\"=");
    switch (value.kind) {
    case KeyValueKind::Dword:
        TStrWriter_Write(out, "dword:");
        TStrWriter_WriteUIntPadded(out, value.number, kHex, '0', 2 * sizeof value.number);
        break;
    case KeyValueKind::String:
        TStrWriter_Write(out, "string:", value.data.size(), ":\"", value.data.text(), '"');
        break;
    case KeyValueKind::Binary:
        TStrWriter_Write(out, "binary:", value.data.size(), '\n');
        WriteHexDump(out, value.data.bytes());
        break;
    case KeyValueKind::List:
        TStrWriter_Write(out, "multi-string:", value.items.size(), '\n');
        for (const ScopedStr& item : value.items)
            TStrWriter_Write(out, TStrHandle_Length(item.get()), ":\"", TStrHandle_View(item),
                             "\"\n");
        break;
    }
    TStrWriter_Write(out, '\n');
}

}  // namespace

bool TKeyStore_LoadBytes(TKeyStore& store, Bytes file) {
    TKeyStore_Clear(store);
    store.modified = false;
    ByteReader body{Bytes{}};
    if (OpenFile(file, body) != Framing::Damaged && ReadKeys(body, store.root))
        return true;
    TKeyStore_Clear(store);
    return false;
}

bool TKeyStore_Load(TKeyStore& store, std::string_view path) {
    TByteBuffer file;
    return TKeyStore_LoadBytes(store, TFile_ReadWhole(path, file) ? file.bytes() : Bytes{});
}

bool TKeyStore_VerifyFile(std::string_view path) {
    TByteBuffer file;
    ByteReader body{Bytes{}};
    return TFile_ReadWhole(path, file) && OpenFile(file.bytes(), body) == Framing::Verified;
}

bool TKeyStore_Save(TKeyStore& store, std::string_view path, size_t padToSize) {
    RecordWriter writer;
    if (store.parentStore || !writer.writeStore(store, store.checksumOn) ||
        (padToSize > writer.file.size() && !writer.file.resize(padToSize)) ||
        !TFile_WriteWhole(path, writer.file.bytes()))
        return false;
    store.modified = false;
    return true;
}

std::optional<size_t> TKeyStore_GetFileSize(const TKeyStore& store) {
    RecordWriter writer;
    if (store.parentStore || !writer.writeStore(store, false))
        return std::nullopt;
    return writer.file.size();
}

bool TKeyStore_SaveText(TKeyStore& store, std::string_view path) {
    TStrBuilder out;
    TStrBuilder keyPath;
    WalkKeys(
        store.root,
        [&](const TKeyStoreKey& key) {
            TStrWriter_Write(keyPath, '/', TStrHandle_View(key.name));
            TStrWriter_Write(out, "\n[", keyPath.text(), "]\n");
            for (const TKeyStoreValue* value = key.firstValue; value; value = value->next)
                WriteValueText(out, *value);
        },
        [&](const TKeyStoreKey& key) {
            if (!keyPath.failed)
                keyPath.pos -= TStrHandle_Length(key.name.get()) + 1;
        });
    return !store.parentStore && !out.failed && !keyPath.failed &&
           TFile_WriteWhole(path, AsBytes(out.text()));
}
