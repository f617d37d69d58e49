// usage: pick_roots FOLDER OUTPUT
// Writes the source of the built-in roots: of the PEM files in FOLDER, those that the engine can
// read and whose own signature it can verify. The store holds only so many; the longest-lived win.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/strings/char_class.h"
#include "security/cert/chain_check.h"

namespace {

// Decodes each PEM file of a folder, keeps the certificates that parse and pass a check with
// themselves as signer, orders them by expiry and writes them as C++ source. A Root carries one
// certificate from UsableRoots to WriteSource: its name becomes a string literal and its bytes an
// array, while the expiry date serves only the ordering.
struct Root {
    std::string name;
    std::vector<uint8_t> der;
    TDate notAfter;
};

// Each base64 digit adds six bits, and a byte leaves as soon as eight are waiting. For TW, the
// digits 19 and 22 make 1238 in twelve bits; shifted right by four that gives 77, with four bits
// left waiting. Padding and line ends are not in the alphabet and are skipped. A file that cannot
// be opened gives an empty result.
std::vector<uint8_t> ReadPem(const std::filesystem::path& path) {
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr int kBitsPerDigit = 6;
    std::vector<uint8_t> der;
    uint32_t bits = 0;
    int count = 0;
    std::ifstream file{path};
    for (std::string line; std::getline(file, line);) {
        for (char c : line.starts_with('-') ? "" : line) {
            if (const size_t digit = kAlphabet.find(c); digit != kAlphabet.npos) {
                bits = bits << kBitsPerDigit | digit;
                if ((count += kBitsPerDigit) >= 8)
                    der.push_back(static_cast<uint8_t>(bits >> (count -= 8)));
            }
        }
    }
    return der;
}

std::vector<Root> UsableRoots(const std::filesystem::path& folder) {
    std::vector<Root> roots;
    for (const auto& file : std::filesystem::directory_iterator{folder}) {
        Root root{file.path().stem(), ReadPem(file)};
        // WriteSource puts the name between quotes without escaping it, so quotes and backslashes
        // must not survive here.
        std::replace_if(
            root.name.begin(), root.name.end(), [](char c) { return !TChar_IsAlnum(c); }, ' ');
        const std::optional<TCertificate> certificate = TCertificate_Parse(root.der);
        if (certificate && TCertificate_CheckSignedBy(*certificate, *certificate).empty()) {
            root.notAfter = certificate->notAfter;
            roots.push_back(std::move(root));
        }
    }
    // Later expiry comes first, then names in rising order: swapping a and b for the date reverses
    // that key alone.
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        return std::tie(b.notAfter, a.name) < std::tie(a.notAfter, b.name);
    });
    // Without the minimum, resize would pad a short list with empty roots.
    roots.resize(std::min<size_t>(roots.size(), kReferenceStoreSize));
    return roots;
}

void WriteSource(std::ostream& out, const std::vector<Root>& roots) {
    out << "#include \"security/cert/builtin_roots.h\"\n";
    for (size_t i = 0; i < roots.size(); ++i) {
        out << "constexpr uint8_t kDer" << i << "[] = {";
        // As an int, a byte of 48 prints as 48; as uint8_t it would print as the character 0.
        for (int byte : roots[i].der)
            out << byte << ',';
        out << "};\n";
    }
    out << "constexpr std::array<TCertDbRecord, " << roots.size() << "> kRoots{{\n";
    for (size_t i = 0; i < roots.size(); ++i) {
        out << "{CertStoreId::References, CertCategory::Root, {CertUsage::ServerChains, "
            << "CertUsage::OtherChains, CertUsage::SignsRevocationLists}, \"" << roots[i].name
            << "\", kDer" << i << "},\n";
    }
    out << "}};\nconst std::span<const TCertDbRecord> TBuiltinRoots = kRoots;\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !std::filesystem::is_directory(argv[1])) {
        std::cerr << "usage: pick_roots FOLDER OUTPUT\n";
        return EXIT_FAILURE;
    }
    std::ofstream out{argv[2]};
    WriteSource(out, UsableRoots(argv[1]));
    // The flush brings out late write errors, and also fails if OUTPUT could not be opened.
    return out.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
}
