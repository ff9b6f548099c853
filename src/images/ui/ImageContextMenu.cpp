// The image context menu's items and the running of the one chosen.
#include "images/ui/ImageContextMenu.h"

#include "commands/CCommandProcessor.h"
#include "images/CBitmapObject.h"
#include "images/ui/ImageEditCommands.h"
#include "util/CommandIds.h"

#include <QFileInfo>
#include <QMenu>

namespace {

// Builds the popup menu for an image and starts the command behind the chosen item. Each live item
// carries its command id in data(), and the caller passes that id to RunImageMenuChoice together
// with the same image. The image is made the processor's current object there, which is where the
// commands look for it. Fade items share one command, so their own id is left with
// CFadeImageCommand before it starts.
QAction* AddImageMenuItem(QMenu& menu, const QString& label, quint32 id) {
  QAction* action = menu.addAction(label);
  action->setData(id);
  return action;
}

}  // namespace

std::unique_ptr<QMenu> MakeImageContextMenu(const CBitmapObject& image) {
  auto menu = std::make_unique<QMenu>();
  menu->setTitle(QStringLiteral("Image Menu"));
  // A disabled first line serves as heading, as a popup does not show its own title. It has no
  // data, which reads as id 0.
  menu->addAction(QStringLiteral("Image Menu"))->setEnabled(false);
  menu->addSeparator();
  QAction* drawFirst = AddImageMenuItem(*menu, QStringLiteral("Draw First"), CommandIds::kDrawFirst);
  drawFirst->setCheckable(true);
  // The tick shows the mark as it is when the menu is built; choosing the item flips it in the
  // command.
  drawFirst->setChecked(image.IsDrawnFirst());
  QMenu* fade = menu->addMenu(QStringLiteral("Fade Image"));
  const std::pair<const char*, quint32> fadeItems[] = {
      {"0 % - darkest", CommandIds::kFadeImage0}, {"10%", CommandIds::kFadeImage10},
      {"20%", CommandIds::kFadeImage20},          {"30%", CommandIds::kFadeImage30},
      {"40%", CommandIds::kFadeImage40},          {"50%", CommandIds::kFadeImage50},
      {"60%", CommandIds::kFadeImage60},          {"70%", CommandIds::kFadeImage70},
      {"80%", CommandIds::kFadeImage80},          {"90%", CommandIds::kFadeImage90},
      {"100% - lightest", CommandIds::kFadeImage100},
  };
  for (const auto& [label, id] : fadeItems)
    AddImageMenuItem(*fade, QString::fromLatin1(label), id);
  AddImageMenuItem(*menu, QStringLiteral("Crop Image"), CommandIds::kSlashCROP);
  AddImageMenuItem(*menu, QStringLiteral("Send To Back"), CommandIds::kDotTB);
  QMenu* edit = menu->addMenu(QStringLiteral("Edit"));
  // The file's name in place of "Image": a line to read, not a command.
  const QString name = QFileInfo(image.GetFileName()).fileName();
  edit->addAction(name.isEmpty() ? QStringLiteral("Image") : name)->setEnabled(false);
  AddImageMenuItem(*edit, QStringLiteral("Update"), CommandIds::kDotCONUPD);
  AddImageMenuItem(*edit, QStringLiteral("Replace with File..."), CommandIds::kDotCONREP);
  AddImageMenuItem(*edit, QStringLiteral("Replace with Clipboard..."), CommandIds::kDotCONRWC);
  AddImageMenuItem(*edit, QStringLiteral("Extract Image"), CommandIds::kDotCONTEXTEXTIMG);
  AddImageMenuItem(*edit, QStringLiteral("Rescale Image"), CommandIds::kSlashRESCALEIMAGE);
  // Single-page images get no page item. Pages count from 0 inside and from 1 on screen, so page 0
  // of 3 reads "Showing page 1 of 3".
  if (const int pages = image.GetPageCount(); pages >= 2)
    AddImageMenuItem(*menu, QStringLiteral("Showing page %1 of %2").arg(image.GetPage() + 1).arg(pages),
                     CommandIds::kDotCONTEXTIMAGEPAGE);
  return menu;
}

bool RunImageMenuChoice(CCommandProcessor& processor, CBitmapObject& image, quint32 id) {
  if (id == 0)
    return false;
  quint32 command = id;
  // FadeLevelOfMenuId gives 0 both for the 0 % item and for ids that are no fade item, so
  // kFadeImage0 is tested by name. kFadeImage30 gives 30 and is turned into the fade command;
  // kSlashCROP gives 0 and passes unchanged.
  if (FadeLevelOfMenuId(id) != 0 || id == CommandIds::kFadeImage0) {
    CFadeImageCommand::SetChosenMenuId(id);
    command = CommandIds::kSlashFADEIMAGE;
  }
  // Must come before the command starts, since its Start() asks for the current object and does
  // nothing without one.
  processor.SetCurrentObject(&image);
  return processor.OnCmdMsg(command);
}
