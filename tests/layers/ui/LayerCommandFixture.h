// The program harness with one red line on each of the first layers, each
// alone in its band of the view, warnings on the prompt line and scripted
// message boxes: what the layer command tests share.
#pragma once

#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace layer_command_fixture {
constexpr int kLayers = 8;

// A main window exists, so warnings reach the prompt line.
class WindowedServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
  // The document's table as it is now: a load replaces the table object.
  LayerTableAccess* CurrentLayerTable() override { return document ? &document->GetLayerTable() : table; }
  LayerTableAccess* table = nullptr;
  CVantroDoc* document = nullptr;
};

class LayerCommandTest : public testing::Test {
protected:
  LayerCommandTest()
      : m_services(SetConfigServices(&m_windowed)),
        m_prompt(SetPromptLineHandler([this](const QString& text) { m_warnings << text; })),
        m_boxScope(m_boxes) {
    m_windowed.table = &Table();
    m_windowed.document = &H().Document();
    H().Set(&CConfiguration::CurrentLayer, 0);
    H().Set(&CConfiguration::AllLayerEdit, 1);
    H().Set(&CConfiguration::UpdateLayer, 1);
    H().Set(&CConfiguration::HideCurrentLayerAllowed, 0);
    H().Set(&CConfiguration::ActivateProtectedLayers, 1);
    H().Set(&CConfiguration::AddToLockedLayer, 0);
    H().Set(&CConfiguration::ShortLayerList, 0);
    H().Set(&CConfiguration::WarningsSuppressed, 0);
    H().Set(&CConfiguration::WarningBeep, 0);
    H().Set(&CConfiguration::WarningHideCurrentLayer, kWarningPromptLine);
    H().Set(&CConfiguration::WarningUnlockLayer, kWarningPromptLine);
    H().Set(&CConfiguration::WarningLockLayerMakeCurrentAttempt, kWarningPromptLine);
    H().Set(&CConfiguration::UseCurrentLayerForText, 0);
    H().Set(&CConfiguration::UseCurrentLayerForDims, 0);
    GetMacroProcessor().SetListSuppressed(true);  // no pick lists beside the prompt
    // One red line per layer, each alone in its own band of the view.
    for (int layer = 0; layer < kLayers; ++layer)
      H().Objects().Add(std::make_unique<CLine>(Left(layer), Right(layer), layer, RGB(255, 0, 0), 0, 0));
    H().Document().InvalidateExtents();
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  }
  ~LayerCommandTest() override {
    GetMacroProcessor().SetListSuppressed(false);
    SetLayerLimit(kMinLayerLimit);
    SetPromptLineHandler(m_prompt);
    SetConfigServices(m_services);
  }
  LayerCommandTest(const LayerCommandTest&) = delete;
  LayerCommandTest& operator=(const LayerCommandTest&) = delete;

  static CFPoint Left(int layer) { return {2.0, 1.0 + 1.5 * layer}; }
  static CFPoint Right(int layer) { return {18.0, 1.0 + 1.5 * layer}; }
  static CFPoint Middle(int layer) { return {10.0, 1.0 + 1.5 * layer}; }

  ProgramHarness& H() { return m_harness; }
  CLayerTable& Table() { return H().Document().GetLayerTable(); }
  CCommand* Running() { return H().Processor().GetCurrentCommand(); }

  // The code (none: the running command), then each entry followed by Enter.
  void Run(const char* code, const QStringList& entries) {
    if (*code)
      H().TypeCommand(QString::fromLatin1(code));
    for (const QString& entry : entries)
      H().Type(entry + QLatin1Char('\r'));
  }
  // The view shows the layer's line.
  bool Drawn(int layer) {
    const POINT p = H().View().WorldToClient(Middle(layer));
    return H().View().GetBackingImage().pixel(p.x, p.y) != qRgb(255, 255, 255);
  }
  // A click on the layer's line finds it.
  bool Pickable(int layer) { return H().View().FindObject(Middle(layer), {}, false, false) != nullptr; }
  std::vector<int> Hidden() {
    std::vector<int> hidden;
    for (int layer = 0; layer < kLayers; ++layer) {
      if (!Table().IsDisplayed(layer))
        hidden.push_back(layer);
    }
    return hidden;
  }

  QStringList m_warnings;
  tv::ScriptedMessageBoxService m_boxes;

private:
  WindowedServices m_windowed;
  ConfigServices* m_services;
  PromptLineFn m_prompt;
  tv::MessageBoxServiceScope m_boxScope;
  ProgramHarness m_harness;
};

}  // namespace layer_command_fixture
