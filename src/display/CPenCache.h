// CPenCache, the document's cache of pens: one pen object per colour, width
// and style for the life of the document, so that drawing never makes a pen
// per object.
#pragma once

#include "platform/DeviceContext.h"

#include <memory>
#include <vector>

// One cache entry.
struct CPenStruct {
  std::unique_ptr<CPen> pen;  // owned by the cache
  COLORREF color = static_cast<COLORREF>(-1);
  int width = -1;
  int style = 0;
  int useCount = 0;  // reuses through the last-hit shortcut, plus one
};

class CPenCache {
public:
  CPenCache() = default;
  ~CPenCache() { Clear(); }
  CPenCache(const CPenCache&) = delete;
  CPenCache& operator=(const CPenCache&) = delete;

  // The cached pen for the key, made on first use. The pen stays valid until
  // Clear, also when the entries are re-sorted.
  const CPen* GetPen(COLORREF color, int width, int style);
  // Deletes every cached pen.
  void Clear();

  [[nodiscard]] const std::vector<CPenStruct>& Entries() const { return m_entries; }
  [[nodiscard]] int GetSortThreshold() const { return m_sortThreshold; }

private:
  [[nodiscard]] bool MatchEntry(const CPenStruct& entry, COLORREF color, int width, int style) const {
    return entry.color == color && entry.width == width && entry.style == style;
  }
  // Most reused entries first, once the count reached the threshold.
  void SortByUse();
  void Remember(int index, COLORREF color, int width, int style);

  int m_lastIndex = -1;
  int m_lastColor = -1;
  int m_lastWidth = -1;
  int m_lastStyle = -1;
  int m_sortThreshold = 10;
  std::vector<CPenStruct> m_entries;
};
