#include "libjava/tools/image_generator/natives.h"

#include <cstdio>
#include <fstream>
#include <set>

#include "libjava/kernel/vm/link/native_binding.h"
#include "libjava/tools/image_generator/generator_failure.h"
#include "libjava/tools/image_generator/library.h"

namespace {

bool IsAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The mangling of JNI's native names, over modified UTF-8 decoded into chars.
std::string Mangle(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        uint32_t ch = c;
        size_t length = 1;
        if (c >= 0xE0 && i + 2 < text.size()) {
            ch = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
            length = 3;
        } else if (c >= 0xC0 && i + 1 < text.size()) {
            ch = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
            length = 2;
        }
        i += length;
        if (ch == '/')
            out += '_';
        else if (ch == '_')
            out += "_1";
        else if (ch == ';')
            out += "_2";
        else if (ch == '[')
            out += "_3";
        else if (ch < 0x80 && IsAsciiLetterOrDigit(static_cast<unsigned char>(ch)))
            out += static_cast<char>(ch);
        else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "_0%04x", ch);
            out += escaped;
        }
    }
    return out;
}

std::string Arguments(const std::string& descriptor) {
    const size_t open = descriptor.find('(');
    const size_t close = descriptor.find(')');
    if (open == std::string::npos || close == std::string::npos)
        return "";
    return descriptor.substr(open + 1, close - open - 1);
}

std::string MethodName(const CvClass& cls, const CvMethod& method) {
    return Utf8Text(cls, method.nameIndex);
}

}  // namespace

std::string NativeFunctionName(const std::string& className, const std::string& method,
                               const std::string& descriptor, bool overloaded) {
    std::string name = "Java_" + Mangle(className) + "_" + Mangle(method);
    if (overloaded)
        name += "__" + Mangle(Arguments(descriptor));
    return name;
}

NativeTable CollectNatives(const std::vector<CvClass*>& classes) {
    NativeTable table;
    table.entries.push_back({});
    for (const CvClass* cls : classes) {
        const std::string className = ClassName(*cls);
        if (!cvIsSystemClass(className.c_str()))
            continue;
        std::multiset<std::string> names;
        for (uint32_t i = 0; i < cls->methodCount; i++) {
            const CvMethod& method = cls->methods.get()[i];
            if (method.has(CvMethodAccess::Native))
                names.insert(MethodName(*cls, method));
        }
        for (uint32_t i = 0; i < cls->methodCount; i++) {
            const CvMethod& method = cls->methods.get()[i];
            if (!method.has(CvMethodAccess::Native))
                continue;
            const std::string name = MethodName(*cls, method);
            const std::string descriptor = Utf8Text(*cls, method.descriptorIndex);
            table.idOf[&method] = static_cast<uint32_t>(table.entries.size());
            table.entries.push_back(
                {NativeFunctionName(className, name, descriptor, names.count(name) > 1),
                 className + "." + name + descriptor});
        }
    }
    return table;
}

CvNativeId NativeIdOf(const NativeTable& table, const CvClass& cls, const CvMethod& method) {
    const auto found = table.idOf.find(&method);
    if (found == table.idOf.end())
        FailGeneration(ClassName(cls) + ": a native without a number");
    return {found->second};
}

void WriteNativeTable(const NativeTable& table, const std::string& path) {
    std::ofstream out(path);
    out << "// The natives of the class library, by CvNativeId: made by the image generator from "
           "the\n"
           "// library's native methods. A native that the host does not define is answered by\n"
           "// cvUnwrittenNative, which raises UnsatisfiedLinkError when it is called.\n"
           "#include \"libjava/kernel/vm/native_table.h\"\n\n";
    for (size_t i = 1; i < table.entries.size(); i++)
        out << "[[gnu::weak]] CV_NATIVE(" << table.entries[i].function << ");\n";
    out << "\nnamespace {\n\nconst CvNativeEntry kNatives[] = {\n    {nullptr, nullptr},\n";
    for (size_t i = 1; i < table.entries.size(); i++)
        out << "    {\"" << table.entries[i].function << "\", " << table.entries[i].function
            << "},  // " << table.entries[i].javaName << "\n";
    out << "};\n\n}  // namespace\n\nstd::span<const CvNativeEntry> cvNativeTable() {\n"
           "    return kNatives;\n}\n";
    if (!out)
        FailGeneration("cannot write " + path);
}
