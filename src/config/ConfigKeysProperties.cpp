// Keys of the properties of new objects: current properties, layers and layer
// states, layers of new objects, linetypes, viewports, components and the macro globals.
#include "config/CConfiguration.h"
#include "config/ConfigKeyTable.h"
#include "config/SpecialKeys.h"

void AppendPropertyKeys(ConfigKeyList& keys) {
  using enum ConfigKeyKind;
  keys.insert(keys.end(), {
      // Current properties
      {"ByLayerColor", Flag, TV_SETTING(ByLayerColor)},
      {"ByLayerLineWidth", Flag, TV_SETTING(ByLayerLineWidth)},
      {"ByLayerLineType", Flag, TV_SETTING(ByLayerLineType)},
      {"LineType", Integer, TV_SETTING(LineType)},
      {"LineWidth", Integer, TV_SETTING(LineWidth)},
      {"Width", Integer, TV_SETTING(LineWidth)},
      {"LineColor", Colour, TV_SETTING(LineColor)},
      {"Color", Colour, TV_SETTING(LineColor)},
      {"CurrentLayer", Layer, TV_SETTING(CurrentLayer), CurrentLayerKey},
      {"Layer", Layer, TV_SETTING(CurrentLayer), CurrentLayerKey},
      // Layers and layer states
      {"AllLayerEdit", Flag, TV_SETTING(AllLayerEdit)},
      {"ActivateProtectedLayers", Flag, TV_SETTING(ActivateProtectedLayers)},
      {"AddToLockedLayer", Flag, TV_SETTING(AddToLockedLayer)},
      {"LayerSearchMode", Flag, TV_SETTING(LayerSearchMode)},
      {"MoveLayerNameWithData", Flag, TV_SETTING(MoveLayerNameWithData)},
      {"RestoreHiddenLayerStatus", Flag, TV_SETTING(RestoreHiddenLayerStatus)},
      {"RestoreProtectedLayerStatus", Flag, TV_SETTING(RestoreProtectedLayerStatus)},
      {"RestoreNoPrintLayerStatus", Flag, TV_SETTING(RestoreNoPrintLayerStatus)},
      {"SaveAllNamedLayers", Flag, TV_SETTING(SaveAllNamedLayers)},
      {"ShortLayerList", Integer, TV_SETTING(ShortLayerList)},
      {"MergeConflictMode", Integer, TV_SETTING(MergeConflictMode)},
      {"MergeLayerOffset", Integer, TV_SETTING(MergeLayerOffset)},
      {"LayerStateLoadMethod", Integer, TV_SETTING(LayerStateLoadMethod)},
      {"ActivateLockedLayers", Ignored, std::nullopt},
      {"QuickLayerStateDefaultName", Ignored, std::nullopt},
      {"MaxLayers", Integer, TV_SETTING(MaxLayers), MaxLayersKey},
      // Layers of new objects
      {"ExplodeDestinationLayer", Integer, TV_SETTING(ExplodeDestinationLayer)},
      {"ComponentLayer", Integer, TV_SETTING(ComponentLayer), ComponentLayerKey},
      {"ImageLayer", Integer, TV_SETTING(ImageLayer), ImageLayerKey},
      {"HatchLayer", Integer, TV_SETTING(HatchLayer), HatchLayerKey},
      {"FillLayer", Integer, TV_SETTING(FillLayer), FillLayerKey},
      // Linetypes
      {"UseSymbolicLineTypeScale", Flag, TV_SETTING(UseSymbolicLineTypeScale)},
      {"UseContourLineTypeScale", Flag, TV_SETTING(UseContourLineTypeScale)},
      {"LineTypeScale", Real, TV_SETTING(LineTypeScale)},
      {"SymbolicLineTypeScale", Real, TV_SETTING(SymbolicLineTypeScale)},
      {"ContourLineTypeScale", Real, TV_SETTING(ContourLineTypeScale)},
      {"DrawingLinetypeFile", Text, TV_SETTING(DrawingLinetypeFile)},
      {"LinetypeFile", Text, TV_SETTING(LinetypeFile), LinetypeFileKey},
      // Viewports and layout tabs
      {"VPScaleBorder", Flag, TV_SETTING(VPScaleBorder)},
      {"VPRotateBorder", Flag, TV_SETTING(VPRotateBorder)},
      {"EscTwiceCancelViewportModes", Flag, TV_SETTING(EscTwiceCancelViewportModes)},
      {"ShowXRefsLayersInViewportLayersMgr", Flag, TV_SETTING(ShowXRefsLayersInViewportLayersMgr)},
      {"HideCurrentLayerAllowed", Flag, TV_SETTING(HideCurrentLayerAllowed)},
      {"HideOriginPt", Flag, TV_SETTING(HideOriginPt)},
      {"MakeLayoutTabCopy", Flag, TV_SETTING(MakeLayoutTabCopy)},
      {"ShowTINSurfaceAsFill", Flag, TV_SETTING(ShowTINSurfaceAsFill)},
      {"OnLayoutTabShowAllLayers", Flag, TV_SETTING(OnLayoutTabShowAllLayers)},
      {"MaintainSeparateLayoutLayers", Flag, TV_SETTING(MaintainSeparateLayoutLayers)},
      {"VPPlacement", Integer, TV_SETTING(VPPlacement)},
      {"VPBorderType", Integer, TV_SETTING(VPBorderType)},
      {"VPBorderColor", Integer, TV_SETTING(VPBorderColor)},
      {"VPDefaultLayers", Integer, TV_SETTING(VPDefaultLayers)},
      // Components and external references
      {"XRefPlacementMode", Flag, TV_SETTING(XRefPlacementMode)},
      {"ComponentImage", Flag, TV_SETTING(ComponentImage)},
      {"ComponentBlotout", Flag, TV_SETTING(ComponentBlotout)},
      {"ComponentDefLayers", Flag, TV_SETTING(ComponentDefLayers)},
      {"ComponentScaleX", Real, TV_SETTING(ComponentScaleX)},
      {"ComponentScaleY", Real, TV_SETTING(ComponentScaleY)},
      {"XRefBaseX", Real, TV_SETTING(XRefBaseX)},
      {"XRefBaseY", Real, TV_SETTING(XRefBaseY)},
      {"ComponentRotate", FreeAngle, TV_SETTING(ComponentRotate)},
      // Macro global lists
      {"GlobalInts", List, std::nullopt, GlobalIntsKey},
      {"GlobalDoubles", List, std::nullopt, GlobalDoublesKey},
      {"GlobalPoints", List, std::nullopt, GlobalPointsKey},
      {"GlobalIntStrings", List, std::nullopt, GlobalStringsKey},
      {"GlobalStrings", List, std::nullopt, GlobalStringsKey},
  });
}
