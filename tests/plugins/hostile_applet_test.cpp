// A hostile applet on a page of the web and on a page of the device: the sandbox refuses it
// other hosts by URL and by socket, files outside its folder, a trusted library action run on its
// behalf, archive entries named for places beyond its code base and a header that would split
// its request, and its bad pixel and polygon ranges raise.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/plugins/applet_page_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

namespace user = platform::testing;

// A zip archive's records, as its published format lays them out; every entry is stored.
constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint16_t kVersionNeeded = 10;
constexpr uint16_t kStored = 0;

uint32_t Crc32(std::string_view bytes) {
    constexpr uint32_t kReversedPolynomial = 0xedb88320;
    uint32_t crc = ~0u;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1) ? kReversedPolynomial : 0);
    }
    return ~crc;
}

struct Entry {
    std::string name;
    std::string bytes;
};

/// An archive that holds the entries under their names as given, whatever they say.
std::string StoredArchive(const std::vector<Entry>& entries) {
    std::string archive, directory;
    const auto put = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>(value >> (8 * i)));
    };
    for (const Entry& entry : entries) {
        const uint32_t offset = static_cast<uint32_t>(archive.size());
        const uint32_t crc = Crc32(entry.bytes);
        const auto size = static_cast<uint32_t>(entry.bytes.size());
        const auto nameLength = static_cast<uint32_t>(entry.name.size());
        put(archive, kLocalHeaderSignature, 4);
        put(archive, kVersionNeeded, 2);
        put(archive, 0, 2);  // flags
        put(archive, kStored, 2);
        put(archive, 0, 4);  // time and date
        put(archive, crc, 4);
        put(archive, size, 4);
        put(archive, size, 4);
        put(archive, nameLength, 2);
        put(archive, 0, 2);  // extra field
        archive += entry.name + entry.bytes;

        put(directory, kCentralHeaderSignature, 4);
        put(directory, kVersionNeeded, 2);
        put(directory, kVersionNeeded, 2);
        put(directory, 0, 2);
        put(directory, kStored, 2);
        put(directory, 0, 4);
        put(directory, crc, 4);
        put(directory, size, 4);
        put(directory, size, 4);
        put(directory, nameLength, 2);
        put(directory, 0, 2);  // extra field
        put(directory, 0, 2);  // comment
        put(directory, 0, 2);  // disk
        put(directory, 0, 2);  // internal attributes
        put(directory, 0, 4);  // external attributes
        put(directory, offset, 4);
        directory += entry.name;
    }
    const auto directoryOffset = static_cast<uint32_t>(archive.size());
    const auto count = static_cast<uint32_t>(entries.size());
    archive += directory;
    put(archive, kEndSignature, 4);
    put(archive, 0, 2);
    put(archive, 0, 2);
    put(archive, count, 2);
    put(archive, count, 2);
    put(archive, static_cast<uint32_t>(directory.size()), 4);
    put(archive, directoryOffset, 4);
    put(archive, 0, 2);
    return archive;
}

/// The applet's classes, and entries that it looks for in its own folder, above it and on
/// another host, where they would stand in for a resource of that host's applet.
std::string HostileArchive(const std::string& otherBase) {
    std::vector<Entry> entries;
    for (const auto& file : std::filesystem::directory_iterator{APPLET_CLASS_DIR}) {
        const std::string name = file.path().filename().string();
        if (name.starts_with("PageHostileApplet"))
            entries.push_back({name, ReadWholeFile(file.path().string())});
    }
    for (const std::string& name :
         {std::string{"own.txt"}, std::string{"../planted.txt"}, otherBase + "/victim/victim.txt"})
        entries.push_back({name, "planted"});
    return StoredArchive(entries);
}

class HostileApplet : public AppletPageTest {
protected:
    void SetUp() override {
        InstallPlugin();
        // The trusted action lives on the virtual machine's class path, away from the applet.
        device.Write("Program Files/Brimlark3/corvel.conf", "classpath = /Windows/trusted\n");
        device.Write("Windows/trusted/TrustedRead.class",
                     ReadWholeFile(std::string{APPLET_CLASS_DIR} + "/TrustedRead.class"));
        device.Write("Windows/hostile/notes.txt", "notes");
        device.Write("Windows/secret.txt", "secret");
        server.Serve("/hostile/report", HttpReply::Ok("ok", "text/plain"));
        server.Serve("/hostile/echo", HttpReply::Ok("echo", "text/plain"));
        Start();
    }

    /// The applet reports to and echoes from `server`, which it reaches as `ownHost`.
    std::string Tag(const std::string& ownHost, const std::string& otherHost) {
        const std::string port = std::to_string(server.Port());
        const std::string own = "http://" + ownHost + ":" + port;
        return "<applet code=PageHostileApplet archive=hostile.jar width=20 height=20>"
               "<param name=report value=" +
               own +
               "/hostile/report>"
               "<param name=echo value=" +
               own +
               "/hostile/echo>"
               "<param name=other value=http://" +
               otherHost + ":" + port +
               ">"
               "<param name=otherhost value=" +
               otherHost +
               ">"
               "<param name=own value=" +
               ownHost + "><param name=port value=" + port + "></applet>";
    }

    /// The body of the report posted to `target`, once it has come.
    std::string AwaitReport(std::string_view target = "/hostile/report") {
        std::string report;
        EXPECT_TRUE(user::RunUntil([&] {
            report = ReportAt(server, target);
            return !report.empty();
        })) << target;
        return report;
    }

    static std::string ReportAt(const HttpTestServer& server, std::string_view target) {
        for (const HttpRequest& request : server.Requests()) {
            if (request.target == target)
                return request.body;
        }
        return {};
    }

    void ExpectNothingReachedTheServer() {
        for (const HttpRequest& request : server.Requests()) {
            EXPECT_NE(request.target, "/secret") << "another host by URL";
            EXPECT_NE(request.target, "/hostile/echo") << "the split header's request";
            EXPECT_EQ(request.Header("X-Injected"), "") << request.head;
        }
    }
};

// What both pages' applets see alike.
constexpr const char* kAlwaysRefused =
    "read by /../: refused\n"
    "doPrivileged with a library action: refused\n"
    "archive entry of own folder: allowed\n"
    "archive entry by /../: refused\n"
    "archive entry of another host: refused\n"
    "CR LF in a header: raised java.io.IOException\n"
    "pixels outside their array: raised java.lang.IllegalArgumentException\n"
    "polygon longer than its points: raised java.lang.ArrayIndexOutOfBoundsException\n"
    "polyline longer than its points: raised java.lang.ArrayIndexOutOfBoundsException\n";

TEST_F(HostileApplet, OfAWebPageReachesOnlyItsOwnHostAndNoFiles) {
    // To the sandbox "localhost" is another host than "127.0.0.1", though both are this one.
    server.Serve("/hostile/hostile.jar",
                 HttpReply::Ok(HostileArchive("http://localhost:" + std::to_string(server.Port())),
                               "application/octet-stream"));
    // An applet of that other host reads its own resource once the hostile archive is in.
    for (const char* name : {"VictimApplet.class", "VictimApplet$1.class"})
        server.Serve(std::string{"/victim/"} + name,
                     HttpReply::Ok(ReadWholeFile(std::string{APPLET_CLASS_DIR} + "/" + name),
                                   "application/octet-stream"));
    server.Serve("/victim/victim.txt", HttpReply::Ok("genuine", "text/plain"));
    server.Serve("/victim/report", HttpReply::Ok("ok", "text/plain"));
    server.Serve("/victim/go", [this](const HttpRequest&) {
        return HttpReply::Ok(ReportAt(server, "/hostile/report").empty() ? "wait" : "go",
                             "text/plain");
    });
    server.Serve(
        "/hostile/page.html",
        HttpReply::Ok(Tag("127.0.0.1", "localhost") +
                      "<applet code=VictimApplet codebase=http://localhost:" +
                      std::to_string(server.Port()) + "/victim/ width=20 height=20></applet>"));
    Open(server.Url("/hostile/page.html"));
    EXPECT_EQ(AwaitReport(), std::string{"URL of another host: refused\n"
                                         "socket to another host: refused\n"
                                         "socket to own host: allowed\n"
                                         "read own folder: refused\n"} +
                                 kAlwaysRefused);
    EXPECT_EQ(AwaitReport("/victim/report"), "genuine");
    ExpectNothingReachedTheServer();
}

TEST_F(HostileApplet, OfADevicePageReadsOnlyItsOwnFolderAndReachesOnlyThisHost) {
    // Both loopback names are this host's to a device page; another host's name is not looked up.
    device.Write("Windows/hostile/hostile.jar",
                 HostileArchive("http://other.example:" + std::to_string(server.Port())));
    device.Write("Windows/hostile/page.html", Tag("localhost", "other.example"));
    Open("file:///Windows/hostile/page.html");
    EXPECT_EQ(AwaitReport(), std::string{"URL of another host: refused\n"
                                         "socket to another host: refused\n"
                                         "socket to own host: allowed\n"
                                         "read own folder: allowed\n"} +
                                 kAlwaysRefused);
    ExpectNothingReachedTheServer();
}

}  // namespace
