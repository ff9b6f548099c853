// The text line as batch commands: its settings, "TL" at the insertion point
// and its lines, with the characters that end a macro answer escaped.
#include "entities/BatchCommandWriter.h"
#include "entities/CTextLine.h"
#include "util/CommandIds.h"

namespace {

// "," and ";" end an answer in a batch file; "/" before one keeps it in the text.
QString EscapeBatchTextLine(const QString& line) {
  QString escaped;
  escaped.reserve(line.size());
  for (const QChar c : line) {
    if (c == QLatin1Char(',') || c == QLatin1Char(';'))
      escaped += QLatin1Char('/');
    escaped += c;
  }
  return escaped;
}

}  // namespace

int CTextLine::WriteBatchCommands(BatchCommandWriter& writer) const {
  writer.WriteLayer(GetLayer());
  writer.WriteWidth(GetWidth());
  writer.WriteLinetype(GetLineType());
  writer.WriteTextSettings(m_settings);
  writer.WriteCommand(CommandIds::kTL);
  writer.WritePoint(Vertex(0));
  const QStringList lines = m_text.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const bool last = i == lines.size() - 1;
    writer.WriteText(EscapeBatchTextLine(lines[i]) +
                     (last ? QStringLiteral(",#;\n") : QStringLiteral(";\n")));
  }
  return 1;
}
