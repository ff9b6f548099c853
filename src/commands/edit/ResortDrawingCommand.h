// "RS": the whole layout (and, when asked, every component definition and
// every other drawing tab) put into a new drawing order by entity type,
// colour-map print order or layer, in one change level per tab.
#pragma once

#include "commands/CCommand.h"
#include "commands/edit/ResortOrder.h"

class CConfiguration;

class CResortDrawingCommand : public CCommand {
  DECLARE_SERIAL(CResortDrawingCommand)

public:
  bool Start() override;

  // The options the settings give (the layer method from the dialog).
  static ResortOptions OptionsFrom(const CConfiguration& configuration, int layerMethod);
  // The print order list of the colour map; false when it cannot be read.
  bool LoadPrintOrder(const QString& name, ResortOptions& options);
  void RunDialog();
  // The current layout's live objects replaced by copies in the new order.
  void Resort(const ResortOptions& options);
  // Each definition's members put into the new order; blot-out objects held
  // apart in layer mode go first (below the rest), so none is lost.
  void ResortDefinitions(const ResortOptions& options);
  // Every other drawing tab sorted with the same options, its backwards
  // redraw set when asked; the starting tab is current again afterwards.
  void ResortAllTabs(const ResortOptions& options, bool sortTabs, int backwardsRedraw);
};
