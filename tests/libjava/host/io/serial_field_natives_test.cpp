// The field natives of object streams refuse a field sequence that would move a value into the
// wrong field or past an object, whatever the Java side built, before any value moves.

#include "tests/libjava/host/lang/native_call_fixture.h"

CV_NATIVE(Java_java_io_ObjectInputStream_inputClassFields);
CV_NATIVE(Java_java_io_ObjectOutputStream_outputClassFields);
CV_NATIVE(Java_java_io_ObjectStreamClass_getFieldAccess);

namespace {

// Takes the object, the class that declares the fields, and the field sequence; the tests pass the
// stream itself as an extra first argument.
constexpr const char* kFieldsDescriptor = "(Ljava/lang/Object;Ljava/lang/Class;[I)V";

// Builds a small class, Holder, whose two instance words have different types, so a value moved
// into the wrong field would be a type error. Other is unrelated to it and serves as the wrong
// class and as a bare stream object.
class SerialFieldTest : public LangNativeTest {
protected:
    void SetUp() override {
        LangNativeTest::SetUp();
        // The refusals arrive as exceptions of these classes, so both must be defined before a
        // native is called.
        for (const char* name : {"java/io/InvalidClassException", "java/lang/ClassCastException"})
            Define({.name = name, .superclass = throwable_});
        cvForgetVmExceptionClasses();
        // count (int), name (String), a static, declared in that order.
        holder_ = Define({.name = "Holder",
                          .superclass = object_,
                          .fields = {{"count", "I", 0, 0},
                                     {"name", "Ljava/lang/String;", 0, 1},
                                     {"made", "I", Bits(CvFieldFlag::Static), 0}},
                          .instanceWords = 2});
        // Word 0 holds count and word 1 holds the reference name. The static is not part of the
        // instance, although its own slot number is also 0.
        SetTypes(holder_, {CvType::Int, CvType::Reference});
        other_ = Define({.name = "Other", .superclass = object_});
    }

    // Packs the entries into a Java int array. They come in pairs, a type character and then the
    // index of a field in the order of declaration, so {'I', 0} names count.
    CvObject* Sequence(std::vector<int32_t> entries) {
        CvObject* array = cvAllocArray(CvTypeWord::of(CvType::Int),
                                       static_cast<int32_t>(entries.size()), false, 0, nullptr);
        std::copy(entries.begin(), entries.end(), reinterpret_cast<int32_t*>(array->data()));
        return array;
    }

    CvObject* Instance(CvClass* cls) { return cvAllocObject(cls, false, 0, nullptr); }

    // Makes the Class object for Holder by storing its type word in the Peer field, which ties the
    // Java object to the VM's class.
    CvObject* HolderClass() {
        const CvTypeWord mirrored = CvTypeWord::of(cvRefOf(holder_));
        CvObject* object = cvAllocClassObject(mirrored, false);
        cvObjectWord(*object, static_cast<uint32_t>(CvClassObjectField::Peer)) = mirrored.word;
        return object;
    }

    CvClass* holder_ = nullptr;
    CvClass* other_ = nullptr;
};

TEST_F(SerialFieldTest, ASequenceThatForgesAFieldIsRefusedBeforeAnyValueMoves) {
    // Each row breaks one rule. {'J', 0} would cover two words and so run from count into name;
    // {'I', 2} has the right type but names the static; {'I', 3} is one past the last field.
    const struct {
        const char* forgery;
        std::vector<int32_t> sequence;
    } cases[] = {
        {"a reference read into the int", {'L', 0}},
        {"an int read into the String", {'I', 1}},
        {"a long read into the int", {'J', 0}},
        {"an index past the fields", {'I', 3}},
        {"a static field", {'I', 2}},
        {"an unknown type character", {'Q', 0}},
        {"a pair cut in half", {'I'}},
        {"a good pair before a bad one", {'I', 0, 'L', 0}},
    };
    for (const auto& row : cases) {
        for (CvNativeFunction native : {Java_java_io_ObjectInputStream_inputClassFields,
                                        Java_java_io_ObjectOutputStream_outputClassFields}) {
            CvObject* object = Instance(holder_);
            // A known value in count shows whether something was moved. It matters most in the
            // last row, where the first pair is valid: 7 survives only if the whole sequence is
            // checked before the first move.
            cvObjectWord(*object, 0) = 7;
            NativeAnswer answer = Call(native, kFieldsDescriptor,
                                       {RefArg(Instance(other_)), RefArg(object),
                                        RefArg(HolderClass()), RefArg(Sequence(row.sequence))},
                                       false);
            EXPECT_EQ(answer.exception, Exception("java/io/InvalidClassException")) << row.forgery;
            EXPECT_EQ(cvObjectWord(*object, 0), 7u) << row.forgery;
        }
    }
}

TEST_F(SerialFieldTest, AnObjectOfAnotherClassIsRefused) {
    // The sequence is valid for Holder, so only the object's class can be the reason for the
    // refusal.
    NativeAnswer answer = Call(Java_java_io_ObjectInputStream_inputClassFields, kFieldsDescriptor,
                               {RefArg(Instance(other_)), RefArg(Instance(other_)),
                                RefArg(HolderClass()), RefArg(Sequence({'I', 0}))},
                               false);
    EXPECT_EQ(answer.exception, Exception("java/lang/ClassCastException"));
}

TEST_F(SerialFieldTest, FieldAccessAnswersTheModifiersOfTheFieldNamedBySignature) {
    // A signature is the name, one space and the type descriptor, and all of it must match. 0 is
    // the answer both for count, which has no modifiers, and for a field that is not found, so
    // made with its static bit is the row that proves a match.
    const struct {
        const char* signature;
        int32_t modifiers;
    } cases[] = {
        {"count I", 0}, {"made I", 0x0008}, {"count J", 0}, {"countI", 0}, {"nobody I", 0},
    };
    for (auto [signature, modifiers] : cases) {
        NativeAnswer answer = Call(Java_java_io_ObjectStreamClass_getFieldAccess,
                                   "(Ljava/lang/Class;Ljava/lang/String;)I",
                                   {RefArg(HolderClass()), RefArg(SymbolString(signature))});
        EXPECT_EQ(answer.asInt(), modifiers) << signature;
    }
}

}  // namespace
