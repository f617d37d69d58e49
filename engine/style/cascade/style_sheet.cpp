/*
 * Files each rule under one hashed key, then matches an element by looking only at the chains its
 * own keys lead to. A rule that needs a keyed ancestor starts dormant under that ancestor's key.
 * Computing the lineage of an element's parent moves such rules to the chain of their subject's
 * key, which is why matching computes the lineage before it walks any chain. The lineage is a
 * 64-bit filter cached on the parent for one sheet version.
 */
#include "style/cascade/style_sheet.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "base/strings/str.h"
#include "markup/doc_tree.h"
#include "style/intern_table.h"

namespace {

/// The key of the rules whose subject names no id, class or element.
constexpr uint32_t kUniversalKey = 0;

// Different names may share a key: every rule that a key finds is still matched in full.
uint32_t KeyOf(SelectorOp kind, std::string_view name) {
    // The low bit is forced on so that no name can produce kUniversalKey, which is 0.
    return FieldHash{}.add(kind, TStr_HashNoCase(name)).value() | 1;
}

// Drops the low bit, which KeyOf always sets, and folds the rest into 64 bits. Keys 3 and 131 both
// give bit 1, so a missing bit proves that a key is absent, but a set bit does not prove it
// present.
uint64_t LineageBit(uint32_t key) {
    return uint64_t{1} << (key >> 1) % std::numeric_limits<uint64_t>::digits;
}

/// How rare the elements are that pass a step; 0 for a step that has no key.
int Selectivity(SelectorOp op) {
    switch (op) {
    case SelectorOp::Id: return 3;
    case SelectorOp::Class: return 2;
    case SelectorOp::Type: return 1;
    default: return 0;
    }
}

/// The most selective key among some steps.
struct BestKey {
    uint32_t key = kUniversalKey;
    int selectivity = 0;

    // Only a strictly better step replaces the key, so on a tie the first one offered stays; for
    // ".a.b", read backwards, that is "b".
    void offer(SelectorOp op, uint32_t candidate) {
        if (Selectivity(op) > selectivity)
            *this = {candidate, Selectivity(op)};
    }
};

// Packs the counts into one byte each, ids highest: "#a .b.c p" gives 0x010201. Capping a count at
// 255 keeps it from spilling into the next byte.
uint32_t SpecificityOf(std::span<const SelectorStep> steps) {
    uint32_t ids = 0, classes = 0, types = 0;
    for (const SelectorStep& step : steps) {
        if (!step.isMove())
            ++(step.op == SelectorOp::Id ? ids : step.op == SelectorOp::Type ? types : classes);
    }
    uint32_t specificity = 0;
    for (uint32_t count : {ids, classes, types})
        specificity = specificity << CHAR_BIT | std::min<uint32_t>(count, UINT8_MAX);
    return specificity;
}

/// Works out what the rule asks of its subject and of the subject's ancestors, and answers the best
/// key that an ancestor must have.
BestKey AnalyseSelector(const TStyleSheet& sheet, CssRule& rule) {
    enum class Role { Subject, Ancestor, Sibling } role = Role::Subject;
    BestKey subject, ancestor;
    const std::span<const SelectorStep> steps = rule.steps.in(sheet.steps);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        // The role holds until the next move. Steps reached through a sibling give no key or
        // lineage bit, but an ancestor of that sibling is an ancestor of the subject too.
        if (step->isMove())
            role = step->op == SelectorOp::ToPreviousSibling ? Role::Sibling : Role::Ancestor;
        // Stands before the skip below, so that a focus test on a sibling counts as well.
        rule.needsFocus |= step->op == SelectorOp::State && step->state == PseudoClass::Focus;
        if (Selectivity(step->op) == 0 || role == Role::Sibling)
            continue;
        const uint32_t key = KeyOf(step->op, step->name.in(sheet.names.text()));
        (role == Role::Subject ? subject : ancestor).offer(step->op, key);
        if (role == Role::Ancestor)
            rule.requiredLineage |= LineageBit(key);
    }
    rule.subjectKey = subject.key;
    rule.specificity = SpecificityOf(steps);
    return ancestor;
}

bool EnsureBucket(TStyleSheet& sheet, uint32_t key) {
    return sheet.buckets.find(key) || sheet.buckets.set(key, {});
}

// Puts the rule at the head: with head 4 and number 9, rule 9 points to 4 and the head becomes 9.
void Chain(TStyleSheet& sheet, CssRuleNumber& head, CssRuleNumber number) {
    sheet.rules[number - 1].next = std::exchange(head, number);
}

void WakeRules(TStyleSheet& sheet, CssRuleBucket& bucket) {
    while (const CssRuleNumber number = bucket.dormant) {
        // The next number must be read first, because Chain overwrites it. The subject's bucket is
        // sure to exist, since TStyleSheet_AddRule made it, so waking a rule needs no memory.
        bucket.dormant = sheet.rule(number).next;
        Chain(sheet, sheet.buckets.find(sheet.rule(number).subjectKey)->rules, number);
    }
}

template <typename Visit>
void ForEachKey(const TElementNode& element, Visit visit) {
    visit(KeyOf(SelectorOp::Type, TElementNode_GetName(element)));
    TByteBuffer scratch;
    for (const TAttr& attr : element.attrs()) {
        if (attr.id == AttrId::Id)
            visit(KeyOf(SelectorOp::Id,
                        Selector_DecodeValue(element, element.valueOf(attr), scratch)));
        if (attr.id != AttrId::Class)
            continue;
        for (std::string_view classes =
                 Selector_DecodeValue(element, element.valueOf(attr), scratch);
             !classes.empty();)
            visit(KeyOf(SelectorOp::Class, Selector_TakeWord(classes)));
    }
}

/// The lineage of an element that is about to be an ancestor. Wakes the rules that wait for it.
uint64_t LineageOf(TStyleSheet& sheet, TElementNode& element) {
    uint64_t lineage = 0;
    for (const TElementNode* each = &element; each; each = each->parentElement()) {
        // A current cached lineage already covers everything above that ancestor, and the rules
        // waiting there were woken when it was computed.
        if (each->style.sheetVersion == sheet.version) {
            lineage |= each->style.lineage;
            break;
        }
        ForEachKey(*each, [&](uint32_t key) {
            lineage |= LineageBit(key);
            if (CssRuleBucket* bucket = sheet.buckets.find(key))
                WakeRules(sheet, *bucket);
        });
    }
    element.style.sheetVersion = sheet.version;
    return element.style.lineage = lineage;
}

}  // namespace

bool TStyleSheet_AddRule(TStyleSheet& sheet, CssRange steps, CssRange entries, CssOrigin origin) {
    CssRule rule{.steps = steps, .entries = entries, .origin = origin};
    const BestKey ancestor = AnalyseSelector(sheet, rule);
    const bool dormant = ancestor.key != kUniversalKey;
    // Both buckets are made before the rule is stored, so a failure here leaves no chain pointing
    // at a missing rule.
    if (!EnsureBucket(sheet, rule.subjectKey) || (dormant && !EnsureBucket(sheet, ancestor.key)) ||
        !sheet.rules.push(rule))
        return false;
    CssRuleBucket& bucket = *sheet.buckets.find(dormant ? ancestor.key : rule.subjectKey);
    Chain(sheet, dormant ? bucket.dormant : bucket.rules,
          static_cast<CssRuleNumber>(sheet.rules.size()));
    // Makes cached lineages stale, so that ancestors are walked again and can wake the rule just
    // added.
    ++sheet.version;
    return true;
}

bool TStyleSheet_MatchElement(TStyleSheet& sheet, TElementNode& element) {
    TElementNode* parent = element.parentElement();
    const uint64_t lineage = parent ? LineageOf(sheet, *parent) : 0;
    bool complete = true;
    const auto matchBucket = [&](uint32_t key) {
        const CssRuleBucket* bucket = sheet.buckets.find(key);
        for (CssRuleNumber number = bucket ? bucket->rules : 0; number;) {
            const CssRule& rule = sheet.rule(number);
            // The cheap test goes first: required bits 0110 against lineage 0100 leave 0010, so
            // the rule is skipped. Because bits can be shared, a pass still needs the full match.
            if ((rule.requiredLineage & ~lineage) == 0 &&
                Selector_Matches(rule.steps.in(sheet.steps), sheet.names.text(), element))
                complete &= sheet.matches.push(number);
            number = rule.next;
        }
    };
    sheet.matches.clear();
    // No element key equals this one, so its rules need a visit of their own.
    matchBucket(kUniversalKey);
    ForEachKey(element, matchBucket);
    return complete;
}

TAtom* TStyleSheet_KeepText(TStyleSheet& sheet, std::string_view text) {
    ScopedAtom reference{TAtom_Intern(text)};
    // Read before the move below hands the reference over to the map.
    TAtom* atom = reference.get();
    return atom && sheet.keptTexts.set(atom, std::move(reference)) ? atom : nullptr;
}
