// The dimension setting sets of the settings dialog ("Load Env", "Save Env",
// and the macro commands "LO" and "SA"), and the dialog-macro commands.
#include "commands/dims/CDimensionSettingsDialog.h"

#include "app/DrawingDocument.h"
#include "commands/dims/CDimSettingsTabCtrlEx.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DimensionCapable.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"
#include "util/FileHelpers.h"
#include "util/NumberText.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

// Dimension settings are moved between the dialog and .cfg files here, and macro parameters are
// turned into changes of those settings. Names from a macro are confined to the Dims folder, while
// the dialog also accepts a full path. Interactive loading and saving go through the tab pages
// when they exist, and macros work on m_settings directly. RunMacroParameters reads a statement
// from left to right, so each command sees what the ones before it have set, and its result
// carries the closing request of the line. Some commands write to the configuration itself instead
// of the dialog's record.
const QString kDimSetExtension = QStringLiteral(".cfg");

// A name typed or chosen in the dialog: a full path stands as it is (the
// user picked it), a bare name goes into the folder.
QString DialogSetPath(const QString& name) {
  const QString trimmed = name.trimmed();
  if (QFileInfo(trimmed).isAbsolute()) {
    QString path = trimmed;
    if (QFileInfo(path).suffix().isEmpty())
      path += kDimSetExtension;
    return path;
  }
  // A relative name gets the same checks as a macro name, so the result can be empty and the
  // callers must test for that.
  return CDimensionSettingsDialog::DimSetPath(trimmed);
}

void RefuseSetName(const QString& name) {
  tv::MessageBox(QStringLiteral("A dimension set name cannot leave the Dims folder: %1").arg(name),
                 MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Dimension Dialog Commands"));
}

}  // namespace

QString CDimensionSettingsDialog::DimSetFolder() {
  return GetConfiguration()->GetCfgPath() + QStringLiteral("Dims/");
}

// Turns a bare name into a path in the Dims folder, or answers an empty string as the refusal.
// "Shop" becomes "Dims/Shop.cfg" below the configuration path, "Shop.txt" keeps its own suffix,
// and "sub/Shop" is refused.
QString CDimensionSettingsDialog::DimSetPath(const QString& name) {
  const QString bare = name.trimmed();
  // A set lives in the Dims folder: no folder parts, no way out of it.
  if (bare.isEmpty() || bare.contains(u'/') || bare.contains(u'\\') || bare.contains(QStringLiteral("..")) ||
      bare.contains(u':'))
    return {};
  QString path = DimSetFolder() + bare;
  if (QFileInfo(bare).suffix().isEmpty())
    path += kDimSetExtension;
  return path;
}

bool CDimensionSettingsDialog::LoadDimSet(const QString& name, bool fromMacro) {
  const QString path = fromMacro ? DimSetPath(name) : DialogSetPath(name);
  if (path.isEmpty()) {
    RefuseSetName(name);
    return false;
  }
  // Tested before the file is opened, so a missing set is reported by its path and the current
  // settings stay as they are.
  if (!QFileInfo(path).isFile()) {
    tv::MessageBox(QStringLiteral("File not found: %1").arg(path), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::unique_ptr<CConfiguration> set = OpenConfigurationFile(path);
  // A set that could not be read is dropped whole, before any of its values reach the dialog.
  if (!set->LastReadError.isEmpty()) {
    tv::MessageBox(QStringLiteral("The dimension settings could not be read from %1:\n%2").arg(path, set->LastReadError),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // An interactive load with open pages changes the pages' working record and leaves m_settings
  // alone. A macro, or a dialog without pages, changes m_settings.
  const bool intoPages = !fromMacro && m_tabs;
  DimSettings target = intoPages ? m_tabs->Working() : m_settings;
  // Only the record is taken, and never its direction.
  const int direction = target.DimDirection;
  // The dimension text belongs to the dimension at hand, so it is kept over the copy just as the
  // direction is.
  const QString text = target.DimTextString;
  target.CopyFrom(set->DimSettingsRecord);
  target.DimDirection = direction;
  target.DimTextString = text;
  if (intoPages) {
    m_tabs->SetSettings(target);
    // All pages are filled again, not just the visible one, because a page still showing old
    // values could bring them back when it is read.
    for (int page = 0; page < CDimSettingsTabCtrlEx::kPageCount; ++page)
      m_tabs->LoadPage(page);
    m_tabs->RefreshPreview();
  } else {
    m_settings.CopyFrom(target);
  }
  // Only the file name is remembered. The file dialogs propose it the next time.
  m_setName = QFileInfo(path).fileName();
  return true;
}

bool CDimensionSettingsDialog::SaveDimSet(const QString& name, bool fromMacro) {
  const QString path = fromMacro ? DimSetPath(name) : DialogSetPath(name);
  if (path.isEmpty()) {
    RefuseSetName(name);
    return false;
  }
  // The name has passed its check by now, so a refused name creates no folder.
  CreateFolderPath(QFileInfo(path).absolutePath());
  // Keys of the configuration itself (mode, angle rule, current layer) keep
  // the values of the file replaced, or the defaults for a new one.
  std::unique_ptr<CConfiguration> set = OpenConfigurationFile(path);
  DimSettings source = m_settings;
  if (!fromMacro && m_tabs) {
    // Edits on the visible page may still be in its controls alone. Reading that page into the
    // working record first puts them into the saved file.
    m_tabs->SetSettings(m_tabs->ReadPage(m_tabs->CurrentPage()));
    source = m_tabs->Working();
  }
  // The record alone is replaced in the opened configuration, which is then written back with its
  // other keys.
  set->DimSettingsRecord.CopyFrom(source);
  if (!CConfiguration::SaveDimensionSettingsFile(path, *set)) {
    tv::MessageBox(QStringLiteral("The dimension settings could not be saved to %1:\n%2").arg(path, set->LastSaveError),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  m_setName = QFileInfo(path).fileName();
  return true;
}

void CDimensionSettingsDialog::OnLoadEnv() {
  if (m_setName.isEmpty())
    m_setName = QStringLiteral("Dims.cfg");
  const QString folder = GetConfiguration()->GetDefaultCfgFolder() + QStringLiteral("Dims/");
  CreateFolderPath(folder);
  FileDialogRequest request;
  request.open = true;
  request.title = QStringLiteral("Load Dim Settings");
  request.filter = QStringLiteral("CFG files (*.cfg)|*.cfg||");
  request.defaultExtension = QStringLiteral("cfg");
  request.initialFolder = folder;
  // The proposed name carries the folder here, while the save dialog gives the folder and the bare
  // name separately.
  request.initialFileName = folder + m_setName;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (answer.accepted && !answer.paths.isEmpty())
    LoadDimSet(answer.paths.front(), false);
}

void CDimensionSettingsDialog::OnSaveEnv() {
  if (m_setName.isEmpty())
    m_setName = QStringLiteral("Dims.cfg");
  const QString folder = GetConfiguration()->GetDefaultCfgFolder() + QStringLiteral("Dims/");
  CreateFolderPath(folder);
  FileDialogRequest request;
  request.open = false;
  request.title = QStringLiteral("Save Dim Settings");
  request.filter = QStringLiteral("CFG files (*.cfg)|*.cfg||");
  request.defaultExtension = QStringLiteral("cfg");
  request.initialFolder = folder;
  request.initialFileName = m_setName;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return;
  // The path is completed before the test for an existing file, so that "Shop" asks about
  // "Shop.cfg", the file that would really be overwritten. SaveDimSet completes it again, which
  // changes nothing on a full path that has its suffix.
  const QString path = DialogSetPath(answer.paths.front());
  if (QFileInfo::exists(path) &&
      tv::MessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path), MB_YESNO) != IDYES)
    return;
  SaveDimSet(path, false);
}

// ---- The dialog-macro commands

namespace {

// Reads the running macro's parameters of the current statement.
class DimMacroParameters {
public:
  explicit DimMacroParameters(CMacroProcessor& macro) : m_macro(macro) {}
  // Take moves on to the next parameter and Peek leaves the parameter in place. Commands with an
  // optional parameter peek first, so that they do not swallow the command that follows.
  bool Take(QString& out) {
    if (!m_macro.GetStatementParam(out, 1))
      return false;
    out = out.trimmed();
    return true;
  }
  bool Peek(QString& out) {
    if (!m_macro.GetStatementParam(out, 0))
      return false;
    out = out.trimmed();
    return true;
  }
  // Lets a caller treat a missing parameter like an empty one. The number readers below refuse an
  // empty text and leave their setting unchanged.
  QString TakeOrEmpty() {
    QString value;
    Take(value);
    return value;
  }

private:
  CMacroProcessor& m_macro;
};

void RefuseDimMacroValue(const QString& command, const QString& value) {
  tv::MessageBox(QStringLiteral("%1: \"%2\" is not a valid value; the setting is unchanged.").arg(command, value),
                 MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Dimension Dialog Commands"));
}

}  // namespace

// Applies the parameters of the running macro statement to the dialog's settings. The answer is 1
// after "!" or "?" and 0 after "#", and the last of these on the line decides. As the help text
// says, a closing "!" skips the dialog.
int CDimensionSettingsDialog::RunMacroParameters() {
  CMacroProcessor& macro = GetMacroProcessor();
  // Without a running macro there is nothing to read, and the answer is the same 0 as for a line
  // without a closing mark.
  if (!macro.IsActive())
    return 0;
  DimMacroParameters params(macro);
  CConfiguration& configuration = *GetConfiguration();
  // This is a reference, so LO replaces the values under the commands that follow: in
  // "LO,Shop.cfg,TZ,6" the text size from the file is overridden.
  DimSettings& d = m_settings;
  int result = 0;
  // The line as the error box shows it: the command and what follows it.
  QStringList line{macro.GetCurrentToken()};

  const auto length = [&](const QString& command, double& field) {
    const QString text = params.TakeOrEmpty();
    line.append(text);
    bool ok = false;
    const double value = configuration.ParseDistance(text);
    // The distance parser answers 0 for what it cannot read.
    if (!text.isEmpty() && std::isfinite(value) && (value != 0.0 || (ParseCNumber(text, &ok), ok)))
      field = value;
    else
      RefuseDimMacroValue(command, text);
  };
  // The nonZero switch serves factors such as aspect, multiplier and spacing, where 0 is refused
  // like unreadable text.
  const auto real = [&](const QString& command, double& field, bool nonZero) {
    const QString text = params.TakeOrEmpty();
    line.append(text);
    bool ok = false;
    const double value = ParseCNumber(text, &ok);
    if (ok && std::isfinite(value) && (!nonZero || value != 0.0))
      field = value;
    else
      RefuseDimMacroValue(command, text);
  };
  const auto angle = [&](const QString& command, double& field) {
    double degrees = 0.0;
    const QString text = params.TakeOrEmpty();
    line.append(text);
    bool ok = false;
    degrees = ParseCNumber(text, &ok);
    // Macros give degrees and the record holds radians, so 45 is stored as about 0.785.
    if (ok && std::isfinite(degrees))
      field = degrees / kDegPerRad;
    else
      RefuseDimMacroValue(command, text);
  };
  const auto integer = [&](const QString& command, int& field, int low, int high) {
    const QString text = params.TakeOrEmpty();
    line.append(text);
    bool ok = false;
    const int value = ParseCInteger(text, &ok);
    // Both limits are included: with LV, whose range is 0 to 6, a 6 is stored and a 7 is refused
    // with the old value kept.
    if (ok && value >= low && value <= high)
      field = value;
    else
      RefuseDimMacroValue(command, text);
  };
  const auto letter = [&]() {
    const QString text = params.TakeOrEmpty();
    line.append(text);
    // An empty parameter gives a null character, which matches none of the letters the callers
    // test for.
    return text.isEmpty() ? QChar() : text.at(0).toUpper();
  };
  // "++" sets, "--" clears, "??" answers in $VAL, a number sets 0 or 1; any
  // other parameter toggles the flag and stays for the next command.
  const auto flag = [&](int& field) {
    QString next;
    if (params.Peek(next)) {
      bool ok = false;
      const double number = ParseCNumber(next, &ok);
      // In "TC,TD,H" the flag command TC sees "TD", which is neither a sign nor a number. It
      // toggles and leaves "TD" to be read as the next command. In "TC,0" the number is taken and
      // the flag cleared.
      if (next == QLatin1String("++") || next == QLatin1String("--") || next == QLatin1String("??") || ok) {
        params.Take(next);
        line.append(next);
        if (next == QLatin1String("++"))
          field = 1;
        else if (next == QLatin1String("--"))
          field = 0;
        else if (next == QLatin1String("??"))
          macro.SetValueInt(field);
        else
          field = number != 0.0 ? 1 : 0;
        return;
      }
    }
    field = field != 0 ? 0 : 1;
  };
  const auto arrowCode = [](QChar c) { return QStringLiteral("CFONSUI").indexOf(c); };

  QString word;
  // The line ends at the first empty parameter as well as at its real end, so commands after a
  // doubled comma are not read.
  while (params.Take(word) && !word.isEmpty()) {
    line.append(word);
    word = word.toUpper();
    // TP and TD have two meanings each, and the parameter after them decides which one applies. It
    // is only peeked here, and the chosen branch takes it.
    QString next;
    params.Peek(next);
    next = next.toUpper();
    if (word == QLatin1String("DP")) {
      OnDimPartsMacro();
    } else if (word == QLatin1String("LO")) {
      LoadDimSet(params.TakeOrEmpty(), true);
    } else if (word == QLatin1String("SA")) {
      // The file gets the settings as they stand at this point, so commands after SA on the same
      // line are not in it.
      SaveDimSet(params.TakeOrEmpty(), true);
    } else if (word == QLatin1String("TZ")) {
      length(word, d.DimTextSize);
    } else if (word == QLatin1String("TF")) {
      d.SetFontNameString(params.TakeOrEmpty().toUpper());
    } else if (word == QLatin1String("PL")) {
      const QString text = params.TakeOrEmpty();
      int layer = -1;
      // "C" stands for the current layer. Any other text goes to the layer table when there is a
      // document, and is read as a number when there is none.
      if (text.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
        layer = configuration.CurrentLayer;
      else if (m_document)
        layer = m_document->GetLayerTable().LayerFromText(text);
      else
        layer = ParseCInteger(text, nullptr);
      // Layer 0 is accepted, and only a negative result counts as not found.
      if (layer >= 0)
        d.DimLayer = layer;
      else
        RefuseDimMacroValue(word, text);
    } else if (word == QLatin1String("PC")) {
      integer(word, d.DimColor, 0, 256);
    } else if (word == QLatin1String("TI")) {
      length(word, d.TextInlineOffset);
    } else if (word == QLatin1String("TA")) {
      length(word, d.TextAboveOffset);
    } else if (word == QLatin1String("TC")) {
      flag(d.TextCentered);
    } else if (word == QLatin1String("TS")) {
      angle(word, d.DimTextSlant);
    } else if (word == QLatin1String("TP") && (next == QLatin1String("I") || next == QLatin1String("A"))) {
      d.TextPlacement = letter() == u'I' ? 0 : 1;
    } else if (word == QLatin1String("TP")) {
      real(word, d.DimTextAspect, true);
    } else if (word == QLatin1String("TD") && (next == QLatin1String("H") || next == QLatin1String("A"))) {
      d.TextDirection = letter() == u'H' ? 0 : 1;
    } else if (word == QLatin1String("TD")) {
      flag(d.TextDisplay);
    } else if (word == QLatin1String("TT")) {
      // A letter other than F, M or S is taken from the line and leaves the tolerance style as it
      // was.
      const QChar c = letter();
      if (c == u'F')
        d.TextTol = 3;
      else if (c == u'M')
        d.TextTol = 1;
      else if (c == u'S')
        d.TextTol = 2;
    } else if (word == QLatin1String("TU")) {
      length(word, d.TextTolUpper);
    } else if (word == QLatin1String("TL")) {
      length(word, d.TextTolLower);
    } else if (word == QLatin1String("TM")) {
      real(word, d.TextTolMult, true);
      configuration.UnitScale = 1.0;
    } else if (word == QLatin1String("TX")) {
      d.DimTextString = params.TakeOrEmpty();
      // Records that the text came from the macro, since the text string alone could not show that
      // an empty one was given on purpose.
      m_textGiven = true;
    } else if (word == QLatin1String("DH") || word == QLatin1String("DV") || word == QLatin1String("DA")) {
      // The three fixed directions are 0 for DH, 1 for DV and 2 for DA. Direction 3, set by DE, is
      // the one that goes with an angle.
      d.DimDirection = word == QLatin1String("DH") ? 0 : (word == QLatin1String("DV") ? 1 : 2);
    } else if (word == QLatin1String("DE")) {
      d.DimDirection = 3;
      angle(word, d.DimLineAngle);
    } else if (word == QLatin1String("DX")) {
      flag(d.ProximityFixed);
    } else if (word == QLatin1String("DD")) {
      flag(d.DimLineDisplay);
    } else if (word == QLatin1String("EO")) {
      length(word, d.ExtOffset);
    } else if (word == QLatin1String("EA")) {
      length(word, d.ExtAbove);
    } else if (word == QLatin1String("EB")) {
      length(word, d.ExtBelow);
    } else if (word == QLatin1String("ES")) {
      length(word, d.ShoulderLength);
    } else if (word == QLatin1String("E1")) {
      flag(d.ExtDisplay1);
    } else if (word == QLatin1String("E2")) {
      flag(d.ExtDisplay2);
    } else if (word == QLatin1String("EH")) {
      flag(d.ExtStretch);
    } else if (word == QLatin1String("AA")) {
      angle(word, d.ArrowAngle);
    } else if (word == QLatin1String("AT")) {
      if (const int code = arrowCode(letter()); code >= 0)
        d.ArrowType = code;
    } else if (word == QLatin1String("AL")) {
      length(word, d.ArrowLength);
    } else if (word == QLatin1String("A1")) {
      flag(d.ArrowDisplay1);
    } else if (word == QLatin1String("A2")) {
      flag(d.ArrowDisplay2);
    } else if (word == QLatin1String("AF")) {
      int inside = d.ArrowLocationType == 0 ? 1 : 0;
      flag(inside);
      d.ArrowLocationType = inside != 0 ? 0 : 1;
    } else if (word == QLatin1String("MS") || word == QLatin1String("MP") || word == QLatin1String("MC")) {
      // The mode is kept in the configuration, not in the dialog's record, so it changes as soon
      // as the macro reads it.
      configuration.DimMode = word == QLatin1String("MS") ? 0 : (word == QLatin1String("MP") ? 1 : 2);
    } else if (word.size() == 2 && word[0] == u'U' && QStringLiteral("IFTMCE").contains(word[1])) {
      static const int kUnits[] = {1, 6, 2, 3, 4, 5};
      // The table is indexed by the letter's place in "IFTMCE", so UI gives 1, UF gives 6 and UE
      // gives 5. String and table must keep the same order.
      d.DimUnit = kUnits[QStringLiteral("IFTMCE").indexOf(word[1])];
    } else if (word == QLatin1String("LD")) {
      d.DimDecimalMode = 1;
    } else if (word == QLatin1String("LV")) {
      integer(word, d.DimDecimalValue, 0, 6);
    } else if (word == QLatin1String("LF")) {
      d.DimDecimalMode = 0;
    } else if (word == QLatin1String("LR")) {
      integer(word, d.DimFractionalValue, 2, 64);
    } else if (word == QLatin1String("YZ")) {
      flag(d.DimLeadingZeros);
    } else if (word == QLatin1String("YU")) {
      flag(d.DimShowUnits);
    } else if (word == QLatin1String("YD")) {
      flag(d.DimShowDash);
    } else if (word == QLatin1String("CC")) {
      real(word, d.DimTextBtwnSpace, true);
    } else if (word == QLatin1String("CL")) {
      real(word, d.DimTextLineSpacing, true);
    } else if (word == QLatin1String("CP")) {
      flag(d.DimTextProportional);
    } else if (word == QLatin1String("AD")) {
      d.DimAngularDegree = 1;
    } else if (word == QLatin1String("AM")) {
      d.DimAngularDegree = 0;
    } else if (word == QLatin1String("TJ")) {
      const QChar c = letter();
      // Digits 1 to 6 are stored as 0 to 5, so "TJ,4" gives 3. The letters C, L and R go to the
      // justification instead, so the two settings need a TJ each.
      if (c >= u'1' && c <= u'6')
        d.LeaderTextVerticalPosition = c.unicode() - u'1';
      else if (c == u'C' || c == u'L' || c == u'R')
        d.LeaderTextJust = char(c.unicode());
    } else if (word == QLatin1String("LA")) {
      // Naming a leader arrow setting switches the separate leader arrows on first, so that a
      // length, angle or type given here takes effect.
      d.UseLeaderArrows = 1;
      const QChar c = letter();
      if (c == u'A')
        angle(word, d.LeaderArrowAngle);
      else if (c == u'L')
        length(word, d.LeaderArrowLength);
      else if (c == u'X')
        flag(d.UseLeaderArrows);
      else if (const int code = arrowCode(c); code >= 0)
        d.LeaderArrowType = code;
    } else if (word == QLatin1String("MH")) {
      double x = 0.0;
      double y = 0.0;
      length(word, x);
      length(word, y);
      if (m_document) {
        CDrawObject* nearest = nullptr;
        double best = std::numeric_limits<double>::max();
        // Copies the settings of the dimension or leader nearest to the given point. Erased
        // objects are passed over, the first of equally near ones is kept, and a drawing without
        // dimensions changes nothing.
        for (const auto& object : m_document->GetObjects()) {
          if (object->IsErased() || !object->AsDimension())
            continue;
          CFPoint on;
          const double distance = object->DistanceToPoint(CFPoint(x, y), on);
          if (distance < best) {
            best = distance;
            nearest = object.get();
          }
        }
        if (nearest)
          d.CopyFrom(nearest->AsDimension()->GetDimSettings());
      }
    } else if (word == QLatin1String("SL")) {
      flag(d.RadDiaSuppressLineToCenter);
    } else if (word == QLatin1String("IS")) {
      flag(d.RadDiaStringIncludeSymbology);
    } else if (word == QLatin1String("A")) {
      // This switch, too, sits in the configuration and not in the settings being edited.
      flag(configuration.ApplyToNF);
    } else if (word == QLatin1String("!")) {
      result = 1;
    } else if (word == QLatin1String("#")) {
      result = 0;
    } else if (word == QLatin1String("?")) {
      tv::MessageBox(MacroHelpText(), MB_OK, QStringLiteral("Dimension Dialog Commands"));
      result = 1;
    } else {
      // The box shows the words collected so far, so the user can see where reading went wrong.
      // The loop then goes on with the next parameter.
      tv::MessageBox(QStringLiteral("Unrecognized command in macro - see Dialog Macro Help:\n%1\n\n")
                         .arg(line.join(QLatin1Char(','))),
                     MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Dimension Dialog Commands"));
    }
  }
  return result;
}

// Reads the three parameters after DP: the part, C or W, and a number. "DP,T,C,10" sets colour 10
// for the text, and "DP,A,W,-1" switches off the separate width of the arrows.
void CDimensionSettingsDialog::OnDimPartsMacro() {
  CMacroProcessor& macro = GetMacroProcessor();
  DimMacroParameters params(macro);
  const QString letter = params.TakeOrEmpty().toUpper();
  // The place of the letter in "TLAER" is the index into the part arrays, T being 0 and R being 4,
  // so the order has to match theirs. The size test keeps an empty or longer text from matching as
  // a substring.
  const int part = letter.size() == 1 ? QStringLiteral("TLAER").indexOf(letter) : -1;
  if (part < 0)
    return;
  const QString kind = params.TakeOrEmpty().toUpper();
  if (kind != QLatin1String("C") && kind != QLatin1String("W"))
    return;
  const QString text = params.TakeOrEmpty();
  bool ok = false;
  const int value = ParseCInteger(text, &ok);
  // Only the upper limit is tested, 256 for a colour and 15 for a width, because a negative number
  // has a meaning of its own: it unchecks the part.
  if (!ok || value > (kind == QLatin1String("C") ? 256 : 15)) {
    RefuseDimMacroValue(QStringLiteral("DP"), text);
    return;
  }
  DimSettings& d = m_settings;
  // Each part has a mark and a value. The mark tells whether the part's own colour or width is in
  // use, so the value can outlast being switched off.
  int* set = kind == QLatin1String("C") ? &d.PartColorSet[part] : &d.PartWidthSet[part];
  int* field = kind == QLatin1String("C") ? &d.PartColor[part] : &d.PartWidth[part];
  if (value >= 0) {
    *set = 1;
    *field = value;
  } else {
    *set = 0;  // the stored value stays
  }
  // The leader arrow part counts only with separate leader arrows, so addressing it switches them
  // on, as LA does.
  if (part == DimSettings::kPartLeaderArrows)
    d.UseLeaderArrows = 1;
}

// The list is kept by hand: a command added to or changed in RunMacroParameters needs its line
// here as well.
QString CDimensionSettingsDialog::MacroHelpText() {
  // Shown unchanged: the tabs line the help up in the message box.
  static const char* const kHelp =
      "Commands:\n"
      "PL\t= Property Layer\n"
      "PC\t= \" Color\n"
      "TF\t= Text Font\n"
      "TZ\t= \" Size\n"
      "TP\t= \" Aspect\t\t\n"
      "TS\t= \" Slant\n"
      "TI\t= \" In-Line Offset\n"
      "TA\t= \" Above Offset\n"
      "TD\t= \" Display\n"
      "TC\t= \" Centered\n"
      "TP,I\t= Text Placement In-Line\n"
      "TP,A\t= \" \" Above line\t\t\n"
      "TD,H\t= Text Direction Horizontal\n"
      "TD,A\t= \" \" Aligned\n"
      "TT,M\t= Text Tolerance Min/Max\n"
      "TT,S\t= \" \" Stacked\n"
      "TT,F\t= \" \" Fixed\t\t\n"
      "TJ,L\t= Leader - Left Justify\n"
      "TJ,C\t= \" Center Justify\n"
      "TJ,R\t= \" Right Justify\n"
      "TJ,1\t= \" Middle Top\n"
      "TJ,2\t= \" Lower Top\n"
      "TJ,3\t= \" Upper Top\n"
      "TJ,4\t= \" Middle Text Box\n"
      "TJ,5\t= \" Middle Bottom\n"
      "TJ,6\t= \" Lower Bottom\t\t\n"
      "LA,C\t= Leader Arrow - Normal Closed\n"
      "LA,O\t= \" Normal-Open\n"
      "LA,F\t= \" Normal-Filled\n"
      "LA,N\t= \" Notched\n"
      "LA,U\t= \" Circle-Unfilled\n"
      "LA,I\t= \" Circle-Filled\n"
      "LA,S\t= \" Slashed\n"
      "LA,L\t= \" Length\n"
      "LA,A\t= \" Angle\t\t\n"
      "TU\t= Tolerance Upper\n"
      "TL\t= \" Lower\n"
      "TM\t= \" Multiplier\n"
      "DH\t= Dimension Line Horizontal\n"
      "DV\t= \" Vertical\n"
      "DA\t= \" Aligned\n"
      "DE\t= \" at Angle\t\t\n"
      "DX\t= \" Proximity Fixed\n"
      "DD\t= \" Display\n"
      "EO\t= Extension Offset\n"
      "EA\t= \"Above length\n"
      "EB\t= \" Below length\n"
      "ES\t= \" Shoulder length\n"
      "E1\t= \" Display 1\t\t\n"
      "E2\t= \" Display 2\n"
      "EH\t= \" Stretch\n"
      "AT,C\t= Arrow Type Normal-Closed\n"
      "AT,O\t= \" Normal-Open\n"
      "AT,F\t= \" Normal-Filled\n"
      "AT,N\t= \" Notched\t\t\n"
      "AT,U\t= \" Circle-Unfilled\n"
      "AT,I\t= \" Circle-Filled\n"
      "AT,S\t= \" Slash\n"
      "AL\t= Arrow Length\n"
      "AA\t= Arrow Angle\n"
      "A1\t= \" Display 1\n"
      "A2\t= \" Display 2\n"
      "AF\t= \" Flip\t\t\n"
      "MS\t= Dim Mode Single\n"
      "MP\t= \" Partitioned\n"
      "MC\t= \" Cumulative\n"
      "UI\t= Unit Inch\n"
      "UF\t= Feet/Inch\n"
      "UT\t= Feet\n"
      "UM\t= Millimeter\n"
      "UC\t= Centimeter\t\t\n"
      "UE\t= Meter\n"
      "LD\t= Decimal mode\n"
      "LV\t= Decimal Value\n"
      "LF\t= Fractional Mode\n"
      "LR\t= Fractional Value\n"
      "YZ\t= Show Leading Zero\n"
      "YU\t= \" Units\n"
      "YD\t= \" Dash\t\t\n"
      "CC\t= Between Char spacing\n"
      "CL\t= \" Line spacing\n"
      "CP\t= Proportional Spacing\n"
      "AD\t= Angular Degree\n"
      "AM\t= Deg:Min:Sec\n"
      "A\t= Apply to NF\n"
      "TX\t= Text Dim String\t\t\n"
      "SL\t= Radial Diameter Suppress Line To Center\n"
      "IS\t= Radial Diameter String Include Symbology\t\t\n"
      "MH\t= Match existing dimension - MH,$X(1),$Y(1)\t\t\n"
      "DP,T\t= Dim Parts Text\t\t\n"
      "DP,L\t= \" Lines\t\t\n"
      "DP,A\t= \" Arrows\t\t\n"
      "DP,E\t= \" Extension Lines\t\t\n"
      "DP,R\t= \" Leader Arrows\t\t\n"
      "DP,x,C,n = \"set Dim Parts x Color (n=color / -1 = uncheck)\t\t\n"
      "DP,x,W,n = \"set Dim Parts x Width (n=width / -1 = uncheck)\t\t\n"
      "LO\t= Load Cfg\n"
      "SA\t= Save Cfg\t\t\n"
      "\n"
      "Example use for DQ and UG:\t\t\n"
      " DQ,SA,Dims.cfg,!; Save dimension settings file\t\t\n"
      " DQ,LO,Dims.cfg,!; Load dimension settings file\t\t\n"
      " DQ,TF,MAIN,TZ,6.0,TP,0.75,PC,4,PL,DIMLAYER,DX,++;\t\t\n"
      " DQ,DP,T,C,10,DP,L,C,12,!; Set both Dim Parts Text & Lines color\t\t\n"
      " DQ,DP,A,C,-1,DP,A,W,-1,!; Uncheck Dim Part Arrows \t\t\n"
      " UG,O,@,!,TF,MAIN,TZ,6.0,TP,0.75,PC,4,PL,DIMLAYER,DX,++;\t\t\n"
      " UG,O,@,!,TJ,C,LR,C,TJ,1,!; // Set Leader Justification/Arrow - bypass dialog\t\t\n"
      "skip dialog by ending  ,!;";
  return QString::fromUtf8(kHelp);
}
