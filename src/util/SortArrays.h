// Arrays that sort themselves, text and value arrays used as ordered sets, and
// bit sets kept in byte blocks. Lists in dialogs, file lists, colour lists and
// point lists are ordered and de-duplicated with these.
//
// Every Sort is stable and ascending by its class's key (CSortFileDateArray:
// newest first); elements are exchanged only when strictly out of order, so
// equal elements keep their order. SwapIfGreater(i) exchanges elements i and
// i + 1 when they are out of order and says whether it did; it throws
// CInvalidArgException when either index lies outside the array.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

// Texts ignoring case (both lower-cased first).
class CSortStringArray : public QStringList {
public:
  using QStringList::QStringList;
  CSortStringArray(const QStringList& strings) : QStringList(strings) {}

  bool SwapIfGreater(qsizetype index);
  void Sort();
};

// Unsigned 32-bit values.
class CSortIntArray : public std::vector<uint32_t> {
public:
  using std::vector<uint32_t>::vector;

  bool SwapIfGreater(qsizetype index);
  void Sort();
  void Reverse();
};

// Doubles; a NaN sorts after every number.
class CSortDoubleArray : public std::vector<double> {
public:
  using std::vector<double>::vector;

  bool SwapIfGreater(qsizetype index);
  void Sort();
};

// Points by their distance from the reference point ((0, 0) until the user
// of the array sets it). Candidate points of snaps and label positions are
// ordered and de-duplicated with it.
class CSortPointArray : public std::vector<CFPoint> {
public:
  using std::vector<CFPoint>::vector;

  void SetReferencePoint(const CFPoint& point) { m_referencePoint = point; }
  const CFPoint& GetReferencePoint() const { return m_referencePoint; }
  // Distance of element index from the reference point.
  double PointDistanceAt(qsizetype index) const;
  double DistanceAt(qsizetype index) const { return PointDistanceAt(index); }
  // Appends the point unless a held point lies within 0.00001 of it; true when appended.
  bool AddUnique(const CFPoint& point);

  bool SwapIfGreater(qsizetype index);
  // Swaps points index and index + 1 when index + 1 is nearer to the reference point.
  bool SwapIfNearer(qsizetype index) { return SwapIfGreater(index); }
  void Sort();
  void SortByDistance() { Sort(); }

private:
  CFPoint m_referencePoint;
};

// Texts by the integer before their first comma (atoi: 0 when there is none).
class CSortFirstParamIntStringArray : public QStringList {
public:
  using QStringList::QStringList;
  CSortFirstParamIntStringArray(const QStringList& strings) : QStringList(strings) {}

  bool SwapIfGreater(qsizetype index);
  void Sort();
};

// File paths, newest modification first by their date-time text; a missing
// file reads "Unknown", which sorts before every existing file.
class CSortFileDateArray : public QStringList {
public:
  using QStringList::QStringList;
  CSortFileDateArray(const QStringList& paths) : QStringList(paths) {}

  bool SwapIfGreater(qsizetype index);
  void Sort();
};

// File paths by base name, with case (upper case before lower case).
class CSortFilename : public QStringList {
public:
  using QStringList::QStringList;
  CSortFilename(const QStringList& paths) : QStringList(paths) {}

  bool SwapIfGreater(qsizetype index);
  void Sort();
};

// Sort an ordinary array in place through the classes above.
void SortStrings(QStringList& strings);
void SortByFirstNumber(QStringList& strings);
void SortByFileName(QStringList& paths);

// --- Text arrays as ordered sets ("ignoring case": both lower-cased first)

bool IsValidIndex(const QStringList& strings, qsizetype index);
bool HasElements(const QStringList& strings);
// The element, or an empty text for an invalid index.
QString StringAtOrEmpty(const QStringList& strings, qsizetype index);
void RemoveLastElement(QStringList& strings);
void ReverseStrings(QStringList& strings);
// Index of the first element equal ignoring case; -1 when none.
qsizetype FindStringNoCase(const QStringList& strings, const QString& text);
bool ContainsStringNoCase(const QStringList& strings, const QString& text);
// Appends unless an element equals the text ignoring case; true when appended.
bool AddUniqueString(QStringList& strings, const QString& text);
// Removes the first element equal ignoring case; true when one was removed.
bool RemoveStringNoCase(QStringList& strings, const QString& text);
bool HasDuplicateStrings(const QStringList& strings);
// Stores the text in the first empty element, or appends it.
void PutInFirstEmpty(QStringList& strings, const QString& text);
// Exchanges two elements; nothing unless both indexes are valid.
void SwapStrings(QStringList& strings, qsizetype a, qsizetype b);
// Takes the element at source and inserts it at target; nothing unless both are valid.
void MoveString(QStringList& strings, qsizetype target, qsizetype source);

// --- Value arrays as ordered sets

bool UIntArrayContains(const std::vector<uint32_t>& values, uint32_t value);
// Appends unless present; true when appended.
bool AddUniqueUInt(std::vector<uint32_t>& values, uint32_t value);
// AddUniqueUInt for every source value in order; true when none was appended.
bool MergeUniqueUInts(std::vector<uint32_t>& target, const std::vector<uint32_t>& source);
// Removes the first occurrence; true when one was removed.
bool RemoveUInt(std::vector<uint32_t>& values, uint32_t value);
void ReverseUInts(std::vector<uint32_t>& values);
// Appends the list's values up to the first that is not above 0; nothing for a null list.
void AppendZeroTerminated(std::vector<uint32_t>& values, const int* list);

// True when the filter is empty (no filter) or holds the pointer.
template <class Pointers, class T>
bool IsInFilter(const Pointers& filter, const T* pointer) {
  return std::empty(filter) || std::find(std::begin(filter), std::end(filter), pointer) != std::end(filter);
}

// --- Bit sets in byte blocks: bit n lives in byte n / 8 at position n % 8, lowest bit first.
// A bit or byte outside the block is never touched (a test of it reads false).

void SetBit(int n, bool on, std::span<uint8_t> block);
bool TestBit(int n, std::span<const uint8_t> block);
// Sets the first count bytes to 255 (on) or 0; returns count.
int FillBits(bool on, std::span<uint8_t> block, int count);
// Copies count bytes, first byte first; nothing for a count of 0 or less.
void CopyBytes(std::span<uint8_t> target, std::span<const uint8_t> source, int count);
void CopyBytesTo(std::span<const uint8_t> source, std::span<uint8_t> target, int count);
