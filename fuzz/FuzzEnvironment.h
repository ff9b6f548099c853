// What the fuzz targets share: message boxes answered by their default
// button, folders of the run's own, and the program-wide objects a reader of
// program files needs.
#pragma once

#include "config/CConfiguration.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzz {

// Answers every box with its default button and keeps no record, so a long
// run does not grow.
class DefaultAnswers : public tv::MessageBoxService {
public:
  int Show(const QString&, const QString&, unsigned type) override {
    return tv::DefaultMessageBoxAnswer(type);
  }
};

// A temporary folder that the data, configuration and cache folders point
// into: no run touches the user's own files.
struct PrivateHome {
  PrivateHome() {
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
  }
  // The input as a file of that name in the folder; a file that cannot be
  // written stops the run, as no finding could be trusted after it.
  [[nodiscard]] QString Write(const QString& name, const QByteArray& bytes) const {
    const QString path = home.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
      std::abort();
    return path;
  }
  QTemporaryDir home;
};

// Boxes answered by default, a drawing-object context, and the
// configuration's globals on their defaults, as in a run of the program.
struct ProgramEnvironment : PrivateHome {
  ProgramEnvironment() {
    tv::InstallMessageBoxService(&boxes);
    SetDrawObjectContext(&context);
    (void)CreateConfigurationGlobals();
    GetConfiguration()->SetDefaults();
  }
  DefaultAnswers boxes;
  TestDrawObjectContext context;
};

}  // namespace fuzz
