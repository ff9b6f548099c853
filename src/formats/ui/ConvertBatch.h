// The batches of the data conversion dialog ("CT"): one file converted per
// step through the current drawing or the document's readers, counted when it
// was converted and named when it was not. The dialog drives the steps from
// a timer; tests drive them directly.
#pragma once

#include "util/FileResult.h"

#include <QString>
#include <QStringList>

#include <functional>

class CVantroDoc;

enum class ConvertDrawingKind { kKsd, kMvd, kDwg };

class CConvertBatch {
public:
  using Convert = std::function<FileResult(const QString& path)>;

  // kindWord names the files in the texts ("KSD", "MVD", "DWG", "ZQD").
  CConvertBatch(QStringList paths, QString kindWord, Convert convert);

  // Converts the next file; false when every file was taken or the batch was stopped.
  bool Step();
  // The file in hand finishes; no further one starts.
  void Stop() { m_stopped = true; }
  [[nodiscard]] bool IsFinished() const { return m_stopped || m_next >= m_paths.size(); }
  // "Converting %d of %d: %s" of the file last started.
  [[nodiscard]] const QString& StatusText() const { return m_status; }
  // "Finished : %d KSD files converted!" with the files really converted,
  // then the ones that were not, each with its reason.
  [[nodiscard]] QString FinishedText() const;
  [[nodiscard]] int Converted() const { return m_converted; }
  [[nodiscard]] const QStringList& Failures() const { return m_failures; }

private:
  QStringList m_paths;
  QString m_kindWord;
  Convert m_convert;
  qsizetype m_next = 0;
  int m_converted = 0;
  bool m_stopped = false;
  QString m_status;
  QStringList m_failures;
};

// The native drawing's name for a converted file: the destination folder and
// the file's base name, one path component; empty when the name has none.
QString ConvertedDrawingPath(const QString& destination, const QString& source, const QString& extension);

// Whether an existing file of the name may be written over.
using OverwriteQuestion = std::function<bool(const QString& path)>;

// A drawing of the kind loaded into the (empty) current drawing, saved as a
// native drawing in the destination and the drawing cleared again.
FileResult ConvertDrawingToNative(CVantroDoc& document, ConvertDrawingKind kind, const QString& path,
                                  const QString& destination, const OverwriteQuestion& mayOverwrite);
// A native drawing written as DWG or DXF in the destination; objects of
// colour index 15 are given 0 first when whiteToBlack is set.
FileResult ConvertNativeToForeign(CVantroDoc& document, const QString& path, const QString& destination, bool dwg,
                                  bool whiteToBlack, const OverwriteQuestion& mayOverwrite);
// A component file of the older product (".CMP"), a DWG or DXF drawing as a
// block, or a symbol library of the other product (".MVS") read into the
// drawing's definitions; the names of the definitions it made.
FileResult ImportComponentFile(CVantroDoc& document, const QString& path, QStringList& names);
// A font file by its extension: ".SHX" shape fonts, ".MVF" the other
// product's, any other the older product's.
FileResult ConvertFontFile(CVantroDoc& document, const QString& path);
