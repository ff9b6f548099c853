// A copy of the program as far as the copy limit sees it, for the tests that
// start several processes: "ready" once started, then on the line "go" it
// takes a slot ("slot S count C") or is refused ("refused C") and asks the
// first copy to come to the front ("restore-sent"). A running copy reports
// each request to come to the front ("restore-request") and ends on "quit"
// or at the end of its input.
#include "app/ui/CInstanceChecker.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tv_instance_helper FOLDER LIMIT\n", stderr);
    return 2;
  }
  QCoreApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const int limit = std::atoi(argv[2]);
  Say("ready");
  std::string line;
  if (!std::getline(std::cin, line) || line != "go")
    return 2;

  CInstanceChecker checker(folder);
  const int count = checker.Check(limit);
  if (count > limit) {
    Say("refused " + std::to_string(count));
    Say(checker.RestoreFoundWindow() ? "restore-sent" : "restore-unheard");
    return 3;
  }
  if (const QString why = checker.ListenForRestore([] { Say("restore-request"); }); !why.isEmpty())
    Say("not-listening " + why.toStdString());
  Say("slot " + std::to_string(checker.Slot()) + " count " + std::to_string(count));

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[64];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0 || std::string(buffer, size_t(got)).find("quit") != std::string::npos)
      QCoreApplication::quit();
  });
  const int result = QCoreApplication::exec();
  checker.Release();
  return result;
}
