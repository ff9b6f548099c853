// CVantroView: what the status panes show (the frame asks through
// CStatusBar), and the cursor-text window.
#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "app/ui/CCursorTextDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CStatusBar.h"
#include "app/ui/CVantroView.h"
#include "app/ui/PromptBarLayouts.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "drawing/CoordinateDisplay.h"
#include "config/CTextSettings.h"
#include "config/ConfigServices.h"
#include "config/Palette.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "util/ObjectTypeNames.h"
#include "util/RegistryValues.h"

#include <QFile>
#include <QGuiApplication>

using namespace PromptPane;

namespace {

constexpr COLORREF kWarningRed = RGB(255, 0, 0);  // colour 255 of the panes

// Qt answers with the modifier state from the last events it handled, so a pane switches its text
// when it is next asked for, not at the key press itself.
bool ShiftHeld() {
  return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
}

// The pane in the palette colour, its text readable on it.
void PaintInColorNumber(StatusPaneUpdate& pane, int colorNumber) {
  pane.backColor = ColorIndexToRGB(colorNumber);
  pane.textColor = ColorIndexToRGB(StatusPaneTextColorNumber(colorNumber));
}

QString StatusUnitCode(int unit) {
  // Units count from 1, so unit 3 reads kCodes[2], "MM". A number outside 1 to 6 falls back to
  // "IN" and never indexes past the table.
  static const char* const kCodes[] = {"IN", "FT", "MM", "CM", "MT", "FI"};
  return QLatin1String(unit >= 1 && unit <= 6 ? kCodes[unit - 1] : "IN");
}

// The user's choice of a status item; a missing one is written with its
// default, so that every choice stands in the store for the user to edit.
bool StatusItemOn(const char* name, int defaultValue) {
  const QString key = QStringLiteral("StatusPrompt");
  const QString item = QLatin1String(name);
  // The value is first read as text because a number could not tell a missing item from a stored
  // 0. An empty text counts as missing too and is overwritten with the default.
  if (ReadRegString(key, item, QString()).isEmpty()) {
    WriteRegInt(key, item, defaultValue);
    return defaultValue != 0;
  }
  return ReadRegIntDefault(key, item, defaultValue) != 0;
}

// Resident memory of the program in kilobytes; 0 when unknown.
qint64 MemoryUseKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  // The line looks like "VmRSS:   12345 kB": the six characters of the label are cut, the padding
  // trimmed, and the first word, 12345, is taken. Without such a word the conversion gives 0.
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return 0;
}

// One comma only, before the last three digits.
QString GroupLastThousand(qint64 number) {
  // 1234567 becomes "1234,567", while 999 stays as it is.
  QString text = QString::number(number);
  if (text.size() > 3)
    text.insert(text.size() - 3, QLatin1Char(','));
  return text;
}

}  // namespace

// Adds to whatever the caller's text already holds; the mark prepended near the end goes before
// all of it, and the optional doubling of spaces affects it too.
void CVantroView::BuildStatusInfo(QString& text) {
  const Settings& settings = *GetSettingValues();
  if (!settings.StatusBarString.isEmpty())
    text += QStringLiteral("[%1]  ").arg(settings.StatusBarString);
  if (settings.ShowStatusPrompt) {
    // The shown text is an argument, so it is built before the user's choice is looked up: an item
    // that is switched off still has its value worked out, then dropped.
    const auto item = [&text](const char* name, const QString& shown) {
      if (StatusItemOn(name, 1))
        text += shown;
    };
    const auto onOff = [](int value) { return OnOffBlankText(value); };
    // The reciprocal of the scale is shown: a zoom scale of 0.5 reads "Zoom:[2.00]".
    item("Zoom", QStringLiteral("Zoom:[%1]  ").arg(QString::asprintf("%.2f", 1.0 / m_world.GetZoomScale())));
    // Tested directly instead of through item, so the frame and the current tab are asked only
    // when the clock is wanted.
    if (StatusItemOn("AU", 1)) {
      const CMainFrame* frame = GetMainFrame();
      // A tick counts as ten seconds: 9 ticks give 90 seconds, shown as 01:30. Minutes are not
      // carried into hours, so 400 ticks read 66:40. Without a frame the clock stands at 00:00.
      const int seconds = (frame ? frame->AutoSaveTicks() : 0) * 10;
      QString clock = QString::asprintf("%02d:%02d", seconds / 60, seconds % 60);
      // A modified tab puts a second pair of brackets round the clock, as in "AU:[[01:30]]/10"
      // with a ten-minute interval.
      if (m_document && m_document->GetDrawingTabs().GetCurrentTab().modified)
        clock = QStringLiteral("[%1]").arg(clock);
      const QString every =
          settings.AutoSave ? QString::number(settings.AutoSaveMinutes) : onOff(settings.AutoSave);
      text += QStringLiteral("AU:[%1]/%2  ").arg(clock, every);
    }
    item("VC", QStringLiteral("VC:[%1]  ").arg(onOff(settings.IncSave)));
    item("LZ", QStringLiteral("LZ:[%1]  ").arg(QString::asprintf("%.2f", settings.LineTypeScale)));
    item("LT", QStringLiteral("LT:[%1]  ").arg(settings.LineType));
    item("LW", QStringLiteral("LW:[%1]  ").arg(settings.LineWidth));
    item("BR", QStringLiteral("BR:[%1]  ").arg(onOff(settings.BackwardRedraw)));
    item("SG", QStringLiteral("SG:[%1]  ").arg(onOff(settings.SnapToGrid)));
    item("KS", QStringLiteral("KS:[%1]  ").arg(onOff(settings.ComponentSnap)));
    // The third place holds "T" or nothing, so the slash before it stays even when the trap is
    // off.
    item("OA", QStringLiteral("OA:[%1/%2/%3]  ")
                   .arg(onOff(settings.OrthoMode), GetConfigServices().AngleToText(settings.OrthoAngle, 0),
                        settings.TrapOrtho ? QStringLiteral("T") : QString()));
    item("AF", QStringLiteral("AF:[%1/%2]  ")
                   .arg(onOff(settings.AutoFillet),
                        FormatDistance(settings.FilletRadius, 4, false, false)));
    item("SF",
         QStringLiteral("SF:[%1]  ").arg(FormatDistance(settings.SnapOffsetDist, 4, false, false)));
    item("Mem", QStringLiteral("Mem:[%1]K  ").arg(GroupLastThousand(MemoryUseKilobytes())));
  }
  text.prepend(QLatin1String("<*<*"));
  // Runs last so that it reaches every item: the two spaces between items become four. It is
  // looked up even when the status prompt is off, and is itself off by default.
  if (StatusItemOn("ExtraSpace", 0))
    text.replace(QLatin1Char(' '), QLatin1String("  "));
}

// Offers the pane to the three handlers in turn and stops at the first that handles it. Each pane
// id has its case in just one handler, and the others leave the pane untouched; false means that
// none of them answered. A new pane needs a case in one of the three.
bool CVantroView::UpdateStatusPane(StatusPaneUpdate& pane) {
  OnUpdateLayerPanes(pane);
  if (!pane.handled)
    OnUpdateModePanes(pane);
  if (!pane.handled)
    OnUpdateInfoPanes(pane);
  return pane.handled;
}

void CVantroView::OnUpdateLayerPanes(StatusPaneUpdate& pane) {
  Settings* settings = GetSettingValues();
  switch (pane.id) {
    case kLayer: {
      // With Shift held the zoom replaces the whole layer text, so no lock or hidden-layer warning
      // is shown meanwhile.
      if (ShiftHeld()) {
        pane.Set(QString::asprintf("Zoom: %1.2lf", 1.0 / m_world.GetZoomScale()));
        break;
      }
      const int layer = settings->CurrentLayer;
      QString name;
      // Without a document or a name for the layer, the number stands in, as in "Layer: 7".
      const bool named = m_document && m_document->GetLayerTable().GetLayerName(layer, name);
      QString text = named ? name : QString::asprintf("Layer: %d", layer);
      // What the snap search has under the cursor.
      if (const CDrawObject* hovered = m_snapTracker ? m_snapTracker->GetHoveredSource() : nullptr) {
        const QString about = QString::asprintf(
            "[%s (L:%d  C:%d  T:%d  W:%d)]", qPrintable(GetObjectTypeName(hovered)), hovered->GetLayer(),
            RGBToColorIndex(hovered->GetColor()), hovered->GetLineType(), hovered->GetWidth());
        // Both values go into one arg call, so a "%1" inside a layer name is not taken for a place
        // to fill.
        text = named ? QStringLiteral("%1  %2").arg(name, about)
                     : QString::asprintf("Layer: %d  %s", layer, qPrintable(about));
      }
      if (m_document) {
        // These marks concern the current layer, not the layer of the hovered object. They add up
        // in this order: a locked, hidden layer named Walls reads "!!!   Walls (L)   !!!".
        const CLayerTable& layers = m_document->GetLayerTable();
        if (layers.IsLocked(layer)) {
          text += QLatin1String(" (L)");
          pane.textColor = kWarningRed;
        }
        if (layers.IsProtected(layer))
          text += QLatin1String(" (P)");
        if (!layers.IsDisplayed(layer)) {
          text = QStringLiteral("!!!   %1   !!!").arg(text);
          pane.textColor = kWarningRed;
        }
      }
      pane.Set(text);
      break;
    }
    case kColor: {
      // Shift shows the linetype scale and leaves before the pane is painted in the line colour.
      if (ShiftHeld()) {
        pane.Set(QString::asprintf("%1.1lf", settings->LineTypeScale));
        break;
      }
      const int number = RGBToColorIndex(settings->LineColor);
      pane.Set(QString::number(number));
      PaintInColorNumber(pane, number);
      break;
    }
    case kLineWidth:
      // Shift changes only the text; the second argument depends on the width alone, being false
      // for width 1 and true from 2 on.
      pane.Set(ShiftHeld() ? QString::number(settings->LineWidth) : QStringLiteral("LW"),
               settings->LineWidth > 1);
      break;
    case kLinetype:
      // Here 0 is the plain case, so any linetype above it sets the second argument.
      pane.Set(ShiftHeld() ? QString::number(settings->LineType) : QStringLiteral("LT"),
               settings->LineType > 0);
      break;
    case kBlank:
      pane.Set(QString());
      break;
    default:
      break;
  }
}

void CVantroView::OnUpdateModePanes(StatusPaneUpdate& pane) {
  const Settings* settings = GetSettingValues();
  switch (pane.id) {
    case kAutoSnap:
    case kDigitizer:
      pane.Set(QStringLiteral("AS"), settings->AutoSnapMode != 0);
      break;
    case kRestrictCursor:
      pane.Set(QStringLiteral("XC"), settings->RestrictCursor != 0);
      break;
    case kOrtho:
      pane.Set(QStringLiteral("OR"), settings->OrthoMode != 0);
      break;
    case kEntryMode: {
      const int mode = settings->ManualEntryMode;
      // Only 0 and 2 are told apart; 1 and any unexpected value read "ABS".
      pane.Set(mode == 0 ? QStringLiteral("REL") : mode == 2 ? QStringLiteral("BAS") : QStringLiteral("ABS"));
      break;
    }
    case kFont: {
      const CTextSettings& text = settings->TextSettingsRecord;
      pane.Set(text.GetFontName().toUpper());
      // The pane takes the colour of the text settings, not the current line colour that the
      // colour pane uses.
      PaintInColorNumber(pane, text.ColorIndex);
      break;
    }
    case kAllLayers:
      pane.Set(QStringLiteral("AL"), settings->AllLayerEdit != 0);
      break;
    case kSnapNonEdit:
      pane.Set(QStringLiteral("SY"), settings->SnapNonEditLayer != 0);
      break;
    case kCursorFree:
      pane.Set(QStringLiteral("CF"), settings->CursorFree != 0);
      break;
    case kSnapGrid:
      pane.Set(QStringLiteral("SG"), settings->SnapToGrid != 0);
      break;
    case kTraceMode:
      pane.Set(QStringLiteral("TM"));
      break;
    case kZoomExtents:
      pane.Set(QStringLiteral("ZE"));
      break;
    default:
      break;
  }
}

void CVantroView::OnUpdateInfoPanes(StatusPaneUpdate& pane) {
  Settings* settings = GetSettingValues();
  switch (pane.id) {
    case kXor:
      pane.Set(QStringLiteral("XOR"), settings->DisplayXOR != 0);
      break;
    case kCoordinates:
      pane.Set(FormatCoordinateDisplay(m_mouseInfo.GetRawPoint()));
      break;
    case kUnits:
      // The second argument follows the unit scale, not the unit: it is true as soon as the scale
      // differs from exactly 1.0.
      pane.Set(StatusUnitCode(settings->Unit), GetUnitScale() != 1.0);
      break;
    case kNoFill:
      pane.Set(QStringLiteral("NF"));
      break;
    default:
      break;
  }
}

// Makes the window on first use, even if there is nothing to show yet. It then shows m_cursorText
// at the view's top left corner in screen coordinates, or hides the window when object info is off
// or the text is empty.
void CVantroView::UpdateCursorText() {
  if (!m_cursorTextWnd) {
    m_cursorTextWnd = std::make_unique<CCursorTextDlg>(this);
    // A background of 0xFFFFFFFF is not passed on as a colour; 0 is used in its place, here and
    // below.
    m_cursorTextWnd->SetColors(0, m_backgroundColor == 0xFFFFFFFFu ? 0 : m_backgroundColor);
  }
  if (GetSettingValues()->ObjectInfo && !m_cursorText.isEmpty()) {
    // Read before SetText, so that it tells the state before this update. The colours are set
    // again only for a window that was hidden, not at each change of text.
    const bool wasHidden = m_cursorTextWnd->isHidden();
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    m_cursorTextWnd->SetText(corner.x(), corner.y(), m_cursorText, 0);
    if (wasHidden) {
      const COLORREF back = m_backgroundColor == 0xFFFFFFFFu ? 0 : m_backgroundColor;
      m_cursorTextWnd->SetColors(RGBToColorIndex(back), back);
    }
  } else {
    HideCursorText();
  }
}

// Drops the text as well, so a later UpdateCursorText keeps the window hidden until m_cursorText
// is filled again. It may be called before the window exists.
void CVantroView::HideCursorText() {
  if (m_cursorTextWnd)
    m_cursorTextWnd->Hide(true);
  m_cursorText.clear();
}
