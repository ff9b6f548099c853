#include "app/Startup.h"

#include "TrelvarVersion.h"
#include "app/CMainFrame.h"

#include <QApplication>
#include <clocale>

namespace tv {

QString VersionText() {
  return QStringLiteral("Trelvar %1").arg(QStringLiteral(TRELVAR_VERSION));
}

bool PrepareDisplay() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    return true;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
    // Cursor moves and confinement need X11; Wayland sessions offer it through XWayland.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
  }
  return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void ResetNumericLocale() {
  std::setlocale(LC_NUMERIC, "C");
}

void ConfigureApplication() {
  ResetNumericLocale();
  QApplication::setApplicationName(QStringLiteral("Trelvar"));
  QApplication::setApplicationVersion(QStringLiteral(TRELVAR_VERSION));
  QApplication::setOrganizationName(QStringLiteral("Trelvar Application"));
}

int RunMainLoop() {
  CMainFrame frame;
  frame.show();
  return QApplication::exec();
}

int RunTrelvar(int argc, char** argv) {
  QApplication app(argc, argv);
  ConfigureApplication();
  return RunMainLoop();
}

}  // namespace tv
