// The print command's three prompt lines in every state, and the question
// shown before a print.
#include "entities/CDrawObject.h"
#include "print/Print3Command.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "print/PenTableFile.h"
#include "print/PrintStamp.h"
#include "util/OperatingSystem.h"

#include <QFileInfo>

#include <cmath>

namespace {

QString Fixed(double value, int places) {
  return QString::number(value, 'f', places);
}

// Rounds to the nearest whole degree, halves away from zero: 1.5708 gives 90 and -0.7854 gives
// -45.
int Degrees(double radians) {
  return static_cast<int>(std::lround(radians * 180.0 / M_PI));
}

QString DistanceNoBlanks(double value) {
  return Fixed(value, 2).replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Month first wins when both switches are set; with neither the date is off.
QString StampDateText(const Settings& s) {
  if (s.StampDateMDY)
    return QStringLiteral("Mn/Day/Yr");
  if (s.StampDateDMY)
    return QStringLiteral("Day/Mn/Yr");
  return QStringLiteral("off");
}

// Size 1 and any value outside 2 to 4 read as small, so an odd stored number still gives a text.
QString StampSizeText(int size) {
  switch (size) {
    case 2:
      return QStringLiteral("medium");
    case 3:
      return QStringLiteral("large");
    case 4:
      return QStringLiteral("Ex-large");
    default:
      return QStringLiteral("small");
  }
}

// A comma before the last three digits when there are more than three.
QString GroupKilobytes(qint64 kilobytes) {
  // 999 stays as it is and 84512 becomes 84,512.
  QString text = QString::number(kilobytes);
  if (text.size() > 3)
    text.insert(text.size() - 3, QLatin1Char(','));
  return text;
}

}  // namespace

// m_optionLetters spells the path of options the user has taken: empty at the top, T for the
// options, TS for the stamp below them. The title is chosen from that path and from the plot mode,
// which is settled first because it has fewer titles.
QString CPrint3Command::GetTitle() const {
  const QString& s = m_optionLetters;
  if (m_plotMode) {
    if (s.isEmpty())
      return QStringLiteral("Direct Plot %1").arg(m_setupText);
    // While plotting, all the option states below T share one title.
    return s.startsWith(QLatin1Char('T')) ? QStringLiteral("Drawing Plot - Options") : QStringLiteral("Direct Plot");
  }
  if (s.isEmpty())
    return QStringLiteral("Drawing Print %1").arg(m_setupText);
  // TS and TP must be tested before the prefix test on T, which would match them as well and give
  // them the general options title.
  if (s == QLatin1String("TS"))
    return QStringLiteral("Drawing Print - Options - Stamp");
  if (s == QLatin1String("TP"))
    return QStringLiteral("Drawing Print - PDF Options");
  // Catches T itself and deeper states without a title of their own, such as TW, TC and TR.
  if (s.startsWith(QLatin1Char('T')))
    return QStringLiteral("Drawing Print - Options");
  if (s == QLatin1String("E"))
    return QStringLiteral("Drawing Print - Current printer settings : %1").arg(GetSettingValues()->PrinterSettingsName);
  if (s == QLatin1String("ES"))
    return QStringLiteral("Drawing Print - Save printer settings");
  if (s == QLatin1String("EL"))
    return QStringLiteral("Drawing Print - Load printer settings");
  // Reached by states such as S, Z and O, whose prompt line already says what is asked.
  return QStringLiteral("Drawing Print");
}

// Picks the line by exact match on the option letters, so a new state needs a branch here or its
// prompt stays empty. States that take a typed value put the input text so far at the end. The
// markers are filled lowest first, so the chained calls to arg must follow their numbers.
QString CPrint3Command::GetPrompt() const {
  const Settings& st = *GetSettingValues();
  const QString& s = m_optionLetters;
  const QString typed = GetInputText();
  // The top state shows live values from the placement: the origin to two places, the scale to
  // four, and the angle turned from radians into whole degrees.
  if (s.isEmpty()) {
    const CFPoint origin = m_placement.GetOrigin();
    return QStringLiteral("_[O]rigin(%1,%2)   [S]cale(1:%3)   [R]otate%4(%5)   [F]it  [C]enter   --...op[T]ions")
        .arg(DistanceNoBlanks(origin.x), DistanceNoBlanks(origin.y), Fixed(m_placement.GetPrintScale(), 4))
        .arg(Degrees(m_angle))
        .arg(OnOffText(m_rotateOn ? 1 : 0));
  }
  if (s == QLatin1String("S"))
    return QStringLiteral("Enter new print scale (1 : [%1]) > %2").arg(Fixed(m_placement.GetPrintScale(), 4), typed);
  if (s == QLatin1String("Z"))
    return QStringLiteral("Zoom....[A]ll  [P]aper  [W]indow  [I]n  [O]ut  zoo[M].value  [F]ast.redraw(%1)")
        .arg(OnOffText(m_fastRedraw));
  // Must stand before the plain T test, which would otherwise give a plot the longer list of print
  // options.
  if (s == QLatin1String("T") && m_plotMode)
    return QStringLiteral("_[A]ll.to.black(%1)  [R]ot.Angle(%2)").arg(OnOffText(st.AllToBlack)).arg(Degrees(m_angle));
  if (s == QLatin1String("T"))
    return QStringLiteral("[A]ll.to.black(%1)  [U]se.color.map(%2)  L[W]M(%3)  [C]opies(%4)  [R]ot.Angle(%5)  "
                          "[S]tamp(%6)  [B]ackground.white(%7)")
        .arg(OnOffText(st.AllToBlack), OnOffText(st.UsePenTable), Fixed(st.LineWidthMultiplier, 2))
        .arg(m_device.GetCopies())
        .arg(Degrees(m_angle))
        .arg(OnOffText(IsPrintStampOn(st) ? 1 : 0), OnOffText(st.PreviewWhiteBackground));
  if (s == QLatin1String("E"))
    return QStringLiteral("_[L]oad  [S]ave  [U]se.printer.settings(%1)").arg(OnOffText(st.UsePrinterSettings));
  if (s == QLatin1String("ES"))
    return QStringLiteral("Enter Printer Setting to Save > %1").arg(typed);
  if (s == QLatin1String("EL"))
    return QStringLiteral("Enter Printer Setting to Load > %1").arg(typed);
  if (s == QLatin1String("TW"))
    return QStringLiteral("Enter Line Width Multiplier value (%1) > %2").arg(Fixed(st.LineWidthMultiplier, 2), typed);
  if (s == QLatin1String("TL"))
    return QStringLiteral("Enter Printed Line Width (%1mm) > %2").arg(Fixed(st.PrintedLineWidth, 2), typed);
  // The copies come from the device and not from the settings, as in the T line and the
  // confirmation texts.
  if (s == QLatin1String("TC"))
    return QStringLiteral("Enter number of copies (%1) > %2").arg(m_device.GetCopies()).arg(typed);
  if (s == QLatin1String("TR"))
    return QStringLiteral("Enter rotation angle (%1) > %2").arg(Degrees(m_angle)).arg(typed);
  if (s == QLatin1String("TO"))
    return QStringLiteral("Enter Plot/Print Output path > %1").arg(typed);
  if (s == QLatin1String("O"))
    return QStringLiteral("Enter paper origin > %1").arg(typed);
  // The same state has two menus: the save dialog and the viewer are offered when the output is a
  // PDF, while multi-page is offered either way.
  if (s == QLatin1String("TP")) {
    if (IsPdfOutput())
      return QStringLiteral("_[S]aveAs_dialog(%1)    _[M]ulti-paged.in.single.doc(%2)    [V]iewPDF(%3)")
          .arg(OnOffBlankText(st.PDF_SaveAsDialog), OnOffBlankText(st.PDFMultiPage), OnOffText(st.ViewPDFMessage));
    return QStringLiteral("_[M]ulti-page(%1)").arg(OnOffBlankText(st.PDFMultiPage));
  }
  if (s == QLatin1String("TS")) {
    // With the stamp off, the other values are left blank instead of showing settings that have no
    // effect.
    if (!st.StampEnable)
      return QStringLiteral("_[E]nable(off)  [F]ilename()  [D]ate()  [T]ime()  [S]cale()  [L]ocation()");
    // A location of 1 is the left side; any other value reads as the bottom.
    return QStringLiteral("_[E]nable(%1)  [F]ilename(%2)  [D]ate(%3)  [T]ime(%4)  [S]cale(%5)  [L]ocation(%6)")
        .arg(OnOffBlankText(st.StampEnable), OnOffBlankText(st.StampFilename), StampDateText(st),
             OnOffBlankText(st.StampTime), OnOffBlankText(st.StampScale),
             st.StampLocation == 1 ? QStringLiteral("Left_Side") : QStringLiteral("Bottom"));
  }
  return {};
}

// Works like GetPrompt, by exact match on the option letters, but says which keys end or leave the
// state. A state without a line here, such as Z or E, returns an empty text.
QString CPrint3Command::GetOptionLine() const {
  const Settings& st = *GetSettingValues();
  const QString& s = m_optionLetters;
  // Comes before the general top state, so a plot gets neither the tab choices nor the memory and
  // delay texts.
  if (s.isEmpty() && m_plotMode)
    return QStringLiteral("[RET]=Plot  [ESC]=cancel  [Z]ooms");
  if (s.isEmpty()) {
    QString head = QStringLiteral("[RET]=Print  [ESC]=cancel  -- printer-s[E]ttings   [Z]ooms");
    // Layout tabs take precedence over drawing tabs, and save-job is offered only without layout
    // tabs. A lone drawing tab with no layouts keeps the plain text, since there is no batch to
    // print.
    if (m_layoutTabs > 0)
      head = QStringLiteral("[RET]=Print(Tabs)  [ESC]=cancel -- [B]atch-print-options   printer-s[E]ttings  [Z]ooms");
    else if (m_drawingTabs > 1)
      head = QStringLiteral("[RET]=Print(Tabs)  [ESC]=cancel -- [B]atch-print-options   save-[J]ob   "
                            "printer-s[E]ttings  [Z]ooms");
    // The memory figure is read anew each time the line is built, so it follows the program's use.
    head += QStringLiteral(" Mem:[%1]K   ").arg(GroupKilobytes(GetWorkingSetKB()));
    // The wait note is appended last and shows the current m_printDelay for as long as the delay
    // is on.
    if (m_printDelayOn)
      head += QStringLiteral("  --  Please wait (%1)").arg(m_printDelay);
    return head;
  }
  // The scale is the number of real units for one unit on paper: at 50 the line reads 50.0000.
  if (s == QLatin1String("S"))
    return QStringLiteral("[RET]=accept  --  1 unit on paper = %1 real world units")
        .arg(Fixed(m_placement.GetPrintScale(), 4));
  if (s == QLatin1String("EL") || s == QLatin1String("TC") || s == QLatin1String("TR") || s == QLatin1String("TP"))
    return QStringLiteral("[RET]=accept");
  if (s == QLatin1String("ES"))
    return QStringLiteral("[RET]=Update[%1]").arg(st.PrinterSettingsName);
  if (s == QLatin1String("TO"))
    return QStringLiteral("_[TAB]=browse");
  if (s == QLatin1String("TW"))
    return QStringLiteral("[RET]=accept   -- _This value will be multiplied to each Line Width");
  if (s == QLatin1String("TL"))
    return QStringLiteral("[RET]=accept   -- _0.0 = devices thinnest line");
  if (s == QLatin1String("TS"))
    return QStringLiteral("[RET]=accept   Text.si[Z]e(%1)").arg(StampSizeText(st.StampSize));
  // As in GetPrompt, the plot's own T line has to be tested before the one for printing.
  if (s == QLatin1String("T") && m_plotMode)
    return QStringLiteral("[RET]=accept -- start.[M]sg(%1)").arg(OnOffText(st.PrintMessage));
  if (s == QLatin1String("T"))
    return QStringLiteral("[RET]=accept -- start.[M]sg(%1)   Printed.[L]ine.Wid(%2mm)  [P]DF-options  [O]utput.path")
        .arg(OnOffText(st.PrintMessage), Fixed(st.PrintedLineWidth, 2));
  // Shows the origin kept in m_lastOrigin, not the present one that the top prompt shows.
  if (s == QLatin1String("O"))
    return QStringLiteral("Last Origin = (%1,%2)")
        .arg(Fixed(m_lastOrigin.x, 2), Fixed(m_lastOrigin.y, 2));
  return {};
}

// Builds the question from the settings as they stand at the call. IsPdfOutput is asked once, so
// that the device line and the file line agree on whether this is a PDF.
QString CPrint3Command::FormatPrinterInfo() const {
  const Settings& st = *GetSettingValues();
  const bool pdf = IsPdfOutput();
  QString penTable = QStringLiteral("off");
  if (st.UsePenTable) {
    // The map's own file says whether it maps colours or only widths.
    std::vector<PenTableItem> table;
    // The load fills these locals, of which only mapColors is used afterwards; the rest are there
    // because the call needs them.
    PenTableSwitches switches;
    int use = 1;
    bool reported = true;
    penTable = st.PenTableName;
    // When the file can't be loaded, the map's name is shown without the note in brackets, and the
    // question is still asked.
    if (LoadPenTable(st.PenTableName, GetColorMapFolder(), table, switches, use, reported,
                     nullptr))
      penTable += switches.mapColors ? QStringLiteral(" (Color)") : QStringLiteral(" (Pen Width)");
  }
  // Qt reads markers of two digits, so %10 is not taken for %1 followed by a zero. Five texts fill
  // %1 to %5, the copies %6, and the last call %7 to %12.
  return QStringLiteral("%1 :  %2\n\nDrawing :  %3\nPaper :  %4\nScale :  %5\nCopies :  %6\nAll to black :  %7\n"
                        "LWM :  %8\nStamp :  %9\nFile :  %10\n\nPrinter Settings : %11\nColor Map : %12\n\n"
                        "Print drawing?")
      .arg(QStringLiteral("Printer"), pdf ? QStringLiteral("PDF") : m_device.GetDefaultPrinterDevice(),
           m_drawingName, m_paperText, Fixed(m_placement.GetPrintScale(), 4))
      .arg(m_device.GetCopies())
      .arg(OnOffText(st.AllToBlack), Fixed(st.LineWidthMultiplier, 2), OnOffBlankText(st.StampEnable),
           pdf ? QStringLiteral("ON   %1").arg(GetPdfPath()) : OnOffBlankText(st.PrintToFile),
           st.UsePrinterSettings ? st.PrinterSettingsName : QStringLiteral("off"), penTable);
}
