/*
 * Turns the lines after the setup marker into line and curve objects, working over the whole text
 * held in memory. One cursor over lines and words is shared by the main loop and the point
 * readers, so reading operands moves the same position the loop continues from. The current point
 * links the steps: each operator starts where the last one ended.
 */
#include "formats/EpsImport.h"

#include "entities/CBezier.h"
#include "entities/CLine.h"
#include "platform/TextFile.h"
#include "util/NumberText.h"

#include <memory>

namespace {
constexpr double kPointsPerInch = 72.0;
}  // namespace

CLoadEPS::CLoadEPS(const QString& fileName, const EpsObjectProperties& properties)
    : m_fileName(fileName), m_properties(properties) {}

CFPoint CLoadEPS::ParsePoint(const QString& x, const QString& y) {
  return {LeadingDecimal(x) / kPointsPerInch, LeadingDecimal(y) / kPointsPerInch};
}

bool CLoadEPS::ReadLineWords() {
  m_words.clear();
  m_wordIndex = 0;
  while (m_nextLine < m_lines.size()) {
    // Collapsing the blanks first means the split yields no empty word, which the operator test in
    // ReadObjects relies on when it takes a word's first character.
    const QString line = m_lines[m_nextLine++].simplified();
    if (line.isEmpty())
      continue;
    QStringList words = line.split(QLatin1Char(' '));
    if (words.size() > kMaxWords) {
      m_status = kTooManyWords;
      return true;
    }
    m_status = kReading;
    m_words = std::move(words);
    return true;
  }
  m_status = kEndOfFile;
  // The negative index makes every later NextWord return empty without reading again.
  m_wordIndex = -1;
  return false;
}

CFPoint CLoadEPS::NextPoint() {
  // Two statements: the order of a call's arguments is the compiler's.
  const QString x = NextWord();
  const QString y = NextWord();
  return ParsePoint(x, y);
}

QString CLoadEPS::NextWord() {
  while (m_wordIndex >= 0 && m_wordIndex >= m_words.size()) {
    if (!ReadLineWords())
      return {};
  }
  if (m_wordIndex < 0)
    return {};
  return m_words[m_wordIndex++];
}

int CLoadEPS::ReadObjects(CDrawObjectArray& objects) {
  QStringList lines;
  if (!ReadTextLines(m_fileName, lines))
    return 0;
  m_lines = std::move(lines);
  m_nextLine = 0;
  m_status = kReading;
  m_current = CFPoint();
  bool setupEnded = false;
  const EpsObjectProperties& p = m_properties;
  while (ReadLineWords()) {
    if (m_words.isEmpty())
      continue;  // a line of too many words is skipped
    if (!setupEnded) {
      // The marker must be the line's first word, in this exact case; without it no object is
      // added, yet the result is still -1, not 0.
      setupEnded = m_words.front() == QLatin1String("%%EndSetup");
      continue;
    }
    // Only the last word's first letter counts, in either case: "144 72 m" moves to (2, 1) inches.
    const QChar op = m_words.back().front().toLower();
    if (op == QLatin1Char('c')) {
      const CFPoint c1 = NextPoint();
      const CFPoint c2 = NextPoint();
      const CFPoint end = NextPoint();
      objects.Add(std::make_unique<CBezier>(m_current, c1, c2, end, p.layer, p.color, p.width, p.lineType));
      m_current = end;
    } else if (op == QLatin1Char('l')) {
      const CFPoint end = NextPoint();
      objects.Add(std::make_unique<CLine>(m_current, end, p.layer, p.color, p.width, p.lineType));
      m_current = end;
    } else if (op == QLatin1Char('m')) {
      m_current = NextPoint();
    }
    if (m_status == kEndOfFile)
      break;
  }
  return m_status;
}

FileResult ImportEPSFile(const QString& path, const EpsObjectProperties& properties, CDrawObjectArray& objects) {
  FileResult result;
  CLoadEPS reader(path, properties);
  // A separate array keeps the caller's untouched when the read fails.
  CDrawObjectArray read;
  if (reader.ReadObjects(read) == 0) {
    result.Fail(QStringLiteral("EPS file not found ") + path);
    return result;
  }
  result.objects = read.GetSize();
  objects.TakeAll(read);
  return result;
}
