// JNI references: global and local handles, their blocks, local frames and the collector.

#include "libjava/kernel/vm/natives/jni_refs.h"

#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/natives/array_range.h"
#include "tests/libjava/kernel/vm/heap_fixture.h"

namespace {

// Checks the tables behind JNI handles against the fixture's heap and its collector. SetUp builds
// the tables anew for each fixture test, which takes handles from cvJniNewRef, given the head of a
// chain of blocks and whether the handle is global, and reads them back through cvJniRefObject.
// The global chain is shared state that TearDown frees, while tests free the local frames they
// make. The range check at the end uses no fixture.
class JniRefTest : public HeapTest {
protected:
    void SetUp() override {
        HeapTest::SetUp();
        // Must exist before cvInitJni, whose first global reference is an instance of this class.
        Define({.name = "java/lang/OutOfMemoryError", .superclass = object_});
        cvForgetVmExceptionClasses();
        ASSERT_EQ(cvInitJni(), CvJavaError::Done);
        // Lets a collection reach objects that only a global handle holds, and update those
        // handles when the objects move.
        cvGcSetRootHooks({.visitJniGlobals = cvJniMarkGlobalRefs});
    }
    void TearDown() override {
        cvFreeJniRefTables();
        cvForgetVmExceptionClasses();
        HeapTest::TearDown();
    }
    CvRef<CvObject> NewNode() { return cvRefOf(cvAllocObject(node_, false, 0, nullptr)); }
};

TEST_F(JniRefTest, SetUpEntersAnOutOfMemoryErrorAsAGlobalReference) {
    CvObject* oom = cvJniRefObject(cvJniOomRef()).get();
    ASSERT_NE(oom, nullptr);
    EXPECT_EQ(oom->classOrElement.word,
              cvRefOf(cvVmExceptionClass(CvVmException::OutOfMemoryError)).offset);
    EXPECT_EQ(cvJniGlobalRefs().get()->capacity, kJniGlobalFirstBlockEntries);
}

TEST_F(JniRefTest, AFullBaseFrameGetsANewerBlockThatIsTriedFirst) {
    CvJniLocalFrame* frame = cvJniNewLocalFrame(0);
    ASSERT_NE(frame, nullptr);
    CvJniRefTable* base = frame->firstBlock.get();
    CvRef<CvObject> node = NewNode();
    CvJniRef first{};
    for (uint32_t i = 0; i < kJniBlockEntries; i++) {
        CvJniRef ref = cvJniNewRef(frame->firstBlock, node, false);
        if (i == 0)
            first = ref;
    }
    // The base block is full by now, so this call puts a new block at the head of the chain, links
    // the old one behind it and takes entry 0 of the new one.
    CvJniRef overflow = cvJniNewRef(frame->firstBlock, node, false);
    CvJniRefTable* newer = frame->firstBlock.get();
    ASSERT_NE(newer, base);
    EXPECT_EQ(newer->next.get(), base);
    EXPECT_EQ(overflow.get(), newer->entries());
    // Opens a slot in the older block. The next reference still takes entry 1 of the newer block,
    // because the search starts at the head.
    cvJniDeleteLocalRef(*frame, first);
    EXPECT_EQ(base->inUse, kJniBlockEntries - 1);
    EXPECT_EQ(cvJniNewRef(frame->firstBlock, node, false).get(), newer->entries() + 1);
    cvFreeJniLocalFrames(frame);
}

TEST_F(JniRefTest, DeletingAHandleOfTheOtherKindOrTwiceChangesNothing) {
    CvJniLocalFrame* frame = cvJniNewLocalFrame(0);
    CvRef<CvObject> node = NewNode();
    CvJniRef local = cvJniNewRef(frame->firstBlock, node, false);
    CvJniRef global = cvJniNewRef(cvJniGlobalRefs(), node, true);
    // Each delete gets a handle of the other kind, and both handles must still resolve afterwards.
    cvJniDeleteGlobalRef(local);
    cvJniDeleteLocalRef(*frame, global);
    EXPECT_EQ(cvJniRefObject(local).offset, node.offset);
    EXPECT_EQ(cvJniRefObject(global).offset, node.offset);
    cvJniDeleteGlobalRef(global);
    // The count goes from 2 to 1 with the first delete; if this one lowered it again, the check
    // below would see 0.
    cvJniDeleteGlobalRef(global);
    EXPECT_EQ(cvJniRefObject(global).offset, 0u);
    // The oom reference and nothing else is left.
    EXPECT_EQ(cvJniGlobalRefs().get()->inUse, 1);
    EXPECT_EQ(cvJniNewRef(frame->firstBlock, {}, false).offset, 0u);
    cvFreeJniLocalFrames(frame);
}

TEST_F(JniRefTest, AFrameAskedForMoreThanABlockCanHoldStartsWithoutOne) {
    // Zero asks for the default size, and 0 entries stands for a frame without a block: 70000 is
    // refused a block, yet the frame itself is still made.
    const struct {
        uint32_t capacity;
        uint32_t entries;
    } cases[] = {{0, kJniBlockEntries}, {40, 40}, {65535, 65535}, {70000, 0}};
    for (auto [capacity, entries] : cases) {
        CvJniLocalFrame* frame = cvJniNewLocalFrame(capacity);
        ASSERT_NE(frame, nullptr);
        CvJniRefTable* block = frame->firstBlock.get();
        EXPECT_EQ(block ? block->capacity : 0u, entries) << capacity;
        cvFreeJniLocalFrames(frame);
    }
}

TEST_F(JniRefTest, HandlesFollowTheirObjectsThroughACollection) {
    // Garbage below the node lets compaction move it.
    (void)NewNode();
    CvRef<CvObject> node = NewNode();
    cvObjectWord(*node.get(), kValue) = 7;
    CvJniRef global = cvJniNewRef(cvJniGlobalRefs(), node, true);
    cvCollectGarbage(0, nullptr);
    CvObject* moved = cvJniRefObject(global).get();
    ASSERT_NE(moved, nullptr);
    // The collector does not update the test's own copy in node, so it still gives the old
    // address; compaction moves objects down, hence the lower one.
    EXPECT_LT(moved, node.get());
    EXPECT_EQ(cvObjectWord(*moved, kValue), 7u);
    ASSERT_NE(cvJniRefObject(cvJniOomRef()).get(), nullptr);
}

TEST(ArrayRange, RefusesEveryRangeThatLeavesTheArrayOrOverflows) {
    // An empty range may start at the very end (10, 0, 10), but 3 + 8 = 11 passes it. With
    // INT32_MAX a 32-bit sum would wrap negative and seem to fit.
    const struct {
        int32_t offset, count, length;
        bool fits;
    } cases[] = {
        {0, 0, 0, true},           {0, 10, 10, true},
        {10, 0, 10, true},         {3, 8, 10, false},
        {-1, 1, 10, false},        {1, -1, 10, false},
        {11, 0, 10, false},        {INT32_MAX, 1, 10, false},
        {1, INT32_MAX, 10, false}, {INT32_MAX, INT32_MAX, INT32_MAX, false},
    };
    for (auto [offset, count, length, fits] : cases)
        EXPECT_EQ(cvRangeFits(offset, count, length), fits) << offset << " " << count;
}

}  // namespace
