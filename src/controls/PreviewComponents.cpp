// The component a menu macro places: its tokens, its batch file, the
// definition loaded when missing and the key of its cached preview.
#include "controls/PreviewComponents.h"

#include "app/DrawingDocument.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "config/ConfigServices.h"
#include "controls/CPreview.h"
#include "geometry/GeomConstants.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <QFileInfo>

namespace {

// A string value of a macro: trimmed, without its quotes.
QString PreviewTokenText(const QString& token) {
  // Trimming comes first, so blanks around the quotes do not stand between them and the ends of
  // the text.
  QString text = token.trimmed();
  StripQuotes(text);
  return text;
}

// Text that is no number counts as 0: no turn for an angle, and a value that "cz" replaces by 1.
double PreviewTokenNumber(const QString& token) {
  bool ok = false;
  const double value = ParseCNumber(token.trimmed(), &ok);
  return ok ? value : 0.0;
}

// Gives a folder that a file name can follow directly: "C:\Parts" becomes "C:/Parts/". An empty
// folder stays empty, as a lone slash would name the root.
QString PreviewFolder(const QString& folder) {
  QString native = folder;
  native.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!native.isEmpty() && !native.endsWith(QLatin1Char('/')))
    native += QLatin1Char('/');
  return native;
}

// Reads the tokens at i that "cr", "cz" and "p2" take; true when the token was one of them.
bool PreviewPlacementToken(const QString& token, const QStringList& tokens, qsizetype& i,
                           PreviewComponentTokens& found) {
  // i ends on the last value taken, and the caller's loop then steps past it. With too few tokens
  // left, nothing is read and the answer is false.
  if (token == QLatin1String("cr") && i + 1 < tokens.size()) {
    found.angle = PreviewTokenNumber(tokens[++i]);
    return true;
  }
  if (token == QLatin1String("cz") && i + 2 < tokens.size()) {
    const double x = PreviewTokenNumber(tokens[++i]);
    const double y = PreviewTokenNumber(tokens[++i]);
    // A factor of 0 would flatten the component, so "cz,2,0" gives 2 by 1.
    found.scale = CFSize(x == 0.0 ? 1.0 : x, y == 0.0 ? 1.0 : y);
    return true;
  }
  if (token == QLatin1String("p2") && i + 1 < tokens.size()) {
    found.folder = PreviewTokenText(tokens[++i]);
    return true;
  }
  return false;
}

}  // namespace

// Reads one line of a batch file to its end, so values after the name count too and a later token
// overrides an earlier one. Whatever the line does not mention keeps the value found came in with,
// such as the macro's folder.
void ParseComponentTokens(const QStringList& tokens, PreviewComponentTokens& found) {
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    const QString token = tokens[i].trimmed().toLower();
    if (token == QLatin1String("cp") && i + 1 < tokens.size()) {
      found.name = PreviewTokenText(tokens[++i]);
      GetConfigServices().WriteRunLog(found.name);
    } else if (token == QLatin1String("fp") && i + 1 < tokens.size()) {
      // Only kind "c" sets the folder here, while the macro itself also accepts "b".
      if (tokens[++i].trimmed().toLower() == QLatin1String("c") && i + 1 < tokens.size())
        found.folder = PreviewTokenText(tokens[++i]);
    } else {
      PreviewPlacementToken(token, tokens, i, found);
    }
  }
}

QString ComponentFromMacro(DrawingDocument& document, const QString& macro,
                           std::unique_ptr<CComponentPlace>& placement, bool noBatch) {
  // Cleared first, so that every early return leaves the caller without a placement from an
  // earlier macro.
  placement.reset();
  PreviewComponentTokens found;
  // The folder from the settings holds until a token names another.
  found.folder = GetSettingValues()->ComponentPath;
  const QStringList tokens = macro.split(QLatin1Char(','));
  // The first name ends the loop, so in the macro itself angle, scale and folder have to stand
  // before it: "cr,90,cp,A" places A turned by 90.
  for (qsizetype i = 0; i < tokens.size() && found.name.isEmpty(); ++i) {
    QString token = tokens[i].trimmed().toLower();
    GetConfigServices().WriteRunLog(token);
    if (token == QLatin1String("lo")) {
      if (i + 1 >= tokens.size())
        break;
      if (tokens[++i].trimmed().toLower() != QLatin1String("b"))
        continue;  // "lo" and what follows it are passed over
      // From here "lo,b,NAME" is handled as "lb,NAME", with i on the "b" and the batch name next.
      token = QStringLiteral("lb");
    }
    if (token == QLatin1String("cp") && i + 1 < tokens.size()) {
      found.name = PreviewTokenText(tokens[++i]);
      GetConfigServices().WriteRunLog(found.name);
    } else if (token == QLatin1String("fp") && i + 1 < tokens.size()) {
      const QString kind = tokens[++i].trimmed().toLower();
      if ((kind == QLatin1String("c") || kind == QLatin1String("b")) && i + 1 < tokens.size())
        found.folder = PreviewTokenText(tokens[++i]);
    } else if (token == QLatin1String("lb") && !noBatch && i + 1 < tokens.size()) {
      const QString batch = PreviewTokenText(tokens[++i]);
      QStringList lines;
      // The name is tried as it stands and then with each ending; a file that ReadFirstLines does
      // not accept lets the search go on.
      for (const QString& path : {batch, batch + QStringLiteral(".zqm"), batch + QStringLiteral(".mcr")})
        if (QFileInfo(path).isFile() && CPreview::ReadFirstLines(path, lines, 10))
          break;
      GetConfigServices().WriteRunLog(QStringLiteral("* Looking inside Batch: %1").arg(batch));
      // A line without a name can still set angle, scale or folder for the component named further
      // down. When no line names one, the macro's remaining tokens are read.
      for (const QString& line : std::as_const(lines)) {
        ParseComponentTokens(line.split(QLatin1Char(',')), found);
        if (!found.name.isEmpty())
          break;
      }
    } else {
      PreviewPlacementToken(token, tokens, i, found);
    }
  }
  if (found.name.isEmpty()) {
    // The macro itself may be a component file's path.
    const QFileInfo path(PreviewTokenText(macro));
    // This replaces any folder found so far. completeBaseName drops only the last ending:
    // "C:/Parts/valve.a.zqc" gives the folder "C:/Parts" and the name "valve.a".
    found.folder = path.path();
    found.name = path.completeBaseName();
  }
  if (found.name.isEmpty())
    return {};
  const QString folder = PreviewFolder(found.folder);
  // A definition the document already has is used as it is, without a look at the folder. After a
  // load the document is asked again, and that answer decides whether the component can be placed.
  if (!document.HasComponentDefinition(found.name))
    document.LoadComponentDefinition(found.name, folder);
  if (!document.HasComponentDefinition(found.name)) {
    GetConfigServices().WriteRunLog(
        QStringLiteral("* Def not found in: %1%2.zqc - Name:%3").arg(folder, found.name, found.name));
    return {};
  }
  // The placement gets the angle divided by kDegPerRad, while the key below keeps the number from
  // the token.
  placement = std::make_unique<CComponentPlace>(found.name, document.GetFirstDisplayedLayer(), found.scale,
                                                found.angle / kDegPerRad, CFPoint());
  // Angle and scales are part of the key, so the same component turned or scaled otherwise gets a
  // picture of its own. "VALVE" at 90 with scale 1 by 2 ends up as "VALVE_900000_10000_20000" once
  // the dots are gone.
  QString key =
      QStringLiteral("%1_%2_%3_%4")
          .arg(found.name, QString::asprintf("%1.4lf", found.angle),
               QString::asprintf("%1.4lf", found.scale.cx), QString::asprintf("%1.4lf", found.scale.cy));
  // Both removals run over the whole key, the component's name included.
  key.remove(QLatin1Char('.'));
  key.remove(QLatin1Char('$'));
  return key;
}
