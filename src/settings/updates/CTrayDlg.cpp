// The update notice's notification-area icon on QSystemTrayIcon.
#include "settings/updates/CTrayDlg.h"

#include "settings/updates/CCheckForUpdatesCommand.h"
#include "settings/updates/UpdateInfo.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QStyle>

// Puts an icon in the notification area and turns clicks on it into a posted command. Open looks
// up the offered version and hands it to OpenWithVersion, which fills the texts and m_newer and
// then shows the icon; OnActivated passes clicks to m_postCommand, and an empty one makes them do
// nothing.
CTrayDlg::CTrayDlg(std::function<void(int)> postCommand, QObject* parent)
    : QObject(parent), m_postCommand(std::move(postCommand)) {}

CTrayDlg::~CTrayDlg() {
  if (m_icon)
    m_icon->hide();
}

bool CTrayDlg::Open() {
  return OpenWithVersion(ReadUpdateInfo());
}

bool CTrayDlg::OpenWithVersion(const QString& latestVersion) {
  m_runningVersion = ReadRegString(QStringLiteral("Application"), QStringLiteral("CurVer"), QString());
  m_latestVersion = latestVersion;
  m_newer = IsUpdateNewer(m_latestVersion, m_runningVersion);
  m_toolTip = QStringLiteral("Trelvar v%1 is available.\r\nClick here to get update.").arg(m_latestVersion);
  // Tested after the fields are set, so ToolTip and IsNewer are valid even when false is returned.
  if (!QSystemTrayIcon::isSystemTrayAvailable())
    return false;
  QIcon icon = QApplication::windowIcon();
  if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    icon = QApplication::style()->standardIcon(QStyle::SP_ArrowUp);
  // A second call replaces the earlier icon, so there is at most one.
  m_icon = std::make_unique<QSystemTrayIcon>(icon);
  // Changes a copy; m_toolTip keeps its CR LF.
  m_icon->setToolTip(QString(m_toolTip).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  connect(m_icon.get(), &QSystemTrayIcon::activated, this, &CTrayDlg::OnActivated);
  m_icon->show();
  return true;
}

void CTrayDlg::OnActivated(QSystemTrayIcon::ActivationReason reason) {
  if ((reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context) && m_postCommand)
    m_postCommand(int(CommandIds::kSlashUPDATES));
}
