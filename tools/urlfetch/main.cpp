// Loads URLs through the engine's resource manager, as the browser would, and prints their bodies.
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/host/set_up.h"
#include "security/cert/cert_list.h"
#include "tools/headless/host.h"

namespace {

// Fetches the given URLs one after another through a single engine and copies each body to
// standard output. Configure must succeed before the first Fetch, since it checks that the engine
// started and installs the extra roots and the proxy that the requests are to use. While Fetch
// runs the host, a callback notes what was wrong with a certificate, and the error message for a
// failed load picks that note up afterwards.
constexpr std::string_view kUsage =
    "usage: urlfetch [--root CERT.der] [--proxy HOST:PORT] URL...\n";
constexpr int32_t kHighestPort = 65535;

struct Proxy {
    std::string host;
    int32_t port = 0;
};

struct Command {
    std::vector<std::string> roots;
    std::optional<Proxy> proxy;
    std::vector<std::string> urls;
};

// Splits at the last colon, so the host may contain colons itself: [::1]:8080 gives the host [::1]
// and the port 8080. The number must use up all the remaining text and lie in 1 to 65535, which
// rules out an empty port, 80x, 0 and 70000.
std::optional<Proxy> ParseProxy(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    Proxy proxy{std::string{text.substr(0, colon)}};
    const std::string_view digits = text.substr(colon + 1);
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), proxy.port);
    if (error != std::errc{} || end != digits.data() + digits.size() || proxy.port < 1 ||
        proxy.port > kHighestPort)
        return std::nullopt;
    return proxy;
}

std::optional<Command> ParseCommand(std::span<char*> args) {
    Command command;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // An option that comes last has no value, matches neither of the first two branches and,
        // because of its dash, ends as a usage error. Roots add up over repeated options, whereas
        // a later proxy replaces an earlier one.
        if (arg == "--root" && hasValue) {
            command.roots.emplace_back(args[++i]);
        } else if (arg == "--proxy" && hasValue) {
            if (!(command.proxy = ParseProxy(args[++i])))
                return std::nullopt;
        } else if (!arg.empty() && !arg.starts_with('-')) {
            command.urls.emplace_back(arg);
        } else {
            return std::nullopt;
        }
    }
    return command.urls.empty() ? std::nullopt : std::optional{command};
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file{path, std::ios::binary};
    if (!file)
        return std::nullopt;
    return std::string{std::istreambuf_iterator<char>{file}, {}};
}

/// Trusted for servers like the built-in roots, under the name of its file.
bool AddRoot(TBrowser& engine, const std::string& path, const std::string& der) {
    TCertList* roots = TBrowser_LockRootCertificates(engine);
    if (!roots)
        return false;
    const TCertDbRecord record{CertStoreId::Copies,
                               CertCategory::Root,
                               {CertUsage::ServerChains, CertUsage::OtherChains},
                               path,
                               AsBytes(der)};
    const bool added =
        TCertList_AddBuiltinRoot(*roots, record, /*replace=*/true) == CertDbResult::Ok;
    // Runs whether or not the certificate was accepted, so that every successful lock is followed
    // by its commit.
    TBrowser_CommitRootCertificates(engine);
    return added;
}

// Keeps one host for all fetches, so roots and proxy settings apply to each of them. The message
// callback holds this, so the object must stay at the address where it was built.
class Fetcher {
public:
    // A long download is no stall: the network's own time-outs end a silent server.
    Fetcher()
        : host_{{.fakeClock = false, .recordDrawing = false, .patience = std::chrono::hours{24}}} {
        // The host answers No; what was wrong is worth saying.
        host_.onMessage = [this](THostMsg& msg) {
            // The question arrives while Fetch is still running the host, so the problems are
            // stored until the load has ended and its error can be worded.
            if (msg.kind == HostMsg_ConfirmCertificate)
                doubt_ = msg.certificate.problems;
            return false;
        };
    }

    bool Configure(const Command& command) {
        // Has to come first, as the steps below use the engine.
        if (!host_.started())
            return Fail("cannot start the engine");
        for (const std::string& path : command.roots) {
            const std::optional<std::string> der = ReadFile(path);
            if (!der)
                return Fail("cannot read " + path);
            if (!AddRoot(host_.engine(), path, *der))
                return Fail("not a certificate: " + path);
        }
        // One host name serves both schemes, so both ports get the same number; without the option
        // the host's own settings stay as they are.
        if (command.proxy) {
            host_.SetText(Setting::ProxyHost, command.proxy->host);
            host_.Set(Setting::HttpProxyPort, command.proxy->port);
            host_.Set(Setting::HttpsProxyPort, command.proxy->port);
            host_.Set(Setting::UseProxy, true);
        }
        return true;
    }

    /// Writes the body to standard output; a failure is reported on standard error.
    bool Fetch(const std::string& url) {
        ScopedRequest request;
        const ScopedAtom target{TAtom_Intern(url)};
        TResourceHandle* opened = nullptr;
        if (!target || TResourceRequest_Init(request, {}, HttpMethod::Get, target.get(), nullptr,
                                             host_.engine().resources) != Status::Ok)
            return Fail("not a URL: " + url);
        if (TResourceManager_Open(host_.engine().resources, request, opened) != Status::Ok)
            return Fail("cannot load " + url + ": nothing serves its scheme");
        // Owns the handle from here on, so the early returns below need no clean-up of their own.
        // The resource reference and the body view depend on it and must not outlive it.
        const ScopedResourceHandle handle{opened};
        const TResource& resource = *handle->resource;
        host_.RunUntil([&] { return resource.has(ResourceFlag::Finished); });
        // RunUntil can also give up before its condition holds, so the flag is tested again before
        // the result is read.
        if (!resource.has(ResourceFlag::Finished))
            return Fail("cannot load " + url + ": it did not finish");
        if (resource.has(ResourceFlag::Failed))
            return Fail("cannot load " + url + ": error " +
                        std::to_string(static_cast<int32_t>(resource.error)) + DescribeDoubt());
        const std::string_view body = resource.body.text();
        // Written by length and with nothing added, so zero bytes pass through and the bodies of
        // several URLs follow each other directly.
        std::cout.write(body.data(), static_cast<std::streamsize>(body.size()));
        std::cout.flush();
        return true;
    }

private:
    std::string DescribeDoubt() {
        // Empties doubt_ while reading it, so that one refusal is not reported again with a later
        // failure. Problem bits of 18, for example, are shown as 0x12.
        const CertProblems problems = std::exchange(doubt_, {});
        if (problems.bits() == 0)
            return "";
        std::ostringstream text;
        text << ", certificate refused (problems 0x" << std::hex << problems.bits() << ")";
        return text.str();
    }

    // Returns false so that callers can report and leave in one statement.
    bool Fail(const std::string& error) {
        std::cerr << "urlfetch: " << error << '\n';
        return false;
    }

    HeadlessHost host_;
    CertProblems doubt_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Command> command = ParseCommand({argv + 1, argv + argc});
    if (!command) {
        std::cerr << kUsage;
        return EXIT_FAILURE;
    }
    Fetcher fetcher;
    if (!fetcher.Configure(*command))
        return EXIT_FAILURE;
    for (const std::string& url : command->urls) {
        // The first failure ends the run; bodies fetched before it have already been written and
        // flushed.
        if (!fetcher.Fetch(url))
            return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
