// Allocation on the Java heap: block sizes, the chunk's last word, arrays, multi-dimensional
// arrays, Class objects and the instance test.

#include "tests/libjava/kernel/vm/heap_fixture.h"

namespace {

using HeapAllocation = HeapTest;

// The argument of cvInitHeap counts bytes and chunkWords counts four-byte words. A request of 0
// bytes and one of 786431 bytes both end at kMinChunkWords, which is also the whole of the heap at
// the start.
TEST_F(HeapAllocation, GivesEveryHeapAChunkOfAtLeastTheSmallestSize) {
    for (uint32_t bytes : {0u, 786431u}) {
        // A heap is already in place from set-up or from the round before, so it is given back
        // before the next size is tried.
        cvFreeHeap();
        ASSERT_EQ(cvInitHeap(bytes), CvJavaError::Done);
        EXPECT_EQ(cvHeap().chunkWords, kMinChunkWords) << bytes;
        EXPECT_EQ(cvHeapTotalBytes(), kMinChunkWords * 4);
    }
    cvFreeHeap();
    // kMinChunkWords * 8 bytes are kMinChunkWords * 2 words. That is above the minimum, so the
    // request is taken as it is.
    ASSERT_EQ(cvInitHeap(kMinChunkWords * 8), CvJavaError::Done);
    EXPECT_EQ(cvHeap().chunkWords, kMinChunkWords * 2);
}

TEST_F(HeapAllocation, NeverFillsAChunkToItsLastWord) {
    // One word more than a chunk holds gets null even with collection allowed, since no amount of
    // freed space would make the block fit.
    EXPECT_EQ(cvAllocHeapBlock(CvBlockKind::Instance, cvHeap().chunkWords + 1, true, 0, nullptr),
              nullptr);
    FillWithGarbage(100);
    // A request for just the words that are free is refused as well: the block would take the
    // chunk's last word.
    EXPECT_EQ(
        cvAllocHeapBlock(CvBlockKind::Instance, cvHeap().current->freeWords(), false, 0, nullptr),
        nullptr);
    RestartHeap();
    FillWithGarbage(100);
    // The count is read back, not taken to be 100, because FillWithGarbage never makes a block
    // below kBlockHeaderWords + 3 words and may therefore leave fewer. With 100 words free, the
    // block below takes 99 and leaves 1.
    uint32_t free = cvHeap().current->freeWords();
    CvObject* last = cvAllocHeapBlock(CvBlockKind::Instance, free - 1, false, 0, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(cvHeap().chunks->freeWords(), 1u);
    EXPECT_EQ(last->sizeWords, free - 1);
    EXPECT_EQ(last->kind(), CvBlockKind::Instance);
}

TEST_F(HeapAllocation, SizesArraysByTheirElements) {
    // The empty int array shows that 6 words are needed before any element. Three longs add 6
    // words and give 12; three chars are 6 bytes, which round up to 2 words and give 8.
    const struct {
        CvType element;
        int32_t length;
        uint32_t words;
    } cases[] = {
        {CvType::Boolean, 5, 8}, {CvType::Long, 3, 12},  {CvType::Int, 0, 6},
        {CvType::Char, 3, 8},    {CvType::Double, 1, 8}, {CvType::Reference, 2, 8},
    };
    for (auto [element, length, words] : cases) {
        // A primitive element is named by its type alone, but a reference element needs the class
        // it refers to, here java/lang/Object.
        CvTypeWord type = element == CvType::Reference ? Type(object_) : CvTypeWord::of(element);
        EXPECT_EQ(cvArrayWords(type, length), words) << int(element);
        CvObject* array = cvAllocArray(type, length, false, 0, nullptr);
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->sizeWords, words);
        EXPECT_EQ(array->lengthOrLink, length);
        EXPECT_EQ(array->classOrElement, type);
    }
    // A negative length and one far too large both give null, even with collection allowed:
    // 0x10000000 ints would need 1 GiB.
    for (int32_t refused : {-1, 0x10000000})
        EXPECT_EQ(cvAllocArray(CvTypeWord::of(CvType::Int), refused, true, 0, nullptr), nullptr);
}

// The header bit follows from the class: Peer is defined with the Finalizable access flag and Node
// is not, so the allocator sets the bit without being told by its caller.
TEST_F(HeapAllocation, MarksInstancesOfNativeResourceClasses) {
    CvObject* peer = cvAllocObject(finalizable_, false, 0, nullptr);
    CvObject* node = cvAllocObject(node_, false, 0, nullptr);
    EXPECT_TRUE(peer->header & static_cast<uint32_t>(CvHeaderBit::NativeResources));
    EXPECT_FALSE(node->header & static_cast<uint32_t>(CvHeaderBit::NativeResources));
    EXPECT_EQ(node->sizeWords, cvInstanceWords(node_));
    EXPECT_EQ(node->classOrElement, Type(node_));
}

TEST_F(HeapAllocation, BuildsMultiDimensionalArraysOutermostFirst) {
    CvArrayClass* ints2 = cvGetArrayClass(nullptr, CvTypeWord::of(CvType::Int), 2);
    CvArrayClass* ints3 = cvGetArrayClass(nullptr, CvTypeWord::of(CvType::Int), 3);
    ASSERT_TRUE(ints2 && ints3);

    int32_t empty[] = {0, 2};  // innermost first
    // The work buffer has three words per dimension, 6 here and 9 for the cube below. It is passed
    // a second time behind a count of one word per dimension, the way a caller hands over the
    // roots of an allocation.
    uint32_t work[6];
    CvObject* outer = nullptr;
    ASSERT_EQ(cvAllocMultiArray(*ints2, 2, empty, work, 2, work, outer), CvMultiArrayResult::Done);
    ASSERT_EQ(outer->lengthOrLink, 2);
    // An array's type word names its elements, not the array itself. The outer int[2][0] therefore
    // carries the class of int[], which has 1 dimension.
    CvArrayClass* inner = outer->classOrElement.asArrayClass().get();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->dimensions, 1u);
    EXPECT_EQ(inner->element, CvTypeWord::of(CvType::Int));
    // Inner arrays of length 0 are still objects: both slots of the outer array must hold a
    // reference, not null.
    for (int i = 0; i < 2; i++) {
        CvObject* inner = cvObjectAt(cvObjectWord(*outer, i));
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->lengthOrLink, 0);
    }

    // Read from the innermost, these lengths make an int[2][3][4]: 2 in the outer array, 3 in the
    // middle ones and 4 in the inner ones.
    int32_t cube[] = {4, 3, 2};
    uint32_t cubeWork[9];
    ASSERT_EQ(cvAllocMultiArray(*ints3, 3, cube, cubeWork, 3, cubeWork, outer),
              CvMultiArrayResult::Done);
    ASSERT_EQ(outer->lengthOrLink, 2);
    // The shape counts the array itself, so it has 3 dimensions, one more than the class in its
    // type word.
    EXPECT_EQ(cvArrayShapeOf(*outer).dimensions, 3u);
    for (int i = 0; i < 2; i++) {
        CvObject* middle = cvObjectAt(cvObjectWord(*outer, i));
        ASSERT_EQ(middle->lengthOrLink, 3);
        for (int j = 0; j < 3; j++)
            EXPECT_EQ(cvObjectAt(cvObjectWord(*middle, j))->lengthOrLink, 4);
    }

    // The bad length is the middle one, behind a valid outer length of 2. An outer array made
    // before all the lengths were checked would show up as a loss of free bytes.
    uint32_t freeBefore = cvHeapFreeBytes();
    int32_t negative[] = {3, -1, 2};
    EXPECT_EQ(cvAllocMultiArray(*ints3, 3, negative, cubeWork, 3, cubeWork, outer),
              CvMultiArrayResult::NegativeLength);
    EXPECT_EQ(cvHeapFreeBytes(), freeBefore);
}

TEST_F(HeapAllocation, DecidesInstanceOfWithoutMakingArrayClasses) {
    CvArrayClass* ints = cvGetArrayClass(nullptr, CvTypeWord::of(CvType::Int), 1);
    CvArrayClass* longs = cvGetArrayClass(nullptr, CvTypeWord::of(CvType::Long), 1);
    CvArrayClass* objects = cvGetArrayClass(nullptr, Type(object_), 1);
    CvArrayClass* nodes = cvGetArrayClass(nullptr, Type(node_), 1);
    CvObject* intArray = cvAllocArray(CvTypeWord::of(CvType::Int), 3, false, 0, nullptr);
    CvObject* nodeArray = cvAllocArray(Type(node_), 1, false, 0, nullptr);
    // An array of Node arrays, whose array class nobody has made.
    CvObject* nodeMatrix = cvAllocArray(Type(nodes), 1, false, 0, nullptr);
    CvObject* node = cvAllocObject(node_, false, 0, nullptr);
    CvObject* monitor = cvAllocHeapBlock(CvBlockKind::Monitor, 8, false, 0, nullptr);
    CvObject* symbol = cvAllocHeapBlock(CvBlockKind::Symbol, 8, false, 0, nullptr);
    // The copy is taken after the last array class and object of the set-up, so a difference at
    // the end can come from the instance checks alone.
    CvClassLoader before = *rom_;

    // An int[] is an Object but no Object[], as its elements are not references. A Node[][] is an
    // Object[], because its Node[] elements are Objects, but no Node[]. Monitor and symbol blocks
    // share the heap with objects and fail even the test for Object.
    const struct {
        CvObject* object;
        CvTypeWord type;
        bool passes;
    } cases[] = {
        {intArray, Type(ints), true},      {intArray, Type(longs), false},
        {intArray, Type(object_), true},   {intArray, Type(objects), false},
        {nodeArray, Type(objects), true},  {nodeArray, Type(nodes), true},
        {nodeMatrix, Type(objects), true}, {nodeMatrix, Type(nodes), false},
        {node, Type(object_), true},       {node, Type(stringClass_), false},
        {monitor, Type(object_), false},   {symbol, Type(object_), false},
    };
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(cvCheckInstanceOf(cases[i].object, cases[i].type) != nullptr, cases[i].passes)
            << "case " << i;
    EXPECT_EQ(rom_->arrayClasses, before.arrayClasses) << "no array class was made";
}

TEST_F(HeapAllocation, GivesClassObjectsRoomForTheirStatics) {
    // This also sets staticWords to 3, as the reference and the two ints take a word each. The
    // Class object of Node must be larger by those 3 words than those of an array or a primitive
    // type, which have no statics.
    SetStaticTypes(node_, {CvType::Reference, CvType::Int, CvType::Int});
    CvObject* withStatics = cvAllocClassObject(Type(node_), false);
    CvObject* ofArray = cvAllocClassObject(Type(cvGetArrayClass(nullptr, Type(node_), 1)), false);
    CvObject* ofPrimitive = cvAllocClassObject(CvTypeWord::of(CvType::Int), false);
    EXPECT_EQ(withStatics->sizeWords, kObjectHeaderWords + kClassObjectInstanceWords + 3);
    EXPECT_EQ(ofArray->sizeWords, kObjectHeaderWords + kClassObjectInstanceWords);
    EXPECT_EQ(ofPrimitive->sizeWords, kObjectHeaderWords + kClassObjectInstanceWords);
    // The type word of a Class object is java/lang/Class, not the class that it describes.
    EXPECT_EQ(withStatics->classOrElement, Type(classClass_));
}

TEST_F(HeapAllocation, MakesEachRecordsClassObjectOnceInItsLoadersTable) {
    CvObject* first = cvClassObject(Type(node_), true);
    ASSERT_NE(first, nullptr);
    // Slots count from 0, and -1 marks a record that has no Class object yet. The first request
    // also grows the loader's table by one step.
    EXPECT_EQ(node_->classSlot, 0);
    EXPECT_EQ(cvClassObject(Type(node_), true), first);
    EXPECT_EQ(cvClassObjectOfSlot(Type(node_)), first);
    EXPECT_EQ(rom_->slotCapacity, kClassTableGrowth);

    // The table is made to look full. The next class must get null and keep its slot at -1, so
    // that no slot refers to an object that was never made.
    rom_->slotsUsed = kMaxClassSlots;
    EXPECT_EQ(cvClassObject(Type(stringClass_), true), nullptr);
    EXPECT_EQ(stringClass_->classSlot, -1);
}

TEST_F(HeapAllocation, SaysWhichClassesStillNeedTheirInitialiser) {
    CvObject* classObject = cvClassObject(Type(node_), true);
    // Plain Objects serve as the threads here, because the answer depends on which object is
    // recorded as the runner.
    CvObject* thread = cvAllocObject(object_, false, 0, nullptr);
    CvObject* otherThread = cvAllocObject(object_, false, 0, nullptr);
    auto set = [&](CvClassInitState state, CvObject* runner) {
        cvObjectWord(*classObject, uint32_t(CvClassObjectField::Init)) = uint32_t(state);
        cvObjectWord(*classObject, uint32_t(CvClassObjectField::ByThisThread)) =
            cvReferenceOf(runner);
    };
    // A class being initialised by the asking thread needs nothing more, or an initialiser that
    // uses its own class would wait for itself. The same state under another thread still counts
    // as needing it.
    const struct {
        CvClassInitState state;
        CvObject* runner;
        bool needs;
    } cases[] = {
        {CvClassInitState::Prepared, nullptr, true},
        {CvClassInitState::BeingInitialised, otherThread, true},
        {CvClassInitState::BeingInitialised, thread, false},
        {CvClassInitState::Initialised, nullptr, false},
    };
    for (auto [state, runner, needs] : cases) {
        set(state, runner);
        EXPECT_EQ(cvClassNeedsInit(*node_, cvRefOf(thread)) != nullptr, needs) << int(state);
    }
}

}  // namespace
