/*
 * Tests the compiler through a printed form of the instructions it emits. Source text goes through
 * one fixture method, which gives back either that dump or the text of the SyntaxError, and tables
 * compare it with what is expected. The compiled code stays in the fixture until the next
 * compilation replaces it, so a test can go on to the functions nested inside. A number after an
 * arrow in a dump is the position of an instruction, counted from 0. The last tests go beyond the
 * nesting limit and make allocations fail, then look for names that stayed interned.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/script/code_dump.h"
#include "tests/script/script_runner.h"

namespace {

class Parser : public ::testing::Test {
protected:
    /// The instructions, or the SyntaxError.
    std::string Compile(std::string_view text, JsCodeKind kind = JsCodeKind::Program) {
        // Storing the new result lets go of the code compiled before, so nested functions of an
        // earlier call must not be used after this.
        compiled = TJsCode_Compile(scripts.context(), TJsSourceText{.text = text, .kind = kind});
        if (!compiled) {
            // No code means that an exception is waiting in the context, and its text is the
            // result.
            std::string error = scripts.exceptionText();
            return error;
        }
        return DumpCode(*compiled);
    }

    // Declared before the compiled code, so the code is released while the environment still
    // exists.
    ScriptEnvironment scripts;
    JsCodeRef compiled;
};

TEST_F(Parser, EmitsExpressionsInTheOrderOfEvaluation) {
    // In (c ? 1 : 2) + 3 the true arm jumps to instruction 5, the 3. Folding 2 + 3 into a 5 would
    // leave that arm without its addition. A hole in an array literal is not stored, so [1, , 2]
    // goes from index 0 to 2, and [1, , ] has to set the length to 2 itself.
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"1 + 2 * 3", "7 POPRESULT end of code"},
        {"'a' + 'b'", "'ab' POPRESULT end of code"},
        {"-5", "-5 POPRESULT end of code"},
        // No constant is folded into an operand that a jump ends.
        {"(c ? 1 : 2) + 3", "<id>c ?->4 1 :->5 2 3 +<2> POPRESULT end of code"},
        {"(a || 1) * 2", "<id>a ||->3 1 2 * POPRESULT end of code"},
        {"f(x, y)", "<leftid>f <id>x <id>y [call]2ref POPRESULT end of code"},
        {"a.b(1)", "<id>a <leftid>b .<2> 1 [call]1ref POPRESULT end of code"},
        {"(f || g)()", "<id>f ||->3 <id>g [call]0 POPRESULT end of code"},
        {"new F(1, 2); new F",
         "<leftid>F 1 2 new2ref POPRESULT <leftid>F new0ref POPRESULT end of code"},
        {"x = y = 3", "<leftid>x <leftid>y 3 = = POPRESULT end of code"},
        {"a[i] += 1", "<id>a <id>i .<2> 1 += POPRESULT end of code"},
        {"typeof x; typeof (a || b)",
         "<leftid>x typeofref POPRESULT <id>a ||->6 <id>b typeof POPRESULT end of code"},
        {"x\n++y", "<id>x POPRESULT <leftid>y ++ POPRESULT end of code"},
        {"x = \n++y", "<leftid>x <leftid>y ++ = POPRESULT end of code"},
        {"[1, , 2]", "<leftid>Array new0ref 0 1 .=2 2 2 .=2 POPRESULT end of code"},
        {"[1, , ]", "<leftid>Array new0ref 0 1 .=2 <dotid>length 2 .=2 POPRESULT end of code"},
        {"({a: 1, 'b': 2, 3: 4})",
         "<leftid>Object new0ref <dotid>a 1 .=2 'b' 2 .=2 3 4 .=2 POPRESULT end of code"},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(Compile(text), code) << text;
}

TEST_F(Parser, JumpsToResolvedInstructions) {
    // A for loop's update is written before the body but placed after it: in the row with i < 3,
    // continue goes to the update at 8, which jumps back to the test at 4. A switch does likewise
    // with its tests, which stand at 10 to 14 after all the bodies; a match on 1 enters at 2 and
    // falls through into the code for 2.
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"if (a) b; else c;", "<id>a JF->5 <id>b POPRESULT JMP->7 <id>c POPRESULT end of code"},
        {"while (a) { if (b) continue; break; }",
         "<id>a JF->7 <id>b JF->5 JMP->0 JMP->7 JMP->0 end of code"},
        {"do { continue; } while (x)", "JMP->1 <id>x JT->0 end of code"},
        {"for (i = 0; i < 3; i++) continue;",
         "<leftid>i 0 = POP <id>i 3 <JF->12 JMP->8 <leftid>i ++<2> POP JMP->4 end of code"},
        {"for (var k in o) ;", "<leftid>k <id>o FORIN GETPROP->5/1 JMP->3 end of code"},
        {"for (k in o) with (k) break;",
         "<leftid>k <id>o FORIN GETPROP->9/1 <id>k with JMP->9/2 PopWith JMP->3 end of code"},
        {"switch (x) { case 1: a; case 2: b; break; default: c }",
         "<id>x :->10 <id>a POPRESULT <id>b POPRESULT JMP->15 <id>c POPRESULT JMP->15 1 case->2 "
         "2 case->4 JMP->7 end of code"},
        {"try { a } catch (e) { b } finally { c }",
         "try(3,6) <id>a POPRESULT catche <id>b POPRESULT finally <id>c POPRESULT PopFinally end "
         "of code"},
        {"try { a } finally { c }",
         "try(-,3) <id>a POPRESULT finally <id>c POPRESULT PopFinally end of code"},
        {"outer: for (;;) for (;;) continue outer;", "JMP->2 JMP->0 JMP->0 end of code"},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(Compile(text), code) << text;
}

// A declaration leaves no instruction in the code around it; the function is found only in the
// list of nested functions.
TEST_F(Parser, KeepsFunctionsAsNestedCode) {
    EXPECT_EQ(Compile("function f(a, b) { return a }"), "end of code");
    ASSERT_EQ(compiled->functions.size(), 1u);
    const TJsCode& f = *compiled->functions[0];
    EXPECT_EQ(DumpCode(f), "SLOT0 return end of code");
    EXPECT_EQ(f.parameters.size(), 2u);
    const JsStringRef source = TJsCode_ToSource(f);
    // The parameter list is written anew, without the space after the comma, while the body comes
    // back as it was typed.
    EXPECT_EQ(source->text(), "function f(a,b) { return a }");

    // A return without a value returns undefined, never what the statement before left.
    EXPECT_EQ(Compile("function g() { h(); return; }"), "end of code");
    EXPECT_EQ(DumpCode(*compiled->functions[0]),
              "<leftid>h [call]0ref POPRESULT undefined return end of code");
}

// Slots number the parameters, then the other variables and declared functions; a name that the
// function does not declare is still looked up.
TEST_F(Parser, KeepsAFunctionsOwnVariablesInSlots) {
    // In the first row a is slot 0 and b is slot 1, while g is not declared and keeps its lookup
    // by name. When a parameter name is repeated the last one wins, hence SLOT1. In h(n, n = 1)
    // slot 0 is read before it is assigned, so the first argument is the old n. Deleting a
    // variable in a slot is false without any lookup.
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"function f(a) { var b = a; b += 1; return b++ + g }",
         "SLOT0 SLOT=POP1 SLOT1 1 +=slot1 POPRESULT SLOT1 ++<2>slot1 <id>g +<2> return end of "
         "code"},
        {"function f(a, a) { var a; return a }", "SLOT1 return end of code"},
        {"function f(x) { var y = x ? 1 : 2; if (y) y = 3; return typeof y }",
         "SLOT0 ?->4 1 :->5 2 SLOT=POP1 SLOT1 JF->10 3 SLOT=POP1 SLOT1 typeof return end of code"},
        {"function f(x) { h(x); return delete x }",
         "<leftid>h SLOT0 [call]1ref POPRESULT false return end of code"},
        {"function f(n) { function h() {} return h(n, n = 1) }",
         "SLOTCALLEE1 SLOT0 1 SLOT=0 [call]2slot1 return end of code"},
        // What else could reach the variables by name keeps them out of slots.
        {"function f(x) { with (o) x = 1 }",
         "<id>o with <leftid>x 1 = POPRESULT PopWith end of code"},
        {"function f(x) { eval('x') }", "<leftid>eval 'x' [call]1ref POPRESULT end of code"},
        {"function f(x) { return arguments[0] }", "<id>arguments 0 . return end of code"},
        {"function f(x) { x; return function () { return x } }",
         "<id>x POPRESULT function() return end of code"},
        {"function f(e) { try {} catch (e) { e } }",
         "try(1,4) catche <id>e POPRESULT PopFinally end of code"},
        {"function f(k) { for (k in o) ; }",
         "<leftid>k <id>o FORIN GETPROP->5/1 JMP->3 end of code"},
        // Eval code that a function inside runs finds the variables through the call's scope node.
        {"function f(x) { x; return function () { eval('') } }",
         "SLOT0 POPRESULT function() return end of code"},
        {"function f(x) { x; return function () { g() } }",
         "SLOT0 POPRESULT function() return end of code"},
    };
    for (const auto& [text, code] : cases) {
        EXPECT_EQ(Compile(text), "end of code") << text;
        // The list is indexed right after this, so an empty one must stop the test.
        ASSERT_EQ(compiled->functions.size(), 1u);
        EXPECT_EQ(DumpCode(*compiled->functions[0]), code) << text;
    }
}

TEST_F(Parser, ReportsSyntaxErrors) {
    // A switch can be left by break but is no target for continue, and neither is a labelled
    // block, even inside a loop.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"return 1", "SyntaxError: invalid return"},
        {"x = 1 y = 2", "SyntaxError: missing ;. unexpected identifier y"},
        {"f(1", "SyntaxError: missing ). unexpected source end"},
        {"(a + b", "SyntaxError: parenthesis is not closed"},
        {"a ? b", "SyntaxError: missing ':'"},
        {"3 = x", "SyntaxError: invalid assignment"},
        {"(a + b) = 1", "SyntaxError: invalid assignment"},
        {"++(a + b)", "SyntaxError: invalid assignment"},
        {"x =", "SyntaxError: missing expression"},
        {"break", "SyntaxError: invalid break"},
        {"switch (1) { default: continue; }", "SyntaxError: invalid continue"},
        {"while (1) { a: { continue a; } }", "SyntaxError: invalid continue"},
        {"while (1) break nowhere;", "SyntaxError: undefined label"},
        {"a: a: ;", "SyntaxError: duplicate label"},
        {"switch (1) { default: default: }", "SyntaxError: unexpected symbol default"},
        {"{ a", "SyntaxError: missing }. unexpected source end"},
        {"function (a) {}", "SyntaxError: missing identifier. unexpected symbol ("},
        {"}", "SyntaxError: unexpected symbol }"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(Compile(text), error) << text;
    // Eval code is no function body either, although a function may be running it.
    EXPECT_EQ(Compile("return 1", JsCodeKind::Eval), "SyntaxError: invalid return");
}

// Nesting a hundred thousand deep must end in an ordinary error and not exhaust the native stack.
// Prefix operators and chained assignments nest as well, though they open no bracket. The texts
// are never closed, so the limit has to be met before the end of the source is.
TEST_F(Parser, RefusesNestingDeeperThanItsLimit) {
    for (const char* open : {"(", "[", "[{x:", "!", "function f(){", "if(1)", "a="}) {
        std::string text;
        for (int i = 0; i < 100'000; ++i)
            text += open;
        EXPECT_EQ(Compile(text), "SyntaxError: program too deeply nested") << open;
    }
}

// The names of a for loop's update and a switch's tests are compiled aside, those of a function
// are moved into slots and its instructions fused, and a failure there or while emitting must not
// keep them interned.
TEST_F(Parser, KeepsNoNameOfACompilationThatFails) {
    const std::string_view names[] = {"forUpdate", "caseTest", "inFunction"};
    const auto noNameLeft = [&] {
        // The names are looked up and not interned, since interning would itself create what the
        // check must not find.
        return std::ranges::all_of(names, [](std::string_view name) { return !TAtom_Find(name); });
    };
    // The first text breaks off in the loop's body, when the update has already been read; the
    // second fails inside a case whose test has been read.
    for (const char* broken : {"for (;; forUpdate++) {", "switch (x) { case caseTest: + }"}) {
        EXPECT_EQ(Compile(broken).substr(0, 12), "SyntaxError:") << broken;
        compiled = nullptr;
        EXPECT_TRUE(noNameLeft()) << broken;
    }

    constexpr std::string_view kText =
        "for (;; forUpdate++) switch (forUpdate) { case /a/: caseTest; case caseTest: }"
        "function f(inFunction) { var b = inFunction; if (inFunction < b) b = 1; return b }";
    // A compilation that succeeds is counted first, and the count tells the loop below how many
    // allocations there are to fail, one in each round.
    const uint64_t start = TMem_AllocationCount();
    ASSERT_NE(Compile(kText).substr(0, 12), "SyntaxError:");
    const uint64_t allocations = TMem_AllocationCount() - start;
    // The code that compiled well holds these names, so it must go before any check for leftovers.
    compiled = nullptr;
    for (uint64_t n = 1; n <= allocations; ++n) {
        // A new context for every round keeps the exception of one failure out of the next.
        const ScopedJsContext context{TJsContext_New(scripts.environment())};
        ASSERT_TRUE(context);
        TMem_FailAllocation(n);
        JsCodeRef code = TJsCode_Compile(*context, TJsSourceText{.text = kText});
        // Zero ends the failing, so that releasing the code and checking the names run under
        // normal conditions.
        TMem_FailAllocation(0);
        // Code may have been produced in spite of the failure, and its names would then be
        // interned with good reason, so it is dropped before the check.
        code = nullptr;
        EXPECT_TRUE(noNameLeft()) << "after failing allocation " << n;
    }
}

}  // namespace
