// The replace and reload commands of the image context menu and their rows.
#include "images/ui/ImageContextCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CXFileDialog.h"
#include "images/CBitmapObject.h"
#include "images/CISImageEx.h"
#include "images/GeoReferencing.h"
#include "images/ui/CBitmapCommand.h"
#include "images/ui/CurrentImage.h"
#include "images/ui/WebImageFetcher.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/PathHelpers.h"
#include "util/ShellPrograms.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QUrl>

#include <algorithm>

// Replaces, reloads or extracts the picture of the image that CurrentImageOf finds. A Start() that
// returns true has finished; the reload of a web address is the one case that returns false, and
// it stays running until OnFetched calls EndCommand. Changes to the drawing are prepared on a new
// or cloned object and handed to a transaction with a single commit, so a failure before that
// point leaves the drawing as it was. The rows at the end bind command names and ids to the
// classes, two of them to CReplaceWithCommand.
IMPLEMENT_SERIAL(CReplaceWithCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUpdateImageCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CExtractImageCommand, CCommand, 1, ClassCategory::plain);

// Serves two commands and tells them apart by id: the clipboard one goes its own way, the other
// asks for a file, starting in the folder of the present one with its type selected.
bool CReplaceWithCommand::Start() {
  CBitmapObject* image = CurrentImageOf(*this);
  if (!image)
    return true;
  if (GetCommandId() == CommandIds::kDotCONRWC) {
    ReplaceFromClipboard(*image);
    return true;
  }
  const QFileInfo current(image->GetFileName());
  CXFileDialog dialog(true, current.suffix().toLower(), image->GetFileName(), CBitmapCommand::PictureFilter());
  dialog.m_initialDir = current.absolutePath();
  dialog.m_filterIndex = CBitmapCommand::FilterIndexOf(current.suffix());
  if (dialog.DoModal() == IDOK && !dialog.GetPathName().isEmpty())
    ReplaceImage(*image, dialog.GetPathName());
  return true;
}

QString CReplaceWithCommand::ClipboardFileName(const QString& imageFileName) {
  // The extension is cut with its dot, so the parts join without adding one: "scan" has none and
  // becomes "scan-Clipboard.png".
  const qsizetype dot = FindFileExtension(imageFileName);
  const QString extension = dot >= 0 ? imageFileName.mid(dot) : QStringLiteral(".png");
  return (dot >= 0 ? imageFileName.left(dot) : imageFileName) + QStringLiteral("-Clipboard") + extension;
}

bool CReplaceWithCommand::ReplaceFromClipboard(CBitmapObject& old) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QImage picture = clipboard ? clipboard->image() : QImage();
  if (picture.isNull()) {
    ShowMessageBox(QStringLiteral("No image found in clipboard."), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The stored name may be relative to the image folder. ImagePath is put in front with no
  // separator between, so it has to end in one.
  QString path = NativePathFromStored(old.GetFileName());
  if (!QFileInfo(path).isAbsolute())
    path = GetSettingValues()->ImagePath + path;
  path = ClipboardFileName(path);
  CISImageEx written;
  int result = written.FromQImage(picture);
  if (result == ImageError::kNone) {
    result = written.WriteImageFile(path);
    // A kind with no writer here (a metafile, PCX) is written as PNG.
    if (result == ImageError::kNotSupported || result == ImageError::kBadParam) {
      // ClipboardFileName always leaves an extension to cut here, so a refused
      // "plan-Clipboard.wmf" is tried again as "plan-Clipboard.png".
      path = path.left(FindFileExtension(path)) + QStringLiteral(".png");
      result = written.WriteImageFile(path);
    }
  }
  // The file just written is the one read back.
  if (result != ImageError::kNone || !ReplaceImage(old, path)) {
    ShowMessageBox(QStringLiteral("Error pasting image."), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// Reads the file first, for its pixel size and to be sure it can be read, before the drawing is
// touched.
bool CReplaceWithCommand::ReplaceImage(CBitmapObject& old, const QString& path) {
  const WaitCursor wait;
  CISImageEx probe;
  if (probe.ReadImageFile(path) != ImageError::kNone)
    return false;
  const CFRect frame = old.GetFrameRect();
  // The smaller ratio keeps the proportions and fits both ways: a 400 by 100 pixel picture in a
  // 200 by 100 frame gives min(0.5, 1.0) = 0.5, so it is drawn 200 by 50.
  const double scale = std::min(frame.Width() / probe.GetWidth(), frame.Height() / probe.GetHeight());
  // Turns away an empty frame; written as a negation so that a NaN, which fails every comparison,
  // is refused too.
  if (!(scale > 0.0))
    return false;
  const int layer = CBitmapCommand::NewImageLayer();
  auto replacement = std::make_unique<CBitmapObject>(
      frame.BottomLeft(), CFPoint(probe.GetWidth() * scale, probe.GetHeight() * scale), layer, path);
  replacement->SetFileName(path);
  // The old frame is handed on whole, even where the picture fills just part of it, so a later
  // replacement is fitted to the same frame.
  replacement->SetFrameRect(frame);
  // Erasing and adding share one transaction, so a single undo brings the old image back and
  // removes the new one.
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Erase(&old);
  change.Add(std::move(replacement));
  change.Commit();
  return true;
}

// Constructor and destructor are defined here because the header only forward-declares
// WebImageFetcher, and unique_ptr needs the complete type to delete it.
CUpdateImageCommand::CUpdateImageCommand() = default;

CUpdateImageCommand::~CUpdateImageCommand() = default;

bool CUpdateImageCommand::Start() {
  CBitmapObject* image = CurrentImageOf(*this);
  if (!image)
    return true;
  if (!WebImageFetcher::IsWebAddress(image->GetFileName())) {
    Reload(*image, image->GetFileName());
    return true;
  }
  // Asked for by the user: the command waits for the picture.
  m_image = image;
  m_fetcher = std::make_unique<WebImageFetcher>();
  // The command is no QObject: the fetcher it owns is the connection's context.
  QObject::connect(m_fetcher.get(), &WebImageFetcher::Finished, m_fetcher.get(), [this](bool ok) { OnFetched(ok); });
  // The connection is made before the fetch starts, so that no Finished signal can be missed.
  if (!m_fetcher->Start(image->GetFileName())) {
    ShowMessageBox(m_fetcher->ErrorText(), MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  return false;
}

// The fetcher exists only for a web address, hence the null check. The fetch is stopped before the
// base class handles the cancel.
void CUpdateImageCommand::OnCancel() {
  if (m_fetcher)
    m_fetcher->Abort();
  CCommand::OnCancel();
}

// The image may have been erased during the wait, so m_image is first compared as a bare pointer
// with a fresh lookup and used only when they agree. Success links the image to the saved file
// instead of the web address. Each outcome ends the command.
void CUpdateImageCommand::OnFetched(bool ok) {
  if (!ok)
    ShowMessageBox(m_fetcher->ErrorText(), MB_OK | MB_ICONEXCLAMATION);
  else if (CurrentImageOf(*this) != m_image)
    ShowMessageBox(QStringLiteral("The image was erased while its picture was fetched."), MB_OK | MB_ICONEXCLAMATION);
  else
    Reload(*m_image, m_fetcher->SavedPath());
  EndCommand();
}

void CUpdateImageCommand::Reload(CBitmapObject& image, const QString& linkedFile) {
  // Reloaded as a changed copy, so undo brings the old picture back.
  std::unique_ptr<CDrawObject> copy = image.Clone();
  auto& changed = static_cast<CBitmapObject&>(*copy);
  // The link is set before UpdateImage, which loads from it. If that fails the copy is dropped and
  // the image keeps its old link and picture.
  changed.SetFileName(linkedFile);
  QString message;
  if (!changed.UpdateImage(message)) {
    ShowMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(&image, std::move(copy));
  change.Commit();
}

bool CExtractImageCommand::Start() {
  CBitmapObject* image = CurrentImageOf(*this);
  if (!image)
    return true;
  const QFileInfo source(image->GetFileName());
  const QString proposed =
      source.isAbsolute() ? image->GetFileName() : GetSettingValues()->ImagePath + image->GetFileName();
  CXFileDialog dialog(false, source.suffix(), QFileInfo(proposed).fileName(), QStringLiteral("All Files (*.*)|*.*||"));
  dialog.m_title = QStringLiteral("Image Folder");
  dialog.m_initialDir = QFileInfo(proposed).absolutePath();
  if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
    return true;
  QString written;
  // The path actually written comes back in the second argument, and the steps below use it rather
  // than the name picked in the dialog.
  const int code = image->ExtractImage(dialog.GetPathName(), written);
  if (code != ImageError::kNone) {
    // Said only of a picture that was written: a failed write says so.
    ShowMessageBox(QStringLiteral("The image could not be extracted to < %1 >: %2")
                       .arg(dialog.GetPathName(), CISImageEx::GetErrorText(code)),
                   MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  QString question =
      QStringLiteral("Image was extracted and saved to: < %1 >\n\nWould you like to open the folder?").arg(written);
  if (GetSettingValues()->SaveWorldFileWithExtractedImage != 0) {
    const QString worldFile = MakeWorldFileName(written);
    // The pixel size is taken from the file just written, so the world file describes that
    // picture. A failure here does not undo the extraction; it is put in front of the question.
    if (!image->WriteWorldFile(worldFile, IsMetricUnit() != 0, QImageReader(written).size()))
      question = QStringLiteral("The world file < %1 > could not be written.\n\n").arg(worldFile) + question;
  }
  if (ShowMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
    CurrentShellLauncher().OpenUrl(QUrl::fromLocalFile(QFileInfo(written).absolutePath()));
  return true;
}

namespace {

constexpr CommandRow kImageContextCommandRows[] = {
    {".CONREP", CommandIds::kDotCONREP, RUNTIME_CLASS(CReplaceWithCommand)},
    {".CONRWC", CommandIds::kDotCONRWC, RUNTIME_CLASS(CReplaceWithCommand)},
    {".CONUPD", CommandIds::kDotCONUPD, RUNTIME_CLASS(CUpdateImageCommand)},
    {".CONTEXTEXTIMG", CommandIds::kDotCONTEXTEXTIMG, RUNTIME_CLASS(CExtractImageCommand)},
};

}  // namespace

COMMAND_FAMILY(ImageContextCommands, CommandSet::kMain, kImageContextCommandRows)
