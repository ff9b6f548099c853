/*
 * Reads point number texts as integers, walks a layout's object array for points by number or
 * place, and keeps a hash table from number to array positions. The table holds positions, not
 * pointers, so it is good only while the array keeps its order. Lookup rebuilds a stale table
 * before probing it, and Follow extends a valid one after an append. Both fill it through Take,
 * which must see positions in ascending order.
 */
#include "survey/PointNumbers.h"

#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"

#include <QHashFunctions>

#include <limits>

namespace {

// Two survey points at one location when they are this close.
constexpr double kSameLocationTolerance = 0.00001;

QString NumberOf(const CPointObject& point) {
  return point.PointNumberText();
}

}  // namespace

// Digits past the int range clamp to 2147483647, so the result lies between -2147483647 and
// 2147483647 and the negation cannot overflow.
int PointNumberValue(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == u' ' || text[i] == u'\t'))
    ++i;
  bool negative = false;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  qint64 value = 0;
  for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i].unicode() - u'0');
    // Clamping after each digit keeps the 64-bit value small: the next step reaches at most
    // 21474836479 before it is clamped again.
    if (value > std::numeric_limits<int>::max())
      value = std::numeric_limits<int>::max();
  }
  return int(negative ? -value : value);
}

bool IsIntegerLikeText(const QString& text) {
  if (text.isEmpty())
    return false;
  for (const QChar c : text) {
    if (!c.isDigit() && c != u' ' && c != u',' && c != u'-' && c != u'.')
      return false;
  }
  return true;
}

// Texts that differ can compare equal: "12" and "12A" give 0. The values are compared, not
// subtracted, since a difference could overflow.
int ComparePointNumbers(const QString& a, const QString& b) {
  const int x = PointNumberValue(a);
  const int y = PointNumberValue(b);
  return x == y ? 0 : (x > y ? 1 : -1);
}

QString NextPointNumber(const QString& text) {
  if (IsIntegerLikeText(text))
    return QString::number(PointNumberValue(text) + 1);
  if (text.isEmpty())
    return QStringLiteral("1");
  QString digits;
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9')
      digits += c;
  }
  // A text without digits leaves digits empty, which is not integer-like, so the numbering starts
  // at "1".
  return IsIntegerLikeText(digits) ? QString::number(PointNumberValue(digits) + 1) : QStringLiteral("1");
}

QString PreviousPointNumber(const QString& text) {
  return IsIntegerLikeText(text) ? QString::number(PointNumberValue(text) - 1) : text;
}

// Accepts null, so array entries can be passed unchecked. The type code test is what makes the
// cast valid.
CPointObject* AsLiveSurveyPoint(CDrawObject* object) {
  if (object == nullptr || object->IsErased() || object->GetTypeCode() != EntityType::kPoint)
    return nullptr;
  return static_cast<CPointObject*>(object);
}

CPointObject* AsNumberedSurveyPoint(CDrawObject* object) {
  CPointObject* point = AsLiveSurveyPoint(object);
  return point != nullptr && point->HasPointNumber() ? point : nullptr;
}

// Walks from the end and replaces the best only on a strictly greater value, so the newest of
// equal values wins: with "25" followed later by "25A" the result is "25A". Starting at 0 keeps
// zero and negative values out.
bool FindHighestPointNumber(const CDrawObjectArray& objects, QString& number, CPointObject** point) {
  number.clear();
  if (point != nullptr)
    *point = nullptr;
  int best = 0;
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CPointObject* candidate = AsNumberedSurveyPoint(objects[i]);
    if (candidate == nullptr)
      continue;
    const QString text = NumberOf(*candidate);
    const int value = PointNumberValue(text);
    if (value > best) {
      best = value;
      number = text;
      if (point != nullptr)
        *point = candidate;
    }
  }
  return !number.isEmpty();
}

// The empty starting text reads as 0, so a point with value 0, such as "A12", is not picked. The
// forward walk with a strict comparison keeps the oldest of equal values.
bool FindHighestPoint(const CDrawObjectArray& objects, QString& number, CPointObject** point) {
  number.clear();
  if (point != nullptr)
    *point = nullptr;
  bool found = false;
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CPointObject* candidate = AsNumberedSurveyPoint(objects[i]);
    if (candidate == nullptr)
      continue;
    const QString text = NumberOf(*candidate);
    if (ComparePointNumbers(text, number) > 0) {
      number = text;
      found = true;
      if (point != nullptr)
        *point = candidate;
    }
  }
  return found;
}

// With "25A" as the highest, the digits alone are stepped and the result is "26". An empty highest
// gives "1".
QString GetNextFreePointNumber(const CDrawObjectArray& objects) {
  QString highest;
  FindHighestPointNumber(objects, highest);
  return NextPointNumber(highest);
}

bool PointExistsByNumberOrLocation(const CDrawObjectArray& objects, const QString& number,
                                   const CFPoint& location) {
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CPointObject* point = AsLiveSurveyPoint(objects[i]);
    if (point == nullptr)
      continue;
    // Numbers match as exact text here, so "12" and "012" differ. The location test below also
    // covers points without a number.
    if (point->HasPointNumber() && NumberOf(*point) == number)
      return true;
    CFPoint at = point->Vertex(0);
    if (PointsEqual(at, location, kSameLocationTolerance))
      return true;
  }
  return false;
}

// The list is not cleared first, and a number carried by two points is appended twice.
void CollectPointNumbers(QStringList& numbers, const CDrawObjectArray& objects, bool labelledOnly) {
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CPointObject* point = AsNumberedSurveyPoint(objects[i]);
    if (point != nullptr && (!labelledOnly || point->HasLabelSettings()))
      numbers.append(NumberOf(*point));
  }
}

// ---- SurveyPointIndex

namespace {

// Separates the two sorts of key: the largest 18-digit number, 999999999999999999, is below 2^63,
// so a plain number never has this bit set.
constexpr quint64 kHashedKey = quint64(1) << 63;

// A plain decimal number of up to 18 digits is its own key; any other text
// (a letter, a leading zero, blanks) keys by its hash with the top bit set.
quint64 NumberKey(const QString& number) {
  const qsizetype n = number.size();
  // A leading zero would give "012" the same key as "12", so only "0" itself may start with one.
  if (n > 0 && n <= 18 && (number[0] != u'0' || n == 1)) {
    quint64 value = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
      const char16_t c = number[i].unicode();
      if (c < u'0' || c > u'9')
        break;
      value = value * 10 + (c - u'0');
    }
    if (i == n)
      return value;
  }
  return quint64(qHash(number, 0)) | kHashedKey;
}

// The point at index carries exactly this number (a hashed key's check).
bool CarriesNumber(const CDrawObjectArray& objects, quint32 index, const QString& number) {
  if (index >= objects.GetSize())
    return false;
  const CDrawObject* object = objects[index];
  return object != nullptr && object->GetTypeCode() == EntityType::kPoint &&
         static_cast<const CPointObject*>(object)->PointNumberText() == number;
}

}  // namespace

// Address and size cannot show a change that keeps both, such as a number edited in place; the
// owner has to report that.
bool SurveyPointIndex::Current(const CDrawObjectArray& objects) const {
  return m_valid && m_array == &objects && m_size == objects.GetSize();
}

// The product's top bits choose the first slot: with 16 slots the shift is 60 and the start is 0
// to 15. Probing then steps on by one, wrapping through the mask, which needs a power-of-two size.
// The loop ends because Take keeps at least half of the slots free. An empty table returns 0,
// which equals its size and so also means not found.
std::size_t SurveyPointIndex::FindSlot(const CDrawObjectArray& objects, const QString& number, quint64 key) const {
  if (m_slots.empty())
    return 0;
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> m_shift;; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.first == kEmpty)
      return m_slots.size();
    // Two texts can share a hash, so a hashed key is confirmed against the number of the slot's
    // first point.
    if (slot.key == key && ((key & kHashedKey) == 0 || CarriesNumber(objects, slot.first, number)))
      return i;
  }
}

// Sizes the table to at least twice count: 9 numbers give 32 slots and a shift of 59. Capacity and
// shift must change together, since the shift decides how many start positions exist.
void SurveyPointIndex::Grow(qsizetype count) {
  std::size_t capacity = 16;
  int shift = 60;
  while (capacity < std::size_t(count) * 2) {
    capacity *= 2;
    --shift;
  }
  if (capacity <= m_slots.size())
    return;
  std::vector<Slot> old(capacity, Slot{0, kEmpty, kEmpty});
  old.swap(m_slots);
  m_shift = shift;
  const std::size_t mask = capacity - 1;
  // A new shift changes where each key starts, so the entries are placed afresh instead of copied
  // by position.
  for (const Slot& slot : old) {
    if (slot.first == kEmpty)
      continue;
    std::size_t i = (slot.key * 0x9E3779B97F4A7C15ull) >> m_shift;
    while (m_slots[i].first != kEmpty)
      i = (i + 1) & mask;
    m_slots[i] = slot;
  }
}

void SurveyPointIndex::Take(const CDrawObjectArray& objects, qsizetype index) {
  CPointObject* point = AsNumberedSurveyPoint(objects[index]);
  // Four billion objects do not fit in memory; the index stops there.
  if (point == nullptr || index >= qsizetype(kEmpty))
    return;
  const QString number = NumberOf(*point);
  const quint64 key = NumberKey(number);
  if (const std::size_t found = FindSlot(objects, number, key); found < m_slots.size()) {
    // A repeated number keeps its first position and moves only newest. This is right only because
    // positions arrive in ascending order.
    m_slots[found].newest = quint32(index);
    return;
  }
  // Growing before the insert keeps the table at most half full: the ninth number in 16 slots
  // takes it to 32. The mask and start slot are worked out afterwards because Grow may change both
  // size and shift.
  if ((m_used + 1) * 2 > qsizetype(m_slots.size()))
    Grow(m_used + 1);
  const std::size_t mask = m_slots.size() - 1;
  std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> m_shift;
  while (m_slots[i].first != kEmpty)
    i = (i + 1) & mask;
  m_slots[i] = Slot{key, quint32(index), quint32(index)};
  ++m_used;
}

void SurveyPointIndex::Rebuild(const CDrawObjectArray& objects) {
  m_slots.clear();
  m_used = 0;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    Take(objects, i);
  m_array = &objects;
  m_size = objects.GetSize();
  m_valid = true;
}

// With 100 objects indexed and 3 appended, the size is 103 and start is 100, which matches m_size.
// All the new entries are compared before the first is taken, so a mismatch leaves no half-made
// extension.
void SurveyPointIndex::Follow(const CDrawObjectArray& objects, const CDrawObjectPtrArray& shown) {
  // Only an append at the end keeps the indexes of the rest; an unerase, a
  // reorder or a removal brings back or moves older objects.
  const qsizetype start = objects.GetSize() - shown.GetSize();
  if (!m_valid || m_array != &objects || start != m_size)
    return Invalidate();
  for (qsizetype k = 0; k < shown.GetSize(); ++k) {
    if (objects[start + k] != shown[k])
      return Invalidate();
  }
  for (qsizetype i = start; i < objects.GetSize(); ++i)
    Take(objects, i);
  m_size = objects.GetSize();
}

// The second pass covers an erased hit. If "12" stands at positions 5 and 40 and 40 is erased,
// Find meets the erased point, rebuilds from live points and returns the one at 5. The rebuilt
// table leaves erased points out, so two passes are enough.
CPointObject* SurveyPointIndex::Lookup(const CDrawObjectArray& objects, const QString& number, bool newest) {
  if (number.isEmpty())
    return nullptr;
  const quint64 key = NumberKey(number);
  for (int pass = 0; pass < 2; ++pass) {
    if (!Current(objects))
      Rebuild(objects);
    const std::size_t found = FindSlot(objects, number, key);
    if (found >= m_slots.size())
      return nullptr;
    const qsizetype at = newest ? m_slots[found].newest : m_slots[found].first;
    if (at < objects.GetSize()) {
      // Numbers change only through the drawing's changes, which reach the
      // owner; an erase it was not told of is caught here.
      if (CPointObject* point = AsLiveSurveyPoint(objects[at]))
        return point;
    }
    // Marks the table stale so that the next pass rebuilds it instead of meeting the same erased
    // point.
    m_valid = false;
  }
  return nullptr;
}

CPointObject* SurveyPointIndex::Find(const CDrawObjectArray& objects, const QString& number) {
  return Lookup(objects, number, true);
}

CPointObject* SurveyPointIndex::FindFirst(const CDrawObjectArray& objects, const QString& number) {
  return Lookup(objects, number, false);
}

// After a removal the next number slides into position i, so i advances only when the number
// stays.
void SurveyPointIndex::RemoveMissingPointNumbers(const CDrawObjectArray& objects, QStringList& numbers) {
  for (qsizetype i = 0; i < numbers.size();) {
    if (Exists(objects, numbers[i]))
      ++i;
    else
      numbers.removeAt(i);
  }
}
