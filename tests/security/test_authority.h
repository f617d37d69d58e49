// Certificates and keys made by `openssl` for the tests: a root, the server certificates that it
// issues, and the faulty ones that a browser must refuse.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "security/cert/cert_list.h"
#include "security/ssl/ssl_client.h"

class TestAuthority {
public:
    /// Made once for all the tests of a program.
    static const TestAuthority& Get() {
        static const TestAuthority authority;
        return authority;
    }

    TestAuthority(const TestAuthority&) = delete;
    ~TestAuthority() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// Runs a command in the folder; false when it fails.
    bool Run(const std::string& command) const {
        const std::string quiet =
            "cd '" + folder.string() + "' && { " + command + "; } >/dev/null 2>&1";
        return std::system(quiet.c_str()) == 0;
    }
    std::string Read(const std::string& name) const {
        std::ostringstream contents;
        contents << std::ifstream{folder / name, std::ios::binary}.rdbuf();
        return contents.str();
    }
    void Write(const std::string& name, std::string_view contents) const {
        std::ofstream{folder / name, std::ios::binary} << contents;
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }

    /// The DER of a certificate made below.
    std::string Der(const std::string& name) const { return Read(name + ".der"); }
    /// The PKCS #1 DER of its key.
    std::string KeyDer(const std::string& name) const { return Read(name + ".key.der"); }

    std::filesystem::path folder;

private:
    TestAuthority() {
        std::string pattern = std::filesystem::temp_directory_path() / "brimlark-ca-XXXXXX";
        folder = mkdtemp(pattern.data());
        Write("ca.ext", "basicConstraints=critical,CA:TRUE\nkeyUsage=keyCertSign,cRLSign\n");
        Write("server.ext",
              "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n");
        // The server certificates share one key; making keys is most of the work.
        const bool made =
            MakeKey("leaf", 1024) && MakeRoot("root", "Brimlark Test Root") &&
            MakeRoot("stranger", "Unknown Root") &&
            Issue("localhost", "localhost", "root", "server.ext") &&
            Issue("other", "localhost", "stranger", "server.ext") &&
            Issue("v1issuer", "Version 1 Issuer", "root", "") &&
            Issue("underv1", "localhost", "v1issuer", "server.ext") &&
            MakeVersion1Root("v1root", "Version 1 Root") &&
            Issue("underv1root", "localhost", "v1root", "server.ext") &&
            Issue("revoked", "localhost", "root", "server.ext") && MakeRevocationList() &&
            Issue("user", "A Brimlark User", "root", "server.ext") && MakeKey("temporary", 512);
        EXPECT_TRUE(made) << "openssl failed in " << folder;
    }

    /// Writes the DER that a PEM file holds.
    bool PemToDer(const std::string& pem, const std::string& der) const {
        constexpr std::string_view kDigits =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string bytes;
        uint32_t bits = 0;
        int count = 0;
        std::istringstream lines{Read(pem)};
        for (std::string line; std::getline(lines, line);) {
            for (char c : line.starts_with("-----") ? "" : line) {
                if (const size_t digit = kDigits.find(c); digit != kDigits.npos) {
                    bits = bits << 6 | static_cast<uint32_t>(digit);
                    if ((count += 6) >= 8)
                        bytes += static_cast<char>(bits >> (count -= 8));
                }
            }
        }
        Write(der, bytes);
        return !bytes.empty();
    }

    /// NAME.key and, in the form of PKCS #1, NAME.key.der.
    bool MakeKey(const std::string& name, int bits) const {
        return Run("openssl genrsa -traditional -out " + name + ".key " + std::to_string(bits)) &&
               PemToDer(name + ".key", name + ".key.der");
    }

    bool MakeRoot(const std::string& name, const std::string& commonName) const {
        return MakeKey(name, 1024) &&
               Run("openssl req -x509 -new -sha1 -days 3650 -key " + name + ".key -out " + name +
                   ".pem -subj '/CN=" + commonName +
                   "' -extensions v3_ca -addext keyUsage=keyCertSign,cRLSign") &&
               PemToDer(name + ".pem", name + ".der");
    }

    /// The root's list of revoked certificates, which names "revoked", as "root.crl.der".
    bool MakeRevocationList() const {
        Write("index.txt", "");
        Write("crlnumber", "01\n");
        Write("ca.cnf",
              "[ca]\ndefault_ca = test\n[test]\ndatabase = index.txt\ncrlnumber = crlnumber\n"
              "default_md = sha1\ndefault_crl_days = 30\n");
        const std::string ca = "openssl ca -config ca.cnf -keyfile root.key -cert root.pem ";
        return Run(ca + "-revoke revoked.pem") && Run(ca + "-gencrl -out root.crl") &&
               PemToDer("root.crl", "root.crl.der");
    }

    bool MakeVersion1Root(const std::string& name, const std::string& commonName) const {
        return MakeKey(name, 1024) &&
               Run("openssl req -new -key " + name + ".key -out " + name +
                   ".csr -subj '/CN=" + commonName + "'") &&
               Run("openssl x509 -req -sha1 -days 3650 -in " + name + ".csr -signkey " + name +
                   ".key -out " + name + ".pem") &&
               PemToDer(name + ".pem", name + ".der");
    }

    /// A certificate with the shared key. An extension file of "" makes a version 1 certificate.
    bool Issue(const std::string& name, const std::string& commonName, const std::string& issuer,
               const std::string& extensions) const {
        static int serial = 100;
        Write(name + ".key", Read("leaf.key"));
        Write(name + ".key.der", Read("leaf.key.der"));
        return Run("openssl req -new -key " + name + ".key -out " + name +
                   ".csr -subj '/O=Brimlark Tests/CN=" + commonName + "'") &&
               Run("openssl x509 -req -sha1 -days 365 -in " + name + ".csr -CA " + issuer +
                   ".pem -CAkey " + issuer + ".key -set_serial " + std::to_string(++serial) +
                   " -out " + name + ".pem" +
                   (extensions.empty() ? "" : " -extfile " + extensions)) &&
               PemToDer(name + ".pem", name + ".der");
    }
};

/// Makes `db` trust the test root, whose DER `root` holds, for every kind of chain.
inline void TrustTestRoot(TCertDb& db, const std::string& root) {
    EXPECT_TRUE(TCertDb_Lock(db, CertDbAccess::Write));
    TCertDbEntry* entry = nullptr;
    EXPECT_EQ(TCertDb_Insert(db,
                             {CertStoreId::Copies,
                              CertCategory::Root,
                              {CertUsage::ServerChains, CertUsage::OtherChains},
                              "Brimlark Test Root",
                              AsBytes(root)},
                             false, entry),
              CertDbResult::Ok);
    TCertDb_Unlock(db);
}

/// A database that trusts the test root for every kind of chain.
struct TrustingDb {
    TrustingDb() { TrustTestRoot(db, root); }
    std::string root = TestAuthority::Get().Der("root");
    TCertDb db;
};

/// An SSL context that trusts the test root, as the engine would with its built-in roots.
struct SecureContext {
    SecureContext() {
        EXPECT_TRUE(TSslContext_Init(context));
        TrustTestRoot(context.certDb, root);
    }

    std::string root = TestAuthority::Get().Der("root");
    TSslContext context;
};
