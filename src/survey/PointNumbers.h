// Survey point numbers: texts compared and stepped by their leading integer,
// the searches of a layout for survey points by number, and the hash index
// that answers a lookup by number without walking the layout.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CDrawObject;
class CDrawObjectArray;
class CDrawObjectPtrArray;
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

// The survey points of one layout by number, built on the first lookup.
// The owner hands it each change: objects appended at the end of the layout
// join in place, anything else rebuilds it on the next lookup (a different
// array or size does too). A lookup that meets an erased point rebuilds and
// asks again, so an erase it was not told of is caught; a number changed in
// place needs Invalidate.
class SurveyPointIndex {
public:
  // The newest live point of the number, as a backward walk finds it.
  [[nodiscard]] CPointObject* Find(const CDrawObjectArray& objects, const QString& number);
  // The oldest live point of the number, as a forward walk finds it.
  [[nodiscard]] CPointObject* FindFirst(const CDrawObjectArray& objects, const QString& number);
  [[nodiscard]] bool Exists(const CDrawObjectArray& objects, const QString& number) {
    return Find(objects, number) != nullptr;
  }
  // Removes, in place, the numbers that no survey point carries.
  void RemoveMissingPointNumbers(const CDrawObjectArray& objects, QStringList& numbers);
  // A change of the layout: shown holds the objects that appeared.
  void Follow(const CDrawObjectArray& objects, const CDrawObjectPtrArray& shown);
  void Invalidate() { m_valid = false; }

private:
  // Open addressing, four slots a cache line: a lookup costs the slot, the
  // array entry and the object. Plain decimal numbers ("12", not "012") are
  // their own key, so no text is read to confirm them; any other text keys
  // by its hash and is confirmed against the point's own number.
  struct Slot {
    quint64 key;
    quint32 first;  // kEmpty when the slot is free
    quint32 newest;
  };
  static constexpr quint32 kEmpty = 0xFFFFFFFFu;

  CPointObject* Lookup(const CDrawObjectArray& objects, const QString& number, bool newest);
  void Rebuild(const CDrawObjectArray& objects);
  void Take(const CDrawObjectArray& objects, qsizetype index);
  void Grow(qsizetype count);
  // The slot of the number, or the slot count when it has none.
  [[nodiscard]] std::size_t FindSlot(const CDrawObjectArray& objects, const QString& number, quint64 key) const;
  [[nodiscard]] bool Current(const CDrawObjectArray& objects) const;

  std::vector<Slot> m_slots;
  qsizetype m_used = 0;
  int m_shift = 64;
  const CDrawObjectArray* m_array = nullptr;
  qsizetype m_size = -1;
  bool m_valid = false;
};
