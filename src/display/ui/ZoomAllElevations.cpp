// The elevation range of "ZA", counted at once or in slices from the event loop.
#include "display/ui/ZoomAllElevations.h"

#include "app/DrawingDocument.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "util/EntityTypeCodes.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

// Objects counted between two looks at the clock.
constexpr std::int64_t kStride = 4096;

}  // namespace

// Points and complex curves alone carry an elevation into the range; other objects leave it as it
// is. m_points is handed to Get3DPoints again for each object instead of a new list.
void ElevationRange::Add(CDrawObject& object) {
  const int type = object.GetTypeCode();
  if (type != EntityType::kPoint && type != EntityType::kComplexCurve)
    return;
  object.Get3DPoints(m_points);
  for (const Point3D& p : m_points) {
    // The first point sets both bounds, since the starting 0.0 is no elevation: 105 and 112 give
    // 105 to 112, not 0 to 112. m_any may be set only after both lines have read it.
    m_low = m_any ? std::min(m_low, p.z) : p.z;
    m_high = m_any ? std::max(m_high, p.z) : p.z;
    m_any = true;
  }
}

QString ElevationRange::HeightText() const {
  // Empty when nothing was added or all elevations are equal. With 100 and 112.5 the text holds
  // the highest, 112.5, not the difference.
  if (!m_any || !(m_low < m_high))
    return {};
  const Settings& c = *GetSettingValues();
  return QStringLiteral(" x %1").arg(FormatDistance(m_high, c.DecimalValue, false, false));
}

void ZoomAllElevations::Report(CCommand& command, DrawingDocument& document, const QString& extentsText) {
  CCommandProcessor* processor = command.GetProcessor();
  const CDrawObjectArray& objects = document.GetCurrentObjectArray();
  // Dropped for a small drawing too, else the older count would show its message after the new
  // one. Deleting null does nothing.
  if (processor != nullptr)
    delete Running(*processor);
  // Slices need the processor as their parent, so without one the range is counted here whatever
  // the size.
  if (processor == nullptr || objects.GetSize() < kCountAtOnceBelow) {
    ElevationRange range;
    for (const auto& object : objects)
      range.Add(*object);
    command.ShowPromptMessage(extentsText + range.HeightText());
    return;
  }
  // The processor owns the count as its parent until Finish has it deleted. The first slice runs
  // here, so a quick count shows its message before Report returns.
  auto* count = new ZoomAllElevations(*processor, document, extentsText);
  if (!count->RunSlice(s_sliceBudgetNs))
    count->ScheduleSlice();
}

ZoomAllElevations* ZoomAllElevations::Running(const CCommandProcessor& processor) {
  for (ZoomAllElevations* count :
       processor.findChildren<ZoomAllElevations*>(QString(), Qt::FindDirectChildrenOnly)) {
    // A finished count stays a child until the event loop deletes it.
    if (!count->m_done)
      return count;
  }
  return nullptr;
}

ZoomAllElevations::ZoomAllElevations(CCommandProcessor& processor, DrawingDocument& document,
                                     QString extentsText)
    : QObject(&processor),
      m_processor(processor),
      m_document(&document),
      m_extentsText(std::move(extentsText)),
      m_below(processor.GetCurrentCommand()),
      m_stackCount(processor.GetStackCount()) {
  Restart(document.GetCurrentObjectArray());
}

// The partial range is thrown away, as the elevation of a removed or changed object cannot be
// taken out of it again.
void ZoomAllElevations::Restart(const CDrawObjectArray& objects) {
  m_objects = &objects;
  m_generation = objects.GetGeneration();
  m_next = 0;
  m_range = ElevationRange();
}

// The timer is bound to this object, so deleting the count also drops its waiting slice.
void ZoomAllElevations::ScheduleSlice() {
  // A zero timer runs once the window system's waiting events are handled.
  QTimer::singleShot(0, this, [this] {
    if (!RunSlice(s_sliceBudgetNs))
      ScheduleSlice();
  });
}

bool ZoomAllElevations::RunSlice(std::int64_t budgetNs) {
  if (m_done)
    return true;
  // Another drawing shown, or a command started or ended: the message would
  // stand for what is no longer there.
  if (m_processor.GetHost().GetDocument() != m_document || m_processor.GetCurrentCommand() != m_below ||
      m_processor.GetStackCount() != m_stackCount) {
    Finish();
    return true;
  }
  // m_document is read only after the check above has found it to be the host's drawing; keep that
  // order.
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  if (&objects != m_objects || objects.GetGeneration() != m_generation)
    Restart(objects);
  QElapsedTimer clock;
  clock.start();
  const std::int64_t count = objects.GetSize();
  while (m_next < count) {
    const std::int64_t end = std::min(count, m_next + kStride);
    for (std::int64_t i = m_next; i < end; ++i)
      m_range.Add(*objects.GetAt(qsizetype(i)));
    m_next = end;
    // The clock is read after a whole stride, so even a budget of 0 moves on by 4096 objects. The
    // last stride goes straight on to the message.
    if (budgetNs >= 0 && m_next < count && clock.nsecsElapsed() >= budgetNs)
      return false;
  }
  m_processor.ShowPromptMessage(m_extentsText + m_range.HeightText());
  Finish();
  return true;
}

// The object outlives this call, so m_done makes a later RunSlice return at once and Running pass
// it over.
void ZoomAllElevations::Finish() {
  m_done = true;
  deleteLater();
}
