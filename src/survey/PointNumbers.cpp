#include "survey/PointNumbers.h"

#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"

#include <limits>

namespace {

// Two survey points at one location when they are this close.
constexpr double kSameLocationTolerance = 0.00001;

QString NumberOf(const CPointObject& point) {
  return point.PointNumberText();
}

}  // namespace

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
  return IsIntegerLikeText(digits) ? QString::number(PointNumberValue(digits) + 1) : QStringLiteral("1");
}

QString PreviousPointNumber(const QString& text) {
  return IsIntegerLikeText(text) ? QString::number(PointNumberValue(text) - 1) : text;
}

CPointObject* AsLiveSurveyPoint(CDrawObject* object) {
  if (object == nullptr || object->IsErased() || object->GetTypeCode() != EntityType::kPoint)
    return nullptr;
  return static_cast<CPointObject*>(object);
}

CPointObject* AsNumberedSurveyPoint(CDrawObject* object) {
  CPointObject* point = AsLiveSurveyPoint(object);
  return point != nullptr && point->HasPointNumber() ? point : nullptr;
}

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
    if (point->HasPointNumber() && NumberOf(*point) == number)
      return true;
    CFPoint at;
    point->GetVertex(at, 0);
    if (PointsEqual(at, location, kSameLocationTolerance))
      return true;
  }
  return false;
}

void CollectPointNumbers(QStringList& numbers, const CDrawObjectArray& objects, bool labelledOnly) {
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CPointObject* point = AsNumberedSurveyPoint(objects[i]);
    if (point != nullptr && (!labelledOnly || point->HasLabelSettings()))
      numbers.append(NumberOf(*point));
  }
}

// ---- SurveyPointIndex

bool SurveyPointIndex::Current(const CDrawObjectArray& objects) const {
  return m_valid && m_array == &objects && m_size == objects.GetSize();
}

void SurveyPointIndex::Take(const CDrawObjectArray& objects, qsizetype index) {
  if (CPointObject* point = AsNumberedSurveyPoint(objects[index])) {
    const QString number = NumberOf(*point);
    if (const auto it = m_byNumber.find(number); it != m_byNumber.end())
      it->newest = index;
    else
      m_byNumber.insert(number, Entry{index, index});
  }
}

void SurveyPointIndex::Rebuild(const CDrawObjectArray& objects) {
  m_byNumber.clear();
  m_byNumber.reserve(objects.GetSize());
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    Take(objects, i);
  m_array = &objects;
  m_size = objects.GetSize();
  m_valid = true;
}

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

CPointObject* SurveyPointIndex::Lookup(const CDrawObjectArray& objects, const QString& number, bool newest) {
  if (number.isEmpty())
    return nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    if (!Current(objects))
      Rebuild(objects);
    const auto it = m_byNumber.constFind(number);
    if (it == m_byNumber.constEnd())
      return nullptr;
    const qsizetype at = newest ? it->newest : it->first;
    if (at < objects.GetSize()) {
      // Numbers change only through the drawing's changes, which reach the
      // owner; an erase it was not told of is caught here.
      if (CPointObject* point = AsLiveSurveyPoint(objects[at]))
        return point;
    }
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

void SurveyPointIndex::RemoveMissingPointNumbers(const CDrawObjectArray& objects, QStringList& numbers) {
  for (qsizetype i = 0; i < numbers.size();) {
    if (Exists(objects, numbers[i]))
      ++i;
    else
      numbers.removeAt(i);
  }
}
