// The about box: version, build date, and the ways to support and updates.
#pragma once

#include "controls/CDialogEx.h"

#include <functional>

class QLabel;

class CAboutDlg : public CDialogEx {
  Q_OBJECT

public:
  // Support (34284) and update checks (34412) are posted through postCommand
  // after the box closed.
  explicit CAboutDlg(std::function<void(int)> postCommand, QWidget* parent = nullptr);

  static QString CaptionText();
  static QString VersionText();
  static QString BuildDateText();

private:
  void CloseAndPost(int commandId);

  std::function<void(int)> m_postCommand;
};
