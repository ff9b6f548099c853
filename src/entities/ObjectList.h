// The object list: the versioned stream in which a layout, a component
// definition or a clipboard drawing stores its entities, and the error that a
// damaged list raises.
//
// From file version 2: an int32 count, then per object a type byte, an int32
// record size and the record. Below version 2: the archive's object-array
// form, entities created by class name.
#pragma once

#include "platform/Exceptions.h"
#include "util/FileResult.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class CDrawObject;

// The first file version that frames each record with its type and size.
inline constexpr int kFirstFramedListVersion = 2;
// A list read from memory from this length on, of kinds read alone, is
// read on helper threads while it is walked.
inline constexpr qint32 kParallelListSize = 16384;

// What went wrong with one record, or with the list where record is -1 or
// the list stopped.
struct ObjectListFault {
  qint64 record = -1;  // index in the list; -1 for the list itself
  int typeCode = 0;
  qint64 offset = 0;   // bytes from the start of the list to the record's type byte
  QString reason;
};

// A list that could not be read whole: "Error loading file." for the user,
// and for the caller every fault (the first kMaxFaults kept) and whether the
// reader had to stop before the end. The objects that were read whole stay
// in the array.
class CObjectListException : public CDrawObjectException {
public:
  static constexpr qsizetype kMaxFaults = 100;

  CObjectListException(std::vector<ObjectListFault> faults, qint64 faultCount, bool stopped);

  const std::vector<ObjectListFault>& GetFaults() const { return m_faults; }
  qint64 GetFaultCount() const { return m_faultCount; }
  // True when records after the faults could not be reached.
  bool IsStopped() const { return m_stopped; }
  // One line per kept fault, for the log.
  QString GetDetails() const;

private:
  std::vector<ObjectListFault> m_faults;
  qint64 m_faultCount;
  bool m_stopped;
};

// What the object lists read while it lives have to tell the user beside
// their faults (the layer limit raised, objects moved to layer 999), nested
// lists included, for the reader to hand on in its result: a list never shows
// anything itself. Scopes nest; the innermost one collects, and without one
// the notes go nowhere.
class ObjectListNotes {
public:
  ObjectListNotes();
  ~ObjectListNotes();
  ObjectListNotes(const ObjectListNotes&) = delete;
  ObjectListNotes& operator=(const ObjectListNotes&) = delete;

  const std::vector<FileMessage>& Get() const { return m_notes; }
  // To the innermost scope.
  static void Add(const QString& text);

private:
  std::vector<FileMessage> m_notes;
  ObjectListNotes* m_outer;
};

// While one lives, the outermost framed lists read on this thread note the
// kinds of their records, so a reader can tell a kind no list held (a
// drawing without references need not be searched for them).
class ObjectListKinds {
public:
  ObjectListKinds();
  ~ObjectListKinds();
  ObjectListKinds(const ObjectListKinds&) = delete;
  ObjectListKinds& operator=(const ObjectListKinds&) = delete;

  // False only when every list read was framed and held no record of the code.
  [[nodiscard]] bool MayHold(int typeCode) const;
  // Called by the list reader; an unframed list may hold anything.
  static void Note(quint64 codes, bool framed);

private:
  quint64 m_codes = 0;
  bool m_unframed = false;
  ObjectListKinds* m_outer;
};

// While one lives, the outermost long list read from memory on this thread
// tells it, front to back, the end of the bytes it will not read again, so
// that the memory's owner may use their pages for what comes next. Called on
// the reading thread; scopes nest, the innermost one is told.
class ObjectListInputDone {
public:
  explicit ObjectListInputDone(std::function<void(const char* end)> done);
  ~ObjectListInputDone();
  ObjectListInputDone(const ObjectListInputDone&) = delete;
  ObjectListInputDone& operator=(const ObjectListInputDone&) = delete;

  static void Tell(const char* end);

private:
  std::function<void(const char*)> m_done;
  ObjectListInputDone* m_outer;
};
