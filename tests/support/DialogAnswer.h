// Acts on the first modal dialog of a kind once it is up: the script of a
// test for a dialog that a command runs with exec(). The act closes the
// dialog (or not; the modal watchdog then fails the test).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>

#include <functional>

template <typename Dialog>
class DialogAnswer {
public:
  explicit DialogAnswer(std::function<void(Dialog&)> act) {
    auto* timer = new QTimer(&m_owner);
    QObject::connect(timer, &QTimer::timeout, [this, timer, act] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (!dialog)
        return;
      timer->stop();
      ++shown;
      act(*dialog);
    });
    timer->start(0);
  }
  int shown = 0;

private:
  QObject m_owner;
};

// An act that answers: the dialog is closed with OK on true, Cancel on false.
template <typename Dialog>
std::function<void(Dialog&)> AcceptIf(std::function<bool(Dialog&)> act) {
  return [act](Dialog& dialog) {
    if (act(dialog))
      dialog.accept();
    else
      dialog.done(QDialog::Rejected);
  };
}
