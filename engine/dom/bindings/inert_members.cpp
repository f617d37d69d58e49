// Members that exist so that pages can test for them and use them without an error, but do nothing.
// Above all, scripts cannot create or move nodes.
#include "dom/bindings/member_tables.h"

namespace {

using enum HostKind;

constexpr TDomPropertyEntry kProperties[] = {
    {"doctype", Document},      {"crypto", Window},      {"outerHeight", Window},
    {"outerWidth", Window},     {"pageXOffset", Window}, {"pageYOffset", Window},
    {"screenX", Window},        {"screenY", Window},     {"visible", Bar},
    {"current", History},       {"next", History},       {"previous", History},
    {"length", StyleSheetList},
};

constexpr TDomMethodEntry OfAnyOrigin(std::string_view name) {
    return {.name = name, .kinds = Window, .crossOrigin = CrossOrigin::Read};
}

constexpr TDomMethodEntry kMethods[] = {
    {"appendChild", kNodeKinds, 1},
    {"cloneNode", kNodeKinds, 1},
    {"insertBefore", kNodeKinds, 2},
    {"removeChild", kNodeKinds, 1},
    {"replaceChild", kNodeKinds, 2},

    {"createAttribute", Document, 1},
    {"createCDATASection", Document, 1},
    {"createComment", Document, 1},
    {"createDocumentFragment", Document, 0},
    {"createElement", Document, 1},
    {"createEntityReference", Document, 1},
    {"createProcessingInstruction", Document, 2},
    {"createTextNode", Document, 1},

    {"appendData", Text, 1},
    {"deleteData", Text, 2},
    {"insertData", Text, 2},
    {"replaceData", Text, 3},
    {"splitText", Text, 1},

    {"normalize", kElementKinds, 0},
    {"removeAttribute", kElementKinds, 1},
    {"removeAttributeNode", kElementKinds, 1},
    {"setAttributeNode", kElementKinds, 1},
    {"removeNamedItem", NamedNodeMap, 1},
    {"setNamedItem", NamedNodeMap, 1},

    {"add", Select, 2},
    {"createCaption", Table, 0},
    {"createTFoot", Table, 0},
    {"createTHead", Table, 0},
    {"deleteCaption", Table, 0},
    {"deleteTFoot", Table, 0},
    {"deleteTHead", Table, 0},
    {"deleteRow", {Table, TableSection}, 1},
    {"insertRow", {Table, TableSection}, 1},
    {"deleteCell", TableRow, 1},
    {"insertCell", TableRow, 1},

    OfAnyOrigin("blur"),
    OfAnyOrigin("focus"),
    {"captureEvents", Window, 0},
    {"moveBy", Window, 2},
    {"moveTo", Window, 2},
    {"print", Window, 0},
    {"resizeBy", Window, 2},
    {"resizeTo", Window, 2},
    {"preference", Navigator, 1},
    {"savePreferences", Navigator, 0},
    {"item", StyleSheetList, 1},
};

}  // namespace

const TDomMemberTable kInertMembers{kProperties, kMethods};
