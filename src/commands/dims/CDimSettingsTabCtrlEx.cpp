// The dimension settings tab control: the page protocol and the preview sample.
#include "commands/dims/CDimSettingsTabCtrlEx.h"

#include "app/CVantroDoc.h"
#include "commands/dims/CDimTabFormat.h"
#include "commands/dims/CDimTabLeader.h"
#include "commands/dims/CDimTabLine.h"
#include "config/Settings.h"
#include "controls/CPreview.h"
#include "entities/CAngDim.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/DrawObjectArray.h"

#include <cmath>

namespace {

// The angle is in degrees, counterclockwise from the positive x axis: from (1, 0), distance 2 at
// 90 degrees gives (1, 2) apart from rounding.
CFPoint SampleAt(const CFPoint& from, double distance, double degrees) {
  const double radians = degrees * M_PI / 180.0;
  return CFPoint(from.x + distance * std::cos(radians), from.y + distance * std::sin(radians));
}

}  // namespace

CDimSettingsTabCtrlEx::CDimSettingsTabCtrlEx(QWidget* parent) : QTabWidget(parent) {
  connect(this, &QTabWidget::currentChanged, this, &CDimSettingsTabCtrlEx::OnCurrentChanged);
}

// Defined here, where CVantroDoc is a complete type: the header only forward declares it, and the
// unique_ptr to the spare document needs the full class to delete it.
CDimSettingsTabCtrlEx::~CDimSettingsTabCtrlEx() = default;

// Creates new pages on each call, so it is meant to run once per control. The selection info has
// to be set beforehand, because EditsText depends on it and the format page asks for it while it
// is being filled.
void CDimSettingsTabCtrlEx::Init(const DimSettings& record, bool changeMode, bool leaderEdit) {
  m_working.CopyFrom(record);
  m_changeMode = changeMode;
  m_leaderEdit = leaderEdit;
  m_current = 0;
  // Adding the first tab makes it current and would emit currentChanged; the blocker keeps
  // OnCurrentChanged out until the pages are filled.
  const QSignalBlocker quiet(this);
  m_line = new CDimTabLine(leaderEdit ? CDimTabLine::kLeaderTemplate : CDimTabLine::kTemplate, *this);
  m_format = new CDimTabFormat(*this);
  m_leader = new CDimTabLeader(*this);
  if (leaderEdit) {
    addTab(m_line, QStringLiteral("Leader"));
    // The other pages exist and are never shown.
    m_format->hide();
    m_leader->hide();
  } else {
    addTab(m_line, QStringLiteral("Dimension"));
    addTab(m_format, QStringLiteral("Units/Format/Text"));
    addTab(m_leader, QStringLiteral("Leader/Radial/Diameter"));
  }
  // Pages that were never opened are filled as well, because CollectSettings and Refusals ask them
  // too; an empty format page would otherwise write its blank controls into the result.
  for (int i = 0; i < kPageCount; ++i)
    LoadPage(i);
  setCurrentIndex(0);
  m_line->StartTimer(CDimTabPage::kPreviewTimer, 1000);
}

CDimTabPage* CDimSettingsTabCtrlEx::Page(int index) const {
  switch (index) {
    case 0:
      return m_line;
    case 1:
      return m_format;
    case 2:
      return m_leader;
    default:
      return nullptr;
  }
}

// Uses m_current and not the tab widget's own index, since m_current still names the page being
// left while a tab change is handled.
const DimSettings& CDimSettingsTabCtrlEx::GetSettingsHidingPage() {
  if (CDimTabPage* page = Page(m_current))
    m_working.CopyFrom(page->ReadControls());
  return m_working;
}

// SetRecord comes first because FillControls shows the page's own copy, not the working record. An
// index without a page does nothing.
void CDimSettingsTabCtrlEx::LoadPage(int index) {
  if (CDimTabPage* page = Page(index)) {
    page->SetRecord(m_working);
    page->FillControls();
  }
}

// The working record stays as it was; a caller who wants the page's values in it must copy them.
// An index without a page answers the working record itself.
const DimSettings& CDimSettingsTabCtrlEx::ReadPage(int index) {
  CDimTabPage* page = Page(index);
  return page ? page->ReadControls() : m_working;
}

// The order decides who wins: the format page replaces the working values first, then the line
// page merges its own over them. Before Init both pointers are null and the record comes back
// unchanged.
const DimSettings& CDimSettingsTabCtrlEx::CollectSettings() {
  if (m_format)
    m_working.CopyFrom(m_format->ReadControls());
  if (m_line)
    m_line->MergeInto(m_working);
  return m_working;
}

void CDimSettingsTabCtrlEx::RefreshPreview() {
  if (CDimTabPage* page = Page(m_current))
    page->UpdatePreview(page->DefaultSample());
}

// Carries edits from page to page through the working record. Going from tab 0 to tab 1 reads page
// 0 into m_working, moves m_current, then loads page 1 from m_working. Loading before reading
// would show page 1 without the edits just made.
void CDimSettingsTabCtrlEx::OnCurrentChanged(int index) {
  // A negative index is what QTabWidget reports when no tab is left.
  if (index == m_current || index < 0 || index >= kPageCount)
    return;
  if (CDimTabPage* old = Page(m_current))
    m_working.CopyFrom(old->ReadControls());
  m_current = index;
  LoadPage(index);
  if (CDimTabPage* page = Page(index)) {
    page->setFocus();
    page->StartTimer(CDimTabPage::kPreviewTimer, 100);
  }
}

QStringList CDimSettingsTabCtrlEx::Refusals() const {
  QStringList all;
  for (int i = 0; i < kPageCount; ++i) {
    if (CDimTabPage* page = Page(i))
      all.append(page->Refusals());
  }
  return all;
}

// Every size follows from the text size, so the sample keeps its proportions. With DimTextSize
// 0.125, length is 0.125 * 15 + 0.375 = 2.25 and shift is 0.5625.
std::unique_ptr<CDrawObject> CDimSettingsTabCtrlEx::MakeSample(int kind) const {
  const double length = m_working.DimTextSize * 15.0 + 0.375;
  const double shift = length * 0.25;
  // A copy, because the leader and angular samples override a field that must not reach the
  // working record.
  DimSettings settings = m_working;
  const Settings& configuration = *GetSettingValues();
  const int layer = configuration.UseCurrentLayerForDims ? configuration.CurrentLayer : m_working.DimLayer;
  std::unique_ptr<CDimensionBase> sample;
  if (kind == CDimTabPage::kSampleLinear) {
    const CFPoint p0(1.0, 0.0);
    const double direction = m_working.DimDirection == 1 ? 90.0 : (m_working.DimDirection == 2 ? 45.0 : 0.0);
    const CFPoint p1 = SampleAt(p0, length, direction);
    const CFPoint middle((p0.x + p1.x) / 2.0, (p0.y + p1.y) / 2.0);
    auto dim = std::make_unique<CLinDim>();
    dim->SetDimSettings(settings);
    dim->SetVertex(0, p0);
    dim->SetVertex(1, p1);
    // For direction 0 and length 2.25 the ends are (1, 0) and (3.25, 0), and this third point lies
    // at (2.125, 0.5625), above the middle.
    dim->SetVertex(2, SampleAt(middle, shift, 90.0));
    sample = std::move(dim);
  } else if (kind == CDimTabPage::kSampleLeader) {
    const CFPoint p0(1.0, 0.0);
    const CFPoint p1 = SampleAt(p0, length / 3.0, 45.0);
    settings.LeaderEntityOption = 0;  // the sample is drawn straight
    auto leader = std::make_unique<CLeader>();
    leader->SetDimSettings(settings);
    leader->SetVertex(0, p0);
    leader->SetVertex(1, p1);
    leader->SetVertex(2, SampleAt(p1, shift, 0.0));
    leader->SetText(QStringLiteral("Leader\rText\rString"));
    sample = std::move(leader);
  } else if (kind == CDimTabPage::kSampleAngular) {
    const CFPoint p0(0.0, 0.0);
    settings.ArcLengthMode = 1;  // the sample shows an arc length
    auto angular = std::make_unique<CAngDim>();
    angular->SetDimSettings(settings);
    angular->SetVertex(0, p0);
    angular->SetVertex(1, SampleAt(p0, length, 0.0));
    angular->SetVertex(2, SampleAt(p0, length, 90.0));
    // The rays run along 0 and 90 degrees, and the arc's location is halfway between them at the
    // same radius.
    angular->SetVertex(3, SampleAt(p0, length, 45.0));
    sample = std::move(angular);
  } else {
    return nullptr;
  }
  sample->SetWidth(configuration.LineWidth);
  sample->SetLayer(layer);
  sample->InvalidateExtents();
  return sample;
}

void CDimSettingsTabCtrlEx::DrawPreview(CPreviewWindow& frame, int kind) {
  std::unique_ptr<CDrawObject> sample = MakeSample(kind);
  if (!sample)
    return;
  DrawingDocument* document = m_document;
  if (!document) {
    // Created at the first preview without a drawing and kept, so later previews reuse it.
    if (!m_spareDocument)
      m_spareDocument = std::make_unique<CVantroDoc>();
    document = m_spareDocument.get();
  }
  // The image is replaced only when the frame's size has changed; otherwise the next preview draws
  // into the same one.
  if (frame.Picture().size() != frame.size())
    frame.Picture() = QImage(frame.size(), QImage::Format_RGB32);
  CPreview painter(*document);
  painter.DrawObjectsPreview(frame, CDrawObjectPtrArray(sample.get()), 0);
}
