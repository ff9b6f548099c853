// The selection-driven commands: the action of each id, and rows registered
// only when their action can run.
#include "commands/SelectionCommands.h"

#include "commands/CommandTable.h"
#include "platform/RuntimeClass.h"

#include <gtest/gtest.h>

namespace {

// An engine that keeps, offers actions and erases, and nothing more.
class CTestSelectionEngine : public CCommand, public SelectionEngineActions {
  // Together with IMPLEMENT_SERIAL below, this supplies the runtime class that the registration
  // tests pass as the engine.
  DECLARE_SERIAL(CTestSelectionEngine)

public:
  // kPost is not among the accepted kinds, yet MV and JN are registered with this engine: a
  // posting command depends on the row it posts to.
  [[nodiscard]] bool CarriesOut(SelectionAction::Kind kind) const override {
    using Kind = SelectionAction::Kind;
    return kind == Kind::kKeep || kind == Kind::kAskAction || kind == Kind::kErase;
  }
};

// A command class that is no engine at all.
class CTestNotAnEngine : public CCommand {
  // Serves both as the class of the rows that commands post to and as a class that registration
  // must refuse as an engine.
  DECLARE_SERIAL(CTestNotAnEngine)
};

}  // namespace

IMPLEMENT_SERIAL(CTestSelectionEngine, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTestNotAnEngine, CCommand, 1, ClassCategory::plain);

namespace {

using Kind = SelectionAction::Kind;

TEST(SelectionCommandsTest, EachIdLeadsToItsAction) {
  struct Case {
    const char* what;
    quint32 id;
    // The flag can change the target: TI (34725) posts 34724 without it and 34794 with it.
    bool preHighlighted;
    // The action's id is the command to post or queue, and 0 for kinds that need none. Several ids
    // may share a target, as JN and JV do with 34461. The last case has no entry of its own and is
    // queued under its own id, 34000.
    SelectionAction action;
  };
  const Case cases[] = {
      {"SE keeps", 33024, false, {Kind::kKeep, 0}},
      {"S1 asks", 34613, false, {Kind::kAskAction, 0}},
      {"ER erases", 34112, false, {Kind::kErase, 0}},
      {"TF", 34374, false, {Kind::kToFront, 0}},
      {"TB", 34375, true, {Kind::kToBack, 0}},
      {"MV posts .X1", 34122, false, {Kind::kPost, 34092}},
      {"JN joins", 34460, false, {Kind::kPost, 34461}},
      {"JV joins too", 34923, false, {Kind::kPost, 34461}},
      {"PH posts .X2 path copy", 34951, false, {Kind::kPost, 34950}},
      {"KU cuts", 34278, false, {Kind::kPost, 34282}},
      {"BS queues", 34224, false, {Kind::kRunQueued, 34225}},
      {"/SEL", 34153, false, {Kind::kMacroSelection, 0}},
      {".X31", 34156, false, {Kind::kMacroExtents, 0}},
      {".X28", 34405, false, {Kind::kReplaceWithComponent, 0}},
      {"TI", 34725, false, {Kind::kPost, 34724}},
      {"TI highlighted", 34725, true, {Kind::kPost, 34794}},
      {"NR", 34730, false, {Kind::kPost, 34729}},
      {"NR highlighted", 34730, true, {Kind::kPost, 34795}},
      {"VO highlighted", 34732, true, {Kind::kPost, 34731}},
      {".BORDER", 34791, false, {Kind::kPost, 34789}},
      {".BORDERa", 34792, false, {Kind::kPost, 34793}},
      {".INS", 34811, false, {Kind::kPost, 34802}},
      {"DP", 34311, false, {Kind::kSetPrintFlagAndPost, 34311}},
      {"PL", 34609, false, {Kind::kSetPrintFlagAndPost, 34609}},
      {"convert", 34938, false, {Kind::kPost, 34098}},
      {"plot", 34131, false, {Kind::kPost, 34102}},
      {"any other id", 34000, false, {Kind::kRunQueued, 34000}},
  };
  for (const Case& c : cases) {
    const SelectionAction got = GetSelectionAction(c.id, c.preHighlighted);
    // Compared as integers so that a failure prints plain numbers, with the case's name beside
    // them.
    EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(c.action.kind)) << c.what;
    EXPECT_EQ(got.id, c.action.id) << c.what;
  }
}

struct SelectionRegistrationTest : ::testing::Test {
  // Each test gets a new, empty table, so a row found in it was added by the test or by the
  // registration it calls.
  CCommandAlias table{CCommandAlias::EmptyTable{}};
  const CRuntimeClass* engine = RUNTIME_CLASS(CTestSelectionEngine);
  const CRuntimeClass* any = RUNTIME_CLASS(CTestNotAnEngine);

  // Gives 0 for a code without a row, which is how the tests below recognise a command that was
  // not registered.
  quint32 Id(const char* code) const { return table.GetCommandId(QLatin1String(code)); }
};

TEST_F(SelectionRegistrationTest, OnlyRowsWhoseActionRunsAreRegistered) {
  // The move action's row exists; copy's and the clipboard's do not.
  table.AddName(QStringLiteral(".X1"), 34092, any);
  // This one row admits two commands, since JN and JV both post 34461. Target rows go in before
  // the registration, which looks for them in the table.
  table.AddName(QStringLiteral(".X39"), 34461, any);
  RegisterSelectionCommands(table, engine);

  EXPECT_EQ(Id("SE"), 33024u);
  EXPECT_EQ(Id("S1"), 34613u);
  EXPECT_EQ(Id("ER"), 34112u);
  EXPECT_EQ(Id("MV"), 34122u);
  EXPECT_EQ(Id("JN"), 34460u);
  EXPECT_EQ(Id("JV"), 34923u);
  // Two causes meet here. KU and PH would post 34282 and 34950, which have no rows, while TF, TB,
  // /SEL and BS need kinds that the engine turns down.
  for (const char* missing : {"CO", "TF", "TB", "KU", "/CUT", "/SEL", "BS", "PH"})
    EXPECT_EQ(Id(missing), 0u) << missing;
  EXPECT_FALSE(table.HasCommandId(34405));  // .X28: the engine does not replace

  const CAlias* row = nullptr;
  // Found by lower-case letters although the code is MV: the lookup ignores case.
  ASSERT_TRUE(table.Find(QStringLiteral("mv"), row));
  EXPECT_STREQ(row->m_runtimeClass->m_className, "CMoveCommand");
  EXPECT_EQ(row->m_category, QStringLiteral("Edit"));
  const CAlias* jv = nullptr;
  ASSERT_TRUE(table.Find(QStringLiteral("JV"), jv));
  ASSERT_TRUE(table.Find(QStringLiteral("JN"), row));
  // JV is a second name for JN: it keeps its own id, 34923, but shares the runtime class and
  // carries no description.
  EXPECT_EQ(jv->m_runtimeClass, row->m_runtimeClass);
  EXPECT_TRUE(jv->m_description.isEmpty());

  // Every registered class hands over to the engine.
  for (const char* code : {"SE", "S1", "ER", "MV", "JV"}) {
    ASSERT_TRUE(table.Find(QLatin1String(code), row));
    const std::unique_ptr<CObject> object = row->m_runtimeClass->CreateObject();
    // The kind is checked before the cast below, which does no check of its own.
    ASSERT_TRUE(object && object->IsKindOf(RUNTIME_CLASS(CSelectionDrivenCommand))) << code;
    EXPECT_TRUE(static_cast<CCommand*>(object.get())->NeedsSelection()) << code;
  }
}

TEST_F(SelectionRegistrationTest, NothingWithoutAnEngine) {
  // With the move row present, only the lack of an engine can keep MV out.
  table.AddName(QStringLiteral(".X1"), 34092, any);
  // The null needs the cast because all elements of the braced list must have one type. Both
  // passes use the same table, so the second also shows that the first added nothing.
  for (const CRuntimeClass* noEngine : {static_cast<const CRuntimeClass*>(nullptr), any}) {
    RegisterSelectionCommands(table, noEngine);
    EXPECT_EQ(Id("SE"), 0u);
    EXPECT_EQ(Id("MV"), 0u);
  }
}

TEST_F(SelectionRegistrationTest, SurveyRowsNeedEveryRowTheyMayPost) {
  // NR may post 34729 or, after a highlighted selection, 34795, and both rows are here. TI may
  // post 34724 or 34794, and the latter is absent.
  table.AddName(QStringLiteral(".S1"), 34724, any);
  table.AddName(QStringLiteral(".S2"), 34729, any);
  table.AddName(QStringLiteral(".S13"), 34795, any);
  RegisterSurveySelectionCommands(table, engine);
  // TI lacks its row after a highlighted selection (.S12); NR has both.
  EXPECT_EQ(Id("TI"), 0u);
  EXPECT_EQ(Id("/TIN"), 0u);
  EXPECT_EQ(Id("NR"), 34730u);
  // The long name follows its short one: /CONT shares the id of NR, just as /TIN is left out with
  // TI.
  EXPECT_EQ(Id("/CONT"), 34730u);
  QString code;
  // Two codes now lead to 34730, and the lookup from id to code must give the short one.
  ASSERT_TRUE(table.GetCommandName(34730, code));
  EXPECT_EQ(code, QStringLiteral("NR"));
}

}  // namespace
