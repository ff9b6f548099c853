// The deferred paint warnings shown.
#include "display/ui/PaintWarningBoxes.h"

#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "display/PaintWarnings.h"
#include "platform/MessageBoxService.h"

// Takes the kept warnings once into a local copy, then shows the not-found texts before the
// others, each list in order.
void ShowPaintWarnings() {
  const PaintWarningsToShow show = TakePaintWarningsToShow();
  for (const QString& text : show.notFound)
    ShowNotFoundWarning(text);
  for (const QString& text : show.boxes)
    ShowMessageBox(text, MB_OK);
}
