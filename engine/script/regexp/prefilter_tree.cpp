// Once a pattern is compiled, its tree serves only the literal prefilter, so only the part that can
// rule a text out stays: the literals that a match needs and the nodes that combine them. A pattern
// with an alternative that needs no literal keeps no tree at all, and every vector is cut to its
// size, as a page's scripts may hold hundreds of patterns for as long as the page is shown.
#include <span>

#include "script/regexp/program.h"

namespace {

class PrefilterCopier {
public:
    explicit PrefilterCopier(const TJsRegExp& regexp) : regexp_(regexp) {}

    /// The node's copy among `kept`, or `kJsNoNode` when it lets every text through.
    uint32_t copy(uint32_t index);
    bool failed() const { return failed_; }
    TVector<JsPrefilterNode>& kept() { return kept_; }

private:
    uint32_t keep(const JsPrefilterNode& node) {
        failed_ |= !kept_.push(node);
        return failed_ ? kJsNoNode : static_cast<uint32_t>(kept_.size() - 1);
    }
    uint32_t copyList(const PatternNode& node);

    const TJsRegExp& regexp_;
    TVector<JsPrefilterNode> kept_;
    bool failed_ = false;
};

uint32_t PrefilterCopier::copy(uint32_t index) {
    const PatternNode& node = regexp_.nodes[index];
    switch (node.kind) {
    case PatternNodeKind::Literal:
        return keep(
            {.kind = node.kind, .textStart = node.textStart, .textLength = node.textLength});
    case PatternNodeKind::Disjunction:
    case PatternNodeKind::Sequence: return copyList(node);
    case PatternNodeKind::Group:
    case PatternNodeKind::Lookahead: return copy(node.firstChild);
    case PatternNodeKind::Quantifier:
        return node.min < 1 || node.max == 0 ? kJsNoNode : copy(node.firstChild);
    default: return kJsNoNode;
    }
}

// A disjunction lets every text through when one alternative does; a sequence when all its terms
// do.
uint32_t PrefilterCopier::copyList(const PatternNode& node) {
    const bool anyChild = node.kind == PatternNodeKind::Disjunction;
    const size_t mark = kept_.size();
    const uint32_t list = keep({.kind = node.kind});
    uint32_t last = kJsNoNode;
    for (uint32_t child = node.firstChild; child != kJsNoNode && !failed_;
         child = regexp_.nodes[child].nextSibling) {
        const uint32_t copied = copy(child);
        if (copied == kJsNoNode && anyChild) {
            last = kJsNoNode;
            break;
        }
        if (copied == kJsNoNode)
            continue;
        (last == kJsNoNode ? kept_[list].firstChild : kept_[last].nextSibling) = copied;
        last = copied;
    }
    if (failed_ || last == kJsNoNode) {
        kept_.truncate(mark);
        return kJsNoNode;
    }
    // A list of one literal is that literal, which halves the nodes of a list of keywords.
    if (kept_[list].firstChild == last && last == kept_.size() - 1) {
        kept_[list] = kept_[last];
        kept_.truncate(last);
    }
    return list;
}

}  // namespace

void JsPattern_KeepOnlyPrefilter(const TJsRegExp& regexp) {
    PrefilterCopier copier{regexp};
    const uint32_t root = copier.copy(regexp.root);
    // Short of memory the prefilter lets every text through, which costs only a search.
    regexp.root = copier.failed() ? kJsNoNode : root;
    if (!copier.failed())
        regexp.prefilter.swap(copier.kept());
    regexp.nodes.reset();
    regexp.prefilter.fit();
    regexp.program.fit();
    regexp.repeats.fit();
}
