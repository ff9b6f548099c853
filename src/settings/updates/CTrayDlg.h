// The notification-area icon that tells of a newer version: its tooltip names
// the offered version, and a left or right click starts "/UPDATES". Where the
// desktop has no tray, Open says so and the caller uses the notice window.
#pragma once

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class CTrayDlg : public QObject {
  Q_OBJECT
public:
  // postCommand posts a command id to the main window.
  explicit CTrayDlg(std::function<void(int)> postCommand, QObject* parent = nullptr);
  ~CTrayDlg() override;

  // Reads the running version (Application\CurVer) and the offered one
  // (ReadUpdateInfo), sets the tooltip and shows the icon. False when the
  // desktop has no tray, and then nothing is shown.
  bool Open();
  // The same with the offered version given.
  bool OpenWithVersion(const QString& latestVersion);

  [[nodiscard]] const QString& ToolTip() const { return m_toolTip; }
  [[nodiscard]] bool IsNewer() const { return m_newer; }
  // A click on the icon: the primary or the context button posts "/UPDATES";
  // double and middle clicks do nothing.
  void OnActivated(QSystemTrayIcon::ActivationReason reason);

private:
  std::function<void(int)> m_postCommand;
  std::unique_ptr<QSystemTrayIcon> m_icon;
  QString m_toolTip = QStringLiteral("New Trelvar version available.");
  QString m_runningVersion;
  QString m_latestVersion;
  bool m_newer = false;
};
