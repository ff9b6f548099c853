// The image placement command and its row.
#include "images/ui/CBitmapCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "config/CConfiguration.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CXFileDialog.h"
#include "images/CBitmapObject.h"
#include "images/CISImageEx.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

IMPLEMENT_SERIAL(CBitmapCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kImageExtKey = QStringLiteral("Misc");
const QString kImageExtValue = QStringLiteral("LastImageExt");

constexpr std::array kPictureFilterExtensions{"jpg", "tif", "gif", "png", "bmp", "wmf"};

}  // namespace

const QString& CBitmapCommand::PictureFilter() {
  static const QString kFilter = QStringLiteral(
      "JPG Files (*.JPG)|*.JPG|TIFF Files (*.TIF)|*.TIF|GIF Files (*.GIF)|*.GIF|PNG Files (*.PNG)|*.PNG|"
      "BMP Files (*.BMP)|*.BMP|WMF Files (*.WMF)|*.WMF|All files (*.*)|*.*||");
  return kFilter;
}

int CBitmapCommand::FilterIndexOf(const QString& extension) {
  for (size_t i = 0; i < kPictureFilterExtensions.size(); ++i) {
    if (extension.compare(QLatin1String(kPictureFilterExtensions[i]), Qt::CaseInsensitive) == 0)
      return int(i) + 1;
  }
  return 1;
}

QString CBitmapCommand::GetPrompt() const {
  return (GetStep() == 0 ? QStringLiteral("Enter first corner> ") : QStringLiteral("Enter next corner> ")) +
         GetInputText();
}

CCommandResult CBitmapCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (step == 0) {
    m_first = m_second = point;
    DrawRubberRect(m_first, m_second);
    m_bandDrawn = true;
    return {};
  }
  EraseRubberBand();
  m_second = point;
  LoadImageFile();
  return CCommandResult(CCommandResult::kDone);
}

void CBitmapCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != 1)
    return;
  EraseRubberBand();
  m_second = point;
  DrawRubberRect(m_first, m_second);
  m_bandDrawn = true;
}

void CBitmapCommand::EraseRubberBand() {
  if (m_bandDrawn)
    DrawRubberRect(m_first, m_second);
  m_bandDrawn = false;
}

void CBitmapCommand::OnCancel() {
  EraseRubberBand();
  CCommand::OnCancel();
}

bool CBitmapCommand::AskImageFile() {
  CConfiguration& configuration = *GetConfiguration();
  CXFileDialog dialog(true, QString(), QString(), PictureFilter());
  dialog.m_title = QStringLiteral("Load Image");
  dialog.m_initialDir = configuration.ImagePath;
  dialog.m_filterIndex = FilterIndexOf(ReadRegString(kImageExtKey, kImageExtValue, QStringLiteral("jpg")));
  if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
    return false;
  m_fileName = dialog.GetPathName();
  const QFileInfo chosen(m_fileName);
  if (configuration.LockPath == 0)
    configuration.ImagePath = chosen.absolutePath() + QLatin1Char('/');
  WriteRegString(kImageExtKey, kImageExtValue, chosen.suffix().toLower(), true);
  return true;
}

bool CBitmapCommand::LoadImageFile() {
  if (m_fileName.isEmpty() && !AskImageFile())
    return false;
  const WaitCursor wait;
  CISImageEx probe;
  const int code = probe.ReadImageFile(m_fileName);
  if (code != ImageError::kNone) {
    ShowMessageBox(QString::asprintf("Error loading image file. Error code: %d", code) + QStringLiteral("\n\n") +
                       CISImageEx::GetErrorText(code),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const CFRect box(m_first, m_second);
  const double scale = std::min(box.Width() / probe.GetWidth(), box.Height() / probe.GetHeight());
  if (!(scale > 0.0))
    return false;
  const CConfiguration& configuration = *GetConfiguration();
  const int layer = configuration.UseCurrentLayerForImages || configuration.ImageLayer < 0
                        ? configuration.CurrentLayer
                        : configuration.ImageLayer;
  auto image = std::make_unique<CBitmapObject>(box.BottomLeft(),
                                               CFPoint(probe.GetWidth() * scale, probe.GetHeight() * scale), layer,
                                               m_fileName);
  image->SetFileName(m_fileName);
  image->SetFrameRect(box);
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(image));
  change.Commit();
  SetCurrentLayer(layer);
  return true;
}

namespace {

constexpr CommandRow kImageCommandRows[] = {
    {"IG", CommandIds::kIG, RUNTIME_CLASS(CBitmapCommand), "Place Image", "Images"},
};

}  // namespace

COMMAND_FAMILY(ImageCommands, CommandSet::kMain, kImageCommandRows)
