// What preparation does to a linked class: verification, catch types, String constants and the
// binding of natives.

#include "libjava/kernel/vm/link/class_preparation.h"

#include "libjava/kernel/vm/link/native_binding.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/verify/verifier.h"
#include "tests/libjava/kernel/vm/link_fixture.h"

namespace link_test {
namespace {

using enum CvOp;

uint8_t B(CvOp op) {
    return static_cast<uint8_t>(op);
}

// The method stores its bytecodes as an arena reference, so the tests read the instruction stream
// in place, exactly as preparation has left it.
const uint8_t* CodeOf(const CvMethod& method) {
    return CvRef<uint8_t>{method.code}.get();
}

TEST_F(LinkTest, PreparationQuickensTheLdcOfStringsAlone) {
    ClassFileBuilder b = PlainClass("Constants");
    const uint16_t text = b.string("text");
    const uint16_t number = b.integer(5);
    const uint16_t real = b.floatValue(1.5f);
    // Each kind of load appears once with a String and once with a number, so quickening by opcode
    // alone would show. The pool indexes are cut to one byte and the high byte of the wide loads
    // is written as 0, which holds only while the pool has fewer than 256 entries.
    b.method(kPublic | kStatic, "load", "()V")
        .attributes.push_back(
            b.code(1, 0,
                   {B(Ldc), uint8_t(text), B(Pop), B(Ldc), uint8_t(number), B(Pop), B(LdcW), 0,
                    uint8_t(text), B(Pop), B(LdcW), 0, uint8_t(real), B(Pop), B(Return)}));
    Applet(b, "Constants");
    CvClass* cls = Load("Constants");
    ASSERT_TRUE(cls) << applet_.failure.message;
    const uint8_t* code = CodeOf(*MethodNamed(*cls, "load"));
    // A narrow load takes two bytes, a wide one three and a pop one, so the four loads start at 0,
    // 3, 6 and 10. Those at 0 and 6 name the String and change; those at 3 and 10 name the int and
    // the float and keep their opcodes.
    EXPECT_EQ(code[0], B(LdcQuick));
    EXPECT_EQ(code[3], B(Ldc));
    EXPECT_EQ(code[6], B(LdcWQuick));
    EXPECT_EQ(code[10], B(LdcW));
}

TEST_F(LinkTest, AClassThatFailsVerificationSaysWhyAndMayBeTriedAgain) {
    ClassFileBuilder b = PlainClass("Bad");
    // The body pushes a constant and has no return, so control runs past its only instruction.
    b.method(kPublic | kStatic, "fall", "()V").attributes.push_back(b.code(1, 0, {B(Iconst0)}));
    Applet(b, "Bad");
    EXPECT_EQ(LoadError("Bad"), CvJavaError::VerifyError);
    EXPECT_EQ(applet_.failure.message,
              "(class: Bad, method: fall signature: ()V) Falling off the end of the code");
    // The failed load leaves the class in its loader, still in the Linked state. That is why a
    // second preparation runs the verification again and gives the same error instead of passing.
    CvClass* cls = cvFindClassByName(*appletRecord_, "Bad");
    ASSERT_TRUE(cls);
    EXPECT_EQ(cvDirectStateOf(applet_, *cls), CvDirectState::Linked);
    EXPECT_EQ(cvDirectPrepare(applet_, *cls), CvJavaError::VerifyError);
    // Called directly, the verifier writes its text into the caller's buffer; it has to match what
    // the load stored in the applet's failure record.
    char message[kVerifierMessageBytes] = "";
    EXPECT_EQ(cvVerifyClass(applet_, *cls, message), CvJavaError::VerifyError);
    EXPECT_STREQ(message, applet_.failure.message.c_str());
}

TEST_F(LinkTest, PreparationResolvesTheCatchTypeOfEveryHandler) {
    // The superclass of Oops has to be there first, or Oops itself could not be linked.
    Library(PlainClass("java/lang/Throwable"), "java/lang/Throwable");
    Applet(PlainClass("Oops", "java/lang/Throwable"), "Oops");
    ClassFileBuilder b = PlainClass("Catcher");
    const uint16_t oops = b.classRef("Oops");
    // try { return; } catch (Oops e) { return; }
    b.method(kPublic | kStatic, "guarded", "()V")
        .attributes.push_back(b.code(1, 1, {B(Return), B(Astore0), B(Return)}, {{0, 1, 1, oops}}));
    Applet(b, "Catcher");
    CvClass* cls = Load("Catcher");
    ASSERT_TRUE(cls) << applet_.failure.message;
    // No instruction names Oops, so only the handler table can have led preparation to resolve
    // this pool entry to a class.
    const CvTypeWord entry{cls->cpEntry(oops)};
    ASSERT_TRUE(entry.isClass());
    EXPECT_EQ(cvClassNameText(*entry.asClass().get()), "Oops");
}

TEST_F(LinkTest, OnlyTheSystemPackagesAreSystemClasses) {
    // The rows sit in near pairs, because the rule is finer than a list of top packages. Under
    // sun/awt, for instance, Peer is refused while gfXPeer is accepted, and java/awtx is refused
    // just as java/awt is.
    const struct {
        const char* name;
        bool system;
    } cases[] = {
        {"java/lang/Object", true},
        {"java/awt/Button", false},
        {"java/awtx/Button", false},
        {"sun/io/Converter", true},
        {"sun/awt/Peer", false},
        {"sun/awt/gfXPeer", true},
        {"jp/co/ombrel/lang/CLDR", true},
        {"jp/co/ombrel/dbg/Trace", true},
        {"jp/co/ombrel/dbg/JNITest", false},
        {"jp/co/ombrel/wavefile/W", true},
        {"com/corvel/applet/Manager", true},
        {"com/corvel/other/X", false},
        {"javax/swing/JButton", false},
        {"app/Main", false},
    };
    for (auto [name, system] : cases)
        EXPECT_EQ(cvIsSystemClass(name), system) << name;
}

// The same native method is declared in a library class and in an applet class, so any difference
// after preparation comes from the loader that owns the class.
TEST_F(LinkTest, NativesOfAppletsAreJniNativesThatOnlyRegistrationBinds) {
    ClassFileBuilder system = PlainClass("java/lang/Tool");
    AddMethod(system, kPublic | kNative, "run");
    Library(system, "java/lang/Tool");
    ClassFileBuilder applet = PlainClass("app/Tool");
    AddMethod(applet, kPublic | kNative, "run");
    AddMethod(applet, kPublic, "plain");
    Applet(applet, "app/Tool");

    CvClass* library = cvDirectFind(library_, "java/lang/Tool");
    CvClass* tool = cvDirectFind(applet_, "app/Tool");
    ASSERT_TRUE(library && tool);
    const CvNativeId function{7};
    // Registered before preparation, and undone by its binding.
    EXPECT_EQ(cvRegisterNative(*tool, {"run", "()V", function}), CvJavaError::Done);
    EXPECT_EQ(MethodNamed(*tool, "run")->registered, 1u);
    // Registration needs a native method that matches in both name and descriptor: plain is not
    // native, and run exists only as ()V.
    EXPECT_EQ(cvRegisterNative(*tool, {"plain", "()V", function}), CvJavaError::NoSuchMethodError);
    EXPECT_EQ(cvRegisterNative(*tool, {"run", "(I)V", function}), CvJavaError::NoSuchMethodError);
    ASSERT_EQ(cvDirectPrepare(library_, *library), CvJavaError::Done);
    ASSERT_EQ(cvDirectPrepare(applet_, *tool), CvJavaError::Done);

    const CvMethod& systemRun = *MethodNamed(*library, "run");
    EXPECT_FALSE(systemRun.has(CvMethodAccess::JniNative));
    EXPECT_FALSE(systemRun.native());
    // This is a reference to the method itself, so the checks after the later registration see its
    // effect without another lookup.
    const CvMethod& appletRun = *MethodNamed(*tool, "run");
    EXPECT_TRUE(appletRun.has(CvMethodAccess::JniNative));
    EXPECT_FALSE(appletRun.native());
    // Preparation has reset both the registered count and the function given earlier; a
    // registration lasts only if it comes after preparation, as the one below does.
    EXPECT_EQ(appletRun.registered, 0u);
    EXPECT_FALSE(appletRun.jniFunction);
    EXPECT_FALSE(MethodNamed(*tool, "plain")->has(CvMethodAccess::JniNative));

    ASSERT_EQ(cvRegisterNative(*tool, {"run", "()V", function}), CvJavaError::Done);
    EXPECT_EQ(appletRun.jniFunction.index, function.index);
    EXPECT_TRUE(appletRun.has(CvMethodAccess::JniNative));
}

// Nothing here calls this function. It fills each bound row of the table below, where rows are
// told apart by index and not by pointer.
CV_NATIVE(AnyNative) {
    return CvNativeRequestCode::Returned;
}

// In the second case the slash becomes _, the underscore _1, the semicolon _2 and the bracket _3.
// Because the method is overloaded, two underscores and the argument types follow, without the
// return type. In the third, the bytes C3 A9 are the one character U+00E9, written as _000e9.
TEST_F(LinkTest, NamesNativeFunctionsAsJniMangles) {
    const struct {
        const char* cls;
        const char* method;
        const char* descriptor;
        bool overloaded;
        const char* function;
    } cases[] = {
        {"java/lang/Object", "hashCode", "()I", false, "Java_java_lang_Object_hashCode"},
        {"a/b_c", "m", "(I[Ljava/lang/String;)V", true, "Java_a_b_1c_m__I_3Ljava_lang_String_2"},
        {"p/Caf\xC3\xA9", "run", "()V", false, "Java_p_Caf_000e9_run"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cvNativeFunctionName(c.cls, c.method, c.descriptor, c.overloaded), c.function);
}

// The library's loader defines a class of its own at run time; an applet's loader defines one of
// the same name.
TEST_F(LinkTest, ALibraryClassDefinedAtRunTimeFindsItsNativesByFunctionName) {
    // The empty row takes up index 0, so that an index of 0 can mean that no function was found,
    // as it does for the method called unwritten.
    const CvNativeEntry natives[] = {{nullptr, nullptr},
                                     {"Java_java_lang_Tool_run", AnyNative},
                                     {"Java_java_lang_Tool_pick__I", AnyNative},
                                     {"Java_java_lang_Tool_pick__J", AnyNative}};
    cvSetLibraryNatives(natives);
    ClassFileBuilder b = PlainClass("java/lang/Tool");
    AddMethod(b, kPublic | kNative, "run");
    AddMethod(b, kPublic | kNative, "pick", "(I)V");
    AddMethod(b, kPublic | kNative, "pick", "(J)V");
    AddMethod(b, kPublic | kNative, "unwritten");
    Library(b, "java/lang/Tool");
    CvClass* library = cvDirectFind(library_, "java/lang/Tool");
    CvClass* impostor = nullptr;
    // The applet's loader gets a class from the very same bytes, so its methods would match the
    // table too if names alone decided the binding.
    ASSERT_EQ(cvDirectDefine(applet_, b.build(), kNoSymbol, impostor), CvJavaError::Done);
    ASSERT_TRUE(library);
    ASSERT_EQ(cvDirectPrepare(library_, *library), CvJavaError::Done);
    ASSERT_EQ(cvDirectPrepare(applet_, *impostor), CvJavaError::Done);
    // The table is shared state while the array is local to this test, so it is taken away once
    // both classes are prepared. The checks below need only the indexes kept in the methods.
    cvSetLibraryNatives({});

    const struct {
        const char* name;
        const char* descriptor;
        uint32_t function;
    } cases[] = {
        {"run", "()V", 1}, {"pick", "(I)V", 2}, {"pick", "(J)V", 3}, {"unwritten", "()V", 0}};
    for (auto [name, descriptor, function] : cases) {
        EXPECT_EQ(MethodNamed(*library, name, descriptor)->native().index, function) << name;
        EXPECT_FALSE(MethodNamed(*impostor, name, descriptor)->native()) << name;
    }
}

}  // namespace
}  // namespace link_test
