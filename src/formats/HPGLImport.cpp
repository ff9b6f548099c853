// HPGL plot files read back as lines: a token reader and the pen's state
// machine over the whole text.
#include "formats/HPGLImport.h"

#include "entities/CLine.h"

#include <QFile>

#include <optional>

namespace {

constexpr double kUnitsPerInch = 1016.0;

bool IsSeparator(char c) {
  return c == ';' || c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The leading integer of a token, as a C reader would take it: "-12" is -12,
// "10.5" is 10, "PU" is 0.
long long IntegerOf(QByteArrayView token) {
  qsizetype i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+'))
    negative = token[i++] == '-';
  long long value = 0;
  for (; i < token.size() && IsDigit(token[i]); ++i) {
    // Plot coordinates are far below this; a longer run of digits saturates.
    if (value < 1'000'000'000'000LL)
      value = value * 10 + (token[i] - '0');
  }
  return negative ? -value : value;
}

// "12", "-0", "+3", "0.35" and ".35" are numbers; "PU" and "" are not.
bool IsNumber(QByteArrayView token) {
  qsizetype i = 0;
  if (i < token.size() && (token[i] == '-' || token[i] == '+'))
    ++i;
  if (i < token.size() && token[i] == '.')
    ++i;
  return i < token.size() && IsDigit(token[i]);
}

bool Is(QByteArrayView token, const char* mnemonic) {
  return token.compare(QByteArrayView(mnemonic), Qt::CaseInsensitive) == 0;
}

class HPGLParser {
public:
  explicit HPGLParser(QByteArrayView text) : m_text(text) { SkipBlanks(); }

  std::vector<HPGLMove> Run() {
    while (const std::optional<QByteArrayView> token = Take())
      Command(*token);
    return std::move(m_moves);
  }

private:
  void SkipBlanks() {
    while (m_at < m_text.size() && IsBlank(m_text[m_at]))
      ++m_at;
  }

  // The next token: it ends before a separator (dropped, with the blanks
  // after it), after a letter followed by a digit, blank, comma, minus or
  // point, after two letters followed by a third, and after a digit followed
  // by a letter.
  std::optional<QByteArrayView> NextToken() {
    if (m_at >= m_text.size())
      return std::nullopt;
    const qsizetype start = m_at;
    while (m_at < m_text.size()) {
      const char c = m_text[m_at];
      if (IsSeparator(c)) {
        const QByteArrayView token = m_text.sliced(start, m_at - start);
        ++m_at;
        SkipBlanks();
        return token;
      }
      ++m_at;
      // A number never holds a letter: "0,0PD" is 0, 0 and PD.
      if (m_at < m_text.size() && IsDigit(c) && IsLetter(m_text[m_at]))
        return m_text.sliced(start, m_at - start);
      if (m_at < m_text.size() && IsLetter(c)) {
        const char next = m_text[m_at];
        const qsizetype length = m_at - start;
        if (IsDigit(next) || next == ',' || next == '-' || next == '.' || IsBlank(next) ||
            (length == 2 && IsLetter(m_text[start]) && IsLetter(next)))
          return m_text.sliced(start, length);
      }
    }
    return m_text.sliced(start, m_at - start);
  }

  // A token left over from the step before comes first.
  std::optional<QByteArrayView> Take() {
    if (m_leftOver)
      return std::exchange(m_leftOver, std::nullopt);
    return NextToken();
  }

  // The numbers of a command that draws nothing, at most `most` of them: a
  // command given fewer leaves the token after them to the next command.
  void DropParameters(int most) {
    for (int taken = 0; taken < most;) {
      const std::optional<QByteArrayView> next = Take();
      if (!next)
        return;
      // A blank after a mnemonic leaves an empty token.
      if (next->isEmpty())
        continue;
      if (!IsNumber(*next)) {
        m_leftOver = next;
        return;
      }
      ++taken;
    }
  }

  void Command(QByteArrayView token) {
    if (Is(token, "PU") || Is(token, "PD") || Is(token, "PA") || Is(token, "PR") || IsNumber(token)) {
      CoordinatePath(token);
    } else if (Is(token, "IP")) {
      // The input window has no effect on the lines.
      DropParameters(4);
    } else if (Is(token, "SP") || Is(token, "WU")) {
      DropParameters(1);
    } else if (Is(token, "LT")) {
      // Pattern, length and mode.
      DropParameters(3);
    } else if (Is(token, "VS") || Is(token, "PW")) {
      DropParameters(2);
    }
    // Anything else is dropped.
  }

  void CoordinatePath(QByteArrayView command) {
    std::optional<CFPoint> read;
    const auto readPoint = [&](QByteArrayView xToken) {
      const std::optional<QByteArrayView> yToken = Take();
      read = CFPoint(double(IntegerOf(xToken)), yToken ? double(IntegerOf(*yToken)) : 0.0);
    };
    if (IsNumber(command)) {
      readPoint(command);
    } else {
      const std::optional<QByteArrayView> next = Take();
      if (next && IsNumber(*next))
        readPoint(*next);
      else
        m_leftOver = next;
      if (Is(command, "PA"))
        m_absolute = true;
      else if (Is(command, "PR"))
        m_absolute = false;
      else if (Is(command, "PD"))
        m_penDown = true;
      else if (Is(command, "PU"))
        m_penDown = false;
    }
    if (!read)
      return;
    const CFPoint step(read->x / kUnitsPerInch, read->y / kUnitsPerInch);
    const CFPoint target = m_absolute ? step : CFPoint(m_pen.x + step.x, m_pen.y + step.y);
    if (m_penDown)
      m_moves.push_back({m_pen, target});
    m_pen = target;
  }

  QByteArrayView m_text;
  qsizetype m_at = 0;
  std::optional<QByteArrayView> m_leftOver;
  // The plotter's own defaults: absolute plotting from the origin, pen up.
  CFPoint m_pen{0.0, 0.0};
  bool m_penDown = false;
  bool m_absolute = true;
  std::vector<HPGLMove> m_moves;
};

}  // namespace

std::vector<HPGLMove> ParseHPGL(QByteArrayView text) {
  return HPGLParser(text).Run();
}

FileResult ImportHPGLFile(const QString& path, const HPGLLineProperties& properties, CDrawObjectArray& objects) {
  FileResult result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.Fail(QStringLiteral("Error loading: %1").arg(path));
    return result;
  }
  const QByteArray text = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.Fail(QStringLiteral("Error loading: %1").arg(path));
    return result;
  }
  for (const HPGLMove& move : ParseHPGL(text)) {
    objects.Add(std::make_unique<CLine>(move.from, move.to, properties.layer, properties.color, properties.width,
                                        properties.lineType));
    ++result.objects;
  }
  return result;
}
