// The command reference page from the rows of the command families.
#include "settings/commands/CommandReference.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/FrameMenuTitles.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace {

QString WithoutMnemonic(const char* label) {
  QString text = QString::fromUtf8(label);
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text.section(u'\t', 0, 0);
}

// "Settings > Snap Options > Grid Snap" for an item of a submenu.
QString MenuPlace(const MenuItem& item) {
  if (item.menu == FrameMenu::kNone || !item.label)
    return {};
  QString place = WithoutMnemonic(item.label);
  FrameMenu menu = item.menu;
  while (menu != FrameMenu::kNone) {
    const auto titles = FrameMenuTitles();
    const auto it = std::find_if(titles.begin(), titles.end(),
                                 [menu](const FrameMenuTitle& title) { return title.menu == menu; });
    if (it == titles.end())
      break;
    place = WithoutMnemonic(it->title) + QStringLiteral(" &gt; ") + place;
    menu = it->parent;
  }
  return place;
}

struct ReferenceLine {
  QString description;
  QString menu;
  bool takesOver = false;
};

using ReferenceLines = std::map<QString, ReferenceLine>;

// Code to line for one set, of the codes the set's table runs; where two rows
// claim a code, the one that takes over wins. A described row the table
// leaves out (its action cannot run here) goes to notRun.
ReferenceLines LinesOf(CommandSet set, const CCommandAlias& table, ReferenceLines& notRun) {
  ReferenceLines lines;
  for (const CommandFamily* family : CommandFamilies()) {
    if (family->set != set)
      continue;
    for (const CommandRow& row : family->rows) {
      if (!row.description)
        continue;
      const QString code = QString::fromLatin1(row.code);
      const bool takesOver = row.claim == RowClaim::kTakesOver;
      const CAlias* runs = nullptr;
      ReferenceLines& into = table.Find(code, runs) ? lines : notRun;
      const auto it = into.find(code);
      if (it != into.end() && (it->second.takesOver || !takesOver))
        continue;
      into[code] = {QString::fromUtf8(row.description).toHtmlEscaped(), MenuPlace(row.menu), takesOver};
    }
  }
  return lines;
}

QString TableOf(const ReferenceLines& lines) {
  QString html = QStringLiteral(
      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
      "<tr><th>Code</th><th>Command</th><th>Menu</th></tr>\n");
  for (const auto& [code, line] : lines)
    html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td><td>%3</td></tr>\n")
                .arg(code.toHtmlEscaped(), line.description, line.menu);
  return html + QStringLiteral("</table>\n");
}

}  // namespace

QString CommandReferenceHtml() {
  // The tables the program runs: the main set, then with the surveying set joined.
  CCommandAlias table;
  ReferenceLines notRun;
  const ReferenceLines main = LinesOf(CommandSet::kMain, table, notRun);
  table.RegisterSurveyCommands();
  const ReferenceLines survey = LinesOf(CommandSet::kSurvey, table, notRun);
  return QStringLiteral(
             "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
             "<title>Command reference</title></head>\n<body>\n<h1>Command reference</h1>\n"
             "<p><a href=\"index.html\">Contents</a></p>\n"
             "<p>Type a code and press Enter. Commands with a menu place can also be "
             "picked there.</p>\n"
             "<p>Settings that commands change hold until Trelvar ends: the configuration "
             "file is never written on its own. To keep them, save the environment with "
             "<b>QU</b> and <b>E</b> (see <a href=\"first-drawing.html\">Your first "
             "drawing</a>, \"Settings you change\").</p>\n") +
         TableOf(main) +
         QStringLiteral(
             "<h2>Surveying commands</h2>\n<p>These join the others once <b>/TESSALINE</b> "
             "shows the surveying set.</p>\n") +
         TableOf(survey) +
         QStringLiteral(
             "<h2 id=\"not-run\">Codes Trelvar does not run</h2>\n"
             "<p>Macros written for the command set may name these codes of its macro "
             "language; Trelvar does not run them, and each answers \"Unknown command\".</p>\n") +
         TableOf(notRun) + QStringLiteral("</body></html>\n");
}

bool WriteCommandReference(const QString& helpFolder) {
  const QByteArray page = CommandReferenceHtml().toUtf8();
  const QString path = helpFolder + QLatin1String(kCommandReferencePage);
  QFile current(path);
  if (current.open(QIODevice::ReadOnly) && current.readAll() == page)
    return true;
  current.close();
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(page) == page.size() && file.commit();
}
