/*
 * Binds native methods to functions by comparing text. A method's class, name and descriptor are
 * looked up in the static tables; for a system class of the library's own loader, a function name
 * is then built and looked up in the library's table. cvBindNatives does this for a whole class,
 * while cvBindJniNative and cvRegisterNative change the JNI function of a single method. Results
 * are ids, where 0 means unbound. The library's table is shared state that cvSetLibraryNatives has
 * to fill before a class that needs it is bound.
 */
#include "libjava/kernel/vm/link/native_binding.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/link/class_texts.h"

namespace {

/// A system package: names that begin with `prefix`, unless they begin with `except`.
struct SystemPackage {
    std::string_view prefix;
    // Empty means no exception. cvIsSystemClass asks for that first, because every string starts
    // with the empty string and such a rule would otherwise never match.
    std::string_view except;
};

// Tested in this order. The exceptions hold the window-system and debugging classes, whose
// natives are JNI.
constexpr SystemPackage kSystemPackages[] = {
    {"java/", "java/awt"},         {"sun/", "sun/awt"},
    {"jp/co/ombrel/lang/", {}},    {"sun/awt/gfX", {}},
    {"jp/co/ombrel/awt/wave", {}}, {"jp/co/ombrel/dbg/", "jp/co/ombrel/dbg/JNI"},
    {"jp/co/ombrel/wave", {}},     {"jp/co/ombrel/util", {}},
    {"jp/co/ombrel/ktvl", {}},     {"jp/co/ombrel/kavl", {}},
    {"jp/co/ombrel/xapplet", {}},  {"jp/co/ombrel/awt/xlume", {}},
    {"com/corvel/awt", {}},        {"com/corvel/net", {}},
    {"com/corvel/applet", {}},
};

/// The class library's natives by function name, from set-up.
std::span<const CvNativeEntry> gLibraryNatives;

// Turns "java/lang/My_Type" into "java_lang_My_1Type" and "a$b" into "a_00024b". The text is
// decoded by character, not by byte, so the two bytes of "é" give the single escape "_000e9".
std::string Mangle(std::string_view text) {
    std::string out;
    const std::string copy{text};
    const char* end = copy.c_str() + copy.size();
    for (const char* cursor = copy.c_str(); cursor < end;) {
        const char16_t c = cvUtf8NextChar(cursor);
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (c == '/') {
            out += '_';
        } else if (c == '_') {
            out += "_1";
        } else if (c == ';') {
            out += "_2";
        } else if (c == '[') {
            out += "_3";
        } else if (letterOrDigit) {
            out += static_cast<char>(c);
        } else {
            // Seven bytes are the most needed: "_0", four hex digits, as a char16_t never exceeds
            // ffff, and the terminating zero.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "_0%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out;
}

CvNativeId FindLibraryNative(std::string_view function) {
    // The index in the table is the id, so the search starts at 1: id 0 is the answer for nothing
    // found. The first entry of a name wins. Entries without a name are skipped before the
    // comparison, which needs a non-null pointer.
    for (size_t id = 1; id < gLibraryNatives.size(); id++) {
        if (gLibraryNatives[id].name && function == gLibraryNatives[id].name)
            return {static_cast<uint32_t>(id)};
    }
    return {};
}

/// A native of a library class by its short name, or by its long one when it is overloaded.
CvNativeId FindByFunctionName(std::string_view cls, std::string_view method,
                              std::string_view descriptor) {
    if (gLibraryNatives.empty())
        return {};
    if (CvNativeId id = FindLibraryNative(cvNativeFunctionName(cls, method, descriptor, false)))
        return id;
    // Reached only when the short name is absent: for method "f" of "a/B" with "(I)V",
    // "Java_a_B_f" is tried first and "Java_a_B_f__I" second.
    return FindLibraryNative(cvNativeFunctionName(cls, method, descriptor, true));
}

CvNativeId FindStatic(std::span<const CvStaticNative> table, std::string_view cls,
                      std::string_view method, std::string_view descriptor) {
    for (const CvStaticNative& entry : table) {
        if (cls == entry.className && method == entry.methodName && descriptor == entry.descriptor)
            return entry.function;
    }
    return {};
}

}  // namespace

void cvSetLibraryNatives(std::span<const CvNativeEntry> table) {
    gLibraryNatives = table;
}

std::string cvNativeFunctionName(std::string_view className, std::string_view method,
                                 std::string_view descriptor, bool overloaded) {
    std::string name = "Java_" + Mangle(className) + "_" + Mangle(method);
    if (overloaded) {
        const size_t open = descriptor.find('(');
        const size_t close = descriptor.find(')');
        // "(ILjava/lang/String;)V" adds "__ILjava_lang_String_2". The return type is left out, and
        // "()V" adds just the two underscores.
        if (open != std::string_view::npos && close != std::string_view::npos && open < close)
            name += "__" + Mangle(descriptor.substr(open + 1, close - open - 1));
    }
    return name;
}

bool cvIsSystemClass(const char* name) {
    const std::string_view text{name};
    // An exception ends only its own rule: "sun/awt/gfX" is a system package after all.
    for (const SystemPackage& package : kSystemPackages) {
        if (text.starts_with(package.prefix) &&
            (package.except.empty() || !text.starts_with(package.except)))
            return true;
    }
    return false;
}

CvJavaError cvBindNatives(CvClass& cls) {
    const std::string_view name = cvClassNameText(cls);
    const bool system = cvIsSystemClass(std::string{name}.c_str());
    const bool libraryLoader = cls.loader.get() == cvRomLoader();
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        CvMethod& method = methods[i];
        if (!method.has(CvMethodAccess::Native))
            continue;
        const std::string_view methodName = cvPoolText(cls, method.nameIndex);
        const std::string_view descriptor = cvPoolText(cls, method.descriptorIndex);
        CvNativeId function = FindStatic(cvStaticNatives(), name, methodName, descriptor);
        if (!function && system && libraryLoader)
            function = FindByFunctionName(name, methodName, descriptor);
        // Written for both kinds of class, and also when nothing was found: the id is then 0,
        // which clears an earlier binding.
        method.code = function.index;
        if (system)
            continue;
        method.access.set(CvMethodAccess::JniNative);
        method.registered = 0;
        method.jniFunction = FindStatic(cvStaticJniNatives(), name, methodName, descriptor);
    }
    return CvJavaError::Done;
}

// The registered flag and the access bits keep their values whether or not a function is found.
bool cvBindJniNative(const CvClass& cls, CvMethod& method) {
    const CvNativeId function =
        FindStatic(cvStaticJniNatives(), cvClassNameText(cls), cvPoolText(cls, method.nameIndex),
                   cvPoolText(cls, method.descriptorIndex));
    // Only a function found is written: the image's records are never written.
    if (function)
        method.jniFunction = function;
    return static_cast<bool>(function);
}

CvJavaError cvRegisterNative(CvClass& cls, const CvNativeRegistration& record) {
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        CvMethod& method = methods[i];
        // Overloads share a name, so the descriptor has to match too. Nothing is written before a
        // match, so NoSuchMethodError leaves the class as it was.
        if (method.has(CvMethodAccess::Native) &&
            cvPoolText(cls, method.nameIndex) == record.name &&
            cvPoolText(cls, method.descriptorIndex) == record.signature) {
            method.jniFunction = record.function;
            method.registered = 1;
            return CvJavaError::Done;
        }
    }
    return CvJavaError::NoSuchMethodError;
}
