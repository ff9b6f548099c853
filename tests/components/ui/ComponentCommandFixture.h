// The program harness with a rectangle and a circle drawn, scripted message
// boxes, warnings on the prompt line and a private component folder: what
// the component command tests share.
#pragma once

#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/ui/ComponentNames.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace component_command_fixture {

// Gives a test a program in a known state, lets it type commands and then reads the result back
// from the document. Construction swaps in the global configuration services, the prompt line
// handler and the message box service, builds the harness last, then sets the configuration and
// empties the remembered component names; the destructor puts the handler and services back. Run
// feeds keystrokes to the harness, warnings collect in m_warnings and message boxes in m_boxes,
// and Live and Placements read the object array.
class WindowedComponentServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

class ComponentCommandTest : public testing::Test {
protected:
  // Members are built in declaration order, so the services, the prompt handler and the box scope
  // are in place before the harness, which is declared last. The handler appends to m_warnings
  // through this, so that list is declared ahead of it.
  ComponentCommandTest()
      : m_services(SetConfigServices(&m_windowed)),
        m_prompt(SetPromptLineHandler([this](const QString& text) { m_warnings << text; })),
        m_boxScope(m_boxes) {
    H().Set(&CConfiguration::ComponentPath, m_folder.path() + QLatin1Char('/'));
    H().Set(&CConfiguration::ComponentScaleX, 1.0);
    H().Set(&CConfiguration::ComponentScaleY, 1.0);
    H().Set(&CConfiguration::ComponentRotate, 0.0);
    H().Set(&CConfiguration::ComponentImage, 0);
    H().Set(&CConfiguration::ComponentBlotout, 0);
    H().Set(&CConfiguration::ComponentLayer, 3);
    H().Set(&CConfiguration::UseCurrentLayerForComponents, 0);
    H().Set(&CConfiguration::CurrentLayer, 0);
    H().Set(&CConfiguration::HDDrag, 0);
    H().Set(&CConfiguration::ManualEntryMode, 1);
    H().Set(&CConfiguration::AtbEditFields, 0);
    H().Set(&CConfiguration::AtbAutoPlacement, 1);
    H().Set(&CConfiguration::WarningsSuppressed, 0);
    H().Set(&CConfiguration::WarningBeep, 0);
    // Routes this warning to the prompt line, where the handler above records it in m_warnings.
    H().Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    GetMacroProcessor().SetListSuppressed(true);
    // The remembered names live outside the fixture, so without this reset one test's names would
    // carry over into the next.
    LastComponentName().clear();
    RecentComponentNames().clear();
    H().ShowWorld(CFRect(-10.0, -10.0, 30.0, 20.0));
  }
  // This body runs before any member is destroyed, so the globals stop pointing at m_windowed and
  // m_warnings while both still exist.
  ~ComponentCommandTest() override {
    GetMacroProcessor().SetListSuppressed(false);
    SetPromptLineHandler(m_prompt);
    SetConfigServices(m_services);
  }
  ComponentCommandTest(const ComponentCommandTest&) = delete;
  ComponentCommandTest& operator=(const ComponentCommandTest&) = delete;

  ProgramHarness& H() { return m_harness; }
  CVantroDoc& Doc() { return H().Document(); }
  CCommand* Running() { return H().Processor().GetCurrentCommand(); }
  QString Folder() const { return m_folder.path() + QLatin1Char('/'); }

  // A 4 x 2 rectangle from (1, 1) and a circle of radius 0.5 inside it, all highlighted.
  std::vector<CDrawObject*> DrawRectangleAndCircle(bool highlight = true) {
    const CFPoint corners[] = {{1, 1}, {5, 1}, {5, 3}, {1, 3}};
    std::vector<CDrawObject*> made;
    // The index wraps, so i = 3 joins (1, 3) back to (1, 1). Tests rely on the order made here:
    // the lines at 0 to 3, the circle at 4.
    for (int i = 0; i < 4; ++i)
      made.push_back(Add(std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], 0, COLORREF(0), 0, 0)));
    made.push_back(Add(std::make_unique<CCircle>(CFPoint(3, 2), CFPoint(3.5, 2), 0, COLORREF(0), 0, 0)));
    for (CDrawObject* object : made)
      object->SetHighlighted(highlight);
    Doc().InvalidateExtents();
    return made;
  }
  // The array takes ownership; the returned pointer only borrows. No transaction is opened.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    CDrawObject* added = object.get();
    H().Objects().Add(std::move(object));
    return added;
  }
  // A definition of that name with one line from (0, 0) to the point.
  void Define(const QString& name, const CFPoint& end = CFPoint(1, 0)) {
    auto definition = std::make_unique<CComponentDefinition>(name);
    definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), end), true);
    // A failed ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_EQ(Doc().AddComponentDefinition(definition), 0);
  }
  // The code (none: the running command), then each entry followed by Enter.
  void Run(const char* code, const QStringList& entries) {
    // An empty code types nothing, so the entries go to the command already running; code must not
    // be null. Option keys that act without Enter are sent through H().Type instead.
    if (*code)
      H().TypeCommand(QString::fromLatin1(code));
    for (const QString& entry : entries)
      H().Type(entry + QLatin1Char('\r'));
  }
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    // Erased objects can stay in the array, so they are filtered out here.
    for (const auto& object : H().Objects())
      if (!object->IsErased())
        live.push_back(object.get());
    return live;
  }
  std::vector<CComponentPlace*> Placements() {
    std::vector<CComponentPlace*> found;
    for (CDrawObject* object : Live())
      if (object->GetTypeCode() == EntityType::kComponentPlacement)
        found.push_back(static_cast<CComponentPlace*>(object));
    return found;
  }
  bool Undo() { return Doc().UndoLastLevel(false); }
  bool BoxShown(const QString& part) const {
    for (const auto& box : m_boxes.Shown())
      if (box.text.contains(part))
        return true;
    return false;
  }

  QStringList m_warnings;
  tv::ScriptedMessageBoxService m_boxes;

private:
  QTemporaryDir m_folder;
  WindowedComponentServices m_windowed;
  ConfigServices* m_services;
  PromptLineFn m_prompt;
  tv::MessageBoxServiceScope m_boxScope;
  ProgramHarness m_harness;
};

}  // namespace component_command_fixture
