// Snap candidates and the mark list the tracker collects them in.
#include "entities/SnapCandidates.h"

#include <cmath>

namespace {

// Tests and captions for snap candidates, and the list that gathers them, where AddReplacing looks
// for a match through SamePoint and falls back on Add.
constexpr double kValueSlack = 0.00001;
constexpr double kSamePointSlack = 0.001;

}  // namespace

bool CSnapPoint::HasValue() const { return std::fabs(value) > kValueSlack; }

QString CSnapPoint::GetShortLabel() const {
  const qsizetype bar = label.indexOf(QLatin1Char('|'));
  return bar < 0 ? label : label.left(bar);
}

QString CSnapPoint::GetFullLabel() const {
  QString full = label;
  return full.remove(QLatin1Char('|'));
}

bool CSnapPoint::SamePoint(const CFPoint& p) const {
  return std::fabs(x - p.x) < kSamePointSlack && std::fabs(y - p.y) < kSamePointSlack;
}

void CSnapMarkList::Add(const CFPoint& p, int kind, const QString& label) {
  m_marks.emplace_back(p, kind, label);
}

void CSnapMarkList::AddReplacing(const CFPoint& p, int kind, const QString& label) {
  for (CSnapPoint& mark : m_marks) {
    // Kinds must match too, so marks of two kinds at one spot both stay. The first match is
    // overwritten in its place, keeping the list's order.
    if (mark.kind == kind && mark.SamePoint(p)) {
      mark = CSnapPoint(p, kind, label);
      return;
    }
  }
  Add(p, kind, label);
}
