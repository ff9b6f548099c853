// Self-sorting arrays, ordered-set helpers on text and value arrays, and bit sets.
#include "util/SortArrays.h"

#include "platform/Exceptions.h"
#include "util/DelimitedFields.h"
#include "util/FileHelpers.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"
#include "util/TextHelpers.h"

#include <QSet>

#include <cmath>
#include <utility>

namespace {

void CheckPairIndex(qsizetype index, std::size_t size) {
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= size)
    throw CInvalidArgException(QStringLiteral("index %1 of %2 elements").arg(index).arg(size));
}

// The exchange of SwapIfGreater: elements index and index + 1 change places
// when the second's key goes before the first's.
template <class Array, class KeyOf, class Before>
bool SwapIfBefore(Array& array, qsizetype index, KeyOf keyOf, Before before) {
  CheckPairIndex(index, static_cast<std::size_t>(array.size()));
  const auto i = static_cast<std::size_t>(index);
  if (!before(keyOf(array[i + 1]), keyOf(array[i])))
    return false;
  std::swap(array[i], array[i + 1]);
  return true;
}

// A stable sort by keys read once per element; the same order that repeated
// SwapIfGreater passes reach.
template <class Array, class KeyOf, class Before>
void SortByKey(Array& array, KeyOf keyOf, Before before) {
  const auto size = static_cast<std::size_t>(array.size());
  if (size < 2)
    return;
  using Key = decltype(keyOf(array[0]));
  std::vector<std::pair<Key, std::size_t>> keyed;
  keyed.reserve(size);
  for (std::size_t i = 0; i < size; ++i)
    keyed.emplace_back(keyOf(array[i]), i);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [&](const auto& a, const auto& b) { return before(a.first, b.first); });
  std::vector<std::decay_t<decltype(array[0])>> sorted;
  sorted.reserve(size);
  for (const auto& entry : keyed)
    sorted.push_back(std::move(array[entry.second]));
  for (std::size_t i = 0; i < size; ++i)
    array[i] = std::move(sorted[i]);
}

template <class T>
bool Less(const T& a, const T& b) {
  return a < b;
}

// A NaN goes after every number, so the order stays strict.
bool LessNumber(double a, double b) {
  return !std::isnan(a) && (std::isnan(b) || a < b);
}

QString LowerKey(const QString& text) {
  return LowerCopy(text);
}

int FirstNumberKey(const QString& text) {
  return LeadingInteger(GetDelimitedField(text, QStringLiteral(","), 0));
}

QString DateTimeKey(const QString& path) {
  QString text;
  GetFileDateTime(path, text);
  return text;
}

bool Later(const QString& a, const QString& b) {
  return a.compare(b) > 0;
}

uint32_t SameValue(uint32_t value) {
  return value;
}

double SameNumber(double value) {
  return value;
}

}  // namespace

// --- Sort classes

bool CSortStringArray::SwapIfGreater(qsizetype index) {
  return SwapIfBefore(*this, index, LowerKey, Less<QString>);
}
void CSortStringArray::Sort() {
  SortByKey(*this, LowerKey, Less<QString>);
}

bool CSortIntArray::SwapIfGreater(qsizetype index) {
  return SwapIfBefore(*this, index, SameValue, Less<uint32_t>);
}
void CSortIntArray::Sort() {
  SortByKey(*this, SameValue, Less<uint32_t>);
}
void CSortIntArray::Reverse() {
  std::reverse(begin(), end());
}

bool CSortDoubleArray::SwapIfGreater(qsizetype index) {
  return SwapIfBefore(*this, index, SameNumber, LessNumber);
}
void CSortDoubleArray::Sort() {
  SortByKey(*this, SameNumber, LessNumber);
}

double CSortPointArray::PointDistanceAt(qsizetype index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= size())
    throw CInvalidArgException(QStringLiteral("index %1 of %2 points").arg(index).arg(size()));
  return (*this)[static_cast<std::size_t>(index)].Distance(m_referencePoint);
}
bool CSortPointArray::AddUnique(const CFPoint& point) {
  constexpr double kSamePoint = 0.00001;
  if (std::any_of(begin(), end(), [&](const CFPoint& held) { return held.Distance(point) < kSamePoint; }))
    return false;
  push_back(point);
  return true;
}
bool CSortPointArray::SwapIfGreater(qsizetype index) {
  const CFPoint reference = m_referencePoint;
  return SwapIfBefore(
      *this, index, [&](const CFPoint& p) { return p.Distance(reference); }, LessNumber);
}
void CSortPointArray::Sort() {
  const CFPoint reference = m_referencePoint;
  SortByKey(
      *this, [&](const CFPoint& p) { return p.Distance(reference); }, LessNumber);
}

bool CSortFirstParamIntStringArray::SwapIfGreater(qsizetype index) {
  return SwapIfBefore(*this, index, FirstNumberKey, Less<int>);
}
void CSortFirstParamIntStringArray::Sort() {
  SortByKey(*this, FirstNumberKey, Less<int>);
}

bool CSortFileDateArray::SwapIfGreater(qsizetype index) {
  return SwapIfBefore(*this, index, DateTimeKey, Later);
}
void CSortFileDateArray::Sort() {
  SortByKey(*this, DateTimeKey, Later);
}

bool CSortFilename::SwapIfGreater(qsizetype index) {
  return SwapIfBefore(*this, index, GetFileBaseName, Less<QString>);
}
void CSortFilename::Sort() {
  SortByKey(*this, GetFileBaseName, Less<QString>);
}

void SortStrings(QStringList& strings) {
  CSortStringArray sorted(strings);
  sorted.Sort();
  strings = sorted;
}

void SortByFirstNumber(QStringList& strings) {
  CSortFirstParamIntStringArray sorted(strings);
  sorted.Sort();
  strings = sorted;
}

void SortByFileName(QStringList& paths) {
  CSortFilename sorted(paths);
  sorted.Sort();
  paths = sorted;
}

// --- Text arrays

bool IsValidIndex(const QStringList& strings, qsizetype index) {
  return index >= 0 && index < strings.size();
}

bool HasElements(const QStringList& strings) {
  return !strings.isEmpty();
}

QString StringAtOrEmpty(const QStringList& strings, qsizetype index) {
  return IsValidIndex(strings, index) ? strings[index] : QString();
}

void RemoveLastElement(QStringList& strings) {
  if (!strings.isEmpty())
    strings.removeLast();
}

void ReverseStrings(QStringList& strings) {
  std::reverse(strings.begin(), strings.end());
}

qsizetype FindStringNoCase(const QStringList& strings, const QString& text) {
  const QString key = LowerCopy(text);
  for (qsizetype i = 0; i < strings.size(); ++i) {
    if (LowerCopy(strings[i]) == key)
      return i;
  }
  return -1;
}

bool ContainsStringNoCase(const QStringList& strings, const QString& text) {
  return FindStringNoCase(strings, text) >= 0;
}

bool AddUniqueString(QStringList& strings, const QString& text) {
  if (ContainsStringNoCase(strings, text))
    return false;
  strings.append(text);
  return true;
}

bool RemoveStringNoCase(QStringList& strings, const QString& text) {
  const qsizetype index = FindStringNoCase(strings, text);
  if (index < 0)
    return false;
  strings.removeAt(index);
  return true;
}

bool HasDuplicateStrings(const QStringList& strings) {
  QSet<QString> seen;
  for (const QString& text : strings) {
    const QString key = LowerCopy(text);
    if (seen.contains(key))
      return true;
    seen.insert(key);
  }
  return false;
}

void PutInFirstEmpty(QStringList& strings, const QString& text) {
  for (QString& element : strings) {
    if (element.isEmpty()) {
      element = text;
      return;
    }
  }
  strings.append(text);
}

void SwapStrings(QStringList& strings, qsizetype a, qsizetype b) {
  if (IsValidIndex(strings, a) && IsValidIndex(strings, b))
    strings.swapItemsAt(a, b);
}

void MoveString(QStringList& strings, qsizetype target, qsizetype source) {
  if (!IsValidIndex(strings, target) || !IsValidIndex(strings, source))
    return;
  const QString moved = strings.takeAt(source);
  strings.insert(target, moved);
}

// --- Value arrays

bool UIntArrayContains(const std::vector<uint32_t>& values, uint32_t value) {
  return std::find(values.rbegin(), values.rend(), value) != values.rend();
}

bool AddUniqueUInt(std::vector<uint32_t>& values, uint32_t value) {
  if (UIntArrayContains(values, value))
    return false;
  values.push_back(value);
  return true;
}

bool MergeUniqueUInts(std::vector<uint32_t>& target, const std::vector<uint32_t>& source) {
  bool noneAppended = true;
  for (uint32_t value : source) {
    if (AddUniqueUInt(target, value))
      noneAppended = false;
  }
  return noneAppended;
}

bool RemoveUInt(std::vector<uint32_t>& values, uint32_t value) {
  const auto found = std::find(values.begin(), values.end(), value);
  if (found == values.end())
    return false;
  values.erase(found);
  return true;
}

void ReverseUInts(std::vector<uint32_t>& values) {
  std::reverse(values.begin(), values.end());
}

void AppendZeroTerminated(std::vector<uint32_t>& values, const int* list) {
  if (!list)
    return;
  for (; *list > 0; ++list)
    values.push_back(static_cast<uint32_t>(*list));
}

// --- Bit sets

void SetBit(int n, bool on, std::span<uint8_t> block) {
  if (n < 0 || static_cast<std::size_t>(n / 8) >= block.size())
    return;
  const auto mask = static_cast<uint8_t>(1u << (n % 8));
  uint8_t& byte = block[static_cast<std::size_t>(n / 8)];
  byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

bool TestBit(int n, std::span<const uint8_t> block) {
  if (n < 0 || static_cast<std::size_t>(n / 8) >= block.size())
    return false;
  return (block[static_cast<std::size_t>(n / 8)] >> (n % 8)) & 1u;
}

int FillBits(bool on, std::span<uint8_t> block, int count) {
  if (count > 0)
    std::fill_n(block.begin(), std::min(static_cast<std::size_t>(count), block.size()), on ? 0xFF : 0);
  return count;
}

void CopyBytes(std::span<uint8_t> target, std::span<const uint8_t> source, int count) {
  if (count <= 0)
    return;
  const std::size_t n = std::min({static_cast<std::size_t>(count), target.size(), source.size()});
  std::copy_n(source.begin(), n, target.begin());
}

void CopyBytesTo(std::span<const uint8_t> source, std::span<uint8_t> target, int count) {
  CopyBytes(target, source, count);
}
