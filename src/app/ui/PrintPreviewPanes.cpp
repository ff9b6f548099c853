// The status panes of the print preview.
#include "app/ui/PrintPreviewPanes.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "app/ui/CStatusBar.h"
#include "app/ui/PromptBarLayouts.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "print/PenTableFile.h"
#include "print/Print3Command.h"

#include <QApplication>
#include <QPalette>

using namespace PromptPane;

namespace {

// The switches' panes: ids of the settings panes in print preview.
constexpr quint32 kPreviewApplyToAllTabs = kLayer;
// These values reuse the ids of the normal-mode panes, so the same id means something else once
// the preview is up. They have to agree with the preview cases of CPromptBars::OnBar1PaneClick,
// where kColor leads to recomputePrintArea, kLineWidth to typeS, kLinetype to repaintView and
// kBlank to typeZF.
constexpr quint32 kPreviewZoomAll = kColor;
constexpr quint32 kPreviewScale = kLineWidth;
constexpr quint32 kPreviewRedraw = kLinetype;
constexpr quint32 kPreviewFast = kBlank;

// StampEnable alone is not enough: with all five parts at zero the result is false, so the Stamp
// pane does not show as on for a stamp without content.
bool AnyStampPartOn(const Settings& s) {
  return s.StampEnable != 0 &&
         (s.StampFilename != 0 || s.StampDateMDY != 0 || s.StampDateDMY != 0 || s.StampTime != 0 || s.StampScale != 0);
}

QString Bracketed(const QString& text, bool on) {
  return on ? QStringLiteral("[%1]").arg(text) : text;
}

// A print command without a document counts as not being on a drawing tab.
bool OnCurrentDrawingTab(const CPrint3Command& print) {
  DrawingDocument* document = print.GetDocument();
  if (!document)
    return false;
  CDrawingTabs& tabs = document->GetDrawingTabs();
  return tabs.IsDrawingTab(tabs.GetCurrentIndex());
}

}  // namespace

bool UpdatePrintPreviewPane(StatusPaneUpdate& pane, const CPrint3Command& print) {
  const Settings& s = *GetSettingValues();
  switch (pane.id) {
    case kPreviewApplyToAllTabs:
      pane.Set(QStringLiteral("Apply to All Tabs"), OnCurrentDrawingTab(print));
      break;
    case kPreviewZoomAll:
      pane.Set(QStringLiteral("Zoom All"));
      break;
    case kPreviewScale:
      pane.Set(QString::asprintf("Scale:%1.2lf", print.EffectivePrintScale()));
      break;
    case kPreviewRedraw: {
      pane.Set(QStringLiteral("Redraw"));
      const QColor face = QApplication::palette().color(QPalette::Button);
      pane.backColor = RGB(face.red(), face.green(), face.blue());
      break;
    }
    case kPreviewFast:
      pane.Set(QStringLiteral("Fast"), print.IsFastRedraw());
      break;
    case kAutoSnap:
    case kDigitizer:
      pane.Set(QStringLiteral("Order"), CurrentPenTableSwitches().usePrintOrder != 0);
      break;
    case kRestrictCursor:
      pane.Set(QStringLiteral("Stamp"), AnyStampPartOn(s));
      break;
    case kOrtho:
      pane.Set(QStringLiteral("Preview"), s.PrintPreview != 0);
      break;
    case kEntryMode:
      pane.Set(QStringLiteral("File"), s.PrintToFile != 0);
      break;
    case kFont:
      pane.Set(QStringLiteral("Center"), s.AlwaysCenter != 0);
      break;
    case kAllLayers: {
      // Collate is named only when it matters: with Collate set, 3 copies give "[Collate:3]",
      // while 1 copy gives "Copies:1" without brackets.
      const int copies = print.RunCopies();
      const QString name = s.Collate != 0 && copies > 1 ? QStringLiteral("Collate") : QStringLiteral("Copies");
      pane.Set(Bracketed(QStringLiteral("%1:%2").arg(name).arg(copies), copies > 1));
      // A print file is one copy.
      pane.enabled = s.PrintToFile == 0;
      break;
    }
    case kSnapNonEdit:
      pane.Set(QStringLiteral("Black"), s.AllToBlack != 0);
      break;
    case kCursorFree:
      // The brackets mark a multiplier other than 1. The comparison is exact but the text is
      // rounded, so 1.5 gives "[LWM:1.50]" and 1.001 gives "[LWM:1.00]".
      pane.Set(Bracketed(QString::asprintf("LWM:%1.2lf", s.LineWidthMultiplier), s.LineWidthMultiplier != 1.0));
      break;
    case kXor:
      // The table's name is shown even while the table is not in use; UsePenTable decides only the
      // on state.
      pane.Set(s.PenTableName, s.UsePenTable != 0);
      break;
    case kCoordinates:
    // The preview layout hides both panes, so their normal-mode text is emptied.
    case kNoFill:
      pane.Set(QString());
      break;
    case kUnits:
      pane.Set(print.PrinterName());
      break;
    default:
      break;
  }
  return pane.handled;
}
