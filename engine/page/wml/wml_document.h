// WML decks.
//
// The reader parses the whole deck into a tree of its own. For each card that is entered, the
// builder writes the card out into the job's tree in HTML's terms, with its variables filled in,
// and has the HTML builder show that. Its links, soft keys and timer then run the deck's tasks.
#pragma once

#include "page/parse_job.h"

extern const TDocReader kWmlDocReader;
extern const TDocBuilderFuncs kWmlBuilderFuncs;

struct TDocument;
struct TElementBox;

/// Forgets the window's WML variables: when it shows other content, and when it goes.
void TWmlWindowState_Reset(TWmlWindowState& state);

/// A card timer has fired: posts the input that runs the task of the timer's box, if it has one.
void TWml_PostTaskEvent(TDocument& document, TElementBox* task);

/// The deck's wml element. Null while it is being read, and when there is none that is well-formed.
const TElementNode* TWmlReader_GetDeck(const TParseJob& job);
