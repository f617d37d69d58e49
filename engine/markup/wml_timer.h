// What the document's timer list needs of a WML card timer.
#pragma once

struct TDocument;
struct TElementBox;

/// A card timer has fired: posts the input that runs the task of the timer's box, if it has one.
void TWml_PostTaskEvent(TDocument& document, TElementBox* task);
