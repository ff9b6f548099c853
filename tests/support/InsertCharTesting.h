// For tests of the special-character menu: the data folder's list file
// written for one test (and put back after it), and an answer that picks an
// entry of the menu once it pops up.
#pragma once

#include "platform/Folders.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Windows-1252 lines, as a user keeps them.
inline const QByteArray kTestInsertCharList =
    "Degree \xB0,\xB0\r\nEuro \x80,\x80\r\nOmega,937\r\nSeparator\r\nBad,12x\r\n;a note\r\n";

class ScopedInsertCharList {
public:
  explicit ScopedInsertCharList(const QByteArray& content = kTestInsertCharList)
      : m_path(QDir(tv::DataFolder()).filePath(QStringLiteral("InsertChar.txt"))) {
    QDir().mkpath(tv::DataFolder());
    QFile old(m_path);
    m_existed = old.open(QIODevice::ReadOnly);
    if (m_existed)
      m_old = old.readAll();
    old.close();
    QFile file(m_path);
    m_written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
  }
  ~ScopedInsertCharList() {
    QFile file(m_path);
    if (!m_existed)
      file.remove();
    else if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      file.write(m_old);
  }
  ScopedInsertCharList(const ScopedInsertCharList&) = delete;
  ScopedInsertCharList& operator=(const ScopedInsertCharList&) = delete;
  [[nodiscard]] bool Written() const { return m_written; }

private:
  QString m_path;
  QByteArray m_old;
  bool m_existed = false;
  bool m_written = false;
};

// Once a popup menu is up: notes its entries ("-" a separator, a disabled
// entry in brackets) and triggers the entry of that text, or closes the menu
// with Escape when it has none.
class PopupMenuAnswer {
public:
  explicit PopupMenuAnswer(QString choice) {
    auto* timer = new QTimer(&m_owner);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [this, timer, choice] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || !menu->isVisible())
        return;
      timer->stop();
      ++shown;
      QAction* pick = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator())
          entries << QStringLiteral("-");
        else
          entries << (action->isEnabled() ? action->text() : QLatin1Char('[') + action->text() + QLatin1Char(']'));
        if (!action->isSeparator() && action->isEnabled() && action->text() == choice)
          pick = action;
      }
      if (pick != nullptr) {
        menu->setActiveAction(pick);
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        QTest::keyClick(menu, Qt::Key_Escape);
      }
    });
    timer->start();
  }
  int shown = 0;
  QStringList entries;

private:
  QObject m_owner;
};
