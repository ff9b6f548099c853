// The executable's start: the display check, the application object and the run.
#include "app/ui/Startup.h"

#include "TrelvarVersion.h"
#include "app/CommandLine.h"
#include "app/ui/CVantroApp.h"
#include "app/ui/ProgramConfigServices.h"
#include "app/ui/TrelvarApplication.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandLayerExemptions.h"
#include "layers/ui/LayerSideMenu.h"
#include "commands/PickListDialogs.h"
#include "config/CConfiguration.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "display/PaintWarnings.h"
#include "display/ui/PaintWarningBoxes.h"
#include "util/FileResult.h"
#include "config/ConfigServices.h"
#include "controls/QtFileDialogService.h"
#include "components/ui/browser/ThumbnailFileDialogService.h"
#include "display/DisplayContext.h"
#include "drawing/LinetypeStroker.h"
#include "geometry/CFTransform.h"
#include "commands/CMacroProcessor.h"
#include "macro/MacroText.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "platform/ui/QtMessageBoxService.h"
#include "settings/updates/CScrollWheelIncDlg.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/ui/FieldToFinishLabelDoors.h"
#include "util/FormulaParser.h"
#include "util/InputState.h"
#include "util/UtilServices.h"
#include "app/ui/DigitizerSession.h"
#include "util/ui/NetworkReachability.h"
#include "util/ui/SystemBeep.h"

#include <QApplication>
#include <QFileInfo>
#include <clocale>
#include <csignal>

namespace tv {

QString VersionText() {
  return QStringLiteral("Trelvar %1").arg(QStringLiteral(TRELVAR_VERSION));
}

bool PrepareDisplay() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    return true;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
    // Cursor moves and confinement need X11; Wayland sessions offer it through XWayland.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
  }
  return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void ResetNumericLocale() {
  std::setlocale(LC_NUMERIC, "C");
}

void ConfigureApplication() {
  ResetNumericLocale();
  // A write past the file-size limit then fails with its own error, which a
  // save reports, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication::setApplicationName(QStringLiteral("Trelvar"));
  QApplication::setApplicationVersion(QStringLiteral(TRELVAR_VERSION));
  QApplication::setOrganizationName(QStringLiteral("Trelvar Application"));
}

void LoadConfiguration() {
  CConfiguration* configuration = GetConfiguration();
  configuration->LinetypeTrace = 0;
  configuration->SetProgramFolder(ProgramFolder());
  // What the defaults could not find is told before the file is read, as
  // when they showed it themselves.
  ShowResultMessages(configuration->SetDefaults());
  configuration->GetDataFolder();
  const QString path = configuration->GetCfgPath() + QStringLiteral("Trelvar.cfg");
  const bool existed = QFileInfo::exists(path);
  // A missing file keeps the defaults (the reader writes it anew); any other
  // failure is told, and the defaults stay.
  if (!configuration->OnOpenDocument(path) && existed)
    MessageBox(QStringLiteral("Unable to load/save Trelvar.cfg for the following reason:\n") +
                   configuration->LastReadError + QStringLiteral("\nUsing default configuration."),
               MB_OK | MB_ICONWARNING);
  // Its own file follows, so a value the field-to-finish dialogs stored wins.
  ReadFieldToFinishSettings(GetFieldToFinishSettings(), FieldToFinishFilePath());
}

void InstallMacroProcessor() {
  // The drawing's settings carry the macro engine's universal points; the
  // frame, the view and the current drawing answer the rest, and the
  // configuration file holds the field-to-finish section.
  SetConfigServices(&GetProgramConfigServices());
  SetPaintWarningsShower(&ShowPaintWarnings);
  SetExpertModeQuery([] { return GetMacroProcessor().IsExpertMode(); });
  // The model's short notices ("Nothing to Unerase") reach the view's prompt line.
  SetPromptLineHandler([](const QString& text) { GetCommandProcessor().GetHost().SetPrompt(text); });
  SetMacroTextRunner([](const QString& text) { TypeMacroText(GetCommandProcessor(), text); });
  GetConfigServices().FormulaParser().SetContext(&GetMacroProcessor());
}

void RemoveMacroProcessor() {
  SetPaintWarningsShower(nullptr);
  SetConfigServices(nullptr);
  SetExpertModeQuery(nullptr);
  SetPromptLineHandler(nullptr);
  SetMacroTextRunner(nullptr);
  GetConfigServices().FormulaParser().SetContext(nullptr);
}

QString CommandLineOutput(const QStringList& arguments, bool& exitNow, int& exitStatus) {
  const CommandLineInfo info = ParseCommandLineArguments(arguments, QString());
  exitNow = info.request != CommandLineInfo::Request::Run;
  exitStatus = info.request == CommandLineInfo::Request::UnknownOption ? 2 : 0;
  if (info.request == CommandLineInfo::Request::UnknownOption)
    return UnknownOptionText(info.unknownOption);
  if (info.request == CommandLineInfo::Request::Help)
    return CommandLineHelpText();
  if (info.request == CommandLineInfo::Request::Version)
    return VersionText() + QLatin1Char('\n');
  return {};
}

int RunMainLoop() {
  CVantroApp application;
  if (!application.InitInstance(QCoreApplication::arguments().mid(1)))
    return 1;
  return QApplication::exec();
}

int RunTrelvar(int argc, char** argv) {
  TrelvarApplication app(argc, argv);
  ConfigureApplication();

  QtMessageBoxService messageBoxes;
  QtFileDialogService fileDialogs;
  ThumbnailFileDialogService thumbnailDialogs(fileDialogs);
  FileDialogServiceScope useFileDialogs(thumbnailDialogs);
  MessageBoxServiceScope useDialogs(messageBoxes);
  InstallInputStateFilter();
  InstallSystemBeepSounds();
  InstallNetworkReachability();
  // The geometry library has no Qt; its few user messages come through here.
  SetGeometryMessageHandler(
      [](const char* text) { MessageBox(QString::fromUtf8(text), MB_OK | MB_ICONWARNING); });

  const QStringList notCopied = FillDataFolderOnFirstRun();
  if (!notCopied.isEmpty())
    qWarning("Trelvar: %lld program files could not be copied into the data folder %s, first: %s",
             static_cast<long long>(notCopied.size()), qPrintable(DataFolder()),
             qPrintable(notCopied.first()));

  // The utilities' length texts are the configuration's, in the drawing unit.
  SetDistanceFormatter([](double length, int places, int trim, int blank) {
    return GetConfiguration()->FormatDistance(length, places, trim != 0, blank != 0);
  });
  // Objects draw their linetypes through the display context, which sits below the stroker.
  SetLinetypeStroker(&DrawLinetypedPath);
  // The layer tables learn from the command rows which commands pass their locks.
  SetLayerRuleExemptions(&CommandRowLayerExemptions());
  // The commands' layer list is the layer commands' quick list.
  SetLayerListMaker(&MakeLayerQuickList);
  InstallMacroProcessor();
  InstallScrollWheelIncDialog(true);
  // The label doors open the field-to-finish dialog on the current drawing.
  InstallFieldToFinishLabelDoors(&GetCurrentDocument);
  int result = 1;
  {
    // Opened before the configuration is read, which takes the tablet's keys only then.
    DigitizerSession digitizer;
    CVantroApp application;
    if (application.InitInstance(QCoreApplication::arguments().mid(1)))
      result = application.ExitInstance(QApplication::exec());
  }
  // Its commands are QObjects: they go while the Qt application lives.
  DeleteCommandProcessor();
  RemoveMacroProcessor();
  RemoveFieldToFinishLabelDoors();
  InstallScrollWheelIncDialog(false);
  SetDistanceFormatter(nullptr);
  SetGeometryMessageHandler(nullptr);
  SetLinetypeStroker(nullptr);
  SetLayerRuleExemptions(nullptr);
  SetLayerListMaker(nullptr);
  return result;
}

}  // namespace tv
