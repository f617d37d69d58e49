/*
 * Works the object store and its collector straight from C++, without compiling any script. A
 * fixture joins a runtime, an environment and a context by hand, and its helpers make objects and
 * turn properties into text that is easy to compare. The first tests follow properties through
 * attributes, order, index storage and prototypes. The later ones decide exactly what holds an
 * object, be it the global object, a prototype link, the value stack or a lock, and then read the
 * heap's object and collection counts. Objects from the helper are not locked, so a test that
 * needs one across a collection must make it reachable first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "script/heap/heap.h"
#include "script/value/conversions.h"
#include "script/vm/context.h"

namespace {

// A runtime with one environment and one context, without the standard library.
class ScriptObjects : public ::testing::Test {
protected:
    // Collecting at every allocation is switched off because the tests keep plain references to
    // unlocked objects, which the next allocation would otherwise free. A collection is handed
    // only the runtime, so the context with its value stack and the environment with its global
    // object are linked into it here.
    ScriptObjects() {
        TJsHeap_Init(runtime.heap);
        runtime.heap.collectAtEveryAllocation = false;
        runtime.contexts = &context;
        runtime.environments = &environment;
    }
    // The context and environment are the fixture's own, not the runtime's to free.
    ~ScriptObjects() override {
        runtime.contexts = nullptr;
        runtime.environments = nullptr;
    }

    // The name is built from the atom's bare pointer. Keeping the owning atom in the fixture holds
    // the interned text for as long as a test may use the name.
    TJsName Name(std::string_view text) {
        atoms.emplace_back(TAtom_Intern(text));
        return TJsName_FromAtom(atoms.back().get());
    }

    // Gives back an object that nothing protects: it lasts until a collection finds it
    // unreachable. The lock is taken off by hand and the holder then released, so that its
    // destructor does not unlock a second time.
    TJsObject& NewObject(JsLevel level = JsLevel::Ordinary) {
        JsLocked object = TJsObject_NewPlain(context, level);
        EXPECT_TRUE(object);
        TJsObject_Unlock(object.get());
        return *object.release();
    }

    // Looks along the prototypes too, so an inherited value counts as present. Use
    // TJsObject_HasOwn to tell the two apart.
    std::string Get(TJsObject& object, std::string_view name) {
        TJsValue value;
        if (!TJsObject_GetChain(context, object, Name(name), value))
            return "absent";
        JsTextBuffer buffer;
        return std::string{TJsValue_FormatText(buffer, value)};
    }

    // A null name ends the walk. Each name is followed by a space, so expected texts end in one,
    // and an object without enumerable properties gives an empty string.
    std::string Enumerate(TJsObject& object) {
        std::string names;
        TJsPropertyCursor cursor;
        while (JsStringRef name = TJsObject_NextProperty(context, object, cursor))
            names += std::string{name->text()} + " ";
        return names;
    }

    // The order of these members matters: each is built from those above it where it needs them,
    // and destruction runs backwards, so the atoms outlive the context, environment and runtime.
    std::vector<ScopedAtom> atoms;
    TJsRuntime runtime;
    TJsEnvironment environment{runtime, Charset::Latin1};
    TJsContext context{runtime, environment, Charset::Latin1};
};

TEST_F(ScriptObjects, KeepPropertiesWithTheirAttributes) {
    TJsObject& object = NewObject();
    ASSERT_TRUE(TJsObject_Put(context, object, Name("a"), TJsValue::Int(1)));
    ASSERT_TRUE(TJsObject_Put(context, object, Name("fixed"), TJsValue::Int(2), kJsConstant));
    EXPECT_EQ(Get(object, "a"), "1");
    EXPECT_EQ(Get(object, "b"), "absent");

    // The answer is a set of attributes, which lets a missing property be told from one that is
    // there and writable.
    EXPECT_TRUE(TJsObject_ReadOnly(context, object, Name("fixed")).has(JsAttribute::ReadOnly));
    EXPECT_TRUE(TJsObject_ReadOnly(context, object, Name("b")).has(JsAttribute::Absent));
    // Success here means that nothing went wrong, not that the value was stored: the constant
    // keeps its 2.
    ASSERT_TRUE(TJsObject_SetChain(context, object, Name("fixed"), TJsValue::Int(3)));
    EXPECT_EQ(Get(object, "fixed"), "2");

    EXPECT_FALSE(TJsObject_Delete(context, object, Name("fixed")));
    EXPECT_TRUE(TJsObject_Delete(context, object, Name("a")));
    // Deleting a name that was never there succeeds, while deleting the constant above is refused.
    EXPECT_TRUE(TJsObject_Delete(context, object, Name("never")));
    EXPECT_EQ(Get(object, "a"), "absent");
    EXPECT_FALSE(TJsObject_HasOwn(context, object, Name("a")));
}

TEST_F(ScriptObjects, EnumerateInTheOrderOfAddingWithDeletedNamesInTheirOldPlace) {
    TJsObject& object = NewObject();
    for (std::string_view name : {"x", "y", "z"})
        ASSERT_TRUE(TJsObject_Put(context, object, Name(name), TJsValue::Int(0)));
    ASSERT_TRUE(
        TJsObject_Put(context, object, Name("hidden"), TJsValue::Int(0), JsAttribute::DontEnum));
    ASSERT_TRUE(TJsObject_Delete(context, object, Name("x")));
    EXPECT_EQ(Enumerate(object), "y z ");
    // Put again, it comes back in its first place, with the attributes of the new put.
    ASSERT_TRUE(
        TJsObject_Put(context, object, Name("x"), TJsValue::Int(1), JsAttribute::DontDelete));
    EXPECT_EQ(Enumerate(object), "x y z ");
    // The first x could be deleted; the second cannot, which shows that the old attributes did not
    // come back with the old place.
    EXPECT_FALSE(TJsObject_Delete(context, object, Name("x")));
}

// The number 4000000000 is above the signed 32-bit range but still an index, and far too distant
// from 0 and 2 for a row without gaps. The name "01" is not how an index is written, so it is a
// property apart from "1".
TEST_F(ScriptObjects, HoldIndexesWhereverTheyAreStored) {
    TJsObject& object = NewObject();
    ASSERT_TRUE(TJsObject_Put(context, object, Name("0"), TJsValue::Int(10)));
    ASSERT_TRUE(TJsObject_Put(context, object, Name("2"), TJsValue::Int(12)));
    ASSERT_TRUE(TJsObject_Put(context, object, Name("4000000000"), TJsValue::Int(13)));
    ASSERT_TRUE(TJsObject_Put(context, object, Name("01"), TJsValue::Int(14)));
    EXPECT_EQ(Get(object, "1"), "absent");
    EXPECT_EQ(Get(object, "2"), "12");
    EXPECT_EQ(Get(object, "4000000000"), "13");
    EXPECT_EQ(Get(object, "01"), "14");
    EXPECT_EQ(Enumerate(object), "0 2 4000000000 01 ");

    // An index stored apart, then reached by the row of elements, is still one property.
    TJsObject& row = NewObject();
    ASSERT_TRUE(TJsObject_Put(context, row, Name("5"), TJsValue::Int(5), JsAttribute::DontEnum));
    // The loop walks up to 5 from below, so the row meets the element that was stored before it.
    // That element takes the new value 50 but keeps its DontEnum, which is why 5 is missing from
    // the enumeration.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(
            TJsObject_SetChain(context, row, Name(std::to_string(i)), TJsValue::Int(i * 10)));
    EXPECT_EQ(Get(row, "5"), "50");
    EXPECT_EQ(Enumerate(row), "0 1 2 3 4 6 7 ");
    ASSERT_TRUE(TJsObject_Delete(context, row, Name("3")));
    EXPECT_EQ(Enumerate(row), "0 1 2 4 6 7 ");
}

TEST_F(ScriptObjects, FindEveryOneOfManyProperties) {
    TJsObject& object = NewObject();
    constexpr int kCount = 2000;
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(
            TJsObject_Put(context, object, Name("p" + std::to_string(i)), TJsValue::Int(i)));
    // Reading starts only after the last put, so an entry lost while the object grew would be
    // noticed.
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(Get(object, "p" + std::to_string(i)), std::to_string(i));
    EXPECT_EQ(Get(object, "p" + std::to_string(kCount)), "absent");
}

TEST_F(ScriptObjects, InheritAlongThePrototypeChain) {
    TJsObject& base = NewObject();
    TJsObject& derived = NewObject();
    TJsObject_SetPrototype(derived, &base);
    ASSERT_TRUE(TJsObject_Put(context, base, Name("shared"), TJsValue::Int(1)));
    ASSERT_TRUE(
        TJsObject_Put(context, base, Name("fixed"), TJsValue::Int(1), JsAttribute::ReadOnly));
    EXPECT_EQ(Get(derived, "shared"), "1");
    EXPECT_FALSE(TJsObject_HasOwn(context, derived, Name("shared")));
    EXPECT_TRUE(TJsObject_HasChain(context, derived, Name("shared")));
    // Assignment shadows an inherited property, but not a read-only one.
    ASSERT_TRUE(TJsObject_SetChain(context, derived, Name("shared"), TJsValue::Int(2)));
    // The assignment reports success although it stores nothing; the check at the end makes sure
    // no own property was made.
    ASSERT_TRUE(TJsObject_SetChain(context, derived, Name("fixed"), TJsValue::Int(2)));
    EXPECT_EQ(Get(derived, "shared"), "2");
    EXPECT_EQ(Get(base, "shared"), "1");
    EXPECT_FALSE(TJsObject_HasOwn(context, derived, Name("fixed")));
}

TEST_F(ScriptObjects, LeaveANameAloneWhereverAClassOfTheChainAnswersReadOnly) {
    // A class that answers read-only for every name, as a host's may, without storing any.
    static const TJsClass kFrozenClass{
        .className = [](const TJsObject&) { return std::string_view{"Frozen"}; },
        .readOnly = [](TJsContext&, TJsObject&,
                       TJsName) { return JsAttributes{JsAttribute::ReadOnly}; }};
    JsLocked frozen = TJsObject_New(context, JsLevel::Ordinary, kFrozenClass, nullptr);
    ASSERT_TRUE(frozen);
    TJsObject& child = NewObject();
    TJsObject_SetPrototype(child, frozen.get());
    // The class in the chain is asked about x although neither object has such a property, and its
    // answer alone is enough to drop the assignment.
    ASSERT_TRUE(TJsObject_SetChain(context, child, Name("x"), TJsValue::Int(1)));
    EXPECT_EQ(Get(child, "x"), "absent");

    // A read-only property two prototypes up, behind plain objects.
    TJsObject& top = NewObject();
    ASSERT_TRUE(
        TJsObject_Put(context, top, TJsName::Index(0), TJsValue::Int(7), JsAttribute::ReadOnly));
    TJsObject& middle = NewObject();
    TJsObject_SetPrototype(middle, &top);
    TJsObject& bottom = NewObject();
    TJsObject_SetPrototype(bottom, &middle);
    // Assigning by index must look past the plain object in the middle to find the read-only 0 at
    // the top. Index 1 is free all along the chain, so it is stored in the bottom object.
    ASSERT_TRUE(TJsObject_SetByIndex(context, bottom, 0, TJsValue::Int(1)));
    ASSERT_TRUE(TJsObject_SetByIndex(context, bottom, 1, TJsValue::Int(2)));
    EXPECT_FALSE(TJsObject_HasOwn(context, bottom, TJsName::Index(0)));
    EXPECT_EQ(Get(bottom, "0"), "7");
    EXPECT_EQ(Get(bottom, "1"), "2");
}

TEST_F(ScriptObjects, SurviveACollectionOnlyWhileReachable) {
    TJsObject& global = NewObject(JsLevel::Environment);
    environment.global = &global;
    TJsObject& kept = NewObject();
    TJsObject& inPrototype = NewObject();
    TJsObject& onStack = NewObject();
    TJsObject& garbage = NewObject();
    ASSERT_TRUE(TJsObject_Put(context, global, Name("kept"), TJsValue::Object(kept)));
    TJsObject_SetPrototype(kept, &inPrototype);
    ASSERT_TRUE(TJsValueStack_Push(context, TJsValue::Object(onStack)));
    const JsLocked locked = TJsObject_NewPlain(context);
    // A cycle that nothing else holds goes too.
    ASSERT_TRUE(TJsObject_Put(context, garbage, Name("self"), TJsValue::Object(garbage)));

    const size_t before = runtime.heap.objects.size();
    // Six objects exist and one goes. The garbage object refers to itself, so it is freed only
    // because tracing starts from the roots and never arrives at it.
    TJsRuntime_Collect(runtime, JsLevel::Ordinary);
    EXPECT_EQ(runtime.heap.objects.size(), before - 1);
    EXPECT_EQ(Get(kept, "nothing"), "absent");
    // Survivors are looked up by address alone, so one that was wrongly freed shows as a failed
    // expectation here without being read.
    for (TJsObject* survivor : {&kept, &inPrototype, &onStack, locked.get(), &global})
        EXPECT_NE(std::find(runtime.heap.objects.begin(), runtime.heap.objects.end(), survivor),
                  runtime.heap.objects.end());

    // With the stack emptied and the global object let go, the ordinary collection takes onStack
    // and nothing else, leaving four. The collection of both levels then takes the global object,
    // kept and its prototype, and the locked object is the one left.
    context.stack.truncate(0);
    environment.global = nullptr;
    TJsRuntime_Collect(runtime, JsLevel::Ordinary);
    // The long-lived global object, and what it holds, wait for a collection of both levels.
    EXPECT_EQ(runtime.heap.objects.size(), before - 2);
    TJsRuntime_Collect(runtime, JsLevel::Environment);
    EXPECT_EQ(runtime.heap.objects.size(), 1u);
}

TEST_F(ScriptObjects, LookIntoLongLivedObjectsOnlyAfterTheyTookAnOrdinaryOne) {
    TJsObject& global = NewObject(JsLevel::Environment);
    environment.global = &global;
    EXPECT_EQ(global.lowestReferencedLevel, JsLevel::None);
    TJsObject& child = NewObject();
    ASSERT_TRUE(TJsObject_Put(context, global, Name("child"), TJsValue::Object(child)));
    // Taking an ordinary object lowers the mark on the global object. The child hangs from it
    // alone, so a collection that passed over the global object on the strength of an old mark
    // would free the child.
    EXPECT_EQ(global.lowestReferencedLevel, JsLevel::Ordinary);
    TJsRuntime_Collect(runtime, JsLevel::Ordinary);
    EXPECT_EQ(runtime.heap.objects.size(), 2u);
}

TEST_F(ScriptObjects, CollectFirstWhenMoreThan768ObjectsLive) {
    // The locks keep every object alive, so the live count is simply the number made.
    std::vector<JsLocked> held;
    while (runtime.heap.collections == 0)
        held.push_back(TJsObject_NewPlain(context));
    EXPECT_EQ(held.size(), 769u);
    // Then when the live count exceeds twice the survivors and 256.
    while (runtime.heap.collections == 1)
        held.push_back(TJsObject_NewPlain(context));
    // The first collection runs while the 769th object is being made and so counts 768 survivors.
    // Twice that and 256 is 1792, and object 1793 sets off the second.
    EXPECT_EQ(held.size(), 2 * 768u + 256 + 1);
}

TEST_F(ScriptObjects, CollectGarbageThatHoldsManyBytesInFewObjects) {
    const std::string text(16 << 10, 'x');
    const size_t start = TMem_BytesInUse();
    size_t most = 0;
    // Two hundred objects are too few to be collected for their number; 3 MB of text is not.
    for (int i = 0; i < 200; ++i) {
        TJsObject& object = NewObject();
        ASSERT_TRUE(
            TJsObject_Put(context, object, Name("text"), TJsValue::String(TJsString_New(text))));
        // The peak is sampled after every object, since the figure at the end could look small
        // right after a collection.
        most = std::max(most, TMem_BytesInUse() - start);
    }
    EXPECT_GT(runtime.heap.collections, 0u);
    EXPECT_LT(most, size_t{1} << 20);
}

TEST_F(ScriptObjects, CollectTheGarbageOfAStoppedScriptSooner) {
    const std::string text(16 << 10, 'x');
    const uint32_t before = runtime.heap.collections;
    // 100 KB of garbage: too little while a script runs, enough once it has stopped.
    for (int i = 0; i < 6; ++i) {
        TJsObject& object = NewObject();
        ASSERT_TRUE(
            TJsObject_Put(context, object, Name("text"), TJsValue::String(TJsString_New(text))));
    }
    EXPECT_EQ(runtime.heap.collections, before);
    const size_t held = TMem_BytesInUse();
    TJsRuntime_CollectIfDue(runtime);
    EXPECT_EQ(runtime.heap.collections, before + 1);
    // The six texts hold 96 KB, and more than 90 KB must come back, so at most a small part of one
    // may stay behind.
    EXPECT_LT(TMem_BytesInUse(), held - (90 << 10));
}

TEST_F(ScriptObjects, CollectWhenTheLiveCountHasGrownEnough) {
    // None of these is held: the collections come as the heap grows, not at every object.
    for (int i = 0; i < 100000; ++i)
        NewObject();
    // With no survivors the limit falls to 256 after the first collection, so by count alone about
    // 388 collections are due, well inside the bounds below.
    EXPECT_LT(runtime.heap.objects.size(), 1000u);
    EXPECT_GT(runtime.heap.collections, 50u);
    EXPECT_LT(runtime.heap.collections, 500u);
}

TEST(ScriptValueArray, DropsFromTheFrontAndReplacesInTheMiddle) {
    TJsValueArray values;
    // Room for five is set aside first because the results of the appends are not checked.
    ASSERT_TRUE(values.reserve(5));
    for (int i = 0; i < 5; ++i)
        values.append(TJsValue::Int(i));
    ASSERT_TRUE(values.replace(0, 2, {}));
    const TJsValue inserted[] = {TJsValue::Int(7), TJsValue::Int(8), TJsValue::Int(9)};
    // After the first two are dropped, 2 3 4 remain. The 3 at position 1 makes way for 7, 8 and 9,
    // which gives 2 7 8 9 4.
    ASSERT_TRUE(values.replace(1, 1, inserted));
    std::string text;
    for (const TJsValue& value : values)
        text += std::to_string(value.integer());
    EXPECT_EQ(text, "27894");
}

}  // namespace
