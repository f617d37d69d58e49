// The class library's character converters write each text of Converters.txt as the C library's
// iconv writes it, and read iconv's bytes back to the text, whole and split at every byte.

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/program_run.h"

namespace {

/// The text of each encoding in the file, in UTF-8.
std::map<std::string, std::string> Texts() {
    std::ifstream in(PROGRAM_SOURCE_DIR "/Converters.txt");
    std::map<std::string, std::string> texts;
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        texts[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return texts;
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    for (unsigned char c : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    return hex;
}

/// The bytes iconv gives for a UTF-8 text, its shift state closed at the end.
std::string IconvBytes(const char* charset, std::string text) {
    iconv_t converter = iconv_open(charset, "UTF-8");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << charset;
    std::string out(text.size() * 8 + 8, '\0');
    char* in = text.data();
    size_t inLeft = text.size();
    char* to = out.data();
    size_t outLeft = out.size();
    EXPECT_NE(iconv(converter, &in, &inLeft, &to, &outLeft), static_cast<size_t>(-1)) << charset;
    iconv(converter, nullptr, nullptr, &to, &outLeft);
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

TEST(Converters, WriteEachTextAsIconvDoesAndReadItBackSplitAnywhere) {
    const std::map<std::string, const char*> iconvNames = {
        {"SJIS", "SHIFT_JIS"},       {"EUC_JP", "EUC-JP"}, {"ISO2022JP", "ISO-2022-JP"},
        {"UTF8", "UTF-8"},           {"Cp1252", "CP1252"}, {"ASCII", "ASCII"},
        {"ISO8859_1", "ISO-8859-1"},
    };
    const ProgramRun run =
        RunProgram(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " Converters " PROGRAM_SOURCE_DIR
                               "/Converters.txt",
                   Stream::Output);
    ASSERT_EQ(run.status, 0);
    const std::map<std::string, std::string> texts = Texts();
    ASSERT_EQ(texts.size(), iconvNames.size());
    for (const auto& [encoding, text] : texts) {
        const std::string expected = IconvBytes(iconvNames.at(encoding), text);
        EXPECT_NE(run.text.find(encoding + " " + Hex(expected) + "\r\n"), std::string::npos)
            << encoding;
        EXPECT_NE(run.text.find(encoding +
                                " decodes back true, split reads failed 0, split writes failed 0, "
                                "whole read true"),
                  std::string::npos)
            << encoding;
    }
}

}  // namespace
