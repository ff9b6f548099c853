// Reads arbitrary bytes as the files the program's windows read: print job
// files, pen tables and the update information text (the first byte chooses,
// modulo 3). Any input must end in values or the reader's refusal, never a
// crash, a hang or a sanitizer report.
#include "FuzzEnvironment.h"
#include "app/CVantroDoc.h"
#include "entities/DrawObjectContext.h"
#include "print/BatchPrintJobFile.h"
#include "print/PenTableFile.h"
#include "settings/updates/UpdateInfo.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

using Environment = fuzz::ProgramEnvironment;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Environment environment;
  if (size == 0)
    return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  switch (data[0] % 3) {
    case 0: {
      const QString path = environment.Write(QStringLiteral("in.zqj"), bytes);
      CVantroDoc document;
      environment.context.SetCurrentDocument(&document);
      QStringList names;
      QString error;
      (void)ReadJobFile(document.GetDrawingTabs(), path, names, &error);
      environment.context.SetCurrentDocument(nullptr);
      break;
    }
    case 1: {
      (void)environment.Write(QStringLiteral("in.gpt"), bytes);
      std::vector<PenTableItem> table;
      PenTableSwitches switches;
      int usePenTable = 1;
      bool reported = false;
      QString message;
      (void)LoadPenTable(QStringLiteral("in.gpt"), environment.home.path() + QLatin1Char('/'), table,
                         switches, usePenTable, reported, &message);
      break;
    }
    default: {
      const QString text = QString::fromUtf8(bytes);
      UpdateInfo info;
      ParseUpdateInfo(text, info);
      (void)ReadVersionLine(text);
      (void)SafeInstallerFileName(info.file);
      (void)IsUpdateNewer(info.version, RunningUpdateVersion());
      break;
    }
  }
  return 0;
}
