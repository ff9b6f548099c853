// Small services of the shell.
#include "app/ui/FrameUtilities.h"

#include "TrelvarVersion.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cstring>

std::size_t GetVersionText(char* buffer, std::size_t size) {
  static const QByteArray kText = "Trelvar Pro Ver " TRELVAR_VERSION;
  // The text's size leaves out the terminating zero, hence the one more.
  const std::size_t needed = std::size_t(kText.size()) + 1;
  if (buffer == nullptr || size == 0)
    return needed;
  // One byte is kept for the zero: a size of 8 gives "Trelvar" and the zero.
  const std::size_t copied = std::min(std::size_t(kText.size()), size - 1);
  std::memcpy(buffer, kText.constData(), copied);
  buffer[copied] = '\0';
  return needed;
}

COLORREF GetSelectionTextColor(COLORREF colour, COLORREF menuBackground) {
  if (colour == 0 && menuBackground == 0xFFFFFF) {
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    return RGB(highlight.red(), highlight.green(), highlight.blue());
  }
  // White, 0xFFFFFF, gives 0x001829; a second flip restores the colour.
  return colour ^ 0xFFE7D6u;
}
