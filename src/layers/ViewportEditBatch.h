// The edit batch file of a viewport: a macro template named by the
// viewport's "EDBatchFile", prepared with its scale and layer filled in
// before it runs after a model-tab edit begins.
#pragma once

#include "entities/CLayerTable.h"
#include "geometry/CFRect.h"

#include <QString>

class CLayerTable;
class CViewport;

struct ViewportEditBatch {
  QString path;      // the prepared copy; empty when there is none
  QString templatePath; // the template it was made from (native path)
  // The template lies outside the trusted batch folder: it came with a
  // drawing and runs only after the user agreed.
  bool needsConsent = false;
};

// Reads the template named by the viewport (with "$ZNWPATH" as the data
// folder), replaces "$VPSCALE" (1 over the scale, 4 decimals) and
// "$VPLAYER" (the layer's name, else its number; characters that would end a
// macro statement or parameter are replaced) in every line, and writes the
// copy "EDxxxVPxxx" with the template's extension into the temporary
// folder. A missing template is logged; nothing is prepared then.
ViewportEditBatch RunViewportEditBatchFile(const CViewport& viewport, const CLayerTable& layers,
                                           const QString& temporaryFolder);

// The layer name as it may stand in a macro line.
QString MacroSafeLayerName(const QString& name);

// What ".VPED" hands to the model-tab zoom ".ZMVP" (runtime only), and the
// edit mode it leaves the program in until "ED" leaves it again.
struct ViewportModelEdit {
  CFRect modelWindow;
  QString batchPath;
  bool pending = false;
  bool active = false;
  // The drawing whose drawing-tab layer states were kept; compared, never followed.
  const void* document = nullptr;
  LayerBits savedDisplayed{};
  int savedCurrentLayer = 0;
  int savedHideCurrentLayerAllowed = 0;
};
ViewportModelEdit& GetViewportModelEdit();
