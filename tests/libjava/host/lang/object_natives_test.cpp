// Object, System, Runtime and Class answer as the Java API defines, on hand-made objects.

#include "tests/libjava/host/lang/native_call_fixture.h"

CV_NATIVE(Java_java_lang_Object_clone);
CV_NATIVE(Java_java_lang_Object_wait);
CV_NATIVE(Java_java_lang_Object_notify);
CV_NATIVE(Java_java_lang_System_arraycopy);
CV_NATIVE(Java_java_lang_System_identityHashCode);
CV_NATIVE(Java_java_lang_System_getProperty0);
CV_NATIVE(Java_java_lang_Runtime_loadLibrary0);
CV_NATIVE(Java_java_lang_Runtime_exit0);
CV_NATIVE(Java_java_lang_Thread_sleep);
CV_NATIVE(Java_java_lang_Class_getModifiers);
CV_NATIVE(Java_java_lang_Class_getName0);
CV_NATIVE(Java_java_lang_Class_isAssignableFrom);

namespace {

class ObjectTest : public LangNativeTest {
protected:
    void SetUp() override {
        LangNativeTest::SetUp();
        cloneable_ = cvFindClassByName(*rom_, "java/lang/Cloneable");
        copyable_ = Define({.name = "Copyable",
                            .superclass = object_,
                            .interfaces = {cloneable_},
                            .instanceWords = 2});
        SetTypes(copyable_, {CvType::Int, CvType::Reference});
        stringArrays_ = CvTypeWord::of(cvRefOf(stringClass_));
        objectArrays_ = CvTypeWord::of(cvRefOf(object_));
    }

    CvObject* Array(CvTypeWord element, std::vector<uint32_t> words) {
        CvObject* array =
            cvAllocArray(element, static_cast<int32_t>(words.size()), false, 0, nullptr);
        std::copy(words.begin(), words.end(), array->data());
        return array;
    }

    std::vector<uint32_t> Words(CvObject* array) {
        return {array->data(), array->data() + array->lengthOrLink};
    }

    NativeAnswer ArrayCopy(CvObject* from, int32_t fromPos, CvObject* to, int32_t toPos,
                           int32_t length) {
        return Call(Java_java_lang_System_arraycopy, "(Ljava/lang/Object;ILjava/lang/Object;II)V",
                    {RefArg(from), IntArg(fromPos), RefArg(to), IntArg(toPos), IntArg(length)});
    }

    /// A Class object mirroring a primitive code or a record.
    CvObject* ClassObject(CvTypeWord mirrored) {
        CvObject* object = cvAllocClassObject(mirrored, false);
        cvObjectWord(*object, static_cast<uint32_t>(CvClassObjectField::Peer)) = mirrored.word;
        return object;
    }

    CvTypeWord ArrayClass(CvTypeWord element, uint32_t dimensions) {
        auto* record = cvArenaNew<CvArrayClass>();
        record->form = CvClassForm::ArrayClass;
        record->classSlot = -1;
        record->loader = cvRefOf(rom_);
        record->element = element;
        record->dimensions = dimensions;
        return CvTypeWord::of(cvRefOf(record));
    }

    CvClass* cloneable_ = nullptr;
    CvClass* copyable_ = nullptr;
    CvTypeWord stringArrays_, objectArrays_;
};

TEST_F(ObjectTest, ArrayCopyChecksItsArraysAndRangesBeforeCopying) {
    CvObject* ints = Array(CvTypeWord::of(CvType::Int), {1, 2, 3, 4});
    CvObject* longs = Array(CvTypeWord::of(CvType::Long), {0, 0});
    CvObject* objects = Array(objectArrays_, {0, 0});
    CvObject* node = cvAllocObject(node_, false, 0, nullptr);
    const struct {
        const char* name;
        CvObject *from, *to;
        int32_t fromPos, toPos, length;
        const char* exception;
    } refused[] = {
        {"no source", nullptr, ints, 0, 0, 1, "java/lang/NullPointerException"},
        {"no destination", ints, nullptr, 0, 0, 1, "java/lang/NullPointerException"},
        {"an object that is no array", node, ints, 0, 0, 1, "java/lang/ArrayStoreException"},
        {"ints into longs", ints, longs, 0, 0, 1, "java/lang/ArrayStoreException"},
        {"ints into objects", ints, objects, 0, 0, 1, "java/lang/ArrayStoreException"},
        {"objects into ints", objects, ints, 0, 0, 1, "java/lang/ArrayStoreException"},
        {"a negative length", ints, ints, 0, 0, -1, "java/lang/ArrayIndexOutOfBoundsException"},
        {"past the source", ints, ints, 3, 0, 2, "java/lang/ArrayIndexOutOfBoundsException"},
        {"a range that overflows", ints, ints, 0, 0x7FFFFFFF, 2,
         "java/lang/ArrayIndexOutOfBoundsException"},
    };
    for (const auto& row : refused) {
        NativeAnswer answer = ArrayCopy(row.from, row.fromPos, row.to, row.toPos, row.length);
        EXPECT_EQ(answer.exception, Exception(row.exception)) << row.name;
    }
    EXPECT_EQ(Words(ints), (std::vector<uint32_t>{1, 2, 3, 4}));

    EXPECT_EQ(ArrayCopy(ints, 0, ints, 1, 3).status, CV_RUN_LAST_RETURN);
    EXPECT_EQ(Words(ints), (std::vector<uint32_t>{1, 1, 2, 3}));
}

TEST_F(ObjectTest, ArrayCopyOfReferencesStopsAtTheFirstElementThatDoesNotFit) {
    CvObject* text = RunTimeString(u"x");
    CvObject* node = cvAllocObject(node_, false, 0, nullptr);
    CvObject* mixed = Array(objectArrays_, {cvReferenceOf(text), cvReferenceOf(node), 0});
    CvObject* strings = Array(stringArrays_, {0, 0, 0});
    NativeAnswer answer = ArrayCopy(mixed, 0, strings, 0, 3);
    EXPECT_EQ(answer.exception, Exception("java/lang/ArrayStoreException"));
    EXPECT_EQ(Words(strings), (std::vector<uint32_t>{cvReferenceOf(text), 0, 0}));
}

TEST_F(ObjectTest, CloneCopiesArraysAndCloneableInstancesOnly) {
    CvObject* ints = Array(CvTypeWord::of(CvType::Int), {7, 8, 9});
    NativeAnswer copy =
        Call(Java_java_lang_Object_clone, "()Ljava/lang/Object;", {RefArg(ints)}, false);
    ASSERT_EQ(copy.status, CV_RUN_LAST_RETURN);
    EXPECT_NE(copy.asObject(), ints);
    EXPECT_EQ(Words(copy.asObject()), (std::vector<uint32_t>{7, 8, 9}));

    CvObject* original = cvAllocObject(copyable_, false, 0, nullptr);
    cvObjectWord(*original, 0) = 41;
    NativeAnswer instance =
        Call(Java_java_lang_Object_clone, "()Ljava/lang/Object;", {RefArg(original)}, false);
    ASSERT_NE(instance.asObject(), nullptr);
    EXPECT_EQ(instance.asObject()->classOrElement, original->classOrElement);
    EXPECT_EQ(cvObjectWord(*instance.asObject(), 0), 41u);

    NativeAnswer refused = Call(Java_java_lang_Object_clone, "()Ljava/lang/Object;",
                                {RefArg(cvAllocObject(node_, false, 0, nullptr))}, false);
    EXPECT_EQ(refused.exception, Exception("java/lang/CloneNotSupportedException"));
}

TEST_F(ObjectTest, IdentityHashesAreStableAndNeverZero) {
    CvObject* a = cvAllocObject(node_, false, 0, nullptr);
    CvObject* b = cvAllocObject(node_, false, 0, nullptr);
    const int32_t first =
        Call(Java_java_lang_System_identityHashCode, "(Ljava/lang/Object;)I", {RefArg(a)}).asInt();
    EXPECT_NE(first, 0);
    EXPECT_EQ(
        Call(Java_java_lang_System_identityHashCode, "(Ljava/lang/Object;)I", {RefArg(a)}).asInt(),
        first);
    EXPECT_NE(
        Call(Java_java_lang_System_identityHashCode, "(Ljava/lang/Object;)I", {RefArg(b)}).asInt(),
        first);
    EXPECT_EQ(
        Call(Java_java_lang_System_identityHashCode, "(Ljava/lang/Object;)I", {RefArg(nullptr)})
            .asInt(),
        0);
}

TEST_F(ObjectTest, WaitAndSleepRefuseBadTimesAndWaitNeedsTheMonitor) {
    CvObject* object = cvAllocObject(node_, false, 0, nullptr);
    const struct {
        int64_t millis;
        int32_t nanos;
        const char* exception;
    } cases[] = {
        {-1, 0, "java/lang/IllegalArgumentException"},
        {0, 1000000, "java/lang/IllegalArgumentException"},
        {0, -1, "java/lang/IllegalArgumentException"},
        {0, 0, "java/lang/IllegalMonitorStateException"},
        {5, 999999, "java/lang/IllegalMonitorStateException"},
    };
    for (const auto& row : cases) {
        NativeAnswer wait =
            Call(Java_java_lang_Object_wait, "(JI)V",
                 Args({{RefArg(object)}, LongArg(row.millis), {IntArg(row.nanos)}}), false);
        EXPECT_EQ(wait.exception, Exception(row.exception)) << row.millis << " " << row.nanos;
    }
    EXPECT_EQ(
        Call(Java_java_lang_Thread_sleep, "(JI)V", Args({LongArg(0), {IntArg(1000000)}})).exception,
        Exception("java/lang/IllegalArgumentException"));
    EXPECT_EQ(Call(Java_java_lang_Object_notify, "()V", {RefArg(object)}, false).exception,
              Exception("java/lang/IllegalMonitorStateException"));
}

TEST_F(ObjectTest, NoLibraryIsEverLoaded) {
    for (const char* name : {"", "notexist.dat", "net"}) {
        NativeAnswer answer =
            Call(Java_java_lang_Runtime_loadLibrary0, "(Ljava/lang/String;Ljava/lang/Object;)V",
                 {RefArg(nullptr), RefArg(SymbolString(name)), RefArg(nullptr)}, false);
        EXPECT_EQ(answer.exception, Exception("java/lang/UnsatisfiedLinkError")) << name;
    }
    NativeAnswer none =
        Call(Java_java_lang_Runtime_loadLibrary0, "(Ljava/lang/String;Ljava/lang/Object;)V",
             {RefArg(nullptr), RefArg(nullptr), RefArg(nullptr)}, false);
    EXPECT_EQ(none.exception, Exception("java/lang/NullPointerException"));
}

TEST_F(ObjectTest, PropertiesComeInPairsAndEndAtTen) {
    NativeAnswer separator =
        Call(Java_java_lang_System_getProperty0, "(I)[Ljava/lang/String;", {IntArg(2)});
    ASSERT_NE(separator.asObject(), nullptr);
    EXPECT_EQ(Chars(cvObjectAt(separator.asObject()->data()[0])), u"line.separator");
    EXPECT_EQ(Chars(cvObjectAt(separator.asObject()->data()[1])), u"\r\n");
    for (int32_t outside : {-1, 10}) {
        NativeAnswer none =
            Call(Java_java_lang_System_getProperty0, "(I)[Ljava/lang/String;", {IntArg(outside)});
        EXPECT_EQ(none.status, CV_RUN_LAST_RETURN);
        EXPECT_EQ(none.asObject(), nullptr);
    }
}

TEST_F(ObjectTest, ExitStopsTheVirtualMachineWithItsStatus) {
    NativeAnswer answer = Call(Java_java_lang_Runtime_exit0, "(I)V", {IntArg(3)});
    EXPECT_EQ(answer.status, CV_RUN_VM_STOPPED);
}

TEST_F(ObjectTest, ClassesNameAndDescribeTheirRecords) {
    CvClass* named = Define({.name = "a/b", .superclass = object_});
    const CvTypeWord plain = CvTypeWord::of(cvRefOf(named));
    const struct {
        CvTypeWord type;
        const char16_t* name;
        int32_t modifiers;
    } cases[] = {
        {CvTypeWord::of(CvType::Int), u"I", 17},
        {ArrayClass(CvTypeWord::of(CvType::Int), 1), u"[I", 1041},
        {ArrayClass(plain, 3), u"[[[La.b;", 1041},
        {plain, u"a.b", 1},
    };
    for (const auto& row : cases) {
        NativeAnswer modifiers =
            Call(Java_java_lang_Class_getModifiers, "()I", {RefArg(ClassObject(row.type))}, false);
        EXPECT_EQ(modifiers.asInt(), row.modifiers);
        if (row.type.isPrimitive())
            continue;
        NativeAnswer name = Call(Java_java_lang_Class_getName0, "(I)Ljava/lang/String;",
                                 {IntArg(static_cast<int32_t>(row.type.word))});
        EXPECT_EQ(Chars(name.asObject()), row.name);
    }
    NativeAnswer primitive = Call(Java_java_lang_Class_isAssignableFrom, "(Ljava/lang/Class;)Z",
                                  {RefArg(ClassObject(CvTypeWord::of(CvType::Int))),
                                   RefArg(ClassObject(CvTypeWord::of(CvType::Long)))},
                                  false);
    EXPECT_EQ(primitive.low, 0u);
    NativeAnswer superclass = Call(
        Java_java_lang_Class_isAssignableFrom, "(Ljava/lang/Class;)Z",
        {RefArg(ClassObject(CvTypeWord::of(cvRefOf(object_)))), RefArg(ClassObject(plain))}, false);
    EXPECT_EQ(superclass.low, 1u);
}

}  // namespace
