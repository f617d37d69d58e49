/*
 * Shares equal groups of computed style through one intern table for each group type.
 * TStyleBlock_Store picks the table by overload, hashes the values with the matching Add, and
 * takes a known block or makes a new one. Default values never get a block: a null reference
 * stands for them. TStyleBlockStore_Init has to succeed before anything is stored.
 */
#include "style/style_blocks.h"

#include "base/memory.h"

namespace {

void Add(FieldHash& hash, const TEdges& edges) {
    hash.add(edges.top, edges.right).add(edges.bottom, edges.left);
}

void Add(FieldHash& hash, const TBoxSkin& skin) {
    hash.add(skin.background.image).add(skin.background.x, skin.background.y);
    hash.add(skin.backgroundColor, skin.visibility);
    for (size_t side = 0; side < skin.border.colors.size(); ++side)
        hash.add(skin.border.colors[side], skin.border.styles[side]);
}

// The hash only narrows the search and equality decides, so fields may be left out, such as
// `clear` here. What is hashed must also be compared, or equal values could miss each other.
void Add(FieldHash& hash, const BlockMetrics& values) {
    Add(hash, values.border);
    Add(hash, values.padding);
    hash.add(values.textIndent, values.height).add(values.textAlign, values.whiteSpace);
    hash.add(values.minWidth, values.maxWidth).add(values.minHeight, values.maxHeight);
}

void Add(FieldHash& hash, const BlockPaint& values) {
    Add(hash, values.skin);
    hash.add(values.offsetX, values.offsetY);
}

void Add(FieldHash& hash, const FlowMetrics& values) {
    hash.add(values.font).add(values.lineHeight, values.baselineOffset);
    Add(hash, values.margin);
    Add(hash, values.border);
    Add(hash, values.padding);
    hash.add(values.letterSpacing, values.wordSpacing).add(values.width, values.height);
}

void Add(FieldHash& hash, const FlowPaint& values) {
    Add(hash, values.skin);
    hash.add(values.overlineColor, values.lineThroughColor);
}

// The overload ties each group type to its table, and Intern's downcasts rely on this: a table
// must hold blocks of one type only.
InternTable& TableFor(TStyleBlockStore& store, const BlockMetrics&) {
    return store.blockMetrics;
}
InternTable& TableFor(TStyleBlockStore& store, const BlockPaint&) {
    return store.blockPaint;
}
InternTable& TableFor(TStyleBlockStore& store, const FlowMetrics&) {
    return store.flowMetrics;
}
InternTable& TableFor(TStyleBlockStore& store, const FlowPaint&) {
    return store.flowPaint;
}

template <typename Group>
TStyleBlock<Group>* Intern(InternTable& table, const Group& values) {
    FieldHash hash;
    Add(hash, values);
    // Different values can share a hash, for instance two FlowMetrics that differ only in ascent,
    // so the full comparison settles it.
    InternedRecord* known = InternTable_Acquire(table, hash.value(), [&](InternedRecord& record) {
        return static_cast<TStyleBlock<Group>&>(record).values == values;
    });
    if (known)
        return static_cast<TStyleBlock<Group>*>(known);
    auto* block = TMem_New<TStyleBlock<Group>>(InternedRecord{}, values);
    // A block enters the table only once it exists; when out of memory the table is left alone and
    // null is returned.
    if (block)
        InternTable_Add(table, *block, hash.value());
    return block;
}

}  // namespace

bool TStyleBlockStore_Init(TStyleBlockStore& store) {
    TStyleBlockStore_Fin(store);
    if (InternTable_Init(store.blockMetrics) && InternTable_Init(store.blockPaint) &&
        InternTable_Init(store.flowMetrics) && InternTable_Init(store.flowPaint))
        return true;
    // Clears the tables that did initialise before a later one failed.
    TStyleBlockStore_Fin(store);
    return false;
}

void TStyleBlockStore_Fin(TStyleBlockStore& store) {
    InternTable_Fin(store.blockMetrics);
    InternTable_Fin(store.blockPaint);
    InternTable_Fin(store.flowMetrics);
    InternTable_Fin(store.flowPaint);
}

template <typename Group>
bool TStyleBlock_Store(TStyleBlockStore& store, TStyleRef<Group>& ref, const Group& values) {
    // Keeps the present block, and references into it, when nothing changes.
    if (*ref == values)
        return true;
    InternTable& table = TableFor(store, values);
    TStyleBlock<Group>* block = nullptr;
    // Defaults skip Intern and leave `block` null, so only a null from Intern itself counts as
    // failure.
    if (values != kDefaultStyleGroup<Group> && !(block = Intern(table, values)))
        return false;
    // The old block is let go last: a failure above leaves `ref` intact, and `values` may lie in
    // that block's memory until here.
    InternTable_Release(table, std::exchange(ref.block, block));
    return true;
}

// The template's body is visible only here, so each group type needs its instantiation. A new
// group also needs an Add and a TableFor.
template bool TStyleBlock_Store(TStyleBlockStore&, TStyleRef<BlockMetrics>&, const BlockMetrics&);
template bool TStyleBlock_Store(TStyleBlockStore&, TStyleRef<BlockPaint>&, const BlockPaint&);
template bool TStyleBlock_Store(TStyleBlockStore&, TStyleRef<FlowMetrics>&, const FlowMetrics&);
template bool TStyleBlock_Store(TStyleBlockStore&, TStyleRef<FlowPaint>&, const FlowPaint&);
