// The help window over the help folder's pages.
#include "settings/commands/HelpWindow.h"

#include "util/ShellPrograms.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QPointer<CHelpWindow>& TheWindow() {
  static QPointer<CHelpWindow> window;
  return window;
}

}  // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Trelvar Help"));
  setAttribute(Qt::WA_DeleteOnClose);
  m_browser->setOpenLinks(false);
  connect(m_browser, &QTextBrowser::anchorClicked, this, &CHelpWindow::FollowLink);

  auto* back = new QPushButton(QStringLiteral("Back"), this);
  auto* forward = new QPushButton(QStringLiteral("Forward"), this);
  auto* contents = new QPushButton(QStringLiteral("Contents"), this);
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
  connect(contents, &QPushButton::clicked, this, [this] {
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(m_browser->source().toLocalFile()).absolutePath() +
                                             QStringLiteral("/index.html")));
  });
  connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  auto* row = new QHBoxLayout;
  row->addWidget(back);
  row->addWidget(forward);
  row->addWidget(contents);
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(m_browser);
  layout->addWidget(buttons);
  resize(720, 640);
}

void CHelpWindow::ShowPage(const QString& file) {
  m_browser->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

void CHelpWindow::FollowLink(const QUrl& url) {
  const QUrl target = m_browser->source().resolved(url);
  if (target.isLocalFile())
    m_browser->setSource(target);
  else
    CurrentShellLauncher().OpenUrl(target);
}

CHelpWindow& ShowHelpWindow(const QString& file) {
  QPointer<CHelpWindow>& window = TheWindow();
  if (!window)
    window = new CHelpWindow(QApplication::activeWindow());
  window->ShowPage(file);
  window->show();
  window->raise();
  window->activateWindow();
  return *window;
}

CHelpWindow* OpenHelpWindow() {
  return TheWindow().data();
}
