// What the viewport commands and dialogs share: the viewport a command is
// for, the one under a paper point, activation on the current layout, and
// a change of a viewport as one undo level.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <functional>

class CCommandProcessor;
class CDrawObject;
class DrawingDocument;
class CViewport;

// The object as a live viewport, else null.
CViewport* AsViewport(CDrawObject* object);
// The processor's current object when it is a live viewport.
CViewport* CurrentViewport(const CCommandProcessor* processor);

// The smallest-area live viewport of the current layout whose border
// extents hold the paper point; null when none does.
CViewport* FindViewportAt(DrawingDocument& document, const CFPoint& point);

// The viewport's index in the current layout's array, -1 when it is not there.
int ViewportIndex(DrawingDocument& document, const CViewport* viewport);

// The viewport replaced by a copy that the change was applied to, in one
// change level of the current tab. The processor (when given) holds the copy
// as its current object and the layout's active viewport follows it. Answers
// the copy; the viewport itself when nothing was to change (the change
// answered false), null without a document.
CViewport* ChangeViewport(DrawingDocument& document, CViewport* viewport,
                          const std::function<bool(CViewport&)>& change, CCommandProcessor* processor);

// The live viewport that stands for one a window remembered: the copy that
// replaced it (through every later change), else itself; null when none of
// them is live in the current layout. Only compared, never read, until found.
CViewport* LatestViewport(DrawingDocument& document, const CDrawObject* remembered);

// Activation of a layout viewport (its active flag and the layout's active
// viewport index); answers the status text the view shows.
QString ActivateViewport(DrawingDocument& document, CViewport* viewport, bool on);
