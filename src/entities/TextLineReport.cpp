// A text line's answers to the object report (reference point, lettering and
// the text), to the examine command's value codes (lettering, the text and
// each of its lines from code 101) and to the like and match commands.
#include "entities/CTextLine.h"
#include "entities/EntityValueTexts.h"

#include "config/ValueText.h"
#include "geometry/ScalarMath.h"
#include "util/NumberText.h"

#include <vector>

namespace {

// Code 101 is the first line, 102 the second, and so on.
constexpr int kFirstExaminedTextLine = 101;

// The lines of a text, split at "\r"; a last line that is only "\r" is not one.
QStringList ExaminedTextLines(const QString& text) {
  // "A\r\nB\r" splits into "A", "\nB" and "", which end up as "A" and "B". An empty text still
  // gives one empty line, so the list is never empty.
  QStringList lines = text.split(u'\r');
  for (QString& line : lines) {
    if (line.startsWith(u'\n'))
      line.remove(0, 1);
  }
  if (lines.size() > 1 && lines.back().isEmpty())
    lines.removeLast();
  return lines;
}

// The format must hold exactly one conversion, for a double.
QString ReportFixed(const char* format, double value) {
  return QString::asprintf(format, value);
}

}  // namespace

QString CTextLine::GetReportPointsLine(const ReportValueTexts& texts) const {
  if (GetVertexCount() < 1)
    return {};
  return QStringLiteral("Ref Pt:") + texts.Bold(texts.XY(Vertex(0))) + QStringLiteral("\r\n");
}

QString CTextLine::GetReportMeasureLine(const ReportValueTexts& texts) const {
  const CTextSettings& s = GetSettings();
  const double height = s.CharSize.cy;
  // Width over height, so 3 by 4 reports 0.75; a zero height reports 0 instead of dividing by it.
  const double aspect = height != 0.0 ? s.CharSize.cx / height : 0.0;
  QString body = GetText();
  // Pairs are first folded to a single "\r"; otherwise the second replacement would turn "\r\n"
  // into "\r\r\n".
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  body.replace(QStringLiteral("\r"), QStringLiteral("\r\n"));
  return QStringLiteral("Height:") + texts.Bold(texts.Length(height)) + QStringLiteral("   Angle:") +
         texts.Bold(texts.Angle(s.Angle)) + QStringLiteral("   Aspect:") + texts.Bold(ReportFixed("%1.2lf", aspect)) +
         QStringLiteral("   Slant:") + texts.Bold(texts.Angle(s.Slant)) + QStringLiteral("\r\n") +
         QStringLiteral("Char space:") + texts.Bold(ReportFixed("%1.1lf", s.CharSpacing * 100.0) + u'%') +
         QStringLiteral(" Line space:") + texts.Bold(ReportFixed("%1.1lf", s.LineSpacing * 100.0) + u'%') +
         QStringLiteral(" Justification:") + texts.Bold(QString(QChar::fromLatin1(s.Justification))) +
         QStringLiteral(" Proportional") + texts.Bold(OnOffBlankText(s.Proportional)) + QStringLiteral("\r\n") + body +
         QStringLiteral("\r\n");
}

// Codes from 101 up are tested first and read the text's lines; a line past the last, like an
// unknown code, gives an empty string.
QString CTextLine::GetExamineValue(int code, const ExamineValueTexts& texts) const {
  // The line lengths and world lines come from the layout, made on demand.
  auto& text = const_cast<CTextLine&>(*this);
  const CTextSettings& s = GetSettings();
  if (code >= kFirstExaminedTextLine) {
    const QStringList lines = ExaminedTextLines(GetText());
    const int line = code - kFirstExaminedTextLine;
    return line < lines.size() ? lines.at(line) : QString();
  }
  switch (code) {
    case 1:
      return texts.Length(s.CharSize.cx);
    case 2:
      return texts.Length(s.CharSize.cy);
    case 3:
      return texts.Angle(s.Angle);
    case 4:
      return FormatDoubleTrimmed(s.Slant);
    case 5:
      return FormatDoubleTrimmed(s.CharSpacing * 100.0);
    case 6:
      return s.GetFontName();
    case 7:
      return FormatDoubleTrimmed(s.LineSpacing * 100.0);
    case 8:
      return GetText();
    // The length of the first line only, counted in character widths: 4.5 at a width of 2 is shown
    // as a length of 9.
    case 9: {
      double length = 0.0;
      if (!text.GetLineLength(0, length))
        return {};
      return texts.Length(length * s.CharSize.cx);
    }
    case 10:
      return QString(QChar::fromLatin1(s.Justification));
    // Counts the lines as laid out, leaving out a last one that is only a line break.
    case 11: {
      QStringList lines;
      std::vector<CFPoint> points;
      text.GetLinesInWorld(lines, points);
      if (!lines.isEmpty() && lines.back() == QStringLiteral("\r"))
        lines.removeLast();
      return QString::number(lines.size());
    }
    case 12: {
      CFRect box;
      GetExtents(box);
      return QStringLiteral("%1,%2,%3,%4")
          .arg(texts.Length(box.left), texts.Length(box.bottom), texts.Length(box.right), texts.Length(box.top));
    }
    default:
      return {};
  }
}

// Codes 9, 11 and 12 are worked out from the layout and cannot be set, so they fall to the default
// and leave text and settings alone. The setters return at once; only cases that edit the copy s
// go on to the SetSettings call at the end.
void CTextLine::SetExamineValue(int code, const QString& typed, const ExamineValueTexts& texts) {
  ResetLayout();
  CTextSettings s = GetSettings();
  if (code >= kFirstExaminedTextLine) {
    QStringList lines = ExaminedTextLines(GetText());
    const int line = code - kFirstExaminedTextLine;
    // Typing into a line past the last is ignored; no line is added. Past this check the list has
    // at least one entry, so front() below is valid.
    if (line >= lines.size())
      return;
    lines[line] = typed;
    QString joined = lines.front();
    for (int i = 1; i < lines.size(); ++i) {
      if (!joined.endsWith(u'\r'))
        joined += u'\r';
      joined += lines.at(i);
    }
    SetText(joined);
    return;
  }
  switch (code) {
    case 1:
      // A size is set as a pair, so the dimension not typed is passed back unchanged.
      SetTextSize({texts.EvaluateLength(typed), s.CharSize.cy});
      return;
    case 2:
      SetTextSize({s.CharSize.cx, texts.EvaluateLength(typed)});
      return;
    case 3:
      // The typed angle is in degrees, while SetAngle is given radians.
      SetAngle(DegToRad(texts.Evaluate(typed)));
      return;
    case 4:
      s.Slant = texts.Evaluate(typed);
      break;
    case 5:
      // Spacing is typed as a percentage and stored as a fraction, the reverse of the value shown:
      // 25 becomes 0.25.
      s.CharSpacing = texts.Evaluate(typed) / 100.0;
      break;
    case 6:
      SetFontName(typed.trimmed());
      return;
    case 7:
      s.LineSpacing = texts.Evaluate(typed) / 100.0;
      break;
    case 8:
      SetText(typed);
      return;
    case 10: {
      // Only the first letter counts, in either case, so "center" sets 'C'. Empty input gives a
      // null character, which matches none of the three and changes nothing.
      const QChar letter = typed.isEmpty() ? QChar() : typed.at(0).toUpper();
      if (letter == u'L' || letter == u'C' || letter == u'R')
        SetJustification(char(letter.toLatin1()));
      return;
    }
    default:
      return;
  }
  // Reached only for slant, character spacing and line spacing.
  SetSettings(s);
}

// ---- Like and match-parameters answers

double CTextLine::GetLikeSize() const {
  // Texts are compared by height alone; the width plays no part.
  return GetTextSize().cy;
}

// The answer is fixed: the properties are not looked at and warn keeps the caller's value.
QString CTextLine::GetMatchReport(const QString& /*properties*/, bool& /*warn*/) const {
  return QStringLiteral("Text Matched");
}
