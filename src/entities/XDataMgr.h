// Extended data: named values of four kinds (double, string, integer, blob)
// that entities, component definitions and the drawing carry in an ordered
// list, matched by name without regard to case, and the list's stored form.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

#include <memory>
#include <vector>

class CArchive;

// One named value. Kinds: 1 double, 2 string, 3 integer, 4 blob.
class XData {
public:
  enum Kind { kindDouble = 1, kindString = 2, kindInt = 3, kindBlob = 4 };

  virtual ~XData() = default;
  virtual int GetKind() const = 0;
  virtual QString GetName() const { return m_name; }
  // Writes or reads the name and the value.
  virtual void Serialize(CArchive& ar) = 0;
  virtual std::unique_ptr<XData> Clone() const = 0;

  const QString& Name() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }

protected:
  XData() = default;
  explicit XData(const QString& name) : m_name(name) {}
  XData(const XData&) = default;
  XData& operator=(const XData&) = default;

  QString m_name;
};

class XDataDouble : public XData {
public:
  XDataDouble() = default;
  XDataDouble(const QString& name, double value) : XData(name), m_value(value) {}
  int GetKind() const override { return kindDouble; }
  void Serialize(CArchive& ar) override;
  std::unique_ptr<XData> Clone() const override { return std::make_unique<XDataDouble>(*this); }

  double m_value = 0.0;
};

class XDataString final : public XData {
public:
  XDataString() = default;
  XDataString(const QString& name, const QString& value) : XData(name), m_value(value) {}
  int GetKind() const override { return kindString; }
  void Serialize(CArchive& ar) override;
  std::unique_ptr<XData> Clone() const override { return std::make_unique<XDataString>(*this); }

  QString m_value;
};

class XDataInt : public XData {
public:
  XDataInt() = default;
  XDataInt(const QString& name, qint32 value) : XData(name), m_value(value) {}
  int GetKind() const override { return kindInt; }
  void Serialize(CArchive& ar) override;
  std::unique_ptr<XData> Clone() const override { return std::make_unique<XDataInt>(*this); }

  qint32 m_value = 0;
};

// Stored as an int32 length and that many bytes. A stored negative length is
// refused as damage: the writer never produces one.
class XDataBlob final : public XData {
public:
  XDataBlob() = default;
  XDataBlob(const QString& name, const char* bytes, int length);
  // Shares the bytes: a million points with one settings record keep one copy.
  XDataBlob(const QString& name, const QByteArray& bytes) : XData(name), m_bytes(bytes) {}
  int GetKind() const override { return kindBlob; }
  void Serialize(CArchive& ar) override;
  std::unique_ptr<XData> Clone() const override { return std::make_unique<XDataBlob>(*this); }

  // Null when the blob holds no bytes.
  const char* Data() const { return m_bytes.isEmpty() ? nullptr : m_bytes.constData(); }
  int Length() const { return int(m_bytes.size()); }
  const QByteArray& Bytes() const { return m_bytes; }

private:
  QByteArray m_bytes;
};

// A named number of a list built in one go: an int item when isInt, else a double.
struct XDataNumber {
  const QString* name;
  bool isInt;
  double value;
};

// A new default item of kind 1..4; null for any other kind.
std::unique_ptr<XData> CreateXData(int kind);

// The owning, ordered item list and its stored form: an int32 count, then per
// item its int32 kind and the item's own record.
class XDataPtrArray {
public:
  XDataPtrArray() = default;
  XDataPtrArray(const XDataPtrArray&) = delete;
  XDataPtrArray& operator=(const XDataPtrArray&) = delete;
  ~XDataPtrArray();

  // Writes the whole list, or reads one and appends its items. A negative
  // count, a count the input cannot hold or a kind outside 1..4 raises
  // CArchiveException (generic); the items read before stay in the list.
  void Serialize(CArchive& ar);
  // Deep copies of every item, in order.
  void CloneItems(const XDataPtrArray& source);
  // Appends the numbers; an empty list without a block takes them in one block
  // of memory instead of one allocation each.
  void AppendNumbers(const XDataNumber* numbers, int count);

  // Items placed in the block are only destroyed when deleted: the block goes
  // with the list, after them.
  std::unique_ptr<std::byte[]> m_block;
  std::vector<std::unique_ptr<XData>> m_items;
};

class XDataMgr {
public:
  XDataMgr();
  // A deep copy.
  XDataMgr(const XDataMgr& other);
  XDataMgr& operator=(const XDataMgr&) = delete;
  virtual ~XDataMgr();

  std::unique_ptr<XDataMgr> Duplicate() const { return std::make_unique<XDataMgr>(*this); }

  // List index of the occurrence-th item (from 0) of that kind and name; -1
  // when there are fewer.
  int FindIndex(const QString& name, int kind, int occurrence) const;
  int FindFirst(const QString& name, int kind) const { return FindIndex(name, kind, 0); }
  int Count(const QString& name, int kind) const;
  int CountDoubles(const QString& name) const { return Count(name, XData::kindDouble); }
  int CountInts(const QString& name) const { return Count(name, XData::kindInt); }

  // 0 when missing.
  double GetDouble(const QString& name, int occurrence) const;
  // Empty when missing.
  QString GetString(const QString& name, int occurrence) const;
  // When missing: -1 with missingIsMinusOne, else 0.
  int GetInt(const QString& name, int occurrence, bool missingIsMinusOne = false) const;
  // The item's own bytes (not a copy) and their count; null and 0 when missing.
  const char* GetBlob(const QString& name, int occurrence, int& length) const;
  // The values of every int item of that name, in list order, into values
  // (which must hold CountInts(name) entries); answers their number.
  int GetInts(const QString& name, qint32* values) const;

  // Replace the occurrence in place, or append when it does not exist.
  void SetDouble(const QString& name, int occurrence, double value);
  void SetString(const QString& name, int occurrence, const QString& value);
  void SetInt(const QString& name, int occurrence, int value);
  // Copies the bytes (none when the length is 0 or less).
  void SetBlob(const QString& name, int occurrence, const char* bytes, int length);
  // Shares the bytes instead of copying them.
  void SetBlob(const QString& name, int occurrence, const QByteArray& bytes);
  // Room for that many items, for lists built in one go.
  void Reserve(int count) { m_itemArray->m_items.reserve(size_t(count > 0 ? count : 0)); }
  // Always append.
  void AddDouble(const QString& name, double value);
  void AddInt(const QString& name, int value);
  // Always append, in order; a new list keeps them in one allocation.
  void AddNumbers(const XDataNumber* numbers, int count);
  // Appends deep copies of the other list's items, in order.
  void AppendCopies(const XDataMgr& other);

  // Remove every item of that kind and name; the others keep their order.
  void RemoveDoubles(const QString& name) { RemoveAll(name, XData::kindDouble); }
  void RemoveStrings(const QString& name) { RemoveAll(name, XData::kindString); }
  void RemoveInts(const QString& name) { RemoveAll(name, XData::kindInt); }
  void RemoveBlobs(const QString& name) { RemoveAll(name, XData::kindBlob); }

  // Any item of any kind has the name.
  bool HasName(const QString& name) const;
  // The upper-cased name of some item contains the upper-cased text.
  bool HasNameContaining(const QString& text) const;

  int GetSize() const { return int(m_itemArray->m_items.size()); }
  const XData* GetAt(int index) const { return m_itemArray->m_items[size_t(index)].get(); }

  // The stored list (see XDataPtrArray::Serialize).
  void Serialize(CArchive& ar);

private:
  void Place(std::unique_ptr<XData> item, int occurrence);
  void RemoveAll(const QString& name, int kind);
  const XData* Find(const QString& name, int kind, int occurrence) const;
  // The list index of an appended item joins the name index, when there is one.
  void Appended();

  // Long lists (a polyline's "Bulge%d" per vertex) are looked up through an
  // index by kind and case-folded name, built on the first lookup and dropped
  // by any change but a replacement or an append; not stored, not copied.
  struct NameIndex;
  mutable std::unique_ptr<NameIndex> m_nameIndex;
  std::unique_ptr<XDataPtrArray> m_itemArray = std::make_unique<XDataPtrArray>();
};
