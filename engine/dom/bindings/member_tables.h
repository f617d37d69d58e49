// The tables of properties and methods, one for each source file of this folder.
#pragma once

#include "dom/host/members.h"

extern const TDomMemberTable kNodeMembers;
extern const TDomMemberTable kCollectionMembers;
extern const TDomMemberTable kDocumentMembers;
extern const TDomMemberTable kElementMembers;
extern const TDomMemberTable kReflectedMembers;
extern const TDomMemberTable kFormMembers;
extern const TDomMemberTable kHandlerMembers;
extern const TDomMemberTable kWindowMembers;
extern const TDomMemberTable kDialogMembers;
extern const TDomMemberTable kLocationMembers;
extern const TDomMemberTable kNavigatorMembers;
extern const TDomMemberTable kStyleMembers;
extern const TDomMemberTable kInertMembers;

// The style object has a property for each one of CSS 2 that the style module knows.
bool TJsStyle_IsExposed(CssProp property);
/// Appends "backgroundColor" for "background-color". False when out of memory.
[[nodiscard]] bool TJsStyle_ScriptName(CssProp property, TByteBuffer& name);
/// Still without its name.
TDomPropertyEntry TJsStyle_EntryFor(CssProp property);
