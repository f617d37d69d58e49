// How fast a large body comes over loopback, against a command-line client on the same server.
#include <string>

#include "bench/bench.h"
#include "tests/support/http_test_server.h"

namespace {

constexpr size_t kBodySize = 50 << 20;
constexpr double kLimitVsCurl = 3;
const std::string kUrlfetch = std::string{PROGRAM_DIR} + "/urlfetch ";

}  // namespace

BENCH(net) {
    HttpTestServer server{HttpTestServer::Pace::OwnThread};
    server.Serve("/large", HttpReply::Ok(std::string(kBodySize, 'x'), "application/octet-stream"));
    const std::string url = server.Url("/large");
    bench::Ratio("net: a 50 MB body over loopback, vs curl", bench::TimeCommand(kUrlfetch + url),
                 bench::TimeCommand("curl -s -o /dev/null " + url), kLimitVsCurl);
}
