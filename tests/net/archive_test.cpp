#include "net/archive/page_saver.h"
#include "net_fixture.h"

namespace {

using namespace std::string_literals;

struct Part {
    MimeType type;
    std::string url;
    std::string body;

    bool operator==(const Part&) const = default;
};

void PrintTo(const Part& part, std::ostream* out) {
    *out << static_cast<int>(part.type) << ' ' << part.url << ' ' << part.body.substr(0, 60);
}

struct Page : TPageSaver {
    Page() = default;
    explicit Page(const std::vector<Part>& parts) {
        ownsResources = true;
        for (const Part& part : parts) {
            EXPECT_TRUE(resources.push({.contentType = part.type,
                                        .charset = "shift_jis",
                                        .url = TAtom_Intern(part.url),
                                        .body = TStrHandle_FromBytes(part.body),
                                        .bodyLength = static_cast<int32_t>(part.body.size())}));
        }
    }

    std::string Write(PageFormat format, size_t chunkSize = 1000) {
        std::string stream;
        std::vector<uint8_t> buffer(chunkSize);
        for (int32_t count; (count = TPageSaver_Write(*this, format, buffer)) > 0;)
            stream.append(buffer.begin(), buffer.begin() + count);
        return stream;
    }

    Status Read(PageFormat format, std::string_view stream, size_t chunkSize = 1000) {
        for (Status status;; stream.remove_prefix(std::min(chunkSize, stream.size()))) {
            status = TPageSaver_Read(*this, format, AsBytes(stream.substr(0, chunkSize)));
            if (status != Status::TryLater)
                return status;
        }
    }

    std::vector<Part> Parts() const {
        std::vector<Part> parts;
        for (const TSavedResource& resource : resources)
            parts.push_back({resource.contentType, std::string{resource.url->text()},
                             std::string{resource.bodyText()}});
        return parts;
    }
};

std::vector<Part> Sample() {
    std::string picture;
    for (int i = 0; i < 20'000; ++i)
        picture += static_cast<char>(i * i / 7);
    return {{MimeType::Html, "http://h/a b", "<html>\r\n--"},
            {MimeType::Gif, "http://h/" + std::string(2000, 'x'), picture},
            {MimeType::Css, "http://h/empty.css", ""}};
}

using Archive = NetTest;

TEST_F(Archive, ReadsBackEqualAtAnyChunkSize) {
    for (PageFormat format : {PageFormat::WebArchive, PageFormat::StateStream}) {
        for (const std::vector<Part>& parts : {Sample(), std::vector{Sample()[0]}}) {
            Page written{parts};
            const std::string stream = written.Write(format);
            EXPECT_EQ(TPageSaver_Measure(written, format), std::ssize(stream));
            for (size_t chunkSize : {1, 2, 31, 77, 78, 4096, 1'000'000}) {
                EXPECT_TRUE(written.Write(format, chunkSize) == stream) << chunkSize;
                Page read;
                ASSERT_EQ(read.Read(format, stream, chunkSize), Status::Ok) << chunkSize;
                EXPECT_EQ(read.Parts(), parts);
            }
        }
    }
}

TEST_F(Archive, IsReadByAnotherMimeParser) {
    const auto archive = device.Write("page.mht", Page{Sample()}.Write(PageFormat::WebArchive));
    const auto script = device.Write("read.py", R"(
import email, sys
message = email.message_from_bytes(open(sys.argv[1], "rb").read())
assert message.get_content_type() == "multipart/related" and not message.defects
for part in message.get_payload():
    sys.stdout.buffer.write(f"{part.get_content_type()} {part.get_content_charset()} "
                            f"{part['Content-Location']} ".encode() + part.get_payload(decode=True))
)");
    ASSERT_EQ(std::system(("python3 " + script.string() + " " + archive.string() + " >" +
                           (device.root / "parts").string())
                              .c_str()),
              0);
    const std::vector<Part> parts = Sample();
    EXPECT_TRUE(device.Read("parts") == "text/html shift_jis " + parts[0].url + " " +
                                            parts[0].body + "image/gif None " + parts[1].url + " " +
                                            parts[1].body + "text/css shift_jis " + parts[2].url +
                                            " ");
}

TEST_F(Archive, FindsThePageInAMailMessage) {
    const std::string png = "\x89PNG\r\n\x1A\n\0\0"s;
    const std::string related =
        "Content-Type: multipart/related; boundary=in\r\n\r\npreamble\r\n"
        "--in\r\nContent-Type: text/x-odd\r\n\r\nodd\r\n"
        "--in\r\nContent-Type: application/octet-stream\r\nContent-ID: <p@h>\r\n"
        "Content-Transfer-Encoding: binary\r\n\r\n" +
        png +
        "\r\n"
        "--in\r\nContent-Type: text/html\r\nContent-Location: http://h/\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\n<a=\r\n=3D>\r\n"
        "--in--\r\nepilogue\r\n";
    const std::string plain = "--out\r\nContent-Type: text/plain\r\n\r\nplain\r\n";
    const std::string alternatives =
        "Content-Type: multipart/alternative; boundary=out\r\n\r\n" + plain;
    const struct {
        std::string message;
        std::vector<Part> parts;
    } cases[] = {
        {alternatives + "--out\r\n" + related + plain + "--out--",
         {{MimeType::Html, "http://h/", "<a=>\r\n"},
          {MimeType::Png, "cid:p@h", png},
          {MimeType::Unknown, "0", "odd\n"}}},
        {alternatives + "--out\r\nContent-Type: text/html\r\n\r\n<p>\r\n--out--\r\n",
         {{MimeType::Html, "0", "<p>\n"}}},
        {"Content-Type: text/plain\r\n\r\nno line end",
         {{MimeType::PlainText, "0", "no line end"}}},
    };
    for (const auto& [message, parts] : cases) {
        Page page;
        ASSERT_EQ(page.Read(PageFormat::WebArchive, message, 1), Status::Ok) << message;
        EXPECT_EQ(page.Parts(), parts);
    }
}

TEST_F(Archive, APageThatIsNotHtmlStaysFirstAndAUrlCannotForgeLines) {
    Page written{{{MimeType::Wml, "a\r\n\r\nb", "deck"},
                  {MimeType::Wbmp, "w", "1"},
                  {MimeType::Gif, "g", "2"}}};
    Page read;
    ASSERT_EQ(read.Read(PageFormat::WebArchive, written.Write(PageFormat::WebArchive)), Status::Ok);
    EXPECT_EQ(read.Parts(), (std::vector<Part>{{MimeType::Wml, "a%0d%0a%0d%0ab", "deck"},
                                               {MimeType::Gif, "g", "2"},
                                               {MimeType::Wbmp, "w", "1"}}));
}

std::string Words(std::initializer_list<int32_t> words) {
    std::string bytes;
    for (uint32_t word : words)
        bytes += {char(word), char(word >> 8), char(word >> 16), char(word >> 24)};
    return bytes;
}

TEST_F(Archive, TheStateStreamWritesASharedBodyOnce) {
    const ScopedAtom url = Atom("u");
    const ScopedStr head{TStrHandle_FromBytes("hd")};
    const ScopedStr body{TStrHandle_FromBytes("body")};
    Page page;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(page.resources.push(
            {MimeType::Css, "", url.get(), head.get(), body.get(), 4, -1, {7, 8}}));
    const std::string stream = page.Write(PageFormat::StateStream);
    EXPECT_EQ(stream, "BL30PS00" + Words({2, 9, 1, 2, 4, -1, 0, 7, 8}) + "uhdbody" +
                          Words({-1000, 0, 0, 0, 0, 0, 0, 0}));
    Page read;
    ASSERT_EQ(read.Read(PageFormat::StateStream, stream), Status::Ok);
    EXPECT_EQ(read.Parts(), page.Parts());
}

TEST_F(Archive, RefusesDamagedStreams) {
    const std::string multipart = "Content-Type: multipart/related; boundary=b\r\n\r\n";
    for (const std::string& message :
         {"Subject: no type\r\n\r\n"s, "Content-Type: multipart/related\r\n\r\n--\r\n"s,
          multipart + "--b--\r\n", multipart + "--b\r\nContent-Type: text/html\r\n\r\ncut\r\n",
          "Content-Type: text/html\r\nContent-Transfer-Encoding: uuencode\r\n\r\nx\r\n"s})
        EXPECT_EQ(Page{}.Read(PageFormat::WebArchive, message), Status::Failed) << message;

    for (const std::string& rest :
         {Words({-1}), Words({INT32_MAX}), Words({1, -1000, 0, 0, 0, 0, 0, 0, 0}),
          Words({1, INT32_MIN, 0, 0, 0, 0, 0, 0, 0}), Words({1, 0, 1, -1, 0, 0, 0, 0, 0}) + "u",
          Words({1, 0, 1, INT32_MAX, INT32_MAX, 0, 0, 0, 0}) + "u"})
        EXPECT_EQ(Page{}.Read(PageFormat::StateStream, "BL30PS00" + rest), Status::Failed);
}

TEST_F(Archive, ServesASavedPageAndFetchesOnlyWhatItLacks) {
    server.Serve("*", HttpReply::Ok("live"));
    Page page{{{MimeType::Html, server.Url("/saved"), "saved"}}};
    page.stillToServe = 1;
    net->manager.savedPage = &page;
    const Ask saved{CacheMode::SavedPage, ResourceFlag::SavedPage};
    EXPECT_EQ(Fetch("/saved", saved).body, "saved");
    EXPECT_EQ(page.stillToServe, 0);
    EXPECT_EQ(Fetch("/other", saved).body, "live");
    net->manager.defaultCacheMode = CacheMode::SavedPage;
    EXPECT_TRUE(Fetch("/third", saved).failed);
    EXPECT_EQ(RequestCount(), 1u);
}

}  // namespace
