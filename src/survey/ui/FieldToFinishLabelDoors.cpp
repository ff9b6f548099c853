// The two label doors opened on the field-to-finish dialog's label modes.
#include "survey/ui/FieldToFinishLabelDoors.h"

#include "platform/MessageBoxService.h"
#include "survey/ui/CFieldToFinishDlg.h"
#include "survey/ui/PointLabelDialogs.h"

#include <utility>

// Lets callers elsewhere open the field-to-finish dialog through two registered functions, each
// showing it in its own mode. The drawing is asked for at every opening, not at installation, so
// the dialog works on whatever drawing is current then. A missing function or drawing gives false
// before a dialog is built.
void InstallFieldToFinishLabelDoors(std::function<DrawingDocument*()> currentDocument) {
  SetPointLabelSettingsOpener([currentDocument] {
    DrawingDocument* document = currentDocument ? currentDocument() : nullptr;
    if (document == nullptr)
      return false;
    // Its OK writes the label settings into the settings file.
    CFieldToFinishDlg dialog(*document, FieldToFinishDialogMode::kPointLabelSettings);
    return dialog.Run() == IDOK;
  });
  // The function may be moved only here, after the first opener has taken its copy.
  SetPointLabelChangeOpener([currentDocument = std::move(currentDocument)](
                                QString& description, bool& editDescription, bool& moveToPointLayer) {
    DrawingDocument* document = currentDocument ? currentDocument() : nullptr;
    if (document == nullptr)
      return false;
    CFieldToFinishDlg dialog(*document, FieldToFinishDialogMode::kChangePointLabels);
    dialog.SetLabelChange(description, editDescription, moveToPointLayer);
    if (dialog.Run() != IDOK)
      return false;
    // The caller's three values change only after OK; a cancelled dialog leaves them alone.
    description = dialog.ChangeDescription();
    editDescription = dialog.EditDescription();
    moveToPointLayer = dialog.MoveToPointLayer();
    return true;
  });
}

void RemoveFieldToFinishLabelDoors() {
  SetPointLabelSettingsOpener({});
  SetPointLabelChangeOpener({});
}
