// Drawing an entity: the drawing frame, pens, linetype strokes, markers and drag images.
#include "config/ConfigServices.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "display/CPenCache.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "display/PaintWarnings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawPartsOptions.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

namespace {

constexpr double kInchesPerMillimetre = 0.03937007874015748;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Every width of the print rules is brought to an integer this way.
int RoundWidth(double width) {
  return static_cast<int>(std::trunc(0.5 + width));
}

double WidthMultiplier(const Settings& configuration) {
  return configuration.LineWidthMultiplier > 0.0 ? configuration.LineWidthMultiplier : 1.0;
}

// The colour shown for a printed colour: the paper rule on a printing device,
// the screen rule in a preview.
COLORREF PrintContrast(const Settings& configuration, COLORREF color) {
  return ContrastColor(color, configuration.PrintDeviceScaleActive ? 1 : 0);
}

bool ChoosesPensPerPart(int typeCode) {
  return (typeCode >= 8 && typeCode <= 11) || typeCode == EntityType::kLeader;
}

DrawObjectDocument* DrawingDocumentOf(DrawObjectDocument* own) {
  return own ? own : GetDrawObjectContext().GetCurrentDocument();
}

// Puts a value back when the scope ends.
template <class T>
class Restore {
public:
  explicit Restore(T& target) : m_target(target), m_saved(target) {}
  ~Restore() { m_target = m_saved; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

private:
  T& m_target;
  T m_saved;
};

// Puts the context's inherited colour and width back when the scope ends.
class RestoreInherited {
public:
  explicit RestoreInherited(CWorldDC& dc)
      : m_dc(dc), m_color(dc.GetInheritedColor()), m_width(dc.GetInheritedWidth()) {}
  ~RestoreInherited() { m_dc.SetInheritedProperties(m_color, m_width, m_dc.GetLinetypeIndex()); }
  RestoreInherited(const RestoreInherited&) = delete;
  RestoreInherited& operator=(const RestoreInherited&) = delete;

private:
  CWorldDC& m_dc;
  COLORREF m_color;
  int m_width;
};

}  // namespace

// ---- the drawing frame

void CDrawObject::Draw(CWorldDC* dc, const CFTransform& t, const CFRect& /*clip*/, int drawOption,
                       int markOption) {
  if (!dc) {
    GetConfigServices().WriteRunLog(QStringLiteral("CDrawObject::Draw() - Error pWorld==NULL"));
    return;
  }
  if (IsErased())
    return;
  const bool otherOutput = dc->IsPrinting() || dc->IsPlotting() || dc->m_highResolution;

  // Own values, then the layer's where they are taken by layer, then a
  // component's while its members are drawn.
  COLORREF color = GetEffectiveColor();
  int width = GetEffectiveWidth();
  int lineType = m_lineType;
  dc->ResolveProperties(color, width, lineType, 0);
  // A part erased with its owner (a dimension's pieces) takes the background
  // as the owner did; its own colour would leave it on the screen.
  if (m_drawErase != 0)
    color = GetSettingValues()->BackgroundColor;

  if (ChoosesPensPerPart(GetTypeCode())) {
    DrawIt(dc, t, drawOption, markOption);
    return;
  }
  const bool highlight = m_drawHighlightA || m_drawHighlightB;
  dc->SelectPen(SelectPenForDocument(PS_SOLID, width, color, highlight, m_drawErase != 0));
  // A wide pen covers the line end itself; extending it would show.
  CViewWorld& view = dc->GetView();
  Restore<unsigned char> exactEnds(view.m_exactEnds);
  if (!otherOutput && dc->GetPenWidth() > 1)
    view.m_exactEnds = 1;
  DrawIt(dc, t, drawOption, markOption);
}

void CDrawObject::DrawUnclipped(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  Draw(dc, t, CFRect(), drawOption, markOption);
}

void CDrawObject::DrawIt(CWorldDC* /*dc*/, const CFTransform& /*t*/, int /*drawOption*/, int /*markOption*/) {
  // Told once the paint is over, never as a box in the middle of it.
  ReportPaintWarning(QString::asprintf("%d DrawIt Not Implemented - Please Fix", GetTypeCode()));
}

// ---- pens

const CPen* CDrawObject::SelectPen(CPenCache& cache, int style, int width, COLORREF color, int /*layer*/,
                                   bool highlight, bool erase) {
  if (m_plainPen)
    return cache.GetPen(color, width, style);
  const Settings& configuration = *GetSettingValues();
  // The screen rule swaps only while DisplayXOR is on, which the blot-out of
  // parts turns off to draw in the background colour itself.
  if (!highlight && !erase && !configuration.SuppressBackgroundSwap && color == configuration.BackgroundColor)
    color = ContrastColor(color, 0);
  if (configuration.DisableLW)
    width = 0;
  if (configuration.PrintActive) {
    if (configuration.PrintWidths)
      ApplyPrintRules(width, color, highlight, erase);
    else if (GetDisplayContext().GetViewPrintState().allBlack)
      color = configuration.PenPlot ? kBlack : PrintContrast(configuration, kBlack);
  }
  return cache.GetPen(color, width, style);
}

const CPen* CDrawObject::SelectPenForDocument(int style, int width, COLORREF color, bool highlight,
                                              bool erase) {
  CPenCache* cache = nullptr;
  if (DrawObjectDocument* document = DrawingDocumentOf(m_document))
    cache = document->GetPenCache();
  if (!cache)
    cache = &GetDisplayContext().GetPenCache();
  return SelectPen(*cache, style, width, color, GetLayer(), highlight, erase);
}

int CDrawObject::PrintWidth(int width) {
  const Settings& configuration = *GetSettingValues();
  const double multiplier = WidthMultiplier(configuration);
  if (!configuration.PrintDeviceScaleActive)
    return width;
  const int base = std::max(width, 1);
  if (configuration.PrintedLineWidth <= 0.0)
    return RoundWidth(multiplier * base);
  return RoundWidth(configuration.PrintDeviceScale * multiplier * configuration.PrintedLineWidth *
                    kInchesPerMillimetre * base);
}

void CDrawObject::ApplyPrintRules(int& width, COLORREF& color, bool& highlight, bool erase) {
  const Settings& configuration = *GetSettingValues();
  const ViewPrintState view = GetDisplayContext().GetViewPrintState();
  const bool deviceScale = configuration.PrintDeviceScaleActive != 0;
  const bool printWidths = deviceScale || (configuration.PrintWidths && view.printPreview);
  const bool penTableAllowed = deviceScale || (view.printPreview && view.penTableInPreview);
  const double multiplier = WidthMultiplier(configuration);

  if (highlight && !erase)
    highlight = !printWidths;

  bool entryByColor = false;
  if (printWidths) {
    if (configuration.UsePenTable && penTableAllowed) {
      const int index = view.penTableByColor ? RGBToColorIndex(color) : width;
      double entryInches = 0.0;
      int entryPen = 0;
      if (GetPenWidth(configuration, index, entryInches, entryPen)) {
        const double w = entryInches * multiplier;
        const double scale = deviceScale ? configuration.PrintDeviceScale : view.deviceScale;
        if (view.penTableByColor) {
          width = RoundWidth(scale * w * std::max(width, 1));
          // The row's printed colour; -1 keeps the drawing's.
          const int printed = configuration.PenTable[size_t(index)].OutputColor;
          if (printed >= 0)
            color = ColorIndexToRGB(printed);
          entryByColor = true;
        } else {
          width = RoundWidth(scale * w);
        }
      } else {
        width = PrintWidth(width);
      }
    } else if (deviceScale) {
      width = PrintWidth(width);
    } else {
      width = RoundWidth(multiplier * std::max(width, 1));
    }
  }

  if (!highlight && !(entryByColor && deviceScale))
    color = PrintContrast(configuration, color);

  if (penTableAllowed && view.allBlack && !m_keepColor) {
    color = kBlack;
    if (!highlight)
      color = PrintContrast(configuration, kBlack);
  }
}

// ---- linetypes

int CDrawObject::DrawWithLineType(CWorldDC* dc, const QString& lineTypeName, const CFTransform& t) {
  if (!dc)
    return 0;
  std::vector<CFPoint> points;
  if (!GetPolylineXf(points, t, GetPolylineSegments()) || points.empty())
    return 0;
  GetDisplayContext().DrawLinetypePolyline(*dc, points, lineTypeName, GetDrawLineType(), *this);
  return 1;
}

int CDrawObject::DrawLineTyped(CWorldDC* dc, const CFTransform& t) {
  return DrawWithLineType(dc, m_lineTypeName.Text(), t);
}

void CDrawObject::CollectLineTypeNames(QStringList& names) const {
  if (IsErased())
    return;
  int number = 0;
  if (!LookupLineType(number))
    return;
  const LinetypeFileLine* record = GetDrawObjectContext().GetLinetypeMgr().GetRecord(number);
  if (!record)
    return;
  for (const DashStruct& dash : record->Dashes) {
    if (!dash.Name.isEmpty() && dash.IsText == 0 && !names.contains(dash.Name))
      names.append(dash.Name);
  }
}

bool CDrawObject::UsesLineTypePattern(CWorldDC* dc) const {
  int number = 0;
  QString name;
  if (dc && dc->GetLinetypeIndex() == 0)
    return false;
  if (dc && dc->GetLinetypeIndex() != -1) {
    number = dc->GetLinetypeIndex();
    name = dc->GetLinetypeName();
  } else {
    number = GetDrawLineType();
    name = m_lineTypeName.Text();
    const bool globalByLayer =
        GetSettingValues()->GlobalByLayer != 0 && !GetDrawObjectContext().IsByLayerSuspended();
    if (IsLineTypeByLayer() || globalByLayer) {
      DrawObjectDocument* document = DrawingDocumentOf(m_document);
      const int layerLineType = document ? document->GetLayerTable().GetLayerLineType(GetLayer()) : -1;
      if (layerLineType == -1)
        return true;
      number = layerLineType;
      name = GetDrawObjectContext().GetLinetypeMgr().GetLinetypeName(number);
    }
  }
  if (number != 0)
    return true;
  if (name.isEmpty() || name == QLatin1String("CONTINUOUS"))
    return false;
  return !(dc && dc->GetOutput().GetROP2() == R2_NOTXORPEN);
}

// ---- plain and drag images, markers

int CDrawObject::DrawSimple(CWorldDC* dc, int /*option*/) {
  if (!dc)
    return 0;
  const Settings& configuration = *GetSettingValues();
  DeviceContext& output = dc->GetOutput();
  const CPen pen(PS_SOLID, output.GetCurrentPen().GetWidth(), ContrastColor(m_color, 0));
  const CPen* previous = output.SelectPen(&pen);
  int number = 0;
  if (!LookupLineType(number)) {
    const QString dither =
        GetDrawObjectContext().GetLinetypeMgr().GetLinetypeName(configuration.DitherLtypeIndex);
    DrawWithLineType(dc, dither, GetIdentityMatrix());
  }
  output.SelectPen(previous);
  m_drawHighlightA = 0;
  m_drawHighlightB = 0;
  return 1;
}

void CDrawObject::DrawDragImage(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (!dc || IsErased())
    return;
  COLORREF color = m_color;
  int width = m_width;
  int lineType = m_lineType;
  dc->ResolveProperties(color, width, lineType, 0);
  const COLORREF background = GetSettingValues()->BackgroundColor;
  const CPen& current = dc->GetCurrentPen();
  if (current.GetColor() != background || current.GetWidth() != width)
    dc->SelectPen(SelectPenForDocument(PS_SOLID, width, background, true, true));
  DrawIt(dc, t, drawOption, markOption);
}

int CDrawObject::DrawVertexMarker(CWorldDC* dc, int mode, const CPen* pen) {
  CFPoint first;
  GetFirstVertex(first);
  return DrawMarkerAtPoint(first, dc, mode, pen);
}

int CDrawObject::DrawMarkerAtPoint(const CFPoint& p, CWorldDC* dc, int mode, const CPen* pen) {
  if (!pen || !dc)
    return mode;
  const COLORREF background = GetSettingValues()->BackgroundColor;
  COLORREF color = 0;
  if (mode == 0)
    color = dc->GetCurrentPen().GetColor() == background || dc->GetInheritedColor() == background ? background
                                                                                                  : kRed;
  else if (mode == 1)
    color = background;
  else
    return mode;
  dc->DrawXMark(p, GetIdentityMatrix(), color);
  return mode;
}

// ---- visibility and blot-out

bool CDrawObject::IsVisibleInDC(CWorldDC* dc) const {
  if (!dc)
    return false;
  const int index = dc->GetInheritedColor() != kNoInheritedColor ? RGBToColorIndex(dc->GetInheritedColor())
                                                                 : GetColorIndex();
  if (dc->m_collectColors) {
    dc->RecordColor(index);
    return false;
  }
  return !(dc->IsPrinting() && dc->m_colorFilter != -1 && index != dc->m_colorFilter);
}

void CDrawObject::DrawPartsInColour(const std::vector<CDrawObject*>& parts, CWorldDC* dc,
                                    const CFTransform& t, DrawPartsOptions& options, int colorIndex) {
  if (!dc || options.suppressBlotOut || options.suppressParts)
    return;
  Settings& configuration = *GetSettingValues();
  Restore<int> displayXor(configuration.DisplayXOR);
  Restore<double> multiplier(configuration.LineWidthMultiplier);
  Restore<int> penTable(configuration.UsePenTable);
  Restore<int> forceColor(options.forceColor);
  Restore<COLORREF> forcedColor(options.forcedColor);
  Restore<COLORREF> background(configuration.BackgroundColor);
  configuration.DisplayXOR = 0;
  configuration.LineWidthMultiplier = -1.0;  // counts as 1
  configuration.UsePenTable = 0;

  const COLORREF blotOut = !options.useBackground && colorIndex >= 0 && colorIndex < 256
                               ? ColorIndexToRGB(colorIndex)
                               : configuration.BackgroundColor;
  options.forceColor = 1;
  options.forcedColor = blotOut;
  const int blotOutIndex = RGBToColorIndex(blotOut);

  for (CDrawObject* part : parts) {
    if (!part)
      continue;
    std::unique_ptr<CDrawObject> clone = part->Clone();
    clone->m_keepColor = 1;
    RestoreInherited inherited(*dc);
    if (clone->GetTypeCode() == EntityType::kTextLine) {
      clone->SetColorIndex(blotOutIndex);
      dc->SetInheritedProperties(kNoInheritedColor, -1, dc->GetLinetypeIndex());
    } else if (!configuration.BlotOutDimenTextOnly) {
      dc->SetInheritedProperties(blotOut, 9, dc->GetLinetypeIndex());
    }
    clone->DrawUnclipped(dc, t, 0, 0);
  }
}
