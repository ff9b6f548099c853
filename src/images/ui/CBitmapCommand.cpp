// The image placement command and its row.
#include "images/ui/CBitmapCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CXFileDialog.h"
#include "drawing/ui/DrawingFileFolders.h"
#include "images/CBitmapObject.h"
#include "images/CISImageEx.h"
#include "images/PendingImage.h"
#include "commands/CMacroProcessor.h"
#include "macro/MacroText.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "commands/CommandView.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

IMPLEMENT_SERIAL(CBitmapCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kImageExtKey = QStringLiteral("Misc");
const QString kImageExtValue = QStringLiteral("LastImageExt");
const QString kImageFolderValue = QStringLiteral("LastImageFolder");

// In the order of the single-type entries in PictureFilter(), because FilterIndexOf() turns a
// position here into an entry there. Changing one list alone would select the wrong type.
constexpr std::array kPictureFilterExtensions{"jpg", "tif", "gif", "png", "bmp", "wmf"};

}  // namespace

const QString& CBitmapCommand::PictureFilter() {
  // Every kind that reads comes first, so no picture hides behind one type.
  static const QString kFilter = [] {
    QStringList patterns;
    for (const QString& extension : CISImageEx::ReadableExtensions())
      patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("All Pictures (%1)|%1|").arg(patterns.join(u';')) +
           QStringLiteral(
               "JPG Files (*.JPG)|*.JPG|TIFF Files (*.TIF)|*.TIF|GIF Files (*.GIF)|*.GIF|PNG Files "
               "(*.PNG)|*.PNG|BMP Files (*.BMP)|*.BMP|WMF Files (*.WMF)|*.WMF|All files (*.*)|*.*||");
  }();
  return kFilter;
}

int CBitmapCommand::FilterIndexOf(const QString& extension) {
  for (size_t i = 0; i < kPictureFilterExtensions.size(); ++i) {
    // Entries count from 1 and the first is "All Pictures", so "jpg" at position 0 gives 2 and
    // "wmf" at position 5 gives 7. An extension that is not listed, "jpeg" for one, falls back to
    // 1.
    if (extension.compare(QLatin1String(kPictureFilterExtensions[i]), Qt::CaseInsensitive) == 0)
      return int(i) + 2;  // after "All Pictures"
  }
  return 1;
}

// The pending image is shared and serves one command only. Start() has copied what it needs, and
// clearing it here, however the command ended, keeps the next "IG" from picking up an old box or
// file.
CBitmapCommand::~CBitmapCommand() {
  GetPendingImage().Clear();
}

bool CBitmapCommand::Start() {
  const PendingImage& pending = GetPendingImage();
  m_drawnFirst = GetCommandId() == CommandIds::kDotBING;
  // A name given through SetFileName() before the start wins over the pending one.
  if (m_fileName.isEmpty())
    m_fileName = pending.fileName;
  m_snapshot = pending.snapshot;
  m_pendingRect = pending.rect;
  // Without a pending box the command stays at step 0 and the user gives both corners.
  if (!m_pendingRect.IsEmpty()) {
    m_fixedBox = true;
    PrepareFitBox();
  }
  return false;
}

void CBitmapCommand::PrepareFitBox() {
  CFRect view = m_pendingRect;
  view.InflateByFraction(0.25);
  if (CommandView* commandView = GetCommandView())
    commandView->ZoomToWorldRect(view);
  // The box starts at the corner of the widened view but keeps the pending size, not the view's.
  // No band is drawn yet, so m_bandDrawn stays false and the first mouse move has nothing to
  // erase.
  m_first = view.GetMin();
  m_second = m_first + CFPoint(m_pendingRect.Width(), m_pendingRect.Height());
  // Skips the first corner: the next point goes straight to the placing branch of OnPointInput().
  SetStep(1);
}

QString CBitmapCommand::GetPrompt() const {
  if (GetStep() == 0)
    return QStringLiteral("Enter first corner> ") + GetInputText();
  return (m_drawnFirst ? QStringLiteral("Place image > ") : QStringLiteral("Enter next corner> ")) + GetInputText();
}

CCommandResult CBitmapCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() >= kFileNameStep)
    return {};
  // Gives the step being left: 0 for the first corner, 1 for the second, after which the command
  // stands at kFileNameStep.
  const int step = NextStep();
  if (step == 0) {
    m_first = m_second = point;
    DrawRubberRect(m_first, m_second);
    m_bandDrawn = true;
    return {};
  }
  // Has to come before the corners change, since the band is erased by drawing it again at the
  // same place.
  EraseRubberBand();
  if (m_fixedBox) {
    m_first = point;
    m_second = point + CFPoint(m_pendingRect.Width(), m_pendingRect.Height());
  } else {
    m_second = point;
  }
  // A macro names the file after the corners.
  if (m_fileName.isEmpty() && GetMacroProcessor().IsActive())
    return {};
  // The command is done whether or not an image was added; a cancelled dialog or an unreadable
  // file does not lead back to the corners.
  LoadImageFile();
  return CCommandResult(CCommandResult::kDone);
}

bool CBitmapCommand::OnTextInput(const QString& text) {
  if (GetStep() != kFileNameStep)
    return CCommand::OnTextInput(text);
  QString typed = text;
  if (BeginTextInput(typed) == 0 && CancelIfEscape(IsEscapeTyped()))
    return true;
  const QString trimmed = typed.trimmed();
  // An empty line or a bare "~" leaves m_fileName empty, and LoadImageFile() then opens the file
  // dialog.
  if (!trimmed.isEmpty() && trimmed != QLatin1String("~")) {
    QString path;
    // The text gave no path; the command stays at this step and waits for another line.
    if (GetPathInput(trimmed, path) == 0)
      return true;
    if (TakeMacroAskMarker()) {
      // A macro's name followed by "~" is the folder the file dialog opens in.
      GetSettingValues()->ImagePath = path;
      NormalizeFolder(GetSettingValues()->ImagePath);
      m_fileName.clear();
    } else {
      // A name without a folder is completed from ImagePath.
      MakeFullPath(GetSettingValues()->ImagePath, path);
      m_fileName = path;
    }
  }
  LoadImageFile();
  EndCommand();
  return true;
}

void CBitmapCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != 1)
    return;
  // Erase, move, draw, in this order: m_first and m_second must still hold the drawn corners when
  // the old band is erased.
  EraseRubberBand();
  if (m_fixedBox) {
    m_first = point;
    m_second = point + CFPoint(m_pendingRect.Width(), m_pendingRect.Height());
  } else {
    m_second = point;
  }
  DrawRubberRect(m_first, m_second);
  m_bandDrawn = true;
}

void CBitmapCommand::EraseRubberBand() {
  // Drawing the same rectangle a second time removes it. The flag keeps an extra call from leaving
  // a band on the screen instead.
  if (m_bandDrawn)
    DrawRubberRect(m_first, m_second);
  m_bandDrawn = false;
}

void CBitmapCommand::OnCancel() {
  EraseRubberBand();
  CCommand::OnCancel();
}

bool CBitmapCommand::AskImageFile() {
  return AskPictureFile(m_fileName);
}

int CBitmapCommand::NewImageLayer() {
  const Settings& configuration = *GetSettingValues();
  // A negative ImageLayer means none is set, while 0 is a layer like the others. With ImageLayer 7
  // and CurrentLayer 3 the result is 7, or 3 when UseCurrentLayerForImages is on.
  return configuration.UseCurrentLayerForImages || configuration.ImageLayer < 0 ? configuration.CurrentLayer
                                                                                 : configuration.ImageLayer;
}

bool CBitmapCommand::AskPictureFile(QString& path) {
  Settings& configuration = *GetSettingValues();
  const bool locked = configuration.LockPath != 0;
  CXFileDialog dialog(true, QString(), QString(), PictureFilter());
  dialog.m_title = QStringLiteral("Load Image");
  // Where the user last took a picture from, in this run or an earlier one;
  // the program's own data folder holds none of theirs.
  const QString lastFolder = ReadRegString(kImageExtKey, kImageFolderValue, QString());
  // The remembered folder goes before ImagePath unless the path is locked; a locked path is
  // neither passed over here nor overwritten below.
  dialog.m_initialDir = UserFileFolder(
      !locked && !lastFolder.isEmpty() ? lastFolder : configuration.ImagePath, GetDataFolder());
  dialog.m_filterIndex = 1;
  // On cancel the caller's path, the settings and the remembered values all stay as they were.
  if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
    return false;
  path = dialog.GetPathName();
  const QFileInfo chosen(path);
  if (!locked) {
    // absolutePath() ends without a slash, so one is added: "D:/maps/a.TIF" stores "D:/maps/" as
    // the folder and "tif" as the type.
    configuration.ImagePath = chosen.absolutePath() + QLatin1Char('/');
    WriteRegString(kImageExtKey, kImageFolderValue, configuration.ImagePath, true);
  }
  WriteRegString(kImageExtKey, kImageExtValue, chosen.suffix().toLower(), true);
  return true;
}

bool CBitmapCommand::LoadImageFile() {
  UpdatePromptBar(2, QStringLiteral("Select an Image..."));
  if (m_fileName.isEmpty() && !AskImageFile())
    return false;
  const WaitCursor wait;
  // The probe is read for the pixel width and height and to show that the file can be read; the
  // entity is given the file's name, not these pixels.
  CISImageEx probe;
  const int code = probe.ReadImageFile(m_fileName);
  if (code != ImageError::kNone) {
    ShowMessageBox(QString::asprintf("Error loading image file. Error code: %d", code) + QStringLiteral("\n\n") +
                       CISImageEx::GetErrorText(code),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const CFRect box(m_first, m_second);
  // The smaller ratio makes the whole picture fit. A 400 x 100 picture in a 200 x 100 box gives
  // min(0.5, 1) = 0.5, so it is placed 200 x 50.
  const double scale = std::min(box.Width() / probe.GetWidth(), box.Height() / probe.GetHeight());
  // Two corners on one line give a scale of 0 and nothing is placed. Written as a negation so that
  // a NaN is turned away too.
  if (!(scale > 0.0))
    return false;
  const int layer = NewImageLayer();
  auto image = std::make_unique<CBitmapObject>(box.BottomLeft(),
                                               CFPoint(probe.GetWidth() * scale, probe.GetHeight() * scale), layer,
                                               m_fileName);
  image->SetFileName(m_fileName);
  // The frame keeps the whole dragged box, while the size passed above is that of the fitted
  // picture.
  image->SetFrameRect(box);
  if (m_drawnFirst)
    image->SetDrawnFirst(true);
  if (m_snapshot)
    image->SetXDataInt(QStringLiteral("SNAPSHOT"), 0, 1);
  // The order flag and the snapshot mark are set before this point because Add() takes over the
  // entity and image is empty afterwards. The returns above come before the transaction, so they
  // leave the drawing unchanged.
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(image));
  change.Commit();
  SetCurrentLayer(layer);
  return true;
}

namespace {

// Both rows create the same class; Start() tells them apart by the command id.
constexpr CommandRow kImageCommandRows[] = {
    {"IG", CommandIds::kIG, RUNTIME_CLASS(CBitmapCommand), "Place Image", "Images"},
    {".BING", CommandIds::kDotBING, RUNTIME_CLASS(CBitmapCommand)},
};

}  // namespace

COMMAND_FAMILY(ImageCommands, CommandSet::kMain, kImageCommandRows)
