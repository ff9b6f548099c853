// The name look-ups the records of an object list read on helper threads
// reconcile their layer and linetype names through.
#pragma once

#include <QString>

#include <utility>

// The look-ups an object list read on helper threads lends its records: a
// record whose names reconcile without changing a table or telling anything
// takes them through these; any other is left for ReconcileReadNames, which
// the list calls in its order. Lent to one thread at a time.
class ReadNameLookups {
public:
  virtual ~ReadNameLookups() = default;
  // False when the drawing's layers take no part in reconciling (no
  // document, a nested record, a load onto one layer).
  [[nodiscard]] virtual bool LayersTakePart() const = 0;
  // CLayerTable::FindLayer and CLinetypeMgr::FindLinetype of the drawing read into.
  virtual int FindLayer(const QString& name) = 0;
  virtual bool FindLinetype(const QString& name, int hint, int& index) = 0;
  // The record just read was left to reconcile later.
  void Defer() { m_deferred = true; }
  // Whether the record read since the last call was left, and forgets it.
  bool TakeDeferred() { return std::exchange(m_deferred, false); }

private:
  bool m_deferred = false;
};

// Lends lookups to the records read on this thread (null ends it).
void SetThreadReadNameLookups(ReadNameLookups* lookups);
