// Survey point numbers: texts compared and stepped by their leading integer,
// the searches of a layout for survey points by number, and the hash index
// that answers a lookup by number without walking the layout.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class CDrawObject;
class CDrawObjectArray;
class CFPoint;
class CPointObject;

// The leading integer of a text: blanks skipped, an optional sign, then the
// digits up to the first other character; 0 without digits ("12A" is 12,
// "A12" is 0).
[[nodiscard]] int PointNumberValue(const QString& text);
// Not empty, and only digits, blanks, commas, minus signs and points.
[[nodiscard]] bool IsIntegerLikeText(const QString& text);
// 0 when the integer values are equal, 1 when a's is greater, else -1.
[[nodiscard]] int ComparePointNumbers(const QString& a, const QString& b);
// The number after a text: value + 1 for an integer-like text, "1" for an
// empty one, else the text's digits alone stepped ("7B3" gives 74, "ABC" 1).
[[nodiscard]] QString NextPointNumber(const QString& text);
// Value - 1 for an integer-like text; any other text comes back unchanged.
[[nodiscard]] QString PreviousPointNumber(const QString& text);

// A live survey point: not erased, a point object, with a number.
[[nodiscard]] CPointObject* AsNumberedSurveyPoint(CDrawObject* object);
// A live point object, with or without a number.
[[nodiscard]] CPointObject* AsLiveSurveyPoint(CDrawObject* object);

// The newest survey point of the highest positive value ("25A" stays
// "25A"); false (number empty) when no number has a positive value.
bool FindHighestPointNumber(const CDrawObjectArray& objects, QString& number, CPointObject** point = nullptr);
// The oldest survey point of the highest value; false when there is none.
bool FindHighestPoint(const CDrawObjectArray& objects, QString& number, CPointObject** point = nullptr);
// The number after the highest of the layout; "1" without one. Gaps stay.
[[nodiscard]] QString GetNextFreePointNumber(const CDrawObjectArray& objects);
// A survey point carries the number exactly or lies at the location.
[[nodiscard]] bool PointExistsByNumberOrLocation(const CDrawObjectArray& objects, const QString& number,
                                                 const CFPoint& location);
// Appends the numbers of the live survey points in array order; with
// labelledOnly only those that carry label settings of their own.
void CollectPointNumbers(QStringList& numbers, const CDrawObjectArray& objects, bool labelledOnly);

// The survey points of one layout by number, built on the first lookup and
// again after the layout changed (the owner invalidates it on every change;
// a different array or size rebuilds it too). The newest point of a number
// wins, as a backward walk would find it.
class SurveyPointIndex {
public:
  [[nodiscard]] CPointObject* Find(const CDrawObjectArray& objects, const QString& number);
  [[nodiscard]] bool Exists(const CDrawObjectArray& objects, const QString& number) {
    return Find(objects, number) != nullptr;
  }
  // Removes, in place, the numbers that no survey point carries.
  void RemoveMissingPointNumbers(const CDrawObjectArray& objects, QStringList& numbers);
  void Invalidate() { m_valid = false; }

private:
  void Rebuild(const CDrawObjectArray& objects);
  [[nodiscard]] bool Current(const CDrawObjectArray& objects) const;

  QHash<QString, qsizetype> m_byNumber;  // the index of the newest point of each number
  const CDrawObjectArray* m_array = nullptr;
  qsizetype m_size = -1;
  bool m_valid = false;
};
