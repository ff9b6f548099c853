// Keys of text: the current text record, text commands, quick edit,
// attributes, menus, the prompt line and blot-out.
#include "config/CConfiguration.h"
#include "config/ConfigKeyTable.h"
#include "config/SpecialKeys.h"

void AppendTextKeys(ConfigKeyList& keys) {
  using enum ConfigKeyKind;
  keys.insert(keys.end(), {
      // Text settings
      {"TextProportional", Flag, TV_SETTING(TextSettingsRecord.Proportional)},
      {"TextFilled", Flag, TV_SETTING(TextSettingsRecord.Filled)},
      {"TextBold", Flag, TV_SETTING(TextSettingsRecord.Bold)},
      {"TextBlotOut", Flag, TV_SETTING(TextSettingsRecord.BlotOut)},
      {"TextWordWrap", Flag, TV_SETTING(TextSettingsRecord.WordWrap)},
      {"TextColor", Integer, TV_SETTING(TextSettingsRecord.ColorIndex)},
      {"TextBlotOutColor", StrictInteger, TV_SETTING(TextSettingsRecord.BlotOutColor)},
      {"TextBtwnSpace", Real, TV_SETTING(TextSettingsRecord.CharSpacing)},
      {"TextLineSpace", Real, TV_SETTING(TextSettingsRecord.LineSpacing)},
      {"TextAngle", Angle, TV_SETTING(TextSettingsRecord.Angle)},
      {"TextSlant", Angle, TV_SETTING(TextSettingsRecord.Slant)},
      {"TextJust", Character, TV_SETTING(TextSettingsRecord.Justification)},
      {"Font", Text, TV_SETTING(TextSettingsRecord.FontName), FontKey},
      {"TextSize", Real, std::nullopt, TextSizeKey},
      {"TextAspect", Real, std::nullopt, TextAspectKey},
      {"TextLayer", Layer, TV_SETTING(TextSettingsRecord.Layer), TextLayerKey},
      // Text commands
      {"UseCurrentLayerForText", Flag, TV_SETTING(UseCurrentLayerForText)},
      {"TextExplodeMethodMakePersistent", Flag, TV_SETTING(TextExplodeMethodMakePersistent)},
      {"TextMirrorTrueMirror", Flag, TV_SETTING(TextMirrorTrueMirror)},
      {"TextMirrorRetainJustification", Flag, TV_SETTING(TextMirrorRetainJustification)},
      {"TabColumns", Flag, TV_SETTING(TabColumns)},
      {"DraftsmanDeltaToDegree", Flag, TV_SETTING(DraftsmanDeltaToDegree)},
      {"TextIndexerMultiCopy", Flag, TV_SETTING(TextIndexerMultiCopy)},
      {"UseRegularExpression", Flag, TV_SETTING(UseRegularExpression)},
      {"TextExplode2", Integer, TV_SETTING(TextExplode2)},
      {"TabWidth", StrictInteger, TV_SETTING(TabWidth)},
      {"MinCharWidth", Real, TV_SETTING(MinCharWidth)},
      {"RotateHorVerDims", Flag, TV_SETTING(RotateHorVerDims), nullptr, kFullReadOnly},
      // Quick edit
      {"QE_TAB_OK", Flag, TV_SETTING(QE_TAB_OK)},
      {"QE_ESC_OK", Flag, TV_SETTING(QE_ESC_OK)},
      {"QE_CtrlEnter_OK", Flag, TV_SETTING(QE_CtrlEnter_OK)},
      {"QE_DelayTextUpdate", Flag, TV_SETTING(QE_DelayTextUpdate)},
      {"QE_StartTextIfNotFound", Flag, TV_SETTING(QE_StartTextIfNotFound)},
      {"QE_ShowIBeamCursor", Flag, TV_SETTING(QE_ShowIBeamCursor)},
      {"QE_DelayTextSeconds", Real, TV_SETTING(QE_DelayTextSeconds)},
      // Attributes
      {"AtbEditFields", Flag, TV_SETTING(AtbEditFields)},
      {"AtbAutoPlacement", Flag, TV_SETTING(AtbAutoPlacement)},
      {"AtbGlobal", Flag, TV_SETTING(AtbGlobal)},
      {"AtbColor", Integer, TV_SETTING(AtbColor)},
      {"AtbDisplay", Integer, TV_SETTING(AtbDisplay)},
      {"AtbLabel", Integer, TV_SETTING(AtbLabel)},
      {"AtbTextDirection", Integer, TV_SETTING(AtbTextDirection)},
      {"AtbSize", Real, TV_SETTING(AtbSize)},
      {"AtbFont", Text, TV_SETTING(AtbFont)},
      // Menus, prompt line and fonts
      {"MenuFontSize", Integer, TV_SETTING(MenuFontSize)},
      {"PromptFontSize", Integer, TV_SETTING(PromptFontSize)},
      {"PromptCellWidthFactor", Integer, TV_SETTING(PromptCellWidthFactor)},
      {"PromptFontYOffset", Integer, TV_SETTING(PromptFontYOffset)},
      {"MenuTextColor", Colour, TV_SETTING(MenuTextColor)},
      {"MenuBackgroundColor", Colour, TV_SETTING(MenuBackgroundColor)},
      {"MenuFont", Text, TV_SETTING(MenuFont)},
      {"PromptFont", Text, TV_SETTING(PromptFont)},
      {"SubstituteFont", Text, TV_SETTING(SubstituteFont)},
      {"VideoMenu", Flag, TV_SETTING(VideoMenu), nullptr, kFullReadOnly},
      {"MenuName", Text, TV_SETTING(MenuName), MenuNameKey},
      {"PromptCursorOffset", Integer, TV_SETTING(PromptCursorOffset), PromptCursorOffsetKey},
      // Blot-out
      {"BlotOutDimenTextOnly", Flag, TV_SETTING(BlotOutDimenTextOnly)},
      {"BlotOutTextRoundedCorners", Integer, TV_SETTING(BlotOutTextRoundedCorners)},
  });
}
