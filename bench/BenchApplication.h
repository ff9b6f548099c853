// The one application object of a benchmark run: widgets need one, Qt allows
// one per process, and whichever benchmark runs first makes it.
#pragma once

#include "platform/Registry.h"

#include <QApplication>
#include <QTemporaryDir>

inline QApplication& BenchApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
    return *existing;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Settings and tab files the program keeps go to folders of the run's own.
  static QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
  static int argc = 1;
  static char name[] = "tv_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives as long as the process
  // The dialogs' remembered names and choices go to a store in memory: a run
  // leaves the user's own settings as they were.
  static tv::Registry registry;
  static tv::RegistryScope registryScope(registry);
  return *application;
}
