// Class files that the compiler emits for the test programs in data/java, with subroutines
// (jsr) and with finally blocks copied in place (inline): all verify, and their reference maps
// mark exactly the references at every point where a collection can happen.

#include <gtest/gtest.h>

#include <set>

#include "tests/libjava/kernel/vm/class_file_fixture.h"

namespace {

using namespace verifier_test;
using enum CvOp;

std::filesystem::path Folder(const char* variant) {
    return std::filesystem::path(VERIFIER_CLASS_DIR) / variant;
}

CvVerifierMethod* MethodOf(LoadedClass& cls, std::string_view name) {
    for (CvVerifierMethod& m : cls.views)
        if (m.name == name)
            return &m;
    return nullptr;
}

// The records at every call of Flow.gc() in `method`, in code order.
std::vector<std::string> RecordsAtGc(LoadedClass& cls, const CvVerifierMethod& m) {
    std::vector<std::string> records;
    for (uint32_t pc = 0; pc < m.code.size();) {
        if (m.code[pc] == static_cast<uint8_t>(Invokestatic)) {
            const CvVerifierConstant& ref = cls.pool[cvCodeU16(m.code, pc + 1)];
            if (ref.name == "gc")
                records.push_back(RecordAt(m, pc));
        }
        const int length = cvInstructionLength(m.code, pc);
        if (length <= 0)
            break;
        pc += static_cast<uint32_t>(length);
    }
    return records;
}

TEST(ClassFiles, EveryClassTheCompilerEmitsVerifies) {
    for (const char* variant : {"inline", "jsr"}) {
        ClassFolder folder(Folder(variant));
        ASSERT_GT(folder.classes.size(), 10u) << variant;
        for (auto& cls : folder.classes)
            EXPECT_EQ(folder.Verify(*cls), "") << variant << " " << cls->name;
    }
}

TEST(ClassFiles, TheClassLibraryAndProgramsCompiledAgainstItVerify) {
    const std::filesystem::path library = LIBRARY_CLASS_DIR;
    for (const char* form : {"jsr", "inlined"}) {
        ClassFolder folder({library, std::filesystem::path(TEST_CLASS_DIR) / form});
        ASSERT_GT(folder.classes.size(), 50u);
        for (auto& cls : folder.classes)
            EXPECT_EQ(folder.Verify(*cls), "") << form << " " << cls->name;
    }
}

// Locals by slot as the compiler numbered them; each expected letter is read off the source:
// a finally block's subroutine leaves to its caller the locals that it never stores.
TEST(ClassFiles, MapsMarkExactlyTheReferencesAtEachCollection) {
    const struct {
        const char* variant;
        const char* method;
        std::vector<std::string> records;
    } cases[] = {
        // a, b, (exception), result, c, (exceptions of the outer finally blocks)
        {"inline", "nestedFinally", {"RR|", "RR..R|", "RR..R|", "RRR.R|", "RR....R|"}},
        // a, b, return address, exception, result, c, ... of the three subroutines
        {"jsr", "nestedFinally", {"RR........|", "RR.??R????|", "RR??????.?|"}},
        // a, exception, inner or the caught exception
        {"inline", "catchInsideFinally", {"RRR|", "RR|", "R.R|", "R|"}},
        {"jsr", "catchInsideFinally", {"R.?R|", "R.?.|"}},
        // a, exception, b, the inner block's exception
        {"inline", "finallyInFinally", {"RRR|", "RRRR|", "RRR|", "R.R|", "R.RR|", "R.R|"}},
        // a, the outer and (4) inner return addresses, exceptions, b
        {"jsr", "finallyInFinally", {"R.?R..|", "R.?R.?|"}},
        // items, found, i, exception
        {"inline", "continueOutOfFinally", {"R..|", "R..R|", "R..|"}},
        {"jsr", "continueOutOfFinally", {"R...?|"}},
        // lock, wide (two words), real (two words), the lock's copy, sum (two words)
        {"inline", "locked", {"R....R..|"}},
        {"jsr", "locked", {"R....R..|"}},
        // key, text, result
        {"inline", "switches", {".R|", ".R.|"}},
        // values, grid, more
        {"inline", "copy", {"RRR|"}},
    };
    for (const auto& c : cases) {
        ClassFolder folder(Folder(c.variant));
        LoadedClass* flow = folder.Find("flow/Flow");
        ASSERT_NE(flow, nullptr);
        ASSERT_EQ(folder.Verify(*flow), "");
        const CvVerifierMethod* m = MethodOf(*flow, c.method);
        ASSERT_NE(m, nullptr) << c.method;
        EXPECT_EQ(RecordsAtGc(*flow, *m), c.records) << c.variant << " " << c.method;
    }
}

bool NeedsRecord(CvOp op) {
    switch (op) {
    case Getstatic:
    case Putstatic:
    case Getfield:
    case Putfield:
    case Invokevirtual:
    case Invokespecial:
    case Invokestatic:
    case Invokeinterface:
    case New:
    case Newarray:
    case Anewarray:
    case Checkcast:
    case Instanceof:
    case Monitorenter:
    case Multianewarray:
    case Jsr:
    case JsrW:
    case JsrQuick:
    case JsrWQuick: return true;
    default: return false;
    }
}

// Every place where a frame can stand while a collection runs: allocating or calling
// instructions, branch targets (a slice ends there), handlers, subroutine entries and the
// instruction after monitorenter (a queued thread resumes there).
std::set<uint32_t> CollectionPoints(const CvVerifierMethod& m) {
    std::set<uint32_t> points = {0};
    for (const CvVerifierHandler& h : m.handlers)
        points.insert(h.handlerPc);
    std::span<const uint8_t> code = m.code;
    for (uint32_t pc = 0; pc < code.size();) {
        const auto op = static_cast<CvOp>(code[pc]);
        const int length = cvInstructionLength(code, pc);
        if (NeedsRecord(op))
            points.insert(pc);
        if (op == Monitorenter)
            points.insert(pc + 1);
        if ((op >= Ifeq && op <= Jsr) || op == Ifnull || op == Ifnonnull || op == JsrQuick)
            points.insert(pc + cvCodeS16(code, pc + 1));
        if (op == GotoW || op == JsrW || op == JsrWQuick)
            points.insert(pc + cvCodeS32(code, pc + 1));
        if (op == Tableswitch || op == Lookupswitch) {
            const uint32_t at = pc + 1 + cvSwitchPadding(pc);
            points.insert(pc + cvCodeS32(code, at));
            const bool table = op == Tableswitch;
            const int64_t count =
                table ? int64_t{cvCodeS32(code, at + 8)} - cvCodeS32(code, at + 4) + 1
                      : cvCodeS32(code, at + 4);
            for (int64_t i = 0; i < count; ++i)
                points.insert(pc + cvCodeS32(code, table ? at + 12 + 4 * i : at + 12 + 8 * i));
        }
        pc += static_cast<uint32_t>(length);
    }
    return points;
}

TEST(ClassFiles, EveryPointWhereACollectionCanHappenHasARecord) {
    for (const char* variant : {"inline", "jsr"}) {
        ClassFolder folder(Folder(variant));
        for (auto& cls : folder.classes) {
            ASSERT_EQ(folder.Verify(*cls), "");
            for (const CvVerifierMethod& m : cls->views) {
                if (m.code.empty())
                    continue;
                for (uint32_t pc : CollectionPoints(m))
                    EXPECT_NE(RecordAt(m, pc), "none")
                        << variant << " " << cls->name << "." << m.name << " at " << pc;
            }
        }
    }
}

TEST(ClassFiles, NestedSubroutinesRecordHowDeepEachCallAndHandlerStands) {
    ClassFolder folder(Folder("jsr"));
    LoadedClass* flow = folder.Find("flow/Flow");
    ASSERT_EQ(folder.Verify(*flow), "");
    const CvVerifierMethod* m = MethodOf(*flow, "finallyInFinally");
    // The outer finally block is a subroutine that calls the inner one; the inner one's handler
    // stands in the outer subroutine.
    EXPECT_EQ(m->refMap.value, 2);
    // In code order: the outer block's call from the handler, the inner block's two calls, and
    // the outer block's call on the normal path.
    std::vector<int> callDepths;
    for (uint32_t pc = 0; pc < m->code.size(); pc += cvInstructionLength(m->code, pc))
        if (m->code[pc] == static_cast<uint8_t>(JsrQuick))
            callDepths.push_back(cvSubroutineDepthAt(m->refMap, ShapeOf(*m), pc));
    EXPECT_EQ(callDepths, (std::vector<int>{0, 1, 1, 0}));
    std::vector<int> handlerDepths;
    for (const CvVerifierHandler& h : m->handlers)
        handlerDepths.push_back(cvSubroutineDepthAt(m->refMap, ShapeOf(*m), h.handlerPc));
    EXPECT_EQ(handlerDepths, (std::vector<int>{0, 0, 1, 1}));
}

TEST(ClassFiles, ReturningSubroutinesRecordTheirCallsAndDepths) {
    ClassFolder folder(Folder("jsr"));
    LoadedClass* flow = folder.Find("flow/Flow");
    ASSERT_EQ(folder.Verify(*flow), "");
    CvVerifierMethod* m = MethodOf(*flow, "catchInsideFinally");
    // The handler of the catch inside the finally block stands in the block's subroutine.
    EXPECT_EQ(cvSubroutineDepthAt(m->refMap, ShapeOf(*m), m->handlers[2].handlerPc), 1);
    EXPECT_EQ(cvSubroutineDepthAt(m->refMap, ShapeOf(*m), m->handlers[0].handlerPc), 0);
    EXPECT_EQ(m->refMap.value, 1);
    int recording = 0;
    for (uint32_t pc = 0; pc < m->code.size(); pc += cvInstructionLength(m->code, pc))
        recording += m->code[pc] == static_cast<uint8_t>(JsrQuick);
    EXPECT_EQ(recording, 2);
    cvDiscardRefMaps(flow->view, 0);
    for (uint32_t pc = 0; pc < m->code.size(); pc += cvInstructionLength(m->code, pc))
        EXPECT_NE(m->code[pc], static_cast<uint8_t>(JsrQuick));
}

}  // namespace
