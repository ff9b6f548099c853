// Reading the video menu's native and page files.
#include "settings/toolbars/VideoMenuFile.h"

#include "platform/TextFile.h"
#include "util/MacroScramble.h"

#include <optional>

namespace {

// A line is cut before its first ";" and trimmed.
QString PreparedVideoMenuLine(const QString& line) {
  const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
  return (semicolon < 0 ? line : line.left(semicolon)).trimmed();
}

// The letter rules; the letter found last wins. Null when there is none.
QChar TakeColourLetter(QString& label) {
  QChar letter;
  if (const qsizetype at = label.indexOf(QLatin1String("^^^")); at >= 0) {
    if (at + 3 < label.size())
      letter = label[at + 3];
    label.remove(0, 4);
  }
  if (const qsizetype at = label.indexOf(QLatin1String("^^")); at >= 0)
    label.remove(at, 2);
  if (const qsizetype at = label.indexOf(QLatin1Char('^')); at >= 0 && label.size() - at - 1 >= 2) {
    letter = label[at + 1];
    label.remove(at, 2);
  }
  return letter;
}

// The character as the signed byte it is stored as.
int SignedByte(QChar c) {
  const int code = c.unicode() & 0xFF;
  return code > 127 ? code - 256 : code;
}

// "^n^text": the number between the first lone "^" and the last one.
bool TakeNumericColour(QString& label, int& colour) {
  const qsizetype last = label.lastIndexOf(QLatin1Char('^'));
  for (qsizetype i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != QLatin1Char('^') || label[i + 1] == QLatin1Char('^'))
      continue;
    if (last < i + 2)
      return false;
    const QString digits = label.mid(i + 1, last - i - 1).trimmed();
    qsizetype end = 0;
    while (end < digits.size() && (digits[end].isDigit() || (end == 0 && digits[end] == QLatin1Char('-'))))
      ++end;
    colour = digits.left(end).toInt();
    label = label.mid(last + 1);
    return true;
  }
  return false;
}

VideoMenuRow MakeRow(QString label, int value) {
  VideoMenuRow row;
  row.colour = TakeVideoMenuColour(label, true);
  row.label = label;
  row.value = value;
  return row;
}

}  // namespace

void SplitVideoMenuNote(QString& label, QString& note) {
  note.clear();
  const qsizetype open = label.indexOf(QLatin1String("/*"));
  if (open < 0)
    return;
  note = label.mid(open + 2).trimmed();
  if (note.endsWith(QLatin1String("*/")))
    note = note.chopped(2).trimmed();
  note.replace(QLatin1String("/*"), QLatin1String("[")).replace(QLatin1String("*/"), QLatin1String("]"));
  label.truncate(open);
  // "Zoom all .. " loses its blanks and full stops both.
  while (!label.isEmpty() && (label.back().isSpace() || label.back() == QLatin1Char('.')))
    label.chop(1);
}

int TakeVideoMenuColour(QString& label, bool native) {
  int colour = 0;
  if (native && TakeNumericColour(label, colour))
    return colour;
  const QChar letter = TakeColourLetter(label);
  if (native)
    return !letter.isNull() && SignedByte(letter) > 'A' ? SignedByte(letter) - 64 : 0;
  return letter.isNull() ? -1 : SignedByte(letter) - 64;
}

void LoadMenuPages(const QStringList& lines, std::vector<CMenuPage>& pages) {
  CMenuPage page;
  for (const QString& raw : lines) {
    const QString line = PreparedVideoMenuLine(raw);
    CMenuItem item;
    if (line.isEmpty()) {
      page.items.push_back(item);
      continue;
    }
    if (line.startsWith(QLatin1Char('*'))) {
      if (!page.name.isEmpty())
        pages.push_back(std::move(page));
      page = CMenuPage();
      qsizetype i = 1;
      while (i < line.size() && line[i].isSpace())
        ++i;
      page.name = line.mid(i);
      item.label = line;
      page.items.push_back(item);
      continue;
    }
    const qsizetype comma = line.indexOf(QLatin1Char(','), 1);
    if (comma > 0) {
      item.label = line.left(comma);
      item.command = line.mid(comma + 1);
      SplitVideoMenuNote(item.label, item.note);
    } else {
      item.label = line;
    }
    item.colour = TakeVideoMenuColour(item.label, false);
    page.items.push_back(item);
  }
  pages.push_back(std::move(page));
}

void VideoMenuPages::NextPage(bool ctrl) {
  const int count = int(pages.size());
  if (count == 0)
    return;
  current = ctrl ? count - 1 : (current + 1 < count ? current + 1 : 0);
}

void VideoMenuPages::PreviousPage(bool ctrl) {
  const int count = int(pages.size());
  if (count == 0)
    return;
  current = ctrl ? 0 : (current > 0 ? current - 1 : count - 1);
}

void VideoMenuPages::GoToPage(const QString& text) {
  bool isNumber = false;
  const int number = text.trimmed().toInt(&isNumber);
  if (isNumber) {
    if (number != 0) {
      previous = current;
      current = number;
    } else {
      current = previous;
      previous = 0;
    }
    return;
  }
  previous = current;
  current = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].name.startsWith(text, Qt::CaseInsensitive)) {
      current = int(i);
      break;
    }
  }
}

const CMenuPage* VideoMenuPages::Shown() const {
  return current >= 0 && current < int(pages.size()) ? &pages[size_t(current)] : nullptr;
}

void LoadVideoMenuRows(const QStringList& lines, VideoMenuTree& tree) {
  int stars = 0;
  // A folder chosen as parent is found again by index: the top level grows.
  qsizetype parentIndex = -1;
  const auto under = [&]() -> std::vector<VideoMenuRow>& {
    return parentIndex < 0 ? tree.rows : tree.rows[size_t(parentIndex)].children;
  };
  for (const QString& raw : lines) {
    const QString line = PreparedVideoMenuLine(raw);
    if (line.isEmpty()) {
      under().push_back(MakeRow(QStringLiteral(" "), -1));
      continue;
    }
    if (line.startsWith(QLatin1Char('*'))) {
      if (stars == 0) {
        parentIndex = -1;
      } else {
        qsizetype i = 1;
        while (i < line.size() && line[i].isSpace())
          ++i;
        const QString name = line.mid(i);
        for (size_t r = 0; r < tree.rows.size(); ++r) {
          if (tree.rows[r].label == name) {
            parentIndex = qsizetype(r);
            break;
          }
        }
      }
      ++stars;
      continue;
    }
    const qsizetype comma = line.indexOf(QLatin1Char(','), 1);
    if (line.indexOf(QLatin1String(",**"), 1) >= 1) {
      if (line.startsWith(QLatin1Char(',')))
        continue;
      const QString label = line.left(comma);
      const QString rest = line.mid(comma + 1);
      if (stars <= 1) {
        tree.rows.push_back(MakeRow(label.trimmed(), kVideoMenuFolder));
        if (rest != QLatin1String("**")) {
          QString entry = QStringLiteral("%1:%2").arg(label.trimmed(), rest).replace(QLatin1String(",**"), QLatin1String(";"));
          TakeVideoMenuColour(entry, true);
          tree.folderCommands.append(entry);
        }
      } else {
        tree.commands.append(QStringLiteral("pg,%1;").arg(label));
        tree.notes.append(QString());
        under().push_back(MakeRow(label, int(tree.commands.size() - 1)));
      }
      continue;
    }
    if (comma > 0) {
      QString label = line.left(comma);
      QString note;
      SplitVideoMenuNote(label, note);
      tree.commands.append(line.mid(comma + 1));
      tree.notes.append(note);
      under().push_back(MakeRow(label, int(tree.commands.size() - 1)));
      continue;
    }
    under().push_back(MakeRow(line, -1));
  }
}

bool IsNativeMenuName(const QString& name) {
  return name.endsWith(QLatin1String("zqv"), Qt::CaseInsensitive) || IsProtectedMenuName(name);
}

bool IsProtectedMenuName(const QString& name) {
  return name.endsWith(QLatin1String("zqve"), Qt::CaseInsensitive);
}

VideoMenuFileLines ReadVideoMenuFile(const QString& path) {
  VideoMenuFileLines result;
  QStringList lines;
  if (!ReadTextLines(path, lines))
    return result;
  if (!IsProtectedMenuName(path)) {
    result.status = VideoMenuFileLines::Status::kRead;
    result.lines = std::move(lines);
    return result;
  }
  const std::optional<QString> key = lines.isEmpty() ? std::nullopt : KeyOfScrambledFileHeader(lines.front());
  if (!key) {
    result.status = VideoMenuFileLines::Status::kDamaged;
    result.refusal = QStringLiteral("%1 is not a protected video menu file that this program wrote.").arg(path);
    return result;
  }
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const std::optional<QString> plain = UnscrambleMacroText(lines[i], *key);
    if (!plain) {
      result.status = VideoMenuFileLines::Status::kDamaged;
      result.refusal = QStringLiteral("The protected video menu file %1 is damaged at line %2.").arg(path).arg(i + 1);
      result.lines.clear();
      return result;
    }
    result.lines.append(*plain);
  }
  result.status = VideoMenuFileLines::Status::kRead;
  return result;
}
