// The program's icon in the desktop's notification area, with its tip text.
// Where the desktop has no notification area the icon is not shown and a
// notice goes to the pop-up notice window instead.
#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

class QSystemTrayIcon;
class QWidget;

class CSimpleTray {
public:
  // The tip holds at most this many characters; a longer one is cut.
  static constexpr int kTipLength = 63;

  // `owner` is the window the fallback notice belongs to.
  explicit CSimpleTray(QWidget* owner = nullptr);
  ~CSimpleTray();
  CSimpleTray(const CSimpleTray&) = delete;
  CSimpleTray& operator=(const CSimpleTray&) = delete;

  // Shows the icon; nothing without an icon, when already added or when the
  // desktop has no notification area.
  void Add();
  // Takes the icon away when added; a second call does nothing.
  void Remove();
  // A null icon is ignored.
  void SetIcon(const QIcon& icon);
  void SetTip(const QString& tip);
  [[nodiscard]] bool IsAdded() const { return m_added; }
  [[nodiscard]] const QString& Tip() const { return m_tip; }
  // A message from the icon when it is added, else in the pop-up notice window.
  void ShowNotice(const QString& title, const QString& text);
  // Called when the icon is clicked.
  void SetActivated(std::function<void()> activated) { m_activated = std::move(activated); }

  // Tests and desktops without a tray: answers whether a notification area exists.
  using TrayQuery = std::function<bool()>;
  static TrayQuery SetTrayQuery(TrayQuery query);

private:
  QWidget* m_owner;
  bool m_added = false;
  QIcon m_icon;
  QString m_tip;
  std::unique_ptr<QSystemTrayIcon> m_tray;
  std::function<void()> m_activated;
};
