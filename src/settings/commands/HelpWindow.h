// The program's own help window: the shipped HTML pages in a text browser,
// for a desktop that has no browser to show them.
#pragma once

#include <QDialog>

class QTextBrowser;
class QUrl;

class CHelpWindow : public QDialog {
public:
  explicit CHelpWindow(QWidget* parent = nullptr);

  // Shows the page (a file of the help folder); links between pages stay in
  // the window, addresses of the web go to the desktop.
  void ShowPage(const QString& file);
  [[nodiscard]] QTextBrowser& Browser() const { return *m_browser; }

private:
  void FollowLink(const QUrl& url);

  QTextBrowser* m_browser;
};

// Opens the page in the one help window (made on first need, raised when it
// is already open) and returns the window.
CHelpWindow& ShowHelpWindow(const QString& file);
// The help window while one is open, else nullptr.
CHelpWindow* OpenHelpWindow();
