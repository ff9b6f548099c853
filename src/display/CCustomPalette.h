// The program's single 256-colour palette: the colour pickers show it, and it
// is the colour table of 8-bit images made for 8-bit outputs.
#pragma once

#include "platform/ColorRef.h"

#include <QList>
#include <QRgb>

class CCustomPalette {
public:
  static constexpr int kEntries = 256;

  [[nodiscard]] COLORREF GetColor(int index) const;
  // The palette as a QImage colour table (Format_Indexed8).
  [[nodiscard]] const QList<QRgb>& GetColorTable() const { return m_table; }

private:
  friend const CCustomPalette& GetCustomPalette();
  CCustomPalette();
  QList<QRgb> m_table;
};

// Made at the first use and kept for the rest of the run.
const CCustomPalette& GetCustomPalette();
