// The owner-drawn menu look: HLS colours, measuring, menu characters and the
// proxy style that paints pop-up and menu-bar items.
#include "controls/COwnerDrawMenu.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Empty until some code assigns it. Calling an empty std::function throws, so DrawPopupItem tests
// it before asking.
std::function<bool()> COwnerDrawMenu::s_quickFileListRunning;

namespace {

const char* const kMenuLookProperty = "XPWndProp_MenuXP";
// The panel and each row paint this strip separately with the same width, so it runs unbroken down
// the menu. Captions start at 30, eight pixels to the right of it.
constexpr int kIconColumn = 22;
constexpr int kCaptionX = 30;

COLORREF ToColorRef(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}
QColor ToQColor(COLORREF c) {
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
QColor Transformed(const QColor& c, int lightness, int saturation) {
  return ToQColor(COwnerDrawMenu::HLSTransform(ToColorRef(c), lightness, saturation));
}

// Gives one colour channel, between the low value m1 and the high value m2, for a hue in degrees.
// It rises over 0 to 60, stays high to 180, falls until 240 and is low for the rest; hue 30 lies
// halfway. Callers pass hues shifted by 120 either way, so the loops first bring them into the
// circle.
double HlsComponent(double m1, double m2, double hue) {
  while (hue > 360.0)
    hue -= 360.0;
  while (hue < 0.0)
    hue += 360.0;
  if (hue < 60.0)
    return m1 + (m2 - m1) * hue / 60.0;
  if (hue < 180.0)
    return m2;
  if (hue < 240.0)
    return m1 + (m2 - m1) * (240.0 - hue) / 60.0;
  return m1;
}

int ByteOf(double v) {
  // Adding 0.5 rounds to the nearest value, and the clamp catches what rounding pushes outside a
  // byte.
  return std::clamp(int(v * 255.0 + 0.5), 0, 255);
}

// A positive percentage moves the value that part of the way to 255, a negative one that part of
// the way to 0. From 100, +20 gives 100 + 155 * 20 / 100 = 131 and -50 gives 50. Between -100 and
// 100 the result stays within a byte.
int ChangeByPercent(int v, int percent) {
  if (percent > 0)
    return v + (255 - v) * percent / 100;
  if (percent < 0)
    return v * (percent + 100) / 100;
  return v;
}

}  // namespace

// Packs hue, lightness and saturation into the low, second and third byte, each scaled to 0 to
// 255. The fractions are cut off, so a round trip can lose a step: pure red becomes hue 255,
// lightness 127, saturation 255, and HLSToRGB turns that into 254, 0, 0.
std::uint32_t COwnerDrawMenu::RGBToHLS(COLORREF colour) {
  const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const double l = (mx + mn) / 510.0;
  // A grey has no spread between its channels, and the divisions by delta below would fail. It
  // gets hue 0 and saturation 0.
  if (mx == mn)
    return std::uint32_t(int(l * 255.0)) << 8;
  const double delta = mx - mn;
  const double s = l <= 0.5 ? delta / (mx + mn) : delta / (510.0 - mx - mn);
  const double dr = (mx - r) / delta, dg = (mx - g) / delta, db = (mx - b) / delta;
  double hue;
  if (b == mx)
    hue = (dg + 4.0 - dr) * 60.0;
  else if (g == mx)
    hue = (dr + 2.0 - db) * 60.0;
  else
    hue = (db + 6.0 - dg) * 60.0;
  if (hue > 360.0)
    hue -= 360.0;
  const auto h8 = std::uint32_t(int(hue * 255.0 / 360.0)) & 0xFF;
  const auto l8 = std::uint32_t(int(l * 255.0)) & 0xFF;
  const auto s8 = std::uint32_t(int(s * 255.0)) & 0xFF;
  return h8 | (l8 << 8) | (s8 << 16);
}

COLORREF COwnerDrawMenu::HLSToRGB(std::uint32_t hls) {
  const double hue = (hls & 0xFF) * 360.0 / 255.0;
  const int l8 = int((hls >> 8) & 0xFF);
  const double l = l8 / 255.0;
  const double s = ((hls >> 16) & 0xFF) / 255.0;
  // Without saturation all channels equal the lightness, so greys skip the hue arithmetic and keep
  // their lightness byte exactly.
  if (s == 0.0)
    return RGB(l8, l8, l8);
  // m2 and m1 are the highest and lowest channel value. They lie equally far above and below the
  // lightness, and the saturation sets how far.
  const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
  const double m1 = 2.0 * l - m2;
  return RGB(ByteOf(HlsComponent(m1, m2, hue + 120.0)), ByteOf(HlsComponent(m1, m2, hue)),
             ByteOf(HlsComponent(m1, m2, hue - 120.0)));
}

// Changes lightness and saturation and keeps the hue. A saturation change of zero or less leaves a
// grey grey, since 0 stays 0. A positive one would tint it red, because greys carry hue 0.
COLORREF COwnerDrawMenu::HLSTransform(COLORREF colour, int lightnessPercent, int saturationPercent) {
  const std::uint32_t hls = RGBToHLS(colour);
  const int l = ChangeByPercent(int((hls >> 8) & 0xFF), lightnessPercent);
  const int s = ChangeByPercent(int((hls >> 16) & 0xFF), saturationPercent);
  return HLSToRGB((hls & 0xFF) | (std::uint32_t(l & 0xFF) << 8) | (std::uint32_t(s & 0xFF) << 16));
}

// Packs an item's size into one number that MeasureItem takes apart: the height in the low byte,
// the shortcut width in the next and the caption width in the upper two. Height and shortcut width
// must stay below 256, as the masks drop higher bits.
std::uint32_t COwnerDrawMenu::PopupItemData(int height, int shortcutWidth, int captionWidth) {
  return (std::uint32_t(height) & 0xFF) | ((std::uint32_t(shortcutWidth) & 0xFF) << 8) |
         ((std::uint32_t(captionWidth) & 0xFFFF) << 16);
}

QSize COwnerDrawMenu::MeasureItem(std::uint32_t data) {
  const int height = int(data & 0xFF);
  const int shortcut = int((data >> 8) & 0xFF);
  const int caption = int(data >> 16);
  // A nonzero height means a pop-up item, which gets 42 pixels for the icon strip and the gaps:
  // caption 100 and shortcut 40 make 182. Height 0 means a menu-bar item, which gets only four
  // more than its caption.
  return QSize(height != 0 ? caption + shortcut + 42 : caption + 4, height);
}

// Finds the first item whose mnemonic, the letter after an ampersand, matches the character in
// either case, or -1. The part after the tab is cut off first, so an ampersand in the shortcut
// text can't match.
int COwnerDrawMenu::OnMenuChar(const QStringList& captions, QChar character) {
  const QChar wanted = character.toUpper();
  for (int i = 0; i < captions.size(); ++i) {
    const QString caption = captions[i].section(QLatin1Char('\t'), 0, 0).toUpper();
    // Starts at the last but one character so that k + 1 stays inside the text. For captions
    // shorter than two characters the signed start is negative and the loop doesn't run.
    for (qsizetype k = caption.size() - 2; k >= 0; --k) {
      if (caption[k] == QLatin1Char('&') && caption[k + 1] == wanted &&
          (k == 0 || caption[k - 1] != QLatin1Char('&')))
        return i;
    }
  }
  return -1;
}

QString COwnerDrawMenu::QuickListCaption(QString caption) {
  if (!caption.startsWith(QLatin1Char('^')))
    return caption;
  if (caption.startsWith(QLatin1String("^^^")))
    caption.remove(0, 3);
  // Keeps what follows the last caret, so "^abc^def" becomes "def". A caret at position 0 doesn't
  // count as a separator: "^abc" stays as it is, while "^^^abc" has already lost its three carets
  // and becomes "abc".
  const qsizetype last = caption.lastIndexOf(QLatin1Char('^'));
  if (last > 0)
    caption.remove(0, last + 1);
  return caption;
}

namespace {

// Prepares every menu of the program as it opens while a window has the look:
// the style before the menu is measured, and each command's toolbar icon
// (found by the command id in QAction::data) before it is drawn.
class MenuLookFilter : public QObject {
public:
  // The window is the parent, so the filter goes when the window does and m_window can't dangle.
  // The style is only borrowed.
  MenuLookFilter(QWidget* window, QStyle* style) : QObject(window), m_window(window), m_style(style) {
    setObjectName(QStringLiteral("MenuLookFilter"));
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // The filter sits on the application and sees the events of all objects, so the cheap type
    // test comes before the cast. Every path returns false, which lets the event go on to its
    // receiver.
    if (type != QEvent::Polish && type != QEvent::Show)
      return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu)
      return false;
    if (type == QEvent::Polish && menu->style() != m_style)
      menu->setStyle(m_style);
    else if (type == QEvent::Show)
      AddToolbarIcons(*menu);
    return false;
  }

private:
  void AddToolbarIcons(QMenu& menu) const {
    // Maps command ids to toolbar icons. When two toolbars carry the same command, the one visited
    // later wins.
    QHash<int, QIcon> icons;
    for (const QToolBar* bar : m_window->findChildren<QToolBar*>()) {
      for (const QAction* action : bar->actions()) {
        bool ok = false;
        const int id = action->data().toInt(&ok);
        // An action without numeric data, or with id 0, names no command and is passed over.
        if (ok && id != 0 && !action->icon().isNull())
          icons.insert(id, action->icon());
      }
    }
    if (icons.isEmpty())
      return;
    for (QAction* action : menu.actions()) {
      bool ok = false;
      const int id = action->data().toInt(&ok);
      // Only an action without an icon gets one, so icons set elsewhere are kept. The icon stays
      // on the action afterwards.
      if (ok && action->icon().isNull() && icons.contains(id))
        action->setIcon(icons.value(id));
    }
  }

  QWidget* m_window;
  QStyle* m_style;
};

}  // namespace

void COwnerDrawMenu::SetOwnerDrawLook(QWidget* window, bool on) {
  if (!window)
    return;
  // An invalid QVariant removes the dynamic property again, and HasOwnerDrawLook then reads 0.
  window->setProperty(kMenuLookProperty, on ? QVariant(1) : QVariant());
  // One style for the run: menus that outlive a window keep a live style.
  static QPointer<COwnerDrawMenuStyle> sharedStyle;
  // Stays null when the look is switched off, and setStyle(nullptr) puts a widget back on the
  // application's style.
  QStyle* style = nullptr;
  if (on) {
    if (!sharedStyle) {
      sharedStyle = new COwnerDrawMenuStyle(QStyleFactory::create(QStringLiteral("Fusion")));
      // setStyle doesn't take ownership of a style, so the application object owns it. The
      // QPointer turns null when the style is destroyed, and the next call then makes a new one.
      sharedStyle->setParent(qApp ? static_cast<QObject*>(qApp) : window);
    }
    style = sharedStyle;
  }
  QList<QWidget*> menus;
  for (QMenuBar* bar : window->findChildren<QMenuBar*>())
    menus << bar;
  for (QMenu* menu : window->findChildren<QMenu*>())
    menus << menu;
  for (QWidget* menu : menus)
    menu->setStyle(style);
  // Menus made later (pop-ups, rebuilt menus) get the look as they open.
  QObject* filter = window->findChild<QObject*>(QStringLiteral("MenuLookFilter"), Qt::FindDirectChildrenOnly);
  // Switching the look on twice installs no second filter. Switching it off deletes the filter,
  // and Qt drops a destroyed object from the application's filters by itself; deleting null does
  // nothing.
  if (on && !filter && qApp)
    qApp->installEventFilter(new MenuLookFilter(window, style));
  else if (!on)
    delete filter;
}

bool COwnerDrawMenu::HasOwnerDrawLook(const QWidget* window) {
  return window && window->property(kMenuLookProperty).toInt() == 1;
}

// QProxyStyle takes ownership of the base style, so the caller must not delete it.
COwnerDrawMenuStyle::COwnerDrawMenuStyle(QStyle* base) : QProxyStyle(base) {}

// Derives every menu colour from the palette on each call, so a changed palette shows at the next
// paint. The percentages go through ChangeByPercent: the highlight fill at 70 and -57 lifts a
// lightness of 100 to 208 and cuts a saturation of 200 to 86.
COwnerDrawMenuStyle::Colours COwnerDrawMenuStyle::ColoursOf(const QPalette& palette) {
  Colours c;
  c.face = palette.color(QPalette::Button);
  c.highlight = palette.color(QPalette::Highlight);
  c.text = palette.color(QPalette::WindowText);
  c.shadowText = palette.color(QPalette::Dark);
  c.darkShadow = palette.color(QPalette::Shadow);
  c.iconColumn = Transformed(c.face, 20, 0);
  c.background = Transformed(c.face, 75, 0);
  c.highlightFill = Transformed(c.highlight, 70, -57);
  c.highlightFillDisabled = Transformed(c.face, 73, 0);
  c.checkFillSelected = Transformed(c.highlight, 50, -50);
  c.pressedFill = Transformed(c.face, 20, 0);
  c.separator = Transformed(c.face, -18, 0);
  c.disabledRadio = Transformed(c.face, -27, 0);
  return c;
}

void COwnerDrawMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const {
  if (element == PE_PanelMenu || element == PE_FrameMenu) {
    const Colours c = ColoursOf(option->palette);
    if (element == PE_PanelMenu) {
      painter->fillRect(option->rect, c.background);
      painter->fillRect(QRect(option->rect.left(), option->rect.top(), kIconColumn, option->rect.height()),
                        c.iconColumn);
    }
    painter->setPen(c.separator);
    painter->setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one more pixel than the rectangle's width and height,
    // so the rectangle is shrunk to keep the outline inside. The same holds for the frames drawn
    // further down.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int COwnerDrawMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  // The one-pixel margins keep the items off the outline that drawPrimitive puts around the menu.
  if (metric == PM_MenuHMargin || metric == PM_MenuVMargin || metric == PM_MenuPanelWidth)
    return 1;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize COwnerDrawMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                            const QWidget* widget) const {
  // The cast gives null for an option of another kind, and such requests go to the base style.
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (!item || (type != CT_MenuItem && type != CT_MenuBarItem))
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  const QFontMetrics metrics(item->font);
  if (type == CT_MenuBarItem) {
    QString text = item->text;
    // Ampersands mark the underlined letter and take no room when drawn, so they are not measured.
    text.remove(QLatin1Char('&'));
    return COwnerDrawMenu::MeasureItem(COwnerDrawMenu::MenuBarItemData(metrics.horizontalAdvance(text)))
        .expandedTo(QSize(0, COwnerDrawMenu::ItemHeight(metrics.height())));
  }
  if (item->menuItemType == QStyleOptionMenuItem::Separator)
    return COwnerDrawMenu::MeasureItem(COwnerDrawMenu::PopupItemData(
        COwnerDrawMenu::SeparatorHeight(metrics.height()), 0, 0));
  QString caption = item->text.section(QLatin1Char('\t'), 0, 0);
  caption.remove(QLatin1Char('&'));
  // The caption gets eight extra pixels, which become the least gap before the shortcut. Caption
  // 100 and shortcut 40 make an item 190 wide: the caption fills 30 to 130, and the shortcut,
  // ending 12 before the right edge, starts at 138.
  const QString shortcut = item->text.section(QLatin1Char('\t'), 1);
  // The menu's widest caption and shortcut: Qt asks per item and takes the widest.
  return COwnerDrawMenu::MeasureItem(COwnerDrawMenu::PopupItemData(COwnerDrawMenu::ItemHeight(metrics.height()),
                                                                   metrics.horizontalAdvance(shortcut),
                                                                   metrics.horizontalAdvance(caption) + 8));
}

void COwnerDrawMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const {
  if (element == CE_MenuItem)
    DrawPopupItem(option, painter, widget);
  else if (element == CE_MenuBarItem)
    DrawBarItem(option, painter, widget);
  else if (element == CE_MenuBarEmptyArea)
    painter->fillRect(option->rect, ColoursOf(option->palette).face);
  else
    QProxyStyle::drawControl(element, option, painter, widget);
}

void COwnerDrawMenuStyle::DrawPopupItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (!item) {
    QProxyStyle::drawControl(CE_MenuItem, option, painter, widget);
    return;
  }
  const Colours c = ColoursOf(item->palette);
  const QRect r = item->rect;
  const bool enabled = item->state & State_Enabled;
  const bool selected = item->state & State_Selected;
  painter->save();
  // A selected separator is drawn like an unselected one, so the highlight never covers its line.
  if (selected && item->menuItemType != QStyleOptionMenuItem::Separator) {
    painter->setPen(c.highlight);
    painter->setBrush(enabled ? c.highlightFill : c.highlightFillDisabled);
    painter->drawRect(r.adjusted(0, 0, -1, -1));
  } else {
    painter->fillRect(QRect(r.left(), r.top(), kIconColumn, r.height()), c.iconColumn);
    painter->fillRect(QRect(r.left() + kIconColumn, r.top(), r.width() - kIconColumn, r.height()), c.background);
  }
  if (item->menuItemType == QStyleOptionMenuItem::Separator) {
    const int middle = r.top() + r.height() / 2;
    painter->setPen(c.separator);
    painter->drawLine(r.left() + kCaptionX, middle, r.right() - 1, middle);
    // The early return needs its own restore to balance the save above.
    painter->restore();
    return;
  }
  QString caption = item->text.section(QLatin1Char('\t'), 0, 0);
  const QString shortcut = item->text.section(QLatin1Char('\t'), 1);
  // Only the drawn caption is shortened; the action's text keeps its carets.
  if (COwnerDrawMenu::s_quickFileListRunning && COwnerDrawMenu::s_quickFileListRunning())
    caption = COwnerDrawMenu::QuickListCaption(caption);
  if (!caption.isEmpty()) {
    painter->setPen(enabled ? c.text : c.separator);
    QFont font = item->font;
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
      font.setBold(true);
    painter->setFont(font);
    // TextShowMnemonic turns the ampersand into an underline under the next letter.
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter->drawText(QRect(r.left() + kCaptionX, r.top(), r.width() - kCaptionX, r.height()),
                      flags | Qt::AlignLeft, caption);
    if (!shortcut.isEmpty())
      painter->drawText(QRect(r.left() + kCaptionX, r.top(), r.width() - kCaptionX - 12, r.height()),
                        flags | Qt::AlignRight, shortcut);
  }
  const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
  if (checked) {
    // Disabled is tested before selected, so a disabled item keeps the pale fill even under the
    // cursor.
    const QColor fill = !enabled ? c.highlightFillDisabled : selected ? c.checkFillSelected : c.highlightFill;
    // Built from two corner points, both included, so the box is 19 pixels wide and stays within
    // the icon strip.
    const QRect box(QPoint(r.left() + 1, r.top() + 1), QPoint(r.left() + 19, r.bottom() - 1));
    painter->setPen(c.highlight);
    painter->setBrush(fill);
    painter->drawRect(box);
    if (item->checkType == QStyleOptionMenuItem::Exclusive) {
      const int x = r.left() + 12;
      const int y = r.top() + r.height() / 2;
      const QColor dot = enabled ? c.text : c.disabledRadio;
      painter->setPen(dot);
      painter->setBrush(dot);
      painter->drawEllipse(QRect(QPoint(x - 4, y - 3), QPoint(x + 2, y + 3)));
    } else {
      // The check mark, drawn where the system's check bitmap stood.
      QPainterPath tick;
      const int x = r.left() + 4;
      const int y = r.top() + r.height() / 2;
      tick.moveTo(x + 2, y);
      tick.lineTo(x + 5, y + 3);
      tick.lineTo(x + 11, y - 4);
      painter->setBrush(Qt::NoBrush);
      painter->setPen(QPen(enabled ? c.text : c.separator, 2));
      painter->drawPath(tick);
    }
  } else if (!item->icon.isNull()) {
    // Reached only for items without a check, as the mark and the icon share the same place.
    item->icon.paint(painter, QRect(r.left() + 2, r.top() + 3, 16, 16), Qt::AlignCenter,
                     enabled ? QIcon::Normal : QIcon::Disabled);
  }
  if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
    // The option is const, so a copy takes the narrow rectangle at the right edge. The base style
    // draws the arrow there with the item's own state and palette.
    QStyleOptionMenuItem arrow = *item;
    arrow.rect = QRect(r.right() - 12, r.top(), 10, r.height());
    QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
  }
  painter->restore();
}

void COwnerDrawMenuStyle::DrawBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (!item) {
    QProxyStyle::drawControl(CE_MenuBarItem, option, painter, widget);
    return;
  }
  const Colours c = ColoursOf(item->palette);
  const QRect r = item->rect;
  // The last four columns are kept free for the shadow of an open item, so the frame and the text
  // use the narrower box in every state and the text doesn't shift when the menu opens.
  const QRect box(r.left(), r.top(), r.width() - 4, r.height());
  const QRect strip(r.right() - 3, r.top(), 4, r.height());
  painter->save();
  painter->fillRect(r, c.face);
  const bool open = item->state & State_Sunken;
  // Only an enabled item lights up under the cursor. An open one is handled first and never shows
  // the highlight.
  const bool hot = (item->state & State_Selected) && (item->state & State_Enabled);
  if (open) {
    painter->setPen(c.darkShadow);
    painter->setBrush(c.pressedFill);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    // The soft shadow: each column darkens what is under it.
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    for (int column = 0; column < 4; ++column) {
      // Column 0 is the outermost. It starts two rows lower than the inner columns and column 1
      // one row lower, which rounds off the upper corner.
      const int firstRow = column == 0 ? 2 : column == 1 ? 1 : 0;
      const int rows = r.height() - (column < 2 ? 2 : column == 2 ? 3 : 4);
      for (int row = firstRow; row < rows; ++row) {
        int h = 0;
        if (row == 1)
          h = column >= 2 ? 1 : 0;
        else if (row == 2)
          h = std::min(column, 2);
        else if (row >= 3)
          h = column;
        // The grey that multiplies the background: h = 0 gives 237, a faint shade, and h = 3 gives
        // 198, the darkest. As h grows with the column, the shadow is strongest next to the item
        // and fades outwards.
        const int v = 255 * (93 - 5 * h) / 100;
        painter->fillRect(QRect(strip.right() - column, r.top() + 4 + row, 1, 1), QColor(v, v, v));
      }
    }
    // The text is drawn next and has to cover the background, not be multiplied with it.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else if (hot) {
    painter->setPen(c.highlight);
    painter->setBrush(c.highlightFill);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
  }
  painter->setPen((item->state & State_Enabled) ? c.text : c.separator);
  painter->setFont(item->font);
  painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, item->text);
  painter->restore();
}
