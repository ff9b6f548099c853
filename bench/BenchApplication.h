// The one application object of a benchmark run: widgets need one, Qt allows
// one per process, and whichever benchmark runs first makes it.
#pragma once

#include <QApplication>

inline QApplication& BenchApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
    return *existing;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tv_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives as long as the process
  return *application;
}
