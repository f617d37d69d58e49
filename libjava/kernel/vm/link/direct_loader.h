#pragma once
// A class loader that runs no Java: it defines classes from class-file bytes, links and prepares
// them at once, with the same steps and checks as the virtual machine's ClassLoader and Class
// natives. The classcheck driver, the image generator's checks and the tests load through it.
//
// A direct loader puts its classes into a native loader record of the caller's and finds a name
// first through its parent (as an applet's loader asks the system classes first), then among the
// classes it defined, then in its class bytes. It is a CvClassSource, so the verifier and the
// resolution functions find classes through it as they would through forNameVM: a failure while
// loading a class that another one names propagates as the error of that other class, as Java
// propagates every error but ClassNotFoundException out of loadClass.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/link/definition_checks.h"
#include "libjava/kernel/vm/verify/class_source.h"

/// Where a direct loader reads the class file of a name it has not defined.
struct CvClassBytes {
    /// Fills `bytes` with the class file of `name` (slash form); false when there is none.
    bool (*find)(CvClassBytes& self, std::string_view name, std::vector<uint8_t>& bytes);
};

/// A Java error with the message that Java's error object would carry.
struct CvLoadFailure {
    CvJavaError error = CvJavaError::Done;
    std::string message;
};

/// How far a class of a direct loader has come.
enum class CvDirectState : uint8_t {
    Defined,    ///< parsed, checked and in its loader, supertypes not yet resolved
    Linking,    ///< its supertypes are being resolved: meeting it again means a loop
    Linked,     ///< laid out
    Preparing,  ///< its supertypes or itself being prepared
    Prepared,   ///< verified, catch types resolved, constants quickened, natives bound
    Failed,     ///< its definition failed; it is never linked
};

/// A direct loader, handed to the verifier and the checks as their class source. Set it up with
/// cvInitDirectLoader; it must not move while it is used.
struct CvDirectLoader : CvClassSource {
    CvClassLoader* record = nullptr;
    CvDirectLoader* parent = nullptr;
    CvClassBytes* bytes = nullptr;
    CvRootClass root = CvRootClass::Refused;
    struct Entry {
        CvDirectState state;
        CvLoadFailure failure;  ///< why a Failed class failed
    };
    std::unordered_map<const CvClass*, Entry> classes;
    /// The failure of the last step that failed, wherever in the loaders it happened.
    CvLoadFailure failure;
    uint32_t failures = 0;  ///< counts the failures recorded, so that a caller sees a new one
    uint32_t depth = 0;     ///< classes being defined one inside the other
};

/// Classes defined or prepared one inside the other (each naming the next as a supertype) beyond
/// this raise StackOverflowError, as the Java calls that would do it would overflow their stack.
inline constexpr uint32_t kMaxDirectDefinitionDepth = 512;

/// Makes `loader` a direct loader over `record`, asking `parent` first (or none) and reading
/// class files from `bytes` (or none). `root` says whether java/lang/Object may be defined. A
/// name that a class of any direct loader asks for is found through that class's own loader.
void cvInitDirectLoader(CvDirectLoader& loader, CvClassLoader& record, CvDirectLoader* parent,
                        CvClassBytes* bytes, CvRootClass root);

/// Frees every class and array class in the loader's record and empties the record; the loader
/// is no longer set up.
void cvFreeDirectLoader(CvDirectLoader& loader);

/// Parses `bytes` as a class of `loader` (under `expectedName`, or kNoSymbol), refuses a name the
/// loader already has (LinkageError), lays out its statics and enters it. Done with `defined`
/// set, or the error (with loader.failure saying why), nothing entered.
[[nodiscard]] CvJavaError cvDirectDefine(CvDirectLoader& loader, std::span<const uint8_t> bytes,
                                         CvSymbolId expectedName, CvClass*& defined);

/// Resolves the supertypes of a defined class and lays it out (the definition steps that follow
/// parsing). Done for a class linked already; a failure is final for the class.
[[nodiscard]] CvJavaError cvDirectLink(CvDirectLoader& loader, CvClass& cls);

/// Prepares a class, its superclass and interfaces first, linking it when it is not. Done for a
/// class prepared already; a failed preparation leaves the class linked, to be tried again.
[[nodiscard]] CvJavaError cvDirectPrepare(CvDirectLoader& loader, CvClass& cls);

/// The class of that name as `loader` sees it, linked; null when it has none or it failed, with
/// loader.failure saying why (NoClassDefFoundError for a name found nowhere).
CvClass* cvDirectFind(CvDirectLoader& loader, std::string_view name);

/// The state of a class of `loader` or of an ancestor; Failed for a class none of them defined.
CvDirectState cvDirectStateOf(const CvDirectLoader& loader, const CvClass& cls);
