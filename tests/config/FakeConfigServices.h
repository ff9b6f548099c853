// Recording stand-ins for what the settings store asks of the rest of the
// program: a layer table and the services of the macro processor, the view,
// the main frame and the documents.
#pragma once

#include "config/ConfigServices.h"
#include "config/LayerTableAccess.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

// The sets hold just the exceptions, so a new table has each layer displayed, unprotected,
// unlocked and printable. Tests may fill the sets directly or go through the setters; both change
// the same state.
struct FakeLayerTable : LayerTableAccess {
  std::set<int> hidden, isProtected, locked, noPrint;
  std::map<int, QString> names;
  // When true, AcceptsData says yes for locked layers too; IsLocked and FirstUnlockedLayer take no
  // notice of it.
  bool addToLocked = false;

  bool IsDisplayed(int layer) const override { return !hidden.count(layer); }
  bool IsProtected(int layer) const override { return isProtected.count(layer) > 0; }
  bool IsLocked(int layer) const override { return locked.count(layer) > 0; }
  bool IsNoPrint(int layer) const override { return noPrint.count(layer) > 0; }
  // The set keeps the hidden layers, so the flag is turned round: switching a layer on removes it.
  void SetDisplayed(int layer, bool on) override { Toggle(hidden, layer, !on); }
  void SetProtected(int layer, bool on) override { Toggle(isProtected, layer, on); }
  void SetLocked(int layer, bool on) override { Toggle(locked, layer, on); }
  void SetNoPrint(int layer, bool on) override { Toggle(noPrint, layer, on); }
  bool AcceptsData(int layer) const override { return addToLocked || !locked.count(layer); }
  // Looks through layers 0 to 1023 and gives the lowest one not locked, 2 when 0 and 1 are locked.
  // If all 1024 are locked the answer is 0, so a 0 alone does not prove that layer 0 is unlocked.
  int FirstUnlockedLayer() override {
    for (int layer = 0; layer < 1024; ++layer) {
      if (!locked.count(layer))
        return layer;
    }
    return 0;
  }
  // An unnamed layer gives an empty string, as does one entered with an empty name; IsNamedEntry
  // tells the two apart.
  QString LayerName(int layer) const override {
    const auto it = names.find(layer);
    return it == names.end() ? QString() : it->second;
  }
  bool IsNamedEntry(int layer) const override { return names.count(layer) > 0; }
  QString LayerLabel(int layer) const override { return QStringLiteral("L%1").arg(layer); }

  // Setting a state twice, or clearing one that was not set, changes nothing.
  static void Toggle(std::set<int>& set, int layer, bool on) {
    if (on)
      set.insert(layer);
    else
      set.erase(layer);
  }
};

// Calls that ask for an action are recorded in the lists, and questions are answered from the
// public fields, which a test sets beforehand. Cursor, repaint, timer, tablet and prompt calls
// share one list, so their order among each other can be checked.
struct FakeConfigServices : ConfigServices {
  std::vector<double> lastValues;
  QStringList lastStrings;
  std::vector<std::pair<double, double>> lastPoints;
  QStringList events;  // cursor and frame events in order
  bool mainWindow = true;
  bool batch = false;
  bool tablet = false;
  // Not owned: the test keeps the table alive. Tabs from 0 up all answer with this same table,
  // negative ones with null.
  FakeLayerTable* layers = nullptr;  // the current drawing's table; null: no drawing
  int objectCount = 0;
  int loadTargetLayer = -1;
  int dialogStyle = -1;  // the style the pop-up answers; -1: cancelled
  QStringList dialogTexts;
  QStringList titleTexts;

  void SetMacroLastValue(double value) override { lastValues.push_back(value); }
  void SetMacroLastString(const QString& text) override { lastStrings << text; }
  void SetMacroLastPoint(double x, double y) override { lastPoints.emplace_back(x, y); }
  void CursorOff() override { events << QStringLiteral("cursor off"); }
  void CursorOn() override { events << QStringLiteral("cursor on"); }
  void RepaintView() override { events << QStringLiteral("repaint"); }
  bool MainWindowExists() override { return mainWindow; }
  bool BatchConversionActive() override { return batch; }
  void StartFrameTimer(int id, int milliseconds) override {
    events << QStringLiteral("timer %1 %2").arg(id).arg(milliseconds);
  }
  void ShowTitleBarMessage(const QString& text) override { titleTexts << text; }
  void SetTabletContext(bool on) override { events << (on ? QStringLiteral("tablet on") : QStringLiteral("tablet off")); }
  bool TabletPresent() override { return tablet; }
  void SetPromptCursorOffset(int offset) override { events << QStringLiteral("prompt offset %1").arg(offset); }
  // The text is recorded even when the dialog counts as cancelled; in that case the caller's style
  // stays as it was.
  bool ShowWarningDialog(const QString& text, int& style) override {
    dialogTexts << text;
    if (dialogStyle < 0)
      return false;
    style = dialogStyle;
    return true;
  }
  LayerTableAccess* CurrentLayerTable() override { return layers; }
  LayerTableAccess* TabLayerTable(int tab) override { return tab >= 0 ? layers : nullptr; }
  int CurrentObjectCount() override { return objectCount; }
  int LoadTargetLayer() override { return loadTargetLayer; }
};

// Installs the fake services for the life of a test.
class FakeServicesScope {
public:
  // Installing returns the services that were in place, and the destructor puts them back. Declare
  // the fake before the scope so that it outlives it; nested scopes have to end in reverse order,
  // or an older pointer is put back too early.
  explicit FakeServicesScope(FakeConfigServices& services) : m_previous(SetConfigServices(&services)) {}
  ~FakeServicesScope() { SetConfigServices(m_previous); }
  // A copy would put the previous services back a second time, while the first scope might still
  // be in use.
  FakeServicesScope(const FakeServicesScope&) = delete;
  FakeServicesScope& operator=(const FakeServicesScope&) = delete;

private:
  ConfigServices* m_previous;
};
