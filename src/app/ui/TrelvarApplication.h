// The application object of the program: an event whose handling runs out of
// memory is stopped with a message instead of ending the program.
#pragma once

#include <QApplication>

#include <functional>

class TrelvarApplication : public QApplication {
public:
  TrelvarApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one event's handling: a std::bad_alloc from it is told to the user and
// answers false, once its allocations are freed; anything else passes through.
bool HandleWithoutRunningOutOfMemory(const std::function<bool()>& handle);
