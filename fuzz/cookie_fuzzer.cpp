// The input is a URL, a line feed and a Set-Cookie value; and, as a whole, a cookie file.
#include <cstdlib>

#include "base/strings/bytes.h"
#include "base/strings/text_cursor.h"
#include "net/http/cookie_jar.h"
#include "net/http/http_head.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = AsText({data, size});
    TTextCursor sides{input};
    TTextCursor_FindByte(sides, '\n', Split::DropMatch);

    TCookieJar jar;
    TCookieJar_SetCookie(jar, sides.token, sides.rest);
    // One cookie must never read back from the file as more.
    TCookieJar reloaded;
    TCookieJar_Load(reloaded, TStrHandle_View(ScopedStr{TCookieJar_Save(jar)}));
    if (reloaded.cookies.count > 1)
        std::abort();

    TCookieJar_Load(jar, input);
    const ScopedStr header{TCookieJar_BuildHeader(jar, sides.token, /*secure=*/true)};
    if (!THttpHead_IsSafeValue(TStrHandle_View(header)))
        std::abort();
    return 0;
}
