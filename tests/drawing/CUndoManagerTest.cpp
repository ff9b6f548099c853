// The undo manager over a layout: scenarios of add, erase, change, undo, redo,
// unerase and discard, definition steps, the outcome lists and edit scopes.
#include "drawing/CUndoManager.h"

#include "drawing/UndoDocument.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectTestSupport.h"
#include "util/UtilServices.h"

#include <QStringList>

#include <map>

#include <gtest/gtest.h>

namespace {

// A drawing tab with one layout, a definitions count and the macro list.
class FakeUndoDocument : public UndoDocument {
public:
  const CDrawObjectArray& GetCurrentObjectArray() override { return layout; }
  CDrawObjectArray& GetUndoObjectArray() override { return layout; }
  CLayerTable& GetLayerTable() override { return layers; }
  void ClearMacroEntityLists() override { macroList.clear(); }
  void AddMacroEntity(CDrawObject* object) override { macroList.push_back(object); }
  int GetDefinitionCount() const override { return definitions; }
  void UndoLastDefinition(int /*level*/) override {
    --definitions;
    ++undoneDefinitions;
  }
  void RedoLastDefinition(int /*level*/) override {
    if (undoneDefinitions > 0) {
      --undoneDefinitions;
      ++definitions;
    }
  }

  CDrawObjectArray layout;
  CLayerTable layers;
  int definitions = 0;
  int undoneDefinitions = 0;
  std::vector<CDrawObject*> macroList;
};

class UndoManagerTest : public ::testing::Test {
protected:
  UndoManagerTest()
      : m_prompts(SetPromptLineHandler([this](const QString& text) { m_messages << text; })),
        m_beeps(SetErrorBeepHandler([] {})) {}
  ~UndoManagerTest() override {
    SetPromptLineHandler(m_prompts);
    SetErrorBeepHandler(m_beeps);
  }

  CDrawObject* NewObject(const QString& name, CDrawObjectArray& into) {
    auto object = std::make_unique<TestLine>();
    object->SetLayer(1);
    m_names[object.get()] = name;
    CDrawObject* raw = object.get();
    into.Add(std::move(object));
    return raw;
  }

  CDrawObject* Find(const QString& name) {
    for (const std::unique_ptr<CDrawObject>& object : m_doc.layout) {
      if (m_names[object.get()] == name)
        return object.get();
    }
    return nullptr;
  }

  // Stamped with the current level and appended, as a transaction's commit does.
  void Append(CDrawObjectArray& objects) {
    m_undo.StampNewObjects(nullptr, objects);
    while (!objects.IsEmpty())
      m_doc.layout.Add(objects.Detach(0));
  }

  // "add a b", "erase a", "change a>c", "def", "undo", "redo", "unerase", "open 1".
  void Run(const QString& step) {
    const QStringList words = step.split(QLatin1Char(' '));
    const QString& verb = words[0];
    if (verb == QLatin1String("add")) {
      m_undo.BeginStep(kUndoAdd);
      CDrawObjectArray objects;
      for (qsizetype i = 1; i < words.size(); ++i)
        NewObject(words[i], objects);
      Append(objects);
    } else if (verb == QLatin1String("erase")) {
      m_undo.BeginStep(kUndoErase);
      CDrawObjectPtrArray objects;
      for (qsizetype i = 1; i < words.size(); ++i)
        objects.Add(Find(words[i]));
      m_undo.StampRemovedObjects(nullptr, objects, true);
    } else if (verb == QLatin1String("change")) {
      const QStringList pair = words[1].split(QLatin1Char('>'));
      m_undo.BeginStep(kUndoChange);
      m_undo.StampObject(nullptr, Find(pair[0]), true);
      CDrawObjectArray objects;
      NewObject(pair[1], objects);
      Append(objects);
    } else if (verb == QLatin1String("def")) {
      m_undo.BeginStep(kUndoDefinition);
      ++m_doc.definitions;
    } else if (verb == QLatin1String("undo")) {
      m_undo.UndoStep(m_doc.layout);
    } else if (verb == QLatin1String("redo")) {
      m_undo.Redo(m_doc.layout);
    } else if (verb == QLatin1String("unerase")) {
      m_undo.Unerase(m_doc.layout);
    } else if (verb == QLatin1String("open")) {
      m_undo.BeginStep(words[1].toInt());
    } else {
      ADD_FAILURE() << "unknown step " << step.toStdString();
    }
  }

  // The layout in array order: a live, -a erased, ~a discarded.
  QString Layout() {
    QStringList parts;
    for (const std::unique_ptr<CDrawObject>& object : m_doc.layout) {
      const int state = object->GetEraseState();
      parts << QString(state == 0 ? "" : state == -1 ? "-" : state == -2 ? "~" : "?") + m_names[object.get()];
    }
    return parts.join(QLatin1Char(' '));
  }

  FakeUndoDocument m_doc;
  CUndoManager m_undo{m_doc};
  std::map<CDrawObject*, QString> m_names;
  QStringList m_messages;
  PromptLineFn m_prompts;
  ErrorBeepFn m_beeps;
};

struct Step {
  const char* step;
  const char* layout;
  int level;
  int top;
};

class UndoScenario : public UndoManagerTest {
protected:
  void Play(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      Run(QString::fromLatin1(s.step));
      EXPECT_EQ(Layout().toStdString(), s.layout) << "after " << s.step;
      EXPECT_EQ(m_undo.GetLevel(), s.level) << "after " << s.step;
      EXPECT_EQ(m_undo.GetTopLevel(), s.top) << "after " << s.step;
    }
  }
};

TEST_F(UndoScenario, AddEraseChangeUndoRedo) {
  Play({
      {"add a b", "a b", 1, 1},
      {"erase a", "-a b", 2, 2},
      {"change b>c", "-a -b c", 3, 3},
      {"undo", "-a b -c", 2, 3},
      {"undo", "a b -c", 1, 3},
      {"redo", "-a b -c", 2, 3},
      {"redo", "-a -b c", 3, 3},
      {"redo", "-a -b c", 3, 3},  // nothing to redo
      {"undo", "-a b -c", 2, 3},
      {"undo", "a b -c", 1, 3},
      {"undo", "-a -b -c", 0, 3},
      {"undo", "-a -b -c", 0, 3},  // nothing to undo
      {"redo", "a b -c", 1, 3},
      // A new step drops the redo branch: c is discarded, the undone erases are forgotten.
      {"erase b", "a -b ~c", 2, 2},
      {"undo", "a b", 1, 2},
      {"redo", "a -b", 2, 2},
  });
  EXPECT_EQ(m_messages, QStringList({QStringLiteral("Nothing to Redo"), QStringLiteral("Nothing to Undo")}));
}

TEST_F(UndoScenario, NewStepDiscardsTheRedoBranch) {
  Play({
      {"add a", "a", 1, 1},
      {"add b c", "a b c", 2, 2},
      {"erase a", "-a b c", 3, 3},
      {"undo", "a b c", 2, 3},
      {"undo", "a -b -c", 1, 3},
      // Opening a step marks the undone entities discarded and frees the undone erase.
      {"open 1", "a ~b ~c", 2, 2},
      {"undo", "a", 1, 2},  // purged first; the empty erase step restores nothing
      {"redo", "a", 2, 2},
      {"add d", "a d", 3, 3},
      {"undo", "a -d", 2, 3},
      {"undo", "a -d", 1, 3},
      {"undo", "-a -d", 0, 3},
      {"redo", "a -d", 1, 3},
      {"redo", "a -d", 2, 3},
      {"redo", "a d", 3, 3},
  });
}

TEST_F(UndoScenario, UneraseRestoresTheLatestEraseStepOnly) {
  Play({
      {"add a b c", "a b c", 1, 1},
      {"erase a", "-a b c", 2, 2},
      {"erase b", "-a -b c", 3, 3},
      {"add d", "-a -b c d", 4, 4},
      {"unerase", "-a b c d", 4, 4},
      {"unerase", "-a b c d", 4, 4},  // the latest erase step is found again, with nothing left
      {"undo", "-a b c -d", 3, 4},
      {"undo", "-a b c -d", 2, 4},  // nothing left for the erase of b to restore
      {"redo", "-a b c -d", 3, 4},  // nor to erase again
  });
  EXPECT_EQ(Find(QStringLiteral("b"))->GetEraseUndoLevel(), 0);
}

TEST_F(UndoScenario, DefinitionSteps) {
  Play({
      {"def", "", 1, 1},
      {"add a", "a", 2, 2},
      {"undo", "-a", 1, 2},
      {"undo", "-a", 0, 2},
      {"redo", "-a", 1, 2},
  });
  EXPECT_EQ(m_doc.definitions, 1);
  EXPECT_EQ(m_doc.undoneDefinitions, 0);
  // With no definitions left, the undo of a definitions step changes nothing, not even the level.
  m_doc.definitions = 0;
  Run(QStringLiteral("undo"));
  EXPECT_EQ(m_undo.GetLevel(), 1);
  EXPECT_EQ(m_doc.undoneDefinitions, 0);
}

TEST_F(UndoManagerTest, UndoOfEraseRestoresInArrayOrder) {
  Run(QStringLiteral("add a b c d"));
  Run(QStringLiteral("erase d b"));
  m_doc.layers.SetDisplayed(1, false);
  Find(QStringLiteral("d"))->SetLayer(2);
  CDrawObjectPtrArray restored;
  m_undo.Undo(m_doc.layout, restored);
  // Both come back; only the one on a displayed layer is drawn, both go to the macro list.
  ASSERT_EQ(restored.GetSize(), 1);
  EXPECT_EQ(restored[0], Find(QStringLiteral("d")));
  ASSERT_EQ(m_doc.macroList.size(), 2u);
  EXPECT_EQ(m_doc.macroList[0], Find(QStringLiteral("b")));
  EXPECT_EQ(m_doc.macroList[1], Find(QStringLiteral("d")));
  EXPECT_EQ(Layout(), QStringLiteral("a b c d"));
  EXPECT_EQ(Find(QStringLiteral("b"))->GetEraseUndoLevel(), 2);  // so redo erases them again
  m_undo.Redo(m_doc.layout);
  EXPECT_EQ(Layout(), QStringLiteral("a -b c -d"));
}

TEST_F(UndoManagerTest, OutcomeListsWhatWentAndWhatCameBack) {
  Run(QStringLiteral("add a b"));
  Run(QStringLiteral("change a>c"));
  m_doc.layers.SetDisplayed(1, false);
  Find(QStringLiteral("a"))->SetLayer(2);
  CDrawObjectPtrArray restored;
  UndoOutcome outcome;
  m_undo.Undo(m_doc.layout, restored, &outcome);
  ASSERT_EQ(outcome.hidden.GetSize(), 1);
  EXPECT_EQ(outcome.hidden[0], Find(QStringLiteral("c")));
  // The replaced object comes back on a displayed layer.
  ASSERT_EQ(outcome.shown.GetSize(), 1);
  EXPECT_EQ(outcome.shown[0], Find(QStringLiteral("a")));
  EXPECT_EQ(restored.GetSize(), 1);

  UndoOutcome redone;
  m_undo.Redo(m_doc.layout, &redone);
  ASSERT_EQ(redone.hidden.GetSize(), 1);
  EXPECT_EQ(redone.hidden[0], Find(QStringLiteral("a")));
  // c lies on the hidden layer 1: live again, but not shown.
  EXPECT_TRUE(redone.shown.IsEmpty());
  EXPECT_EQ(Layout(), QStringLiteral("-a b c"));
}

TEST_F(UndoManagerTest, ScopeTakesNewObjectsBackThroughItsTransform) {
  UndoEditScope scope;
  scope.Transform.Translate(CFPoint(10, 0));
  m_undo.BeginStep(kUndoAdd);
  CDrawObjectArray objects;
  CDrawObject* c = NewObject(QStringLiteral("c"), objects);
  c->AddVertex(CFPoint(10, 5));
  m_undo.StampNewObjects(&scope, objects);
  ASSERT_EQ(scope.Objects.GetSize(), 1);
  EXPECT_EQ(scope.Objects[0], c);
  EXPECT_EQ(c->GetUndoLevel(), 1);
  CFPoint p = c->Vertex(0);
  EXPECT_EQ(p, CFPoint(0, 5));
}

TEST_F(UndoManagerTest, FullResetDeletesDiscardedAndClearsStamps) {
  Run(QStringLiteral("add a"));
  Run(QStringLiteral("add b"));
  Run(QStringLiteral("erase a"));
  Run(QStringLiteral("undo"));
  Run(QStringLiteral("undo"));
  m_undo.DiscardRedo();
  EXPECT_EQ(Layout(), QStringLiteral("a ~b"));
  const int stamp = m_doc.layout.GetStamp();
  m_undo.MarkSaved();
  m_undo.Reset(true);
  EXPECT_EQ(Layout(), QStringLiteral("a"));
  EXPECT_NE(m_doc.layout.GetStamp(), stamp);
  EXPECT_EQ(Find(QStringLiteral("a"))->GetUndoLevel(), 0);
  EXPECT_EQ(Find(QStringLiteral("a"))->GetEraseUndoLevel(), 0);
  EXPECT_EQ(m_undo.GetLevel(), 0);
  EXPECT_TRUE(m_undo.GetRecords().empty());
  EXPECT_FALSE(m_undo.IsChangedSinceSave());
  EXPECT_EQ(m_undo.GetCurrentStepKind(), -1);
}

}  // namespace
