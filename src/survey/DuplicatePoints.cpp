/*
 * Detects survey points that repeat the number or place of existing ones, and settles such clashes
 * for a batch. FindDuplicatePoint tests one candidate, while CheckLoadedDuplicates gathers counts
 * and objects that LoadedDuplicatesMessage turns into text. RenumberDuplicatePoints decides
 * through the caller's callbacks and changes the new objects, leaving the layout as it is. The
 * first two checks compare numbers exactly; RenumberDuplicatePoints folds case first, so "a1" and
 * "A1" clash there alone.
 */
#include "survey/DuplicatePoints.h"

#include "config/Settings.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/Point3D.h"
#include "survey/PointNumbers.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDuplicateLocationTolerance = 0.00001;
// Loaded points this close on every axis to an existing one are reported.
constexpr double kLoadedCoordinateTolerance = 0.5;
constexpr qsizetype kNumberListLength = 45;

// A square of a grid whose cells are as wide as the loaded-point tolerance, so neighbouring cells
// differ by one in x or y.
struct CellKey {
  qint64 x, y;
  bool operator==(const CellKey&) const = default;
};
// QHash finds this overload by the key's namespace; it must use the same fields as the equality
// above.
size_t qHash(const CellKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.x, key.y);
}

// Rounding down keeps the cells equally wide across zero: x = 1.2 gives floor(2.4) = 2 and x =
// -0.2 gives floor(-0.4) = -1, where truncation would put -0.2 and 0.2 into one cell.
CellKey CellOf(double x, double y) {
  return {qint64(std::floor(x / kLoadedCoordinateTolerance)),
          qint64(std::floor(y / kLoadedCoordinateTolerance))};
}

}  // namespace

// When neither number nor location matches, the answer is false but highest still holds the
// highest number seen, since the walk then covers the whole layout.
bool FindDuplicatePoint(const CDrawObjectArray& objects, const QString& number, const CFPoint& location,
                        QString& highest, CPointObject*& existing) {
  highest.clear();
  existing = nullptr;
  bool found = false;
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CPointObject* point = AsLiveSurveyPoint(objects[i]);
    if (point == nullptr)
      continue;
    // The number is tested before the location, so a point that matches both counts as a number
    // match.
    if (point->HasPointNumber()) {
      const QString text = point->PointNumberText();
      if (text == number) {
        found = true;
        existing = point;
      }
      if (ComparePointNumbers(text, highest) > 0)
        highest = text;
    }
    // Once a number has matched, a point at the location must no longer replace existing or clear
    // highest; the walk goes on for older matches and the highest number.
    if (!found) {
      CFPoint at = point->Vertex(0);
      if (PointsEqual(at, location, kDuplicateLocationTolerance)) {
        existing = point;
        highest.clear();
        return true;
      }
    }
  }
  return found;
}

LoadedDuplicates CheckLoadedDuplicates(const CDrawObjectArray& objects, const CDrawObjectArray& newObjects) {
  LoadedDuplicates found;
  // A drawing without survey points (the usual first load) has nothing to match.
  if (std::none_of(objects.begin(), objects.end(),
                   [](const auto& object) { return AsLiveSurveyPoint(&*object) != nullptr; }))
    return found;
  // The new points by number and by cell; an empty number matches an empty one.
  QHash<QString, int> newByNumber;
  QHash<CellKey, std::vector<Point3D>> newByCell;
  for (qsizetype i = 0; i < newObjects.GetSize(); ++i) {
    CPointObject* point = AsLiveSurveyPoint(newObjects[i]);
    if (point == nullptr)
      continue;
    ++newByNumber[point->PointNumberText()];
    Point3D p;
    point->Get3DVertex(p, 0);
    newByCell[CellOf(p.x, p.y)].push_back(p);
  }
  if (newByNumber.isEmpty())
    return found;

  QSet<QString> takenNumbers;
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CPointObject* point = AsLiveSurveyPoint(objects[i]);
    if (point == nullptr)
      continue;
    Point3D e;
    point->Get3DVertex(e, 0);
    const CellKey cell = CellOf(e.x, e.y);
    // Points less than one cell width apart lie in the same or an adjacent cell, so nine cells are
    // enough. An existing x of 1.4 is in cell 2 and a new x of 1.6 in cell 3, found with dx = 1.
    // The height is not part of the key and is compared below.
    for (qint64 dx = -1; dx <= 1; ++dx) {
      for (qint64 dy = -1; dy <= 1; ++dy) {
        const auto it = newByCell.constFind(CellKey{cell.x + dx, cell.y + dy});
        if (it == newByCell.constEnd())
          continue;
        for (const Point3D& n : *it) {
          if (std::fabs(n.x - e.x) < kLoadedCoordinateTolerance &&
              std::fabs(n.y - e.y) < kLoadedCoordinateTolerance &&
              std::fabs(n.z - e.z) < kLoadedCoordinateTolerance)
            ++found.coordinateCount;
        }
      }
    }
    const QString number = point->PointNumberText();
    const int same = newByNumber.value(number, 0);
    if (same == 0)
      continue;
    // This counts pairs: a number held by two existing and two new points adds 2 twice, giving 4.
    found.numberCount += same;
    takenNumbers.insert(number);
    // The list may run past the limit by one entry, which is how the cut below knows that
    // something was left out. With four-digit numbers, nine entries fill 45 characters and a tenth
    // makes 50; without its last comma that is 49, so it is cut to 45 and gets the dots. Nine
    // entries alone end at 44 and stay whole.
    for (int k = 0; k < same && found.numbers.size() <= kNumberListLength; ++k)
      found.numbers += number + u',';
  }
  // Empty numbers add bare commas, so several may stand at the end.
  while (found.numbers.endsWith(u','))
    found.numbers.chop(1);
  if (found.numbers.size() > kNumberListLength)
    found.numbers = found.numbers.left(kNumberListLength) + QStringLiteral("...");

  if (takenNumbers.isEmpty())
    return found;
  // Each taken new point with the labels that carry its number.
  for (qsizetype i = 0; i < newObjects.GetSize(); ++i) {
    CPointObject* point = AsLiveSurveyPoint(newObjects[i]);
    if (point == nullptr || !takenNumbers.contains(point->PointNumberText()))
      continue;
    // The result keeps pointers to the objects of newObjects, so it is usable only as long as
    // those exist.
    found.duplicates.push_back(point);
    const QString number = point->PointNumberText();
    // The labels of a point are the unbroken run of text lines after it; the first object of
    // another type ends the search. An empty number takes no labels, because it would equal an
    // empty tag.
    for (qsizetype j = i + 1;
         j < newObjects.GetSize() && newObjects[j]->GetTypeCode() == EntityType::kTextLine; ++j) {
      if (!number.isEmpty() && newObjects[j]->GetXDataString(QStringLiteral("X_PTNUM"), 0) == number)
        found.duplicates.push_back(newObjects[j]);
    }
  }
  return found;
}

// The number list is filled in last, so a percent sign in a point number cannot be taken for a
// placeholder.
QString LoadedDuplicatesMessage(const LoadedDuplicates& found) {
  return QStringLiteral(
             "%1 point(s) with identical coordinates.\r\n%2 point(s) with identical point "
             "numbers.\r\n(%3)\r\n\r\nWhat "
             "would you like to do?")
      .arg(found.coordinateCount)
      .arg(found.numberCount)
      .arg(found.numbers);
}

bool TakeDuplicateBatchAnswer(int boxAnswer, DuplicateBatchAnswer& answer) {
  constexpr int kAllowButton = 1378;
  constexpr int kRemoveButton = 1380;
  // The button ids are consecutive, so 1379 gives 1379 - 1378 + 1 = 2.
  if (boxAnswer >= kAllowButton && boxAnswer <= kRemoveButton)
    answer.option = boxAnswer - kAllowButton + 1;
  else if (boxAnswer != 1)  // IDOK
    return false;
  return true;
}

// Answers true without asking when there is nothing to settle: no labelled new number, no numbered
// layout point, or no labelled number already taken.
bool RenumberDuplicatePoints(const CDrawObjectArray& layout, CDrawObjectArray& newObjects,
                             const DuplicateBatchQuestionFn& ask, const TimedMessageFn& notify) {
  QStringList labelled;
  CollectPointNumbers(labelled, newObjects, true);
  if (labelled.isEmpty())
    return true;
  qsizetype first = 0;
  while (first < layout.GetSize() && AsNumberedSurveyPoint(layout[first]) == nullptr)
    ++first;
  if (first == layout.GetSize())
    return true;
  // The layout is walked once, without copies, for the numbers of all new
  // points: removing takes out unlabelled duplicates too.
  QStringList numbers;
  CollectPointNumbers(numbers, newObjects, false);
  // Holding the new numbers in a set limits taken to numbers that matter here and keeps the layout
  // walk to one lookup per point.
  QSet<QString> fresh;
  for (const QString& number : numbers)
    fresh.insert(number.toCaseFolded());
  QSet<QString> taken;  // folded numbers of new points the layout carries
  for (qsizetype i = first; i < layout.GetSize(); ++i) {
    if (CPointObject* point = AsNumberedSurveyPoint(layout[i])) {
      const QString folded = point->PointNumberText().toCaseFolded();
      if (fresh.contains(folded))
        taken.insert(folded);
    }
  }
  if (std::none_of(labelled.cbegin(), labelled.cend(),
                   [&taken](const QString& number) { return taken.contains(number.toCaseFolded()); }))
    return true;

  Settings& settings = *GetSettingValues();
  DuplicateBatchAnswer answer;
  answer.option = settings.DuplicatePtNumberOption;
  answer.next = GetNextFreePointNumber(layout);
  if (settings.DuplicatePtNumber_DontAsk == 0) {
    // The question comes before any setting or object is changed, which is what lets a cancel
    // leave everything as it was.
    if (!ask(answer))
      return false;
    settings.DuplicatePtNumber_DontAsk = answer.dontAsk ? 1 : 0;
    settings.DuplicatePtNumberOption = answer.option;
  }
  switch (answer.option) {
    case 1:
      notify(QStringLiteral("Duplicate points were added to the drawing"));
      break;
    case 2: {
      // A separate running number leaves answer.next at the first one, which the message reports.
      QString next = answer.next;
      for (qsizetype i = 0; i < newObjects.GetSize(); ++i) {
        if (CPointObject* point = AsNumberedSurveyPoint(newObjects[i])) {
          point->SetPointNumber(next);
          next = NextPointNumber(next);
        }
      }
      notify(QStringLiteral("Points renumbered starting at %1").arg(answer.next));
      break;
    }
    case 3:
      for (qsizetype i = 0; i < newObjects.GetSize();) {
        CPointObject* point = AsNumberedSurveyPoint(newObjects[i]);
        // After a deletion the index stays, so that the object moving into this position is tested
        // too.
        if (point && taken.contains(point->PointNumberText().toCaseFolded()))
          newObjects.DeleteAt(i);
        else
          ++i;
      }
      notify(QStringLiteral("New duplicate points have been removed"));
      break;
    default:
      break;
  }
  return true;
}
