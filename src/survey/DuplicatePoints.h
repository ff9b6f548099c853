// Duplicate survey points: the check of one new point against the layout
// (same number or same location), and the check of a batch of loaded points
// (same number, or within half a unit on every axis).
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <functional>
#include <vector>

class CDrawObject;
class CDrawObjectArray;
class CPointObject;

// The answers of the duplicate warning: 0 closed, 1 replace, 2 renumber (a
// number) or allow (a location), 3 the next free number, 4 start over.
enum DuplicateChoice {
  kDuplicateClosed = 0,
  kDuplicateReplace,
  kDuplicateRenumber,
  kDuplicateUseNext,
  kDuplicateCancel
};

// Walks the layout from its newest object: a point at the location (within
// 0.00001) found before any number match ends the walk with highest empty; a
// number match (the oldest of them) answers true with highest holding the
// layout's highest number. existing is the point found.
bool FindDuplicatePoint(const CDrawObjectArray& objects, const QString& number, const CFPoint& location,
                        QString& highest, CPointObject*& existing);

// The batch check of loaded points against the survey points of a layout.
struct LoadedDuplicates {
  int coordinateCount = 0;               // pairs of an existing and a new point this close on every axis
  int numberCount = 0;                   // pairs with the same number
  QString numbers;                       // the existing numbers of those pairs, cut after 45 characters
  std::vector<CDrawObject*> duplicates;  // new points with a taken number, and their labels
};
// newObjects holds points each followed by their labels (tagged "X_PTNUM").
LoadedDuplicates CheckLoadedDuplicates(const CDrawObjectArray& objects, const CDrawObjectArray& newObjects);
// The warning text of a check that found something.
[[nodiscard]] QString LoadedDuplicatesMessage(const LoadedDuplicates& found);

// The batch check of new objects about to join a layout (pasted, inserted):
// the question's answer, 1 allow, 2 renumber from next, 3 remove the new
// duplicates, and whether to ask again.
struct DuplicateBatchAnswer {
  int option = 2;
  QString next;
  bool dontAsk = false;
};
// Shows the question with the answer preselected; false when cancelled.
using DuplicateBatchQuestionFn = std::function<bool(DuplicateBatchAnswer& answer)>;
using TimedMessageFn = std::function<void(const QString& text)>;
// The answer of a box that stands for the question: the option's button
// (1378 allow, 1379 renumber, 1380 remove), OK for the preselected one;
// false for any other answer (cancelled).
bool TakeDuplicateBatchAnswer(int boxAnswer, DuplicateBatchAnswer& answer);
// Runs when a labelled new survey point takes a number of the layout
// (compared without regard to case). Asks unless "DuplicatePtNumber_DontAsk"
// is set, then keeps the answer in the settings and allows, renumbers every
// numbered new point from the next free number, or deletes the new
// duplicates. False when the question was cancelled (nothing changed).
bool RenumberDuplicatePoints(const CDrawObjectArray& layout, CDrawObjectArray& newObjects,
                             const DuplicateBatchQuestionFn& ask, const TimedMessageFn& notify);
