// A large page as a manual's reference pages are made, read whole by pagedump and shown by the
// browser's window, beside a one-line page and another program that reads HTML.
//
// The page is made here, so that the bench needs nothing outside the project: sections of prose,
// code and summary tables, one long table of directives, a style sheet, and a colouring script
// that compiles many patterns in the head and rewrites each code block, hidden, at the end.
// `BENCH_PAGES` may name more pages, separated by spaces.
#include <cstdlib>
#include <sstream>
#include <string>

#include "bench/bench.h"
#include "tests/support/temp_device.h"

namespace {

const std::string kPagedump = std::string{PROGRAM_DIR} + "/pagedump --text ";
const std::string kBrowser = std::string{PROGRAM_DIR} + "/brimlark ";
/// The other reader, timed as a whole process like pagedump; left out when it is not installed.
constexpr const char* kOtherReader = "xmllint --html --noout ";
constexpr const char* kPagesVariable = "BENCH_PAGES";

constexpr double kMostTimeVsOtherReader = 8;
constexpr double kMostMegabytesOverOneLine = 10;
constexpr double kMostFirstScreenVsOneLine = 1.5;
constexpr double kMostFirstStartVsWarmStart = 1.5;
/// Long enough for a browser that has shown its page to measure the glyph widths and write them.
constexpr int kSecondsToSettle = 3;

/// Runs of the window, alternating between the page and the one-line page so that a change in the
/// machine's load falls on both; the best of each is a warm start.
constexpr int kWindowRounds = 10;

constexpr int kSections = 40;
constexpr int kDirectives = 600;

constexpr const char* kSheet = R"(
body { font-family: sans-serif; margin: 0 1em; color: #222 }
h1, h2 { color: #525d76; border-bottom: 1px solid #ccc }
p.menu { text-align: right; font-size: small }
a { color: #2a5db0 } a:hover { color: #900 }
pre { background: #eee; border: 1px solid #ccc; padding: 4px; white-space: pre }
code { font-family: monospace; color: #035 }
table.summary { border-collapse: collapse; margin: 1em 0 }
table.summary th { text-align: left; background: #e0e4ec; padding: 2px 4px }
table.summary td { border-top: 1px solid #ccc; padding: 2px 4px }
table.directives td { vertical-align: top; padding: 1px 3px }
table.directives tr.odd { background: #f4f4f4 }
.kwd { color: #008; font-weight: bold } .str { color: #080 } .com { color: #800 }
.note { border: 1px dashed #a90; padding: 4px; margin: 4px 0 }
)";

// Each language's words become one pattern of case-blind alternatives, made a word at a time.
constexpr const char* kColouringHead = R"(
var languages = {};
function blind(word) {
  return word.replace(/[a-z]/gi, function (c) {
    return '[' + c.toLowerCase() + c.toUpperCase() + ']';
  });
}
function register(name, words) {
  var list = words.split(/[\s,]+/), alternatives = [];
  for (var i = 0; i < list.length; ++i)
    alternatives.push(new RegExp(blind(list[i])).source);
  languages[name] = [
    ['com', /^#[^\r\n]*/], ['str', /^"(?:[^"\\]|\\.)*"?/], ['pun', /^[<>\/=]+/],
    ['kwd', new RegExp('^(?:' + alternatives.join('|') + ')\\b', 'i')],
    ['pln', /^[\w.:-]+/], ['pln', /^\s+/], ['pln', /^[\s\S]/]];
}
register('config', 'Listen ServerName DocumentRoot Directory Location Files VirtualHost Alias ' +
  'Redirect RewriteRule RewriteCond RewriteEngine Options AllowOverride Require Order Allow Deny ' +
  'SSLEngine SSLCertificateFile SSLCertificateKeyFile SSLProtocol SSLCipherSuite LogLevel ' +
  'ErrorLog CustomLog LoadModule IfModule IfDefine Include Header SetEnv SetEnvIf AddType');
register('shell', 'if then else elif fi for while do done case esac function return export ' +
  'local read echo printf cd test exit set unset shift trap eval exec');
register('lua', 'and break do else elseif end false for function goto if in local nil not or ' +
  'repeat return then true until while require');
register('perl', 'my our sub if elsif else unless while until foreach for last next redo ' +
  'return use package print local');
register('c', 'auto break case char const continue default do double else enum extern float for ' +
  'goto if inline int long register restrict return short signed sizeof static struct switch ' +
  'typedef union unsigned void volatile while bool true false NULL');
register('python', 'and as assert async await break class continue def del elif else except ' +
  'finally for from global if import in is lambda nonlocal not or pass raise return try while ' +
  'with yield None True False self print');
register('ruby', 'alias and begin break case class def defined do else elsif end ensure false ' +
  'for if in module next nil not or redo rescue retry return self super then true undef unless ' +
  'until when while yield require');
register('script', 'break case catch continue debugger default delete do else finally for ' +
  'function if in instanceof new return switch this throw try typeof var void while with ' +
  'null true false undefined document window');
function colour(block) {
  var found = block.className.match(/lang-(\w+)/);
  var rules = languages[found ? found[1] : 'config'];
  var text = block.firstChild.nodeValue, out = '', counts = {};
  var shown = block.style.display;
  block.style.display = 'none';
  while (text.length) {
    for (var r = 0; r < rules.length; ++r) {
      var token = text.match(rules[r][1]);
      if (token) break;
    }
    counts[rules[r][0]] = (counts[rules[r][0]] || 0) + 1;
    out += token[0];
    text = text.substring(token[0].length);
  }
  block.firstChild.nodeValue = out;
  block.className += ' coloured';
  block.style.display = shown;
}
)";

constexpr const char* kColouringTail = R"(
var blocks = document.getElementsByTagName('pre');
for (var b = 0; b < blocks.length; ++b)
  if (/\bcode\b/.test(blocks[b].className)) colour(blocks[b]);
)";

constexpr const char* kLanguages[] = {"config", "shell",  "lua",  "perl",
                                      "c",      "python", "ruby", "script"};

void Section(std::ostringstream& page, int section) {
    const std::string name = "Directive" + std::to_string(section);
    page << "<h2><a name=\"" << name << "\" id=\"" << name << "\">" << name
         << "</a> <a title=\"link\" "
         << "href=\"#" << name << "\">&para;</a></h2>\n"
         << "<table class=\"summary\"><tr><th>Description:</th><td>Sets how the server treats "
            "requests of section "
         << section << "</td></tr><tr><th>Syntax:</th><td><code>" << name
         << " on|off</code></td></tr><tr><th>Default:</th><td><code>" << name
         << " off</code></td></tr><tr><th>Context:</th><td>server config, virtual host</td></tr>"
            "<tr><th>Module:</th><td>mod_example</td></tr></table>\n";
    for (int paragraph = 0; paragraph < 3; ++paragraph)
        page << "<p>When <code>" << name << "</code> is set, the server reads the "
             << "<a href=\"core.html#documentroot\">DocumentRoot</a> of the host and checks each "
                "request against the rules of <a href=\"#Directive"
             << (section + 1) % kSections << "\">the next section</a>. A request that no rule "
             << "takes is answered with <em>403 Forbidden</em>; see <code>LogLevel</code> for "
                "what is written to the error log, and &lt;<code>Location</code>&gt; for the "
                "ways to narrow the rule to part of the site.</p>\n";
    page << "<div class=\"note\"><h3>Note</h3><p>The setting is read again on a graceful "
            "restart.</p></div>\n";
    page << "<pre class=\"code lang-" << kLanguages[section % std::size(kLanguages)] << "\">"
         << "# Section " << section << "\n"
         << "&lt;VirtualHost *:443&gt;\n    ServerName www.example.com\n"
            "    SSLEngine on\n    SSLCertificateFile \"/etc/ssl/example.crt\"\n"
            "    "
         << name
         << " on\n    &lt;Location \"/private\"&gt;\n"
            "        Require valid-user\n    &lt;/Location&gt;\n&lt;/VirtualHost&gt;\n</pre>\n";
}

void DirectiveTable(std::ostringstream& page) {
    page << "<h2>Directives</h2><table class=\"directives\">\n";
    for (int row = 0; row < kDirectives; ++row)
        page << "<tr" << (row % 2 ? " class=\"odd\"" : "") << "><td><a href=\"mod_example.html#d"
             << row << "\">Directive" << row << "</a> on|off</td><td>off</td><td>svdh</td>"
             << "<td>C</td></tr>\n<tr" << (row % 2 ? " class=\"odd\"" : "")
             << "><td colspan=\"4\">Turns the feature of row " << row << " on or off</td></tr>\n";
    page << "</table>\n";
}

/// About 200 KB.
std::string ReferencePage() {
    std::ostringstream page;
    page << "<html><head><title>mod_example - a reference page</title><style>" << kSheet
         << "</style><script>" << kColouringHead << "</script></head><body>\n"
         << "<p class=\"menu\"><a href=\"index.html\">Modules</a> | <a href=\"dirs.html\">"
            "Directives</a> | <a href=\"faq.html\">FAQ</a></p>\n<h1>Module mod_example</h1>\n";
    for (int section = 0; section < kSections; ++section)
        Section(page, section);
    DirectiveTable(page);
    page << "<script>" << kColouringTail << "</script></body></html>\n";
    return page.str();
}

bool IsInstalled(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// The window runs without a display unless one is chosen, on the small screen unless another is,
/// and in the device root of the environment unless another is given. It ends at its first screen
/// unless told to stay for a while.
std::string BrowserCommand(const std::string& path, const std::string& home = {},
                           bool stays = false) {
    const std::string platform = std::getenv("QT_QPA_PLATFORM") ? "" : "QT_QPA_PLATFORM=offscreen ";
    const std::string screen = std::getenv("BRIMLARK_SCREEN") ? "" : "BRIMLARK_SCREEN=240x320 ";
    const std::string root = home.empty() ? "" : "BRIMLARK_HOME='" + home + "' ";
    const std::string end = stays ? "" : "BRIMLARK_EXIT_AT_FIRST_SCREEN=1 ";
    const std::string timeout =
        stays ? "timeout -s TERM " + std::to_string(kSecondsToSettle) + " " : "";
    return timeout + "env " + platform + screen + root + end + kBrowser + path;
}

void MeasurePage(const std::string& name, const std::string& path, const std::string& oneLine) {
    const double dumped = bench::TimeCommand(kPagedump + path);
    const std::string other = kOtherReader;
    if (IsInstalled(other.substr(0, other.find(' '))))
        bench::Ratio("pagedump " + name + ", vs xmllint", dumped,
                     bench::TimeCommand(kOtherReader + path), kMostTimeVsOtherReader);
    else
        bench::Value("pagedump " + name, dumped);
    bench::Excess("pagedump " + name + ", peak MB over one line",
                  bench::PeakMegabytes(kPagedump + path), bench::PeakMegabytes(kPagedump + oneLine),
                  kMostMegabytesOverOneLine);
    const bench::TurnTimes best =
        bench::TimeCommandsByTurns(BrowserCommand(path), BrowserCommand(oneLine), kWindowRounds,
                                   bench::TurnSummary::BestOfEach);
    bench::Ratio("window, first screen of " + name + ", vs one line", best.measured, best.baseline,
                 kMostFirstScreenVsOneLine);
}

/// The first start in a new device root, which installs the program and has measured no glyph
/// widths yet, against a start in a root where the browser has run for a while before.
void MeasureFirstStart(const TempDevice& device, const std::string& oneLine) {
    const std::string warm = (device.root / "warm").string();
    bench::TimeCommand(BrowserCommand(oneLine, warm, true), 1);
    int fresh = 0;
    const bench::TurnTimes best = bench::TimeByTurns(
        [&] {
            const std::string root = (device.root / ("fresh-" + std::to_string(fresh++))).string();
            return bench::TimeCommand(BrowserCommand(oneLine, root), 1);
        },
        [&] { return bench::TimeCommand(BrowserCommand(oneLine, warm), 1); }, kWindowRounds,
        bench::TurnSummary::BestOfEach);
    bench::Ratio("window, first start in a new device root, vs a warm start", best.measured,
                 best.baseline, kMostFirstStartVsWarmStart);
}

}  // namespace

BENCH(pages) {
    const TempDevice device;
    const std::string made = device.Write("pages/reference.html", ReferencePage());
    const std::string oneLine = device.Write("pages/one-line.html", "<p>One line.</p>\n");
    MeasurePage("made page", made, oneLine);
    std::istringstream more{std::getenv(kPagesVariable) ? std::getenv(kPagesVariable) : ""};
    for (std::string path; more >> path;)
        MeasurePage(path.substr(path.find_last_of('/') + 1), path, oneLine);
    MeasureFirstStart(device, oneLine);
}
