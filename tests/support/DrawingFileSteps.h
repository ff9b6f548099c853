// Small steps the tests of a drawing on disk share: a file's bytes, and a
// line added to a document through its transaction.
#pragma once

#include "app/CVantroDoc.h"
#include "entities/CLine.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace drawing_file_steps {

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A unit line from (x, 0), one undo level.
inline void AddLine(CVantroDoc& doc, double x) {
  DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
  add.Add(std::make_unique<CLine>(CFPoint(x, 0.0), CFPoint(x + 1.0, 1.0), 0, 0, 0, 0));
  add.Commit();
}

}  // namespace drawing_file_steps
