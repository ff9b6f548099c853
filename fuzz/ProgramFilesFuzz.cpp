// Reads arbitrary bytes as the files the program's windows read: print job
// files, pen tables, the update information text, the registry store,
// toolbar transfer files (".key"), printer settings (a ".prb" device block
// and its ".pra" text), drawing lock files, "PrintPlot.fil" and Plotters.cfg,
// and the plotter command file a pen plot sends. The first byte chooses,
// modulo the count. Any input must end in values or the reader's refusal,
// never a crash, a hang or a sanitizer report; what a reader accepted it
// writes back so that it reads again the same.
#include "FuzzEnvironment.h"
#include "app/CVantroDoc.h"
#include "app/DrawingLockFile.h"
#include "display/CViewWorld.h"
#include "entities/DrawObjectContext.h"
#include "platform/Registry.h"
#include "print/BatchPrintJobFile.h"
#include "print/CHPGLDC.h"
#include "print/PenTableFile.h"
#include "print/PlotterModels.h"
#include "print/PrintPlotFile.h"
#include "print/PrintSettingsFiles.h"
#include "print/PrinterDeviceSettings.h"
#include "settings/toolbars/ToolbarTransfer.h"
#include "settings/updates/UpdateInfo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

namespace {

using Environment = fuzz::ProgramEnvironment;

enum Reader : int {
  kJobFiles,
  kPenTables,
  kUpdateInfo,
  kRegistryStore,
  kToolbarTransfer,
  kPrinterSettings,
  kLockFiles,
  kPrintPlotFile,
  kPlotterCommandFile,
  kReaderCount
};

// A system of one printer that measures every device alike.
class OnePrinter : public PrinterSystem {
public:
  [[nodiscard]] QStringList PrinterNames() const override { return {QStringLiteral("Plotter")}; }
  [[nodiscard]] QString DefaultPrinterName() const override { return QStringLiteral("Plotter"); }
  bool PageMetrics(const CPrinterDeviceSettings&, PrinterPageMetrics& out) const override {
    out.paper = CFPoint(8.5, 11.0);
    out.printable = CFPoint(8.0, 10.5);
    out.offset = CFPoint(0.25, 0.25);
    return true;
  }
};

void ReadJob(Environment& environment, const QByteArray& bytes) {
  const QString path = environment.Write(QStringLiteral("in.zqj"), bytes);
  CVantroDoc document;
  environment.context.SetCurrentDocument(&document);
  QStringList names;
  QString error;
  (void)ReadJobFile(document.GetDrawingTabs(), path, names, &error);
  environment.context.SetCurrentDocument(nullptr);
}

void ReadPens(const Environment& environment, const QByteArray& bytes) {
  (void)environment.Write(QStringLiteral("in.gpt"), bytes);
  std::vector<PenTableItem> table;
  PenTableSwitches switches;
  int usePenTable = 1;
  bool reported = false;
  QString message;
  (void)LoadPenTable(QStringLiteral("in.gpt"), environment.home.path() + QLatin1Char('/'), table, switches,
                     usePenTable, reported, &message);
}

void ReadUpdateInfo(const QByteArray& bytes) {
  const QString text = QString::fromUtf8(bytes);
  UpdateInfo info;
  ParseUpdateInfo(text, info);
  (void)ReadVersionLine(text);
  (void)SafeInstallerFileName(info.file);
  (void)IsUpdateNewer(info.version, RunningUpdateVersion());
}

// Every key and value of a store, in order.
void Walk(const tv::Registry& store, const QString& path, QStringList& out, int depth) {
  if (depth > 600)
    return;
  for (const QString& name : store.ValueNames(path))
    out << path + u'|' + name + u'=' + store.ReadValue(path, name).value_or(QStringLiteral("<none>"));
  for (const QString& key : store.SubKeyNames(path)) {
    out << path + u'\\' + key;
    Walk(store, path.isEmpty() ? key : path + u'\\' + key, out, depth + 1);
  }
}

// What a store loaded it saves whole: the saved file loads cleanly to the same keys and values.
void ReadRegistry(const Environment& environment, const QByteArray& bytes) {
  tv::Registry store(environment.Write(QStringLiteral("Registry.txt"), bytes));
  (void)store.Load();
  QStringList before;
  Walk(store, QString(), before, 0);
  if (!store.Save())
    return;
  tv::Registry again(store.FilePath());
  if (!again.Load())
    std::abort();  // a store the program saved does not load
  QStringList after;
  Walk(again, QString(), after, 0);
  if (after != before)
    std::abort();  // the save lost or changed what was loaded
}

void ReadToolbars(const Environment& environment, const QByteArray& bytes) {
  tv::Registry store;
  const tv::RegistryScope scope(store);
  (void)ImportToolbarTransferFile(environment.Write(kToolbarTransferFileName, bytes));
}

// The device block (even "how") or the text of a named print setting; a
// block that loads saves as it was read.
void ReadPrinterSettings(const Environment& environment, const QByteArray& bytes, int how) {
  const QString folder = environment.home.path() + QLatin1Char('/');
  static const OnePrinter kSystem;
  if (how % 2 == 0) {
    (void)environment.Write(QStringLiteral("in.prb"), bytes);
    CPrinterDeviceSettings device(folder);
    if (device.LoadDeviceBlock(QStringLiteral("in.prb"), kSystem) != 0)
      return;
    PrintMargins margins;
    CFPoint paper;
    (void)device.GetMarginsAndPaperSize(kSystem, margins, paper);
    if (device.SaveDeviceBlock(QStringLiteral("out.prb")) != 0)
      return;
    CPrinterDeviceSettings again(folder);
    if (again.LoadDeviceBlock(QStringLiteral("out.prb"), kSystem) != 0 ||
        again.DeviceModeBlock() != device.DeviceModeBlock() || again.DeviceNamesBlock() != device.DeviceNamesBlock())
      std::abort();  // a block the program wrote does not read back as it was
    return;
  }
  (void)environment.Write(QStringLiteral("in.pra"), bytes);
  const CPrintSettingsFiles files(folder);
  CPrintSettingsText record;
  PrintSettingsValues values;
  (void)files.ReadPrintSettingsText(record, values, QStringLiteral("in.pra"));
  CPrinterDeviceSettings device(folder);
  (void)files.ReadPrintSettingsPair(QStringLiteral("in"), device, record, values, kSystem);
}

void ReadLock(const Environment& environment, const QByteArray& bytes) {
  const QString drawing = environment.home.filePath(QStringLiteral("plan.zqd"));
  (void)environment.Write(QFileInfo(DrawingLockFile::LockFileName(drawing)).fileName(), bytes);
  DrawingLockFile::Holder holder;
  if (!DrawingLockFile::Read(drawing, holder))
    return;
  (void)DrawingLockFile::ParseOwnerId(holder.owner);
  (void)DrawingLockFile::IsHolderRunning(holder.owner);
  const QString own = DrawingLockFile::MakeOwnerId();
  // Another's lock is never ours to release.
  if (DrawingLockFile::IsOwnedBy(drawing, own) || DrawingLockFile::Release(drawing, own))
    std::abort();
}

// "PrintPlot.fil" (even "how") or Plotters.cfg.
void ReadPlotterFiles(const Environment& environment, const QByteArray& bytes, int how) {
  if (how % 2 == 0) {
    const QString path = environment.Write(QStringLiteral("PrintPlot.fil"), bytes);
    CConfiguration configuration;
    configuration.SetDefaults();
    (void)ReadPlotterSettings(configuration, path, true);
    return;
  }
  (void)ReadPlotterModels(environment.Write(QStringLiteral("Plotters.cfg"), bytes));
}

// A plot of one line to a file, its sections sent from the command file.
void PlotWithCommandFile(const Environment& environment, const QByteArray& bytes, int how) {
  HPGLPlotterSettings settings;
  static const int kDialects[] = {1, 2, 3, 100};
  settings.type = kDialects[how % 4];
  settings.plotCommandFile = environment.Write(QStringLiteral("Plotter.cmd"), bytes);
  CViewWorld view;
  view.resolution = 1016.0;
  view.SetMargin(0);
  view.SetDeviceRect({0, 0, 1016 * 4, 1016 * 3});
  view.SetWorldRect(CFRect(0.0, 3.0, 4.0, 0.0));
  const QString output = environment.home.filePath(QStringLiteral("plot.plt"));
  QFile::remove(output);
  HPGLPlotPrompts prompts{[](const QString&) { return true; }, [](const QString&) {}};
  CHPGLDC plot(view, output, settings, prompts);
  plot.DrawLine(CFPoint(0.5, 0.5), CFPoint(3.5, 2.5), 0);
  (void)plot.ReadPlotterCommandFile(settings.plotCommandFile, QStringLiteral("*deinit"));
  (void)plot.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Environment environment;
  if (size == 0)
    return 0;
  const int how = data[0] / kReaderCount;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  switch (data[0] % kReaderCount) {
    case kJobFiles:
      ReadJob(environment, bytes);
      break;
    case kPenTables:
      ReadPens(environment, bytes);
      break;
    case kUpdateInfo:
      ReadUpdateInfo(bytes);
      break;
    case kRegistryStore:
      ReadRegistry(environment, bytes);
      break;
    case kToolbarTransfer:
      ReadToolbars(environment, bytes);
      break;
    case kPrinterSettings:
      ReadPrinterSettings(environment, bytes, how);
      break;
    case kLockFiles:
      ReadLock(environment, bytes);
      break;
    case kPrintPlotFile:
      ReadPlotterFiles(environment, bytes, how);
      break;
    default:
      PlotWithCommandFile(environment, bytes, how);
      break;
  }
  return 0;
}
