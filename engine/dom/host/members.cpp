/*
 * Gathers the rows of the binding tables and of the style module into one list, then indexes that
 * list by interned name. TDomMembers_Init must succeed before TDomMembers_Find is used. The list
 * must not change afterwards, because the index and the namesake links point into it.
 */
#include "dom/host/members.h"

#include <algorithm>

#include "dom/bindings/member_tables.h"

namespace {

const TDomMemberTable* const kTables[] = {
    &kNodeMembers,  &kCollectionMembers, &kDocumentMembers, &kElementMembers, &kReflectedMembers,
    &kFormMembers,  &kHandlerMembers,    &kWindowMembers,   &kDialogMembers,  &kLocationMembers,
    &kStyleMembers, &kNavigatorMembers,  &kInertMembers,
};

bool Add(TDomMembers& members, std::string_view name, const TDomPropertyEntry* property,
         const TDomMethodEntry* method) {
    ScopedAtom atom{TAtom_Intern(name)};
    return atom && members.all.push({{}, std::move(atom), property, method});
}

bool AddTable(TDomMembers& members, const TDomMemberTable& table) {
    for (const TDomPropertyEntry& property : table.properties) {
        if (!Add(members, property.name, &property, nullptr))
            return false;
    }
    for (const TDomMethodEntry& method : table.methods) {
        if (!Add(members, method.name, nullptr, &method))
            return false;
    }
    return true;
}

bool AddStyleProperties(TDomMembers& members) {
    for (int id = 0; id <= static_cast<int>(CssProp::Outline); ++id) {
        TByteBuffer name;
        const auto property = static_cast<CssProp>(id);
        if (!TJsStyle_IsExposed(property))
            continue;
        TDomPropertyEntry* entry =
            TList_Append(members.styleProperties, TJsStyle_EntryFor(property));
        if (!entry || !TJsStyle_ScriptName(property, name) ||
            !Add(members, name.text(), entry, nullptr))
            return false;
        // The buffer that holds the script name ends with this round, so the entry takes its name
        // from the atom, which the row just added keeps.
        entry->name = members.all.back().name->text();
    }
    return true;
}

bool Index(TDomMembers& members) {
    // Sorting comes before indexing because it moves the rows that the index points to. False
    // sorts before true, so properties precede methods.
    std::sort(members.all.begin(), members.all.end(), [](const TDomMember& a, const TDomMember& b) {
        return std::pair{a.method != nullptr, a.name->text()} <
               std::pair{b.method != nullptr, b.name->text()};
    });
    for (TDomMember& member : members.all) {
        // Rows of one name form a chain from the last to the first: with A, B and C, the index
        // ends up at C, whose namesake is B, whose namesake is A.
        if (const auto* earlier = members.byName.find(member.name.get()))
            member.namesake = *earlier;
        if (!members.byName.set(member.name.get(), &member))
            return false;
    }
    return true;
}

}  // namespace

bool TDomMembers_Init(TDomMembers& members) {
    for (const TDomMemberTable* table : kTables) {
        if (!AddTable(members, *table))
            return false;
    }
    return AddStyleProperties(members) && Index(members);
}

const TDomMember* TDomMembers_Find(const TDomMembers& members, HostKind kind, const TAtom* name) {
    const auto* first = members.byName.find(name);
    const TDomMember* member = first ? *first : nullptr;
    // Rows that share a name share no kind, so the first match is the only one.
    while (member && !member->kinds().has(kind))
        member = member->namesake;
    return member;
}
