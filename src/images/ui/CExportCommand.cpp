// The export command "XP" and its row.
#include "images/ui/CExportCommand.h"

#include "app/ForeignFileWriter.h"
#include "app/CVantroDoc.h"
#include "util/ui/ShowFileResult.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "commands/ExportPathHandOver.h"
#include "config/DataFolders.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CXFileDialog.h"
#include "formats/ui/DWGOptionsDialogs.h"
#include "geometry/CFRect.h"
#include "images/CISImageEx.h"
#include "images/ClipboardDrawings.h"
#include "images/ViewPictureFile.h"
#include "images/ui/ExportDialogs.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"
#include "util/MailMessage.h"
#include "util/ShellPrograms.h"

#include <QFileInfo>
#include <QMimeData>

// Leads through a chain of modal dialogs inside Start and exports what was chosen before the
// command ends. The picture routes share CaptureView, which renders the view and turns it into a
// CISImageEx copy. That copy goes to the clipboard or, through ExportViewBitmapToFile, to disk
// with its world file; the e-mail route attaches the file written that way. Drawings go through
// ExportDWG and the foreign file writer instead, and points are left to another command. A path
// handed over beforehand skips the dialogs.
IMPLEMENT_SERIAL(CExportCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kPictureFilter = QStringLiteral(
    "JPEG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.GIF|BMP Files (*.bmp)|*.bmp|TIFF Files (*.tif)|*.tif|PNG "
    "Files (*.png)|*.png||");
// The order counts: ExportDWG takes filter index 1 as DWG and lists its two folders in the same
// sequence.
const QString kDrawingFilter =
    QStringLiteral("AutoCAD Drawings (*.dwg)|*.dwg|AutoCAD Drawings (*.dxf)|*.dxf||");

// The chosen name with the dialog's extension when it has none.
QString WithDefaultExtension(const QString& path, const QString& extension) {
  // "plan" becomes "plan.jpg" and "plan.png" stays. Whatever follows the last dot counts as an
  // extension, so "site.v2" stays too.
  return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + extension : path;
}

// The save dialogs' overwrite question; true to go on.
bool MayWriteExportFile(const QString& path) {
  return !QFileInfo::exists(path) ||
         ShowMessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                        MB_YESNO | MB_ICONWARNING) == IDYES;
}

}  // namespace

bool CExportCommand::Start() {
  // Taken once: the next "XP" asks again.
  if (const QString path = TakePendingExportPath(); !path.isEmpty()) {
    // Runs before the digitizer is suspended, so this early return has nothing to resume.
    ExportViewBitmapToFile(path);
    return true;
  }
  ::SuspendDigitizer();
  UpdatePromptBar(kTitleBar, GetTitle());
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();
  // The branches below are nested and none of them returns, because each outcome has to reach
  // ResumeDigitizer at the end.
  CExportBitmapOrVectorDialog kind;
  if (kind.exec() == QDialog::Accepted) {
    if (kind.m_choice == CExportBitmapOrVectorDialog::kChoiceBitmap) {
      CommandView* view = GetCommandView();
      CExportBitmapSizeDialog size(view ? view->GetClientSize() : QSize());
      size.exec();
      // The size dialog reports through m_next, not through the result of exec.
      if (size.m_next) {
        CExportBitmapToDialog target;
        if (target.exec() == QDialog::Accepted) {
          if (target.m_choice == CExportBitmapToDialog::kChoiceClipboard)
            ExportViewBitmapToClipboard();
          else if (target.m_choice == CExportBitmapToDialog::kChoiceFile)
            ExportBitmapToChosenFile();
          else if (target.m_choice == CExportBitmapToDialog::kChoiceEmail)
            ExportBitmapToEmail();
        }
      }
    } else if (kind.m_choice == CExportBitmapOrVectorDialog::kChoiceDwg) {
      ExportDWG();
    } else if (kind.m_choice == CExportBitmapOrVectorDialog::kChoicePoints) {
      Host().PostCommand(CommandIds::kX3);
    }
  }
  ::ResumeDigitizer(1);
  return true;
}

QString CExportCommand::DrawingTitle() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  // Only the last extension is cut: "site.v2.dwg" gives "site.v2". A missing document or an
  // unnamed drawing gives "Untitled".
  const QString title = document ? QFileInfo(document->GetDrawingName()).completeBaseName() : QString();
  return title.isEmpty() ? QStringLiteral("Untitled") : title;
}

// Checks the size, renders the view, then converts the result to the export copy, stopping at the
// first step that fails. Callers must not use copy or window after false. With no view it returns
// false without a message.
bool CExportCommand::CaptureView(bool forFile, CISImageEx& copy, CFRect& window) {
  const WaitCursor wait;
  const Settings& settings = *GetSettingValues();
  // The whole view counts for file captures only; the clipboard picture keeps the configured size
  // even when m_wholeView is set.
  const bool wholeView = forFile && m_wholeView;
  // Sizes come from the configuration file too, which the size dialog never checked.
  if (!wholeView && (settings.ImageWidth < 1 || settings.ImageHeight < 1 ||
                     settings.ImageWidth > kMaxExportPictureSide || settings.ImageHeight > kMaxExportPictureSide)) {
    ShowMessageBox(QStringLiteral("The bitmap size %1 X %2 cannot be exported: width and height must be from 1 to %3.")
                       .arg(settings.ImageWidth)
                       .arg(settings.ImageHeight)
                       .arg(kMaxExportPictureSide),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  CommandView* view = GetCommandView();
  if (!view)
    return false;
  view->HideCursorMarks();
  QImage picture;
  const COLORREF background = ExportBackgroundColor(settings.ImageBackgroundColor, settings.BackgroundColor);
  if (!view->RenderDrawingPicture(QSize(settings.ImageWidth, settings.ImageHeight), background, wholeView, picture,
                                  window)) {
    // The cast comes first so that the product is formed in 64 bits: 1600 x 1200 x 4 is 7,680,000,
    // but large sides could exceed an int.
    ShowMessageBox(CISImageEx::GetAllocationMessage(qint64(settings.ImageWidth) * settings.ImageHeight * 4),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const int made = MakeExportCopy(picture, settings.ImageInColor != 0, copy);
  if (made != ImageError::kNone) {
    ShowMessageBox(CISImageEx::GetErrorText(made), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// The data object is handed over to the clipboard by the move, and success is announced only after
// Publish accepted it.
void CExportCommand::ExportViewBitmapToClipboard() {
  CISImageEx copy;
  CFRect window;
  if (!CaptureView(false, copy, window))
    return;
  auto data = std::make_unique<QMimeData>();
  data->setImageData(copy.ToQImage());
  if (!GetClipboardAccess().Publish(std::move(data))) {
    ShowPromptMessage(QStringLiteral("Cannot open clipboard. Nothing was copied."));
    return;
  }
  ShowPromptMessage(QStringLiteral("Bitmap copied to clipboard!"));
}

int CExportCommand::ExportViewBitmapToFile(const QString& path) {
  // Tested before the capture, so a name with an unsupported extension costs no rendering.
  if (!IsViewPictureExtension(path)) {
    ShowMessageBox(QStringLiteral("Unrecognized image format - cannot save!"), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  CISImageEx copy;
  CFRect window;
  if (!CaptureView(true, copy, window))
    return 0;
  // window, filled by CaptureView, ties the pixels to drawing coordinates for the world file.
  const ViewPictureWrite written =
      WriteViewPictureFile(copy, path, window, IsMetricUnit() != 0);
  if (written.imageError != ImageError::kNone) {
    ShowMessageBox(QStringLiteral("The image could not be saved to < %1 >: %2")
                       .arg(path, CISImageEx::GetErrorText(written.imageError)),
                   MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  // A lost world file is reported but still counts as success, since the picture itself is on
  // disk. ExportBitmapToEmail therefore goes on in that case.
  if (!written.worldFileWritten)
    ShowMessageBox(QStringLiteral("The world file < %1 > could not be written.").arg(written.worldFile),
                   MB_OK | MB_ICONEXCLAMATION);
  return 1;
}

void CExportCommand::ExportBitmapToChosenFile() {
  Settings& configuration = *GetSettingValues();
  CXFileDialog dialog(false, QStringLiteral("jpg"), DrawingTitle() + QStringLiteral(".jpg"), kPictureFilter);
  dialog.m_initialDir = configuration.ImagePath;
  if (dialog.DoModal() != IDOK)
    return;
  // The extension is added before the overwrite question, so the question is about the name that
  // will really be written.
  const QString path = WithDefaultExtension(dialog.GetPathName(), QStringLiteral("jpg"));
  if (!MayWriteExportFile(path))
    return;
  // Declining to overwrite leaves the remembered folder alone. It is stored before the export, so
  // it stays even if writing then fails.
  if (!configuration.LockPath)
    configuration.ImagePath = GetFileFolder(path);
  ExportViewBitmapToFile(path);
}

void CExportCommand::ExportBitmapToEmail() {
  const QString path = GetDataFolder() + DrawingTitle() + QStringLiteral(".jpg");
  // ExportViewBitmapToFile has shown its own message when it does not return 1.
  if (ExportViewBitmapToFile(path) != 1)
    return;
  MailMessage message;
  message.attachments = {path};
  // Shared by both ways of failing: a refusal when StartMail returns, and a bad result code that
  // reaches the callback later.
  auto failed = [path](const QString& reason) {
    ShowMessageBox(QStringLiteral("Error Sending File\n\nThe image was saved to < %1 > and could not be attached to "
                                  "an e-mail: %2")
                       .arg(path, reason),
                   MB_OK | MB_ICONEXCLAMATION);
  };
  // The command may have ended when the mail program does: the answer keeps
  // only copies.
  auto finished = [message, failed](int code) {
    if (code != kMailSent)
      failed(MailResultText(code, message));
  };
  QString refusal;
  if (!StartMail(message, finished, refusal))
    failed(refusal);
}

void CExportCommand::ExportBitmapWithSizeDialog() {
  // The whole view takes its size from the window, so there is no size to ask for.
  if (m_wholeView) {
    ExportBitmapToChosenFile();
    return;
  }
  CommandView* view = GetCommandView();
  CExportBitmapSizeDialog size(view ? view->GetClientSize() : QSize());
  size.exec();
  if (size.m_next)
    ExportBitmapToChosenFile();
}

void CExportCommand::ExportDWG() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return;
  Settings& configuration = *GetSettingValues();
  CXFileDialog dialog(false, QStringLiteral("dwg"), DrawingTitle() + QStringLiteral(".dwg"), kDrawingFilter);
  QString folder = configuration.DWGPath;
  // "/drawings/" becomes "/drawings", while a lone "/" is kept because cutting it would leave no
  // folder.
  if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
    folder.chop(1);
  dialog.m_initialDir = folder;
  dialog.m_typeFolders = {configuration.DWGPath, configuration.DXFPath};
  dialog.m_optionMode = 1;
  dialog.m_options = RunDWGSaveOptionsFromFileDialog;
  if (dialog.DoModal() != IDOK)
    return;
  const QString path = WithDefaultExtension(dialog.GetPathName(), QStringLiteral("dwg"));
  if (!MayWriteExportFile(path))
    return;
  // The filter selected in the dialog decides which folder is remembered: index 1 updates DWGPath,
  // the other one DXFPath.
  if (!configuration.LockPath)
    (dialog.m_filterIndex == 1 ? configuration.DWGPath : configuration.DXFPath) = GetFileFolder(path);
  const WaitCursor wait;
  FileResult result;
  // A thrown error becomes a failed result, so ShowFileResult reports both kinds of failure and
  // Start still gets to resume the digitizer.
  try {
    result = SaveForeignDrawing(*document, path, false);
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage());
  }
  ShowFileResult(result);
}

namespace {

constexpr CommandRow kExportCommandRows[] = {
    {"XP", CommandIds::kXP, RUNTIME_CLASS(CExportCommand), "Export", "File"},
};

}  // namespace

COMMAND_FAMILY(ExportCommands, CommandSet::kMain, kExportCommandRows)
