/*
 * Keeps one list of named things per document and looks entries up by kind and name. The public
 * adders differ only in the kind and box they hand to a shared helper, which does not look for
 * duplicates, so the lookup settles those by list order.
 */
#include "dom/items/doc_name.h"

#include "dom/doc_state.h"

namespace {

TDocName* Add(TDomDocument& document, DocNameKind kind, std::string_view name, TElementBox* box) {
    ScopedAtom atom{TAtom_Intern(name)};
    return atom ? TList_Append(document.dom.names, {kind, std::move(atom), box}) : nullptr;
}

}  // namespace

TDocName* TDocName_AddMap(TDomDocument& document, std::string_view name) {
    return Add(document, DocNameKind::Map, name, nullptr);
}

TDocName* TDocName_AddWithRecord(TDomDocument& document, std::string_view name,
                                 TElementBox* anchor) {
    return Add(document, DocNameKind::Anchor, name, anchor);
}

TDocName* TDocName_AddWithValue(TDomDocument& document, std::string_view name,
                                TElementBox* control) {
    return Add(document, DocNameKind::Control, name, control);
}

TDocName* TDocName_Find(const TDomDocument& document, std::string_view name, DocNameKind kind) {
    TDocName* otherCase = nullptr;
    for (TDocName& each : document.dom.names) {
        if (each.kind != kind || !TAtom_EqualsBytesNoCase(each.name.get(), name))
            continue;
        if (each.name->text() == name)
            return &each;
        // The walk goes on after this: with "Top" listed before "top", a search for "top" still
        // returns the second.
        if (!otherCase)
            otherCase = &each;
    }
    return otherCase;
}
