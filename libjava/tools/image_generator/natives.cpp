/*
 * Numbers the native methods of the system classes, then looks the numbers up and writes the
 * matching C++ source. CollectNatives has to run first: NativeIdOf searches its map by method
 * address, and WriteNativeTable prints its entries in order, so that a row's position in the
 * generated array equals the id stored for the method.
 */
#include "libjava/tools/image_generator/natives.h"

#include <fstream>
#include <set>
#include <utility>

#include "libjava/kernel/vm/link/native_binding.h"
#include "libjava/tools/image_generator/generator_failure.h"
#include "libjava/tools/image_generator/library.h"

namespace {

std::string MethodName(const CvClass& cls, const CvMethod& method) {
    return Utf8Text(cls, method.nameIndex);
}

}  // namespace

NativeTable CollectNatives(const std::vector<CvClass*>& classes) {
    NativeTable table;
    // Takes index 0 before the loop, so the first native found gets id 1.
    table.entries.push_back({});
    for (const CvClass* cls : classes) {
        const std::string className = ClassName(*cls);
        if (!cvIsSystemClass(className.c_str()))
            continue;
        // Counted in a pass of its own, since even the first of two overloads must already get the
        // long form. Natives read() and read(int) both count 2; a read that is not native is left
        // out of the count.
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
            // The size before the push is the index that the new entry will get, so this must stay
            // ahead of push_back. The key is an address: the method arrays must not move
            // afterwards.
            table.idOf[&method] = static_cast<uint32_t>(table.entries.size());
            std::string member = className;
            member.append(".").append(name).append(descriptor);
            table.entries.push_back(
                {cvNativeFunctionName(className, name, descriptor, names.count(name) > 1),
                 std::move(member)});
        }
    }
    return table;
}

// A native of a class that CollectNatives passed over has no number and ends the generation here.
// The dereference at the end relies on FailGeneration not returning.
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
           "#include \"libjava/kernel/vm/natives/native_table.h\"\n\n";
    // Weak, so that the host links without the function; its address in the array below is then
    // null. Index 0 is skipped because it has no function name to declare.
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
