#include "libjava/host/plugin/applet_record.h"

#include <algorithm>

#include "libjava/host/runtime/text.h"

namespace {

constexpr std::string_view kCodeName = "code";
constexpr std::string_view kCodeBaseName = "codebase";
constexpr char kEscape = '%';
constexpr size_t kEscapeLength = 3;
/// The first of an escape's two digits gives the high four bits of its byte.
constexpr unsigned kBitsPerHexDigit = 4;

bool IsName(const char* name, std::string_view wanted) {
    const uint32_t length = cvStrLength(name);
    return length == wanted.size() &&
           cvStrEqualsIgnoreCase(name, length, wanted.data(),
                                 static_cast<uint32_t>(wanted.size())) != 0;
}

/// Bytes whose escapes stay: decoded, they would end the path (a query or a fragment) or begin
/// an escape that was never written, and the URL that Java reads would name another place.
constexpr std::string_view kKeptEscaped = "%#?";
/// Nor is a byte beyond ASCII decoded: it would be read in the page's character set, which the
/// escape need not be in, and Java hands the browser only 8 bits of each character. Escaped, it
/// reaches the server as the page wrote it, and Java's "file:" URLs read it as UTF-8.
constexpr uint8_t kFirstNonAscii = 0x80;

bool StaysEscaped(char byte) {
    return static_cast<uint8_t>(byte) >= kFirstNonAscii ||
           kKeptEscaped.find(byte) != std::string_view::npos;
}

std::optional<uint8_t> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

}  // namespace

std::string cvPercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == kEscape && i + kEscapeLength <= text.size()) {
            const auto high = HexDigit(text[i + 1]);
            const auto low = HexDigit(text[i + 2]);
            const auto byte =
                high && low
                    ? std::optional<char>{static_cast<char>(*high << kBitsPerHexDigit | *low)}
                    : std::nullopt;
            if (byte && !StaysEscaped(*byte)) {
                decoded += *byte;
                i += kEscapeLength - 1;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

CvAppletParamsResult cvReadAppletParameters(CvAppletInstance& applet, int32_t count,
                                            const char* const* names, const char* const* values) {
    for (int32_t i = 0; i < count; i++) {
        const char* name = names && names[i] ? names[i] : "";
        const char* value = values ? values[i] : nullptr;
        if (IsName(name, kCodeName)) {
            if (!value)
                return CvAppletParamsResult::CodeWithoutValue;
            applet.code = value;
        } else if (IsName(name, kCodeBaseName)) {
            if (value)
                applet.codeBase = cvPercentDecode(value);
        } else {
            applet.parameters.push_back(std::string{name} + "=" + (value ? value : ""));
        }
    }
    return CvAppletParamsResult::Ok;
}

CvAppletList& cvApplets() {
    static CvAppletList list;
    return list;
}

CvAppletInstance* cvAppletListHead() {
    auto& records = cvApplets().records;
    return records.empty() ? nullptr : records.front().get();
}

CvAppletInstance* cvAddApplet(std::unique_ptr<CvAppletInstance> applet) {
    // The list owns the record: the table's release at tear-down only forgets it.
    applet->handle = cvHandleNewRecord(CvHandleKind::Applet, applet.get(), [](void*) {});
    if (!applet->handle)
        return nullptr;
    auto& records = cvApplets().records;
    records.insert(records.begin(), std::move(applet));
    return records.front().get();
}

std::unique_ptr<CvAppletInstance> cvTakeApplet(const CvAppletInstance* applet) {
    auto& records = cvApplets().records;
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const auto& record) { return record.get() == applet; });
    if (found == records.end())
        return nullptr;
    std::unique_ptr<CvAppletInstance> taken = std::move(*found);
    records.erase(found);
    return taken;
}

void cvNameTopWindow(CvAppletInstance& applet, void* window) {
    applet.topWindow = window;
    if (!window)
        return;
    // The browser owns the window; the table only names it, as the AWT's own windows are named.
    const CvHandle id = cvHandleNewRecord(CvHandleKind::AwtWindow, window, [](void*) {});
    applet.topWindowId = static_cast<uint32_t>(id.word);
}

void cvForgetTopWindow(CvAppletInstance& applet) {
    if (applet.topWindowId != 0)
        (void)cvHandleTakeRecord(CvHandle{static_cast<int32_t>(applet.topWindowId)},
                                 CvHandleKind::AwtWindow);
    applet.topWindowId = 0;
    applet.topWindow = nullptr;
}

void cvFreeAppletInstance(std::unique_ptr<CvAppletInstance> applet) {
    if (!applet)
        return;
    (void)cvHandleTakeRecord(applet->handle, CvHandleKind::Applet);
    cvForgetTopWindow(*applet);
}

CvAppletInstance* cvFindApplet(CvHandle handle) {
    return cvHandleFind<CvAppletInstance>(handle, CvHandleKind::Applet);
}

CvAppletInstance* cvFindListedApplet(CvHandle handle) {
    CvAppletInstance* applet = cvFindApplet(handle);
    const auto& records = cvApplets().records;
    const bool listed = std::any_of(records.begin(), records.end(),
                                    [&](const auto& record) { return record.get() == applet; });
    return applet && listed ? applet : nullptr;
}

void cvForgetApplets() {
    auto& records = cvApplets().records;
    while (!records.empty()) {
        std::unique_ptr<CvAppletInstance> record = std::move(records.front());
        records.erase(records.begin());
        cvFreeAppletInstance(std::move(record));
    }
}
