// The examine command's value codes of the arcs (1 the centre, 2 the radius,
// 3 the sweep, 4 the length, 5 the area) and of a text line (its lettering,
// the text and each of its lines from code 101). Other kinds have none here.
#include "commands/measure/KindExamineValues.h"

#include "commands/measure/EntityValueTexts.h"
#include "entities/CArc.h"
#include "entities/CEllipticalArc.h"
#include "entities/CTextLine.h"
#include "geometry/GeomConstants.h"
#include "geometry/ScalarMath.h"
#include "util/EntityTypeCodes.h"
#include "util/NumberText.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

constexpr int kFirstExaminedTextLine = 101;

// The lines of a text, split at "\r"; a last line that is only "\r" is not one.
QStringList ExaminedTextLines(const QString& text) {
  QStringList lines = text.split(u'\r');
  for (QString& line : lines) {
    if (line.startsWith(u'\n'))
      line.remove(0, 1);
  }
  if (lines.size() > 1 && lines.back().isEmpty())
    lines.removeLast();
  return lines;
}

QString ArcValue(const CArc& arc, int code, const ExamineValueTexts& texts) {
  CFPoint centre;
  double radius = 0.0;
  arc.CircleFrom3Points(arc.Vertex(0), arc.Vertex(1), arc.Vertex(2), centre, radius);
  double start = 0.0;
  double sweep = 0.0;
  arc.GetArcData(centre, radius, start, sweep);
  if (sweep >= kTwoPi)
    sweep -= kTwoPi;
  return ExamineArcValue(arc, texts, code, centre, radius, sweep);
}

QString EllipticalArcValue(const CEllArc& arc, int code, const ExamineValueTexts& texts) {
  CFPoint centre;
  double major = 0.0;
  double minor = 0.0;
  double rotation = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  arc.GetEllipseData(centre, major, minor, rotation);
  arc.GetStartAndSweep(start, sweep);
  return ExamineArcValue(arc, texts, code, centre, major, sweep);
}

QString TextValue(const CTextLine& line, int code, const ExamineValueTexts& texts) {
  // The line lengths and world lines come from the layout, made on demand.
  auto& text = const_cast<CTextLine&>(line);
  const CTextSettings& s = line.GetSettings();
  if (code >= kFirstExaminedTextLine) {
    const QStringList lines = ExaminedTextLines(line.GetText());
    const int index = code - kFirstExaminedTextLine;
    return index < lines.size() ? lines.at(index) : QString();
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
      return line.GetText();
    case 9: {
      double length = 0.0;
      if (!text.GetLineLength(0, length))
        return {};
      return texts.Length(length * s.CharSize.cx);
    }
    case 10:
      return QString(QChar::fromLatin1(s.Justification));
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
      line.GetExtents(box);
      return QStringLiteral("%1,%2,%3,%4")
          .arg(texts.Length(box.left), texts.Length(box.bottom), texts.Length(box.right), texts.Length(box.top));
    }
    default:
      return {};
  }
}

void SetTextValue(CTextLine& text, int code, const QString& typed, const ExamineValueTexts& texts) {
  text.ResetLayout();
  CTextSettings s = text.GetSettings();
  if (code >= kFirstExaminedTextLine) {
    QStringList lines = ExaminedTextLines(text.GetText());
    const int line = code - kFirstExaminedTextLine;
    if (line >= lines.size())
      return;
    lines[line] = typed;
    QString joined = lines.front();
    for (int i = 1; i < lines.size(); ++i) {
      if (!joined.endsWith(u'\r'))
        joined += u'\r';
      joined += lines.at(i);
    }
    text.SetText(joined);
    return;
  }
  switch (code) {
    case 1:
      text.SetTextSize({texts.EvaluateLength(typed), s.CharSize.cy});
      return;
    case 2:
      text.SetTextSize({s.CharSize.cx, texts.EvaluateLength(typed)});
      return;
    case 3:
      text.SetAngle(DegToRad(texts.Evaluate(typed)));
      return;
    case 4:
      s.Slant = texts.Evaluate(typed);
      break;
    case 5:
      s.CharSpacing = texts.Evaluate(typed) / 100.0;
      break;
    case 6:
      text.SetFontName(typed.trimmed());
      return;
    case 7:
      s.LineSpacing = texts.Evaluate(typed) / 100.0;
      break;
    case 8:
      text.SetText(typed);
      return;
    case 10: {
      const QChar letter = typed.isEmpty() ? QChar() : typed.at(0).toUpper();
      if (letter == u'L' || letter == u'C' || letter == u'R')
        text.SetJustification(char(letter.toLatin1()));
      return;
    }
    default:
      return;
  }
  text.SetSettings(s);
}

void NoChange(CDrawObject& /*object*/, int /*code*/, const QString& /*typed*/, const ExamineValueTexts& /*texts*/) {}

using ValueOf = QString (*)(const CDrawObject&, int, const ExamineValueTexts&);
using ChangeOf = void (*)(CDrawObject&, int, const QString&, const ExamineValueTexts&);

// The value of a kind of class Kind: empty for an object of another class.
template <class Kind, auto Value>
QString ValueAs(const CDrawObject& object, int code, const ExamineValueTexts& texts) {
  const auto* kind = dynamic_cast<const Kind*>(&object);
  return kind != nullptr ? Value(*kind, code, texts) : QString();
}

template <class Kind, auto Change>
void ChangeAs(CDrawObject& object, int code, const QString& typed, const ExamineValueTexts& texts) {
  if (auto* kind = dynamic_cast<Kind*>(&object))
    Change(*kind, code, typed, texts);
}

struct KindExamine {
  int code;
  ValueOf value;
  ChangeOf change;
};

constexpr KindExamine kKindExamines[] = {
    {EntityType::kArc, &ValueAs<CArc, ArcValue>, &NoChange},
    {EntityType::kEllipticalArc, &ValueAs<CEllArc, EllipticalArcValue>, &NoChange},
    {EntityType::kTextLine, &ValueAs<CTextLine, TextValue>, &ChangeAs<CTextLine, SetTextValue>},
};

const KindExamine* ExamineOf(int typeCode) {
  const auto* row = std::find_if(std::begin(kKindExamines), std::end(kKindExamines),
                                 [typeCode](const KindExamine& examine) { return examine.code == typeCode; });
  return row != std::end(kKindExamines) ? row : nullptr;
}

}  // namespace

QString ExamineValue(const CDrawObject& object, int code, const ExamineValueTexts& texts) {
  const KindExamine* row = ExamineOf(object.GetTypeCode());
  return row != nullptr ? row->value(object, code, texts) : QString();
}

void SetExamineValue(CDrawObject& object, int code, const QString& typed, const ExamineValueTexts& texts) {
  if (const KindExamine* row = ExamineOf(object.GetTypeCode()))
    row->change(object, code, typed, texts);
}
