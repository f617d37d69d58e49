#include "net_fixture.h"

namespace {

const std::string kNextYear = "; expires=Tue, 01-Jun-04 00:00:00 GMT";

class Cookies : public NetTest {
protected:
    TCookieJar& jar() { return context().cookieJar; }
    Status Set(std::string_view url, std::string_view header) {
        return TCookieJar_SetCookie(jar(), url, header);
    }
    std::string HeaderFor(std::string_view url) {
        return Take(TCookieJar_BuildHeader(jar(), url, url.starts_with("https")));
    }
};

TEST_F(Cookies, GoOnlyWhereTheyBelong) {
    const struct {
        const char* from;
        const char* cookie;
        const char* to;
        bool sent;
    } cases[] = {
        {"http://example.com/", "id=1", "http://www.EXAMPLE.com/", true},
        {"http://example.com/", "id=1", "http://evilexample.com/", false},
        {"http://example.com/", "id=1", "http://example.com.evil.org/", false},
        {"http://example.com/", "id=1", "http://example.com@evil.org/", false},
        {"http://me:pw@example.com/", "id=1", "http://example.com/", true},
        {"http://a.example.com/", "id=1; Domain=.example.com", "http://b.example.com/", true},
        {"http://example.com/", "id=1; domain=.example.com", "http://example.com/", true},
        {"http://example.com/", "id=1; domain=.example.com", "http://www.example.com/", true},
        {"http://example.com/", "id=1; domain=.www.example.com", "http://example.com/", false},
        {"http://a.example.com/", "id=1; domain=example.com.", "http://a.example.com/", false},
        {"http://a.example.com/", "id=1; domain=.com", "http://a.example.com/", false},
        {"http://ba.example.com/", "id=1; domain=a.example.com", "http://a.example.com/", false},
        {"http://1.2.3.4/", "id=1; domain=.2.3.4", "http://9.2.3.4/", false},
        {"http://h/a/page", "id=1", "http://h/a/b/c", true},
        {"http://h/a/page", "id=1", "http://h/page", false},
        {"http://h/", "id=1; secure", "http://h/", false},
        {"http://h/", "id=1; secure", "https://h/", true},
        {"http://h/", "id=1;; secure", "http://h/", true},
        {"http://h/", "id=1\nbank\t/", "http://h/", false},
    };
    for (auto [from, cookie, to, sent] : cases) {
        TCookieJar_Clear(jar());
        Set(from, cookie);
        EXPECT_EQ(HeaderFor(to), sent ? "id=1" : "") << cookie << " to " << to;
    }
}

TEST_F(Cookies, AreOrderedReplacedDeletedAndExpired) {
    Set("http://h/", "a=1" + kNextYear);
    Set("http://h/", "b=1; path=/dir");
    Set("http://h/", "c=1");
    Set("http://h/", "d=1");
    Set("http://H/", "c=2");
    Set("http://h/", "d=; expires=Thu, 01 Jan 1970 00:00:01 GMT");
    Set("http://h/", "e=1");
    Set("http://h/", "e=2; expires=0");
    Set("http://h/", "f=1; expires=never");
    EXPECT_EQ(HeaderFor("http://h/dir/x"), "b=1; a=1; c=2; e=2; f=1");
    clock.start.day += 400;
    EXPECT_EQ(HeaderFor("http://h/"), "c=2; e=2; f=1");
}

TEST_F(Cookies, TheLeastRecentlyUsedMakesRoom) {
    TCookieJar_SetLimits(jar(), {.total = 3, .perDomain = 2, .bytes = 4});
    Set("http://one/", "a=12345");
    for (const char* cookie : {"b=1", "c=1", "d=1"})
        Set("http://two/", cookie);
    EXPECT_EQ(HeaderFor("http://one/"), "a=123");
    Set("http://three/", "e=1");
    EXPECT_EQ(HeaderFor("http://two/"), "d=1");
    EXPECT_EQ(Set("http://one/", "toolong=1"), Status::BadArgument);
}

TEST_F(Cookies, SurviveARestartWhenTheyHaveADate) {
    const std::string port = ":" + std::to_string(server.Port());
    server.Serve("/",
                 HttpReply::Ok("", "text/html",
                               "Set-Cookie: kept=a=b" + kNextYear + "\r\nSet-Cookie: gone=1\r\n"));
    Alias("example.com");
    Fetch("http://example.com" + port + "/");
    const std::string file = Take(TCookieJar_Save(jar()));
    EXPECT_EQ(file, "example.com\t/\t1\t01 Jun 2004 00:00:00 GMT\tkept\ta=b\n");

    Restart();
    EXPECT_FALSE(TCookieJar_Load(jar(), file + "damaged\n"));
    for (const std::string host : {"example.com", "evilexample.com"}) {
        Alias(host);
        Fetch("http://" + host + port + "/other");
        EXPECT_EQ(LastRequest().Header("Cookie"), host == "example.com" ? "kept=a=b" : "");
    }
}

}  // namespace
