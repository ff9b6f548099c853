// The program's main window. For now it only carries the program's name;
// command bars, prompt bars and drawing tabs come with the application shell.
#pragma once

#include <QMainWindow>

class CMainFrame : public QMainWindow {
  Q_OBJECT
public:
  explicit CMainFrame(QWidget* parent = nullptr);
};
