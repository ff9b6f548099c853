// The send commands: write the file for the mail, then hand it to the mail program.
#include "settings/commands/SendCommands.h"

#include "app/CVantroDoc.h"
#include "app/ForeignFileWriter.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "images/CISImageEx.h"
#include "images/ViewPictureFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "settings/commands/BugReport.h"
#include "settings/commands/SupportMail.h"
#include "util/CommandIds.h"
#include "util/FileResult.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

// Prepares one file and passes its path to the mail program. CSendCommand::Start settles the base
// name, makes a fresh temporary folder and calls the subclass's WriteFile; an empty path from it
// means no mail is started. Subclasses differ in their extension and in how the file is made: a
// drawing copy, a foreign export or a captured view. m_text carries the base name into WriteFile
// and holds the full path afterwards.
IMPLEMENT_SERIAL(CSendZQDCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSendDWGCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSendDXFCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSendJPGCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSendGIFCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSendTIFCommand, CCommand, 1, ClassCategory::plain);

namespace {

void TellFailure(const FileResult& result, const QString& path) {
  // The result's own reason is preferred; the general sentence with the path is used when it gives
  // none.
  const QString error = result.ErrorText();
  const QString text = error.isEmpty() ? QStringLiteral("The file %1 could not be written.").arg(path) : error;
  ShowMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

QString CSendCommand::MakeAttachmentFolder() {
  // Qt answers an empty path for a temporary folder that does not exist: the
  // mail's folder would then be made in the root folder.
  const QString base = QDir::tempPath();
  if (base.isEmpty() || !QFileInfo(base).isDir())
    return {};
  // Kept after the command ends: the mail program reads the file later.
  QTemporaryDir folder(base + QStringLiteral("/trelvar-mail-XXXXXX"));
  // The empty answer makes Start tell the user and stop before anything is written.
  if (!folder.isValid())
    return {};
  folder.setAutoRemove(false);
  return folder.path() + QLatin1Char('/');
}

QString CSendCommand::TemporaryFolderName() {
  const QString path = QDir::tempPath();
  return path.isEmpty() ? qEnvironmentVariable("TMPDIR") : path;
}

bool CSendCommand::Start() {
  const WaitCursor wait;
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  // Without a document the name stays empty and becomes "Untitled" below. The picture commands can
  // still go on, since they work from the view and not from the document.
  m_text = document ? GetFileBaseName(document->GetDrawingName()) : QString();
  // A new drawing's name is a pattern ("*.zqd"), no file name.
  bool stripped = false;
  if (m_text.isEmpty() || m_text.contains(QLatin1Char('*')))
    m_text = QStringLiteral("Untitled");
  m_text = MakeSafeFileName(m_text, stripped);
  const QString folder = MakeAttachmentFolder();
  if (folder.isEmpty()) {
    ShowMessageBox(QStringLiteral("No folder for the mail's attachment could be made in %1.").arg(TemporaryFolderName()),
                   MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  const QString path = WriteFile(folder);
  if (!path.isEmpty()) {
    // Replaced only now, because WriteFile builds its file name from m_text as the bare base name.
    m_text = path;
    SendDocumentByMail(path);
  }
  return true;
}

bool CSendCommand::CaptureViewToImage(const QString& path) {
  CommandView* view = GetCommandView();
  if (!view)
    return false;
  view->HideCursorMarks();
  const Settings& settings = *GetSettingValues();
  QImage picture;
  CFRect window;
  const COLORREF background = ExportBackgroundColor(settings.ImageBackgroundColor, settings.BackgroundColor);
  CISImageEx image;
  // The order matters: FromQImage runs only when the rendering succeeded, so it never gets a
  // picture from a failed one. Both failures share one message.
  if (!view->RenderDrawingPicture(view->GetClientSize(), background, true, picture, window) ||
      image.FromQImage(picture) != ImageError::kNone) {
    ShowMessageBox(QStringLiteral("The view could not be captured."), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const int error = image.WriteImageFile(path);
  if (error != ImageError::kNone) {
    // The two-argument arg fills both places in one pass, so a "%2" that happens to be part of the
    // path stays as text.
    ShowMessageBox(QStringLiteral("The image could not be saved to < %1 >: %2")
                       .arg(path, CISImageEx::GetErrorText(error)),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

QString CSendZQDCommand::WriteFile(const QString& folder) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return {};
  // An unchanged drawing goes as the file it was read from.
  const QString own = document->GetPathName();
  // All three tests must hold: no unsaved changes, a path ending in ".zqd" in any letter case, and
  // a file really on disk. A new drawing, or one whose path ends in ".dwg", fails them and is
  // written as a copy. The path returned here lies outside the mail's folder, which then stays
  // empty.
  if (!document->IsModified() && own.endsWith(Extension(), Qt::CaseInsensitive) && QFileInfo(own).isFile())
    return own;
  // The folder already ends with a slash, so no separator is added: "/tmp/trelvar-mail-Ab12Cd/",
  // "Plan" and ".zqd" give "/tmp/trelvar-mail-Ab12Cd/Plan.zqd".
  const QString path = folder + m_text + Extension();
  const FileResult result = document->SaveDrawingCopy(path);
  if (!result) {
    TellFailure(result, path);
    return {};
  }
  return path;
}

// Serves the DXF command too, which overrides only Extension(). The ending of the path is the one
// thing that differs between the two exports as SaveForeignDrawing is called here.
QString CSendDWGCommand::WriteFile(const QString& folder) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return {};
  const QString path = folder + m_text + Extension();
  FileResult result;
  try {
    // A thrown CException is turned into a failed result, so both ways of failing meet in the
    // single test below and are told once.
    result = SaveForeignDrawing(*document, path, false);
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage());
  }
  if (!result) {
    TellFailure(result, path);
    return {};
  }
  return path;
}

// Shared by the GIF and TIF commands, which supply only another extension. CaptureViewToImage
// shows its own message for a failed capture or save, so TellFailure is not called here as well.
QString CSendJPGCommand::WriteFile(const QString& folder) {
  const QString path = folder + m_text + Extension();
  return CaptureViewToImage(path) ? path : QString();
}

constexpr CommandRow kSendCommandsRows[] = {
    WithMenu({"/SENDZQD", CommandIds::kSlashSENDZQD, RUNTIME_CLASS(CSendZQDCommand), "Send ZQD Drawing", "File", 4},
             {FrameMenu::kSend, 1, 10, "ZQD Drawing"}),
    WithMenu({"/SENDJPG", CommandIds::kSlashSENDJPG, RUNTIME_CLASS(CSendJPGCommand), "Send JPG Image", "File", 4},
             {FrameMenu::kSend, 1, 40, "JPG Image"}),
    WithMenu({"/SENDGIF", CommandIds::kSlashSENDGIF, RUNTIME_CLASS(CSendGIFCommand), "Send GIF Image", "File", 4},
             {FrameMenu::kSend, 1, 50, "GIF Image"}),
    WithMenu({"/SENDTIF", CommandIds::kSlashSENDTIF, RUNTIME_CLASS(CSendTIFCommand), "Send TIF Image", "File", 4},
             {FrameMenu::kSend, 1, 60, "TIF Image"}),
    WithMenu({"/SENDDWG", CommandIds::kSlashSENDDWG, RUNTIME_CLASS(CSendDWGCommand), "Send DWG Drawing", "File", 4},
             {FrameMenu::kSend, 1, 20, "DWG Drawing"}),
    WithMenu({"/SENDDXF", CommandIds::kSlashSENDDXF, RUNTIME_CLASS(CSendDXFCommand), "Send DXF Drawing", "File", 4},
             {FrameMenu::kSend, 1, 30, "DXF Drawing"}),
};
COMMAND_FAMILY(SendCommands, CommandSet::kMain, kSendCommandsRows)
