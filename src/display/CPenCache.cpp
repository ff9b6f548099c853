// The pen cache: last-hit shortcut, search in order of use and the re-sort.
#include "display/CPenCache.h"

#include <algorithm>

// Hands out shared pens by colour, width and style, making one when no entry matches. A repeat of
// the last request is answered from the remembered index; others go through a linear search, which
// SortByUse shortens by moving entries with high counts forward. Each entry holds its pen by
// pointer, so a returned pen outlives growth and sorting and stays valid until Clear.
const CPen* CPenCache::GetPen(COLORREF color, int width, int style) {
  if (static_cast<int>(color) == m_lastColor && width == m_lastWidth && style == m_lastStyle &&
      m_lastIndex >= 0 && m_lastIndex < static_cast<int>(m_entries.size())) {
    CPenStruct& entry = m_entries[static_cast<size_t>(m_lastIndex)];
    ++entry.useCount;
    return entry.pen.get();
  }
  SortByUse();
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (MatchEntry(m_entries[i], color, width, style)) {
      Remember(static_cast<int>(i), color, width, style);
      return m_entries[i].pen.get();
    }
  }
  CPenStruct& entry = m_entries.emplace_back();
  entry.pen = std::make_unique<CPen>(style, width, color);
  entry.color = color;
  entry.width = width;
  entry.style = style;
  entry.useCount = 1;
  Remember(static_cast<int>(m_entries.size()) - 1, color, width, style);
  return entry.pen.get();
}

void CPenCache::Clear() {
  m_entries.clear();
  m_lastIndex = -1;
  m_lastColor = m_lastWidth = m_lastStyle = -1;
}

void CPenCache::Remember(int index, COLORREF color, int width, int style) {
  m_lastIndex = index;
  m_lastColor = static_cast<int>(color);
  m_lastWidth = width;
  m_lastStyle = style;
}

void CPenCache::SortByUse() {
  if (static_cast<int>(m_entries.size()) < m_sortThreshold)
    return;
  // Sorting moves entries, so the remembered index could name another pen.
  m_lastIndex = -1;
  m_lastColor = m_lastWidth = m_lastStyle = -1;
  // Equal counts keep their order, as taking the first highest entry each time would.
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const CPenStruct& a, const CPenStruct& b) { return a.useCount > b.useCount; });
  // Sorting 25 entries sets the threshold to 35, so the next sort waits for ten more pens.
  m_sortThreshold = static_cast<int>(m_entries.size()) + 10;
}
