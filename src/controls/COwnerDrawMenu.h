// The flat look of the main window's menus: a pale icon column with the
// command's icon, a framed highlight, framed check marks and a shadow beside
// the open menu-bar item, drawn by a proxy style; the HLS colour model the
// colours come from, and the menu-character matching.
#pragma once

#include "platform/ColorRef.h"

#include <QProxyStyle>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

class COwnerDrawMenu {
public:
  // Installs or removes the look on the window's menu bar and menus.
  static void SetOwnerDrawLook(QWidget* window, bool on);
  [[nodiscard]] static bool HasOwnerDrawLook(const QWidget* window);

  // Hue (bits 0-7, 0-255 for 0-360 degrees), lightness (8-15), saturation (16-23).
  [[nodiscard]] static std::uint32_t RGBToHLS(COLORREF colour);
  [[nodiscard]] static COLORREF HLSToRGB(std::uint32_t hls);
  // Lightness and saturation changed by percentages (-100 to 100).
  [[nodiscard]] static COLORREF HLSTransform(COLORREF colour, int lightnessPercent, int saturationPercent);

  // The item data of a pop-up item and its measured size.
  [[nodiscard]] static std::uint32_t PopupItemData(int height, int shortcutWidth, int captionWidth);
  [[nodiscard]] static std::uint32_t MenuBarItemData(int textWidth) { return std::uint32_t(textWidth) << 16; }
  [[nodiscard]] static QSize MeasureItem(std::uint32_t itemData);
  // Item and separator heights for a font of this text height.
  [[nodiscard]] static int ItemHeight(int textHeight) { return textHeight + 2 > 16 ? textHeight + 6 : 20; }
  [[nodiscard]] static int SeparatorHeight(int textHeight) { return textHeight / 2 + 2; }

  // The position of the first caption whose "&" mnemonic (not "&&") is the
  // character, scanning each caption backwards; -1 for none.
  [[nodiscard]] static int OnMenuChar(const QStringList& captions, QChar character);
  // A quick file list caption without its "^" prefix.
  [[nodiscard]] static QString QuickListCaption(QString caption);
  // Answers whether the quick file list command runs; the frame sets it.
  static std::function<bool()> s_quickFileListRunning;
};

class COwnerDrawMenuStyle : public QProxyStyle {
  Q_OBJECT
public:
  explicit COwnerDrawMenuStyle(QStyle* base = nullptr);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

  // The named colours of the look for a palette.
  struct Colours {
    QColor iconColumn, background, highlightFill, highlightFillDisabled, checkFillSelected, pressedFill,
        separator, disabledRadio, face, highlight, text, shadowText, darkShadow;
  };
  [[nodiscard]] static Colours ColoursOf(const QPalette& palette);

private:
  void DrawPopupItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};
