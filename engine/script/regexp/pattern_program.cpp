// Turns a pattern's tree into the matcher's instructions.
//
// Alternatives become splits, each quantifier a loop with a counter, and a quantifier over one
// character a single instruction that repeats it without a choice for each repetition.
#include <utility>

#include "script/builtins/characters.h"
#include "script/regexp/program.h"

namespace {

// Walks the tree recursively and appends code in matching order, so each node's code falls through
// to whatever comes next. Targets that lie ahead are patched once their place is known. A false
// result means that the program is only partly made, and JsPattern_MakeProgram then discards it.
class Generator {
public:
    explicit Generator(const TJsRegExp& regexp) : regexp_(regexp) {}

    bool generate(uint32_t node);
    bool finish() { return emit({.op = JsOp::Succeed}) != kJsNoNode; }

private:
    uint32_t here() const { return static_cast<uint32_t>(regexp_.program.size()); }
    // Returns the new instruction's index, or `kJsNoNode` when the push fails. Callers keep this
    // index rather than a reference, since a later push can grow the vector.
    uint32_t emit(const JsInstr& instr) {
        if (!regexp_.program.push(instr))
            return kJsNoNode;
        return here() - 1;
    }
    JsInstr& at(uint32_t pc) { return regexp_.program[pc]; }
    bool isOneCharacter(const PatternNode& node) const;

    bool generateDisjunction(const PatternNode& node);
    bool generateQuantifier(const PatternNode& node);
    bool generateAtom(const PatternNode& node);

    const TJsRegExp& regexp_;
};

bool Generator::isOneCharacter(const PatternNode& node) const {
    switch (node.kind) {
    case PatternNodeKind::AnyChar:
    case PatternNodeKind::Class: return true;
    // A literal counts by characters, not bytes: it is one character when decoding at offset 0
    // uses up all its bytes. The emptiness test comes first so that there is a byte to decode.
    case PatternNodeKind::Literal: {
        const std::string_view text = regexp_.literal(node.textStart, node.textLength);
        return !text.empty() &&
               JsCharRule_Decode(JsCharRule_Of(regexp_.charset), text, 0).length == text.size();
    }
    default: return false;
    }
}

bool Generator::generate(uint32_t index) {
    const PatternNode& node = regexp_.nodes[index];
    switch (node.kind) {
    case PatternNodeKind::Disjunction: return generateDisjunction(node);
    case PatternNodeKind::Sequence:
        for (uint32_t child = node.firstChild; child != kJsNoNode;
             child = regexp_.nodes[child].nextSibling) {
            if (!generate(child))
                return false;
        }
        return true;
    case PatternNodeKind::Group:
        return emit({.op = JsOp::GroupOpen, .a = node.index}) != kJsNoNode &&
               generate(node.firstChild) &&
               emit({.op = JsOp::GroupClose, .a = node.index}) != kJsNoNode;
    case PatternNodeKind::Lookahead: {
        // The number is taken before the body is generated, so a lookahead nested inside gets a
        // higher one and both ends of this one still carry the same.
        const uint32_t look = regexp_.lookCount++;
        return emit({.op = JsOp::LookStart, .a = look}) != kJsNoNode && generate(node.firstChild) &&
               emit({.op = JsOp::LookEnd, .a = look}) != kJsNoNode;
    }
    case PatternNodeKind::NegativeLookahead: {
        const uint32_t look = regexp_.lookCount++;
        const uint32_t start = emit({.op = JsOp::NegativeStart, .a = look});
        if (start == kJsNoNode || !generate(node.firstChild) ||
            emit({.op = JsOp::NegativeEnd, .a = look}) == kJsNoNode)
            return false;
        // Set only after NegativeEnd is emitted, so that b names the instruction behind the whole
        // construct.
        at(start).b = here();
        return true;
    }
    case PatternNodeKind::Quantifier: return generateQuantifier(node);
    case PatternNodeKind::Empty: return true;
    default: return generateAtom(node);
    }
}

bool Generator::generateDisjunction(const PatternNode& node) {
    // The jumps out of the alternatives, each of which points to the one before it until the end of
    // the last alternative is known.
    uint32_t lastJump = kJsNoNode;
    // With one literal per alternative, "a|b|c" from 0 becomes: 0 Split(1, 3), 1 a, 2 Jump, 3
    // Split(4, 6), 4 b, 5 Jump, 6 c. Both jumps end at 7.
    for (uint32_t child = node.firstChild; child != kJsNoNode;) {
        const uint32_t next = regexp_.nodes[child].nextSibling;
        // The last alternative needs neither a split, as there is no other way left, nor a jump,
        // as its end is already the common end.
        if (next == kJsNoNode) {
            if (!generate(child))
                return false;
            break;
        }
        // Split number 2 gets 4, so its way at a is named in slot 4 and its way at b in slot 5.
        const uint32_t split =
            emit({.op = JsOp::Split, .firstBytes = kJsWaysOfASplit * regexp_.splitCount++});
        if (split == kJsNoNode)
            return false;
        at(split).a = here();
        if (!generate(child))
            return false;
        const uint32_t jump = emit({.op = JsOp::Jump, .a = lastJump});
        if (jump == kJsNoNode)
            return false;
        lastJump = jump;
        // Taken after the Jump is emitted; otherwise a failed alternative would go on at that Jump
        // and skip the alternatives that remain.
        at(split).b = here();
        child = next;
    }
    // In the example the chain starts at 5, whose a holds 2; the exchange writes 7 there and
    // yields 2, whose a holds `kJsNoNode`, which ends the walk.
    while (lastJump != kJsNoNode)
        lastJump = std::exchange(at(lastJump).a, here());
    return true;
}

bool Generator::generateQuantifier(const PatternNode& node) {
    // With no repetition allowed the term gets no code and no loop number, and matching simply
    // goes on.
    if (node.max == 0)
        return true;
    const PatternNode& term = regexp_.nodes[node.firstChild];
    if (node.min == 1 && node.max == 1)
        return generate(node.firstChild);
    // A loop's counts and its registers go by one index, which its instructions carry.
    const JsInstr loop{.greedy = node.greedy, .a = regexp_.loopCount++};
    // The counts must be pushed before the body is generated: a quantifier inside takes the next
    // loop number and pushes its own counts, and the two sequences have to stay in step.
    if (!regexp_.repeats.push({.min = node.min,
                               .max = node.max,
                               .firstGroup = node.firstGroup,
                               .groupCount = node.groupCount}))
        return false;
    if (isOneCharacter(term)) {
        JsInstr simple = loop;
        simple.op = JsOp::SimpleLoop;
        // The atom is exactly one instruction, so the exit is known in advance: a loop at 5 has
        // its atom at 6 and is left to 7.
        simple.b = here() + 2;
        return emit(simple) != kJsNoNode && generateAtom(term);
    }
    JsInstr init = loop;
    init.op = JsOp::LoopInit;
    if (emit(init) == kJsNoNode)
        return false;
    // The general loop is LoopInit, LoopBranch, LoopEnter, the body, LoopEnd. Starting at 0 with a
    // body of three instructions, the branch is at 1, the body at 3 to 5 and LoopEnd at 6 with b =
    // 1; the branch's own b becomes 7.
    JsInstr branch = loop;
    branch.op = JsOp::LoopBranch;
    const uint32_t head = emit(branch);
    JsInstr enter = loop;
    enter.op = JsOp::LoopEnter;
    JsInstr end = loop;
    end.op = JsOp::LoopEnd;
    end.b = head;
    if (head == kJsNoNode || emit(enter) == kJsNoNode || !generate(node.firstChild) ||
        emit(end) == kJsNoNode)
        return false;
    at(head).b = here();
    return true;
}

// Emits one instruction at most, which the exit computed for a SimpleLoop relies on.
bool Generator::generateAtom(const PatternNode& node) {
    JsInstr instr;
    switch (node.kind) {
    case PatternNodeKind::Literal:
        instr = {.op = JsOp::Literal, .a = node.textStart, .b = node.textLength};
        break;
    case PatternNodeKind::BackReference:
        instr = {.op = JsOp::BackReference, .a = node.index};
        break;
    case PatternNodeKind::AnyChar: instr = {.op = JsOp::AnyChar}; break;
    case PatternNodeKind::LineStart: instr = {.op = JsOp::LineStart}; break;
    case PatternNodeKind::LineEnd: instr = {.op = JsOp::LineEnd}; break;
    case PatternNodeKind::WordBoundary: instr = {.op = JsOp::WordBoundary}; break;
    case PatternNodeKind::NotWordBoundary: instr = {.op = JsOp::NotWordBoundary}; break;
    case PatternNodeKind::Class: instr = {.op = JsOp::Class, .a = node.index}; break;
    default: return false;
    }
    return emit(instr) != kJsNoNode;
}

}  // namespace

bool JsPattern_MakeProgram(const TJsRegExp& regexp) {
    // A finished program holds at least its Succeed, so emptiness means not made yet. A second run
    // could not work anyway, because the tree is released after the first success.
    if (!regexp.program.empty())
        return true;
    // About one instruction for each node.
    Generator generator{regexp};
    if (!regexp.program.reserve(regexp.nodes.size() + 1) || !generator.generate(regexp.root) ||
        !generator.finish()) {
        // The counters go back to zero along with the vectors, so that another try numbers its
        // loops from 0 again, and a partial program is not taken for a finished one.
        regexp.program.reset();
        regexp.repeats.reset();
        regexp.loopCount = regexp.lookCount = regexp.splitCount = 0;
        return false;
    }
    // Must come last: it releases the nodes that the generator reads and makes `root` refer to the
    // prefilter's nodes.
    JsPattern_KeepOnlyPrefilter(regexp);
    return true;
}
