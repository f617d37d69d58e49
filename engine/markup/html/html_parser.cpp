/*
 * Turns the scanner's tokens into a document tree, supplying tags that pages leave out and
 * dropping those that fit nowhere. THtmlParser_Run hands each token to a handler for its kind, and
 * tags and text are then treated according to `parser.phase`: before the body, in it, or in a
 * frameset. The handlers share the stack `parser.open`, whose last entry is the current element;
 * they close or imply what a new tag needs and then call Insert. Raw text is a state shared with
 * the scanner, begun in Insert and ended in EndRawText.
 */
#include "markup/html/html_parser.h"

#include "base/strings/str.h"
#include "markup/scan/tag_attributes.h"

namespace {

using Phase = THtmlParser::Phase;
constexpr size_t kNotOpen = OpenElements::kNotOpen;
constexpr size_t kHtmlLevel = 0;

// Lives while one token is handled. `reader` is copied before it is searched, so MakeElement still
// gets it unread.
struct StartTag {
    const TTagInfo& info;
    TagReader reader;
    int32_t line;
};

const TTagInfo& LookupTag(std::string_view name) {
    const TTagInfo* info = THtml_LookupTag(name);
    return info ? *info : TTag_GetInfo(TagId::Unknown);
}

bool IsRowGroup(TagId tag) {
    return tag == TagId::THead || tag == TagId::TBody || tag == TagId::TFoot;
}

bool InTableStructure(const OpenElements& open) {
    return TTag_GetInfo(open.current()).flags.has(TagFlag::TableStructure);
}

TElementNode* MakeElement(THtmlParser& parser, StartTag& tag) {
    TElementNode* element = TDocTree_NewElementForTag(parser.tree, tag.info, Vocabulary::Html,
                                                      tag.reader, parser.attrFilter);
    if (element)
        element->line = tag.line;
    return element;
}

bool HoldsRawText(const THtmlParser& parser, const TTagInfo& info) {
    return info.flags.has(TagFlag::RawText) || (info.id == TagId::NoScript && parser.scripting);
}

// Elements that cannot nest by themselves may pass the limit: they are useless when empty.
bool LiesTooDeep(const THtmlParser& parser, const TTagInfo& info) {
    const bool isSelectPart =
        info.id == TagId::Select || info.id == TagId::OptGroup || info.id == TagId::Option;
    return parser.open.depth() >= OpenElements::kMaxDepth && !isSelectPart &&
           !info.flags.has(TagFlag::TablePart) && !HoldsRawText(parser, info);
}

void Insert(THtmlParser& parser, StartTag& tag) {
    OpenElements& open = parser.open;
    TElementNode* element = MakeElement(parser, tag);
    // A self-closing slash counts on whatever tag comes here, so a DIV written that way takes no
    // content.
    if (tag.info.flags.has(TagFlag::Empty) || tag.reader.selfClosing()) {
        open.addEmpty(element);
        // Such a SCRIPT has no end tag to reach EndRawText, so it is reported here.
        if (tag.info.id == TagId::Script && parser.scripting)
            parser.script = element;
    } else if (LiesTooDeep(parser, tag.info)) {
        open.addEmpty(element);
        // Remembered so that its end tag is swallowed by endFlattened() and does not end an outer
        // element of the same kind.
        open.noteFlattened(tag.info.id);
    } else {
        open.open(element);
        if (HoldsRawText(parser, tag.info)) {
            // Must precede the next TScanner_Next: the scanner would otherwise read the content as
            // tags.
            TScanner_ExpectRawText(parser.scanner, tag.info.name);
            parser.inRawText = true;
        }
    }
}

// The outline: HTML, HEAD, and BODY or FRAMESET.

void EnterHead(THtmlParser& parser, StartTag* head = nullptr) {
    if (parser.phase != Phase::BeforeHead)
        return;
    OpenElements& open = parser.open;
    if (open.depth() == 0)
        open.open(open.imply(TagId::Html));
    open.open(head ? MakeElement(parser, *head) : open.imply(TagId::Head));
    // HEAD's element stays open up to the body either way, for head content that comes late.
    parser.phase = head ? Phase::InHead : Phase::AfterHead;
}

void LeaveHead(THtmlParser& parser, Phase next) {
    EnterHead(parser);
    parser.open.closeInside(kHtmlLevel);
    parser.phase = next;
}

// Works from any phase before the body. For a page that starts with plain text, EnterHead opens an
// implied HTML and HEAD, closeInside(0) ends HEAD, and an implied BODY opens at level 1.
void EnterBody(THtmlParser& parser, StartTag* body = nullptr) {
    LeaveHead(parser, Phase::InBody);
    parser.open.open(body ? MakeElement(parser, *body) : parser.open.imply(TagId::Body));
}

/// False when the tag belongs in the body.
bool StartTagBeforeBody(THtmlParser& parser, StartTag& tag) {
    switch (tag.info.id) {
    case TagId::Html:
        if (parser.open.depth() == 0)
            parser.open.open(MakeElement(parser, tag));
        return true;
    case TagId::Head: EnterHead(parser, &tag); return true;
    case TagId::Body: EnterBody(parser, &tag); return true;
    case TagId::FrameSet:
        LeaveHead(parser, Phase::InFrameset);
        Insert(parser, tag);
        return true;
    case TagId::NoScript:
        // Without scripting the NOSCRIPT tags vanish, and what lies between them is parsed as if
        // they were not there.
        if (!parser.scripting)
            return true;
        [[fallthrough]];
    case TagId::NoFrames:
    case TagId::BaseFont: break;
    // Inside a written HEAD an unknown tag is dropped; before or after it, the tag starts the
    // body.
    case TagId::Unknown: return parser.phase == Phase::InHead;
    default:
        if (!tag.info.flags.has(TagFlag::HeadContent))
            return false;
    }
    EnterHead(parser);
    Insert(parser, tag);
    return true;
}

void StartTagInFrameset(THtmlParser& parser, StartTag& tag) {
    const bool isCell = tag.info.id == TagId::FrameSet || tag.info.id == TagId::Frame;
    if (isCell ? parser.open.current() == TagId::FrameSet : HoldsRawText(parser, tag.info))
        Insert(parser, tag);
}

// Tables.

/// Closes what is open inside the innermost table down to a parent that `isParent`, else down to
/// the table. True when there was such a parent.
template <typename IsParent>
bool ReturnToTablePart(OpenElements& open, IsParent isParent) {
    // The barrier is never met, so this needs an open TABLE. The search stops at the innermost
    // one, which keeps parts of an inner table from closing the outer.
    const size_t level = open.find(
        [&](const TElementNode& element) {
            return element.tag == TagId::Table || isParent(element.tag);
        },
        [](const TTagInfo&) { return false; });
    open.closeInside(level);
    return open.current() != TagId::Table;
}

void ReturnToTable(OpenElements& open) {
    ReturnToTablePart(open, [](TagId) { return false; });
}

void ReturnToRowGroup(OpenElements& open) {
    if (!ReturnToTablePart(open, IsRowGroup))
        open.open(open.imply(TagId::TBody));
}

void StartTablePart(THtmlParser& parser, StartTag& tag) {
    OpenElements& open = parser.open;
    if (!open.isOpen(TagId::Table) || open.isFlattened(TagId::Table))
        return;

    switch (tag.info.id) {
    case TagId::Td:
    case TagId::Th:
        // A TD right behind TABLE finds neither row nor group, so TBODY and TR are implied: TABLE,
        // TBODY, TR, TD. Behind another cell, the search stops at TR and closes just that cell and
        // its content.
        ReturnToTablePart(open, [](TagId id) { return id == TagId::Tr || IsRowGroup(id); });
        if (open.current() != TagId::Tr) {
            ReturnToRowGroup(open);
            open.open(open.imply(TagId::Tr));
        }
        break;
    case TagId::Tr: ReturnToRowGroup(open); break;
    case TagId::Col:
        if (!ReturnToTablePart(open, [](TagId id) { return id == TagId::ColGroup; }))
            open.open(open.imply(TagId::ColGroup));
        break;
    default: ReturnToTable(open);
    }
    Insert(parser, tag);
}

// Content between the parts of a table shows above it, and so shifts no column.
void MakeRoomForContent(OpenElements& open) {
    if (!InTableStructure(open))
        return;
    // In a TR the caption opens inside the row, so the next cell finds the same TR again. Anywhere
    // else, all is closed back to TABLE first.
    if (open.current() != TagId::Tr)
        ReturnToTable(open);
    open.open(open.imply(TagId::Caption));
}

bool MayStandBetweenTableParts(const THtmlParser& parser, const StartTag& tag) {
    if (tag.info.id == TagId::Input)
        return TStr_EqualsNoCase(TagReader{tag.reader}.find("type").value_or(""), "hidden");
    return tag.info.flags.has(TagFlag::HeadContent) ||
           (tag.info.id == TagId::NoScript && parser.scripting);
}

// Forms. The marker tells the controls where a form ends, wherever its element had to be closed.

void EndInline(OpenElements& open, size_t level);

void EndForm(THtmlParser& parser) {
    // Clears the flag and leaves when no form was open, so StartForm can call this first and forms
    // never nest.
    if (!std::exchange(parser.formIsOpen, false))
        return;
    OpenElements& open = parser.open;
    open.close(open.findTag(TagId::Select, TagFlag::Scope));
    const size_t level = open.findTag(TagId::Form, {});
    // A P inside the form ends with it, one around the form stays: with FORM at level 3, a P at 5
    // is closed and one at 2 is not.
    if (const size_t paragraph = open.findTag(TagId::P, TagFlag::Scope); paragraph > level)
        open.close(paragraph);
    EndInline(open, level);
    open.addEmpty(open.imply(TagId::EndForm));
}

void StartForm(THtmlParser& parser, StartTag& tag) {
    EndForm(parser);
    parser.formIsOpen = true;
    // A form between table parts cannot contain the rows that follow, so it is an empty element
    // and EndForm's marker shows where it stops.
    if (InTableStructure(parser.open)) {
        parser.open.addEmpty(MakeElement(parser, tag));
        return;
    }
    parser.open.close(parser.open.findTag(TagId::P, TagFlag::Scope));
    Insert(parser, tag);
}

/// False when the tag ends the SELECT and belongs behind it.
bool StartTagInSelect(THtmlParser& parser, StartTag& tag) {
    OpenElements& open = parser.open;
    switch (tag.info.id) {
    case TagId::OptGroup: open.closeInside(open.findTag(TagId::Select, {})); [[fallthrough]];
    case TagId::Option: open.close(open.findTag(TagId::Option, {})); [[fallthrough]];
    case TagId::Script: Insert(parser, tag); return true;
    case TagId::Input:
    case TagId::Select:
    case TagId::TextArea: break;
    default:
        if (!tag.info.flags.has(TagFlag::TablePart) || !open.isOpen(TagId::Table))
            return true;
    }
    open.close(open.findTag(TagId::Select, {}));
    return false;
}

// The body.

/// Ends the list item or definition that the new one follows, but none outside its own list.
void EndOpenItem(OpenElements& open, TagId one, TagId other) {
    open.close(open.find(
        [&](const TElementNode& element) { return element.tag == one || element.tag == other; },
        [](const TTagInfo& info) {
            // A list in between stops the search, so an LI in a nested UL leaves the outer LI
            // open. P, DIV and ADDRESS do not: an LI behind LI and DIV ends the first LI.
            const bool passable =
                info.id == TagId::P || info.id == TagId::Div || info.id == TagId::Address;
            return info.flags.hasAny(TagFlag::Block | TagFlag::Scope) && !passable;
        }));
}

/// Ends the element at `level` now, or as soon as the blocks that are open inside it have ended.
void EndInline(OpenElements& open, size_t level) {
    if (level == kNotOpen)
        return;
    for (size_t inner = level + 1; inner < open.depth(); ++inner) {
        if (TTag_GetInfo(open.at(inner).tag).flags.hasAny(TagFlag::Block | TagFlag::Scope))
            return open.closeLater(level);
    }
    open.close(level);
}

void EndFormatting(OpenElements& open, TagId tag) {
    if (!open.forgetFormatting(tag))
        EndInline(open, open.findTag(tag, TagFlag::Scope));
}

void StartContent(THtmlParser& parser, StartTag& tag) {
    OpenElements& open = parser.open;
    const TagId id = tag.info.id;
    if (id == TagId::Li)
        EndOpenItem(open, TagId::Li, TagId::Li);
    else if (id == TagId::Dd || id == TagId::Dt)
        EndOpenItem(open, TagId::Dd, TagId::Dt);
    else if (id == TagId::A || id == TagId::NoBr)
        EndFormatting(open, id);
    else if (id == TagId::Button)
        open.close(open.findTag(id, TagFlag::Scope));

    if (tag.info.flags.has(TagFlag::Block)) {
        // findTag() often answers kNotOpen here, and close() has to take that as nothing to do.
        open.close(open.findTag(TagId::P, TagFlag::Scope));
        // The common flags hold Heading only if both are headings: an H2 directly inside an open
        // H1 ends the H1.
        if ((tag.info.flags & TTag_GetInfo(open.current()).flags).has(TagFlag::Heading))
            open.close(open.depth() - 1);
    } else if (!tag.info.flags.has(TagFlag::HeadContent) && id != TagId::Param) {
        open.reopenFormatting();
    }
    Insert(parser, tag);
}

// The body has its box by now, but a page's ONLOAD is too important to lose to a banner before it.
void StartSecondBody(THtmlParser& parser, StartTag& tag) {
    if (TagReader{tag.reader}.find("onload"))
        parser.open.addEmpty(MakeElement(parser, tag));
}

void StartTagInBody(THtmlParser& parser, StartTag& tag) {
    OpenElements& open = parser.open;
    if (open.isOpen(TagId::Select) && StartTagInSelect(parser, tag))
        return;

    switch (tag.info.id) {
    case TagId::Html:
    case TagId::Head:
    case TagId::FrameSet:
    case TagId::Frame:
    case TagId::OptGroup:
    case TagId::Option: return;
    case TagId::Body: return StartSecondBody(parser, tag);
    case TagId::Form: return StartForm(parser, tag);
    default:
        if (tag.info.flags.has(TagFlag::TablePart))
            return StartTablePart(parser, tag);
    }

    if (InTableStructure(open)) {
        if (MayStandBetweenTableParts(parser, tag))
            return Insert(parser, tag);
        // A FONT around the cells of a row reaches none of them.
        if (tag.info.flags.has(TagFlag::Formatting) && tag.info.id != TagId::A)
            return;
        // A TABLE between the parts of another ends that one. If the ended table lay in a cell,
        // MakeRoomForContent then finds nothing to do.
        if (tag.info.id == TagId::Table)
            open.close(open.findTag(TagId::Table, {}));
        MakeRoomForContent(open);
    }
    StartContent(parser, tag);
}

void HandleStartTag(THtmlParser& parser, std::string_view content, int32_t line) {
    const TagReader reader{content};
    StartTag tag{LookupTag(reader.name()), reader, line};
    if (parser.phase == Phase::InFrameset)
        return StartTagInFrameset(parser, tag);
    if (parser.phase != Phase::InBody) {
        if (StartTagBeforeBody(parser, tag))
            return;
        EnterBody(parser);
    }
    StartTagInBody(parser, tag);
}

size_t FindElementToEnd(const OpenElements& open, const TTagInfo& info, std::string_view name) {
    const auto isScope = [](const TTagInfo& each) { return each.flags.has(TagFlag::Scope); };
    const auto hasTag = [&](const TElementNode& element) { return element.tag == info.id; };

    // Any heading's end tag ends the nearest open heading, so an H1 closed as H2 does not run on.
    if (info.flags.has(TagFlag::Heading)) {
        return open.find(
            [](const TElementNode& element) {
                return TTag_GetInfo(element.tag).flags.has(TagFlag::Heading);
            },
            isScope);
    }
    if (!open.isOpen(info.id))
        return kNotOpen;
    // Unknown elements share one id, so their names decide.
    if (info.id == TagId::Unknown) {
        return open.find(
            [&](const TElementNode& element) {
                return hasTag(element) && TStr_EqualsNoCase(TElementNode_GetName(element), name);
            },
            isScope);
    }
    // TABLE is both target and barrier here, so find() has to try the match first. Scopes do not
    // stop this search, and an end of TR closes an open cell.
    if (info.id == TagId::Table || info.flags.has(TagFlag::TablePart))
        return open.find(hasTag, [](const TTagInfo& each) { return each.id == TagId::Table; });
    // Without the list barrier, a stray LI end in a nested UL would end the item around that UL.
    if (info.id == TagId::Li) {
        return open.find(hasTag, [&](const TTagInfo& each) {
            return isScope(each) || each.id == TagId::Ol || each.id == TagId::Ul;
        });
    }
    return open.find(hasTag, isScope);
}

void EndTagInBody(THtmlParser& parser, const TTagInfo& info, std::string_view name, int32_t line) {
    OpenElements& open = parser.open;
    if (info.id == TagId::Form)
        return EndForm(parser);
    if (info.id == TagId::Html || info.id == TagId::Body || open.endFlattened(info.id))
        return;
    if (info.flags.has(TagFlag::TablePart) && open.isFlattened(TagId::Table))
        return;

    const size_t level = FindElementToEnd(open, info, name);
    // Inside a SELECT, an inline end tag cannot reach an element around it: with B at 3 and SELECT
    // at 4, the end of B is dropped.
    if (open.isOpen(TagId::Select) && level < open.findTag(TagId::Select, {}) &&
        !info.flags.hasAny(TagFlag::Block | TagFlag::Scope | TagFlag::TablePart))
        return;

    // Comes before the kNotOpen case because formatting may be remembered without being open.
    if (info.flags.has(TagFlag::Formatting)) {
        EndFormatting(open, info.id);
    } else if (level == kNotOpen) {
        // Pages use a lone </p> or </br> for the space that it makes.
        if ((info.id == TagId::P || info.id == TagId::Br) && !InTableStructure(open))
            HandleStartTag(parser, info.id == TagId::P ? "p/" : "br", line);
    } else if (info.flags.hasAny({TagFlag::Block, TagFlag::Scope, TagFlag::TablePart})) {
        open.close(level);
    } else {
        EndInline(open, level);
    }
}

void EndRawText(THtmlParser& parser) {
    OpenElements& open = parser.open;
    parser.inRawText = false;
    // Reported at its end, when its text is complete. The pointer outlives the close, as nodes
    // stay in the tree's heap.
    if (open.current() == TagId::Script && parser.scripting)
        parser.script = &open.at(open.depth() - 1);
    open.close(open.depth() - 1);
}

void HandleEndTag(THtmlParser& parser, std::string_view content, int32_t line) {
    // The name is not compared: the scanner was told in Insert which end tag to look for.
    if (parser.inRawText)
        return EndRawText(parser);

    const std::string_view name = TagReader{content}.name();
    const TTagInfo& info = LookupTag(name);
    if (parser.phase == Phase::InBody)
        EndTagInBody(parser, info, name, line);
    else if (parser.phase == Phase::InFrameset && info.id == TagId::FrameSet &&
             !parser.open.endFlattened(info.id))
        parser.open.close(parser.open.findTag(info.id, {}));
    else if (parser.phase == Phase::InHead && info.id == TagId::Head)
        parser.phase = Phase::AfterHead;
}

void HandleText(THtmlParser& parser, const TToken& token) {
    std::string_view text = token.content;
    OpenElements& open = parser.open;
    if (parser.phase != Phase::InBody || InTableStructure(open)) {
        // White space alone starts neither a body nor a caption; ahead of other text it is cut
        // off.
        text = TStr_SkipSpace(text);
        if (text.empty() || parser.phase == Phase::InFrameset)
            return;
        if (parser.phase != Phase::InBody)
            EnterBody(parser);
        MakeRoomForContent(open);
    }
    if (!open.isOpen(TagId::Select))
        open.reopenFormatting();
    if (token.kind == TokenKind::CData)
        open.addLiteralText(text);
    else
        open.addText(text);
}

// XHTML may wrap a script or a style sheet in CDATA marks, which neither language knows.
std::string_view WithoutCDataMarks(std::string_view text) {
    constexpr std::string_view kOpen = "<![CDATA[", kClose = "]]>";
    const std::string_view trimmed = TStr_TrimSpace(text);
    if (!trimmed.starts_with(kOpen) || !trimmed.substr(kOpen.size()).ends_with(kClose))
        return text;
    // The marks are 9 and 3 characters long, so a trimmed text of 15 yields the 3 between them.
    return trimmed.substr(kOpen.size(), trimmed.size() - kOpen.size() - kClose.size());
}

void HandleToken(THtmlParser& parser, const TToken& token) {
    switch (token.kind) {
    case TokenKind::Text:
    case TokenKind::CData: return HandleText(parser, token);
    // Bypasses HandleText, so white space is kept and no body is started: the element may lie in
    // HEAD.
    case TokenKind::RawText: return parser.open.addText(WithoutCDataMarks(token.content));
    case TokenKind::StartTag:
        if (!token.cutOff)
            HandleStartTag(parser, token.content, token.position.line);
        return;
    case TokenKind::EndTag: return HandleEndTag(parser, token.content, token.position.line);
    default: return;
    }
}

ParseResult Finish(THtmlParser& parser) {
    // Relies on the phases being declared in page order. Even an empty page gets HTML, HEAD and
    // BODY, unless the stack has failed.
    if (parser.phase < Phase::InBody && !parser.open.failed())
        EnterBody(parser);
    parser.open.close(kHtmlLevel);
    return parser.open.failed() ? ParseResult::Failed : ParseResult::Finished;
}

}  // namespace

// `tokenCount` bounds the work of one call; all state lives in `parser`, so the next call goes on
// where this one stopped.
ParseResult THtmlParser_Run(THtmlParser& parser, int tokenCount) {
    parser.script = nullptr;
    for (; tokenCount > 0; --tokenCount) {
        const TToken token = TScanner_Next(parser.scanner);
        if (token.kind == TokenKind::NeedInput)
            return ParseResult::NeedInput;
        HandleToken(parser, token);
        if (token.kind == TokenKind::EndOfInput || parser.open.failed())
            return Finish(parser);
        // Stops before the next token is scanned, so that the caller can run the script first.
        if (parser.script)
            return ParseResult::Script;
    }
    return ParseResult::Paused;
}
