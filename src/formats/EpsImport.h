// The line work of Encapsulated PostScript files in the one-operator-per-line
// style: after "%%EndSetup", each line whose last word is a move, line or
// curve operator becomes a move, a line or a Bézier, in inches (points / 72).
// Nothing else of PostScript is interpreted: no stack, procedures,
// transformations, text or fills.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "platform/ColorRef.h"
#include "util/FileResult.h"

#include <QString>
#include <QStringList>

// What every imported object gets: the drawing's current properties.
struct EpsObjectProperties {
  int layer = 0;
  COLORREF color = 0;
  int width = 1;
  int lineType = 0;
};

class CLoadEPS {
public:
  // Read status: reading, the whole file read, a line of too many words.
  static constexpr int kReading = 0;
  static constexpr int kEndOfFile = -1;
  static constexpr int kTooManyWords = -2;
  static constexpr int kMaxWords = 32;

  CLoadEPS(const QString& fileName, const EpsObjectProperties& properties);

  // Appends the objects of the file; 0 when it does not open, else the read
  // status at the end (-1 after the whole file).
  int ReadObjects(CDrawObjectArray& objects);
  // The next word of the current line, reading the next line when it is used
  // up; empty with the status -1 at the end of the file.
  QString NextWord();
  // The next two words as a point, x first.
  CFPoint NextPoint();
  // (x / 72, y / 72), each word read as a decimal number (0 when not one).
  static CFPoint ParsePoint(const QString& x, const QString& y);

private:
  // The next line that holds anything, split at blanks; more than 32 words
  // set the status -2 and leave the line without words. False at the end.
  bool ReadLineWords();

  QString m_fileName;
  EpsObjectProperties m_properties;
  QStringList m_lines;
  qsizetype m_nextLine = 0;
  QStringList m_words;
  qsizetype m_wordIndex = 0;
  int m_status = kReading;
  CFPoint m_current;
};

// Reads the file's objects into the array; a file that cannot be read fails
// with "EPS file not found <name>" and appends nothing.
FileResult ImportEPSFile(const QString& path, const EpsObjectProperties& properties, CDrawObjectArray& objects);
