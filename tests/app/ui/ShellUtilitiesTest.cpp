// The tray icon and its notice fallback, the docked dialog bars, the version
// text for plug-ins and the small colour and pair services.
#include "TrelvarVersion.h"
#include "app/ui/CInitDialogBar.h"
#include "app/ui/CSimpleTray.h"
#include "app/ui/FrameUtilities.h"
#include "controls/CStatusBarMsgWnd.h"
#include "platform/LockKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <QPixmap>

#include <array>
#include <cstring>

namespace {

// Covers small helpers around the main window, mostly through their return values and the widgets
// they leave behind. The tray tests replace the query for a notification area, so they run the
// same on any desktop, and count pop-up windows to see where a notice went. The dialog bar is
// tested through a subclass that counts its layouts. This helper supplies a non-null icon, which
// the tray needs before it can be added.
QIcon SomeIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::red);
  return QIcon(pixmap);
}

struct TrayAvailable {
  // SetTrayQuery hands back the query it replaces. That one is kept and set again in the
  // destructor, so the override ends with the test's scope.
  explicit TrayAvailable(bool available) : previous(CSimpleTray::SetTrayQuery([available] { return available; })) {}
  ~TrayAvailable() { CSimpleTray::SetTrayQuery(previous); }
  CSimpleTray::TrayQuery previous;
};

int OpenNotices() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    count += qobject_cast<CStatusBarMsgWnd*>(widget) != nullptr ? 1 : 0;
  return count;
}

}  // namespace

TEST(ShellUtilities, VersionTextNeverWritesPastTheBuffer) {
  const std::string whole = "Trelvar Pro Ver " TRELVAR_VERSION;
  // The sizes cover no buffer at all, room for the terminator only, a cut text, one byte too few,
  // an exact fit and room to spare.
  for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(5), whole.size(), whole.size() + 1,
                                 std::size_t(64)}) {
    std::array<char, 80> buffer;
    buffer.fill('#');
    // The result is the full length with its terminator whatever the size, so a caller can learn
    // the room it needs from a call with size 0.
    EXPECT_EQ(GetVersionText(buffer.data(), size), whole.size() + 1) << size;
    if (size > 0) {
      // One byte is kept for the terminator: a size of 5 holds "Trel".
      const std::size_t copied = std::min(whole.size(), size - 1);
      EXPECT_EQ(std::string(buffer.data()), whole.substr(0, copied)) << size;
    }
    // The filler must survive from the given size onwards; for size 0 that is the whole array.
    for (std::size_t i = size; i < buffer.size(); ++i)
      ASSERT_EQ(buffer[i], '#') << "written past a buffer of " << size << " at " << i;
  }
}

TEST(ShellUtilities, SelectionTextColourAndPairs) {
  const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
  EXPECT_EQ(GetSelectionTextColor(0, 0xFFFFFF), RGB(highlight.red(), highlight.green(), highlight.blue()));
  EXPECT_EQ(GetSelectionTextColor(0, 0xC0C0C0), 0xFFE7D6u);
  EXPECT_EQ(GetSelectionTextColor(0xFFE7D6, 0xFFFFFF), 0u);
  EXPECT_EQ(GetSelectionTextColor(0x0000FF, 0xFFFFFF), 0xFFE729u);
  EXPECT_FALSE(IntPairDiffers({3, 4}, 3, 4));
  // Order counts: the same two numbers swapped are a different pair.
  EXPECT_TRUE(IntPairDiffers({3, 4}, 4, 3));
  EXPECT_TRUE(IntPairDiffers({3, 4}, 3, 5));
}

TEST(ShellUtilities, TrayIconAddsOnceKeepsAShortTipAndRemovesOnce) {
  TrayAvailable tray(true);
  CSimpleTray icon;
  icon.Add();
  EXPECT_FALSE(icon.IsAdded()) << "no icon yet";
  icon.SetTip(QString(100, QLatin1Char('t')));
  EXPECT_EQ(icon.Tip().size(), CSimpleTray::kTipLength);
  // A null icon does not count as one, so the Add after it still has no effect.
  icon.SetIcon(QIcon());  // ignored
  icon.Add();
  EXPECT_FALSE(icon.IsAdded());
  icon.SetIcon(SomeIcon());
  icon.Add();
  EXPECT_TRUE(icon.IsAdded());
  icon.Remove();
  EXPECT_FALSE(icon.IsAdded());
  // A second removal changes nothing and must not fail.
  icon.Remove();
  EXPECT_FALSE(icon.IsAdded());
}

TEST(ShellUtilities, WithoutANotificationAreaTheNoticeGoesToThePopUpWindow) {
  TrayAvailable tray(false);
  QMainWindow owner;
  CSimpleTray icon(&owner);
  icon.SetIcon(SomeIcon());
  icon.Add();
  EXPECT_FALSE(icon.IsAdded());
  // Compared as a difference, so notice windows already open do not disturb the check.
  const int before = OpenNotices();
  icon.ShowNotice(QStringLiteral("Update"), QStringLiteral("A new version is ready."));
  EXPECT_EQ(OpenNotices(), before + 1);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // The notice is a top-level window of its own, so it is deleted here and not left to later
    // counts.
    if (qobject_cast<CStatusBarMsgWnd*>(widget))
      delete widget;
  }
}

namespace {

class CountingBar : public CBottomDialogBar {
public:
  int layouts = 0;

protected:
  void LayoutControls() override { ++layouts; }
};

}  // namespace

TEST(ShellUtilities, DialogBarInitialisesOnceDocksAndLaysOutOnEverySize) {
  QMainWindow frame;
  frame.resize(800, 600);
  auto* bar = new CountingBar;
  // Without a frame Create refuses and leaves the bar uninitialised, so the same bar can still be
  // created properly below. The label is given the bar as parent and is therefore freed with it.
  EXPECT_FALSE(bar->Create(nullptr, new QLabel(QStringLiteral("x"), bar), 1));
  EXPECT_FALSE(bar->IsInitialised());
  ASSERT_TRUE(bar->Create(&frame, new QLabel(QStringLiteral("bar")), 402));
  EXPECT_TRUE(bar->IsInitialised());
  EXPECT_EQ(frame.dockWidgetArea(bar), Qt::BottomDockWidgetArea);
  frame.show();
  // Counted from here because docking and showing may already have laid the bar out.
  const int before = bar->layouts;
  bar->resize(bar->width() + 20, bar->height() + 10);
  QApplication::processEvents();
  EXPECT_GT(bar->layouts, before);
  const QRect was = bar->geometry();
  bar->RaiseBy100();
  // The top moves up by 100 and the height grows by 100, so the bottom edge stays where it was.
  EXPECT_EQ(bar->geometry(), QRect(was.x(), was.y() - 100, was.width(), was.height() + 100));
}

TEST(ShellUtilities, LockKeysAreUnknownOffX11) {
  // The xcb platform plugin means a real X server, whose key state the test cannot know. Elsewhere
  // the answer is an empty optional, which differs from "off".
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    GTEST_SKIP() << "on X11 the state is the server's";
  EXPECT_FALSE(IsCapsLockOn().has_value());
  EXPECT_FALSE(IsNumLockOn().has_value());
}
