// The document's definition lists: component definitions, font characters,
// special symbols, the lookup by name, font states and the missing-font notice.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "entities/CFontsList.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/FontServices.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The single line from (0, 0) to (2, 1) is what later tests count on: a member count of 1, and the
// 2 by 1 size behind the blotted extents.
std::unique_ptr<CComponentDefinition> Definition(const QString& name) {
  auto definition = std::make_unique<CComponentDefinition>(name);
  definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(2, 1)), true);
  return definition;
}

// The list keeps the order of the names, so tests can compare whole lists after merging, undo or
// deletion.
ComponentDefList Definitions(const QStringList& names) {
  ComponentDefList list;
  for (const QString& name : names)
    list.Add(Definition(name));
  return list;
}

QStringList Names(const ComponentDefList& list) {
  QStringList names;
  for (const auto& definition : list)
    names.append(definition->GetName());
  return names;
}

// A placement stand-in: a line that places a definition and samples one device point.
class PlacingLine : public CLine {
public:
  // The definition may be null, as in the device point test, where just the sampled points matter.
  PlacingLine(CDefinition* definition, int layer) : CLine(CFPoint(0, 0), CFPoint(1, 1)), m_definition(definition) {
    SetLayer(layer);
  }
  CDefinition* GetDefinition() const override { return m_definition; }
  // The x of the new point is the number of points already there, so the result shows the order of
  // the calls. With one point in the list, two members add (1, 7) and then (2, 7).
  void GetDevicePoints(CWorldDC*, const CFTransform&, std::vector<CFPoint>& points,
                       int& count) const override {
    points.emplace_back(double(points.size()), 7.0);
    ++count;
  }

private:
  // Not owned: it points into a definition list, which must keep that definition for as long as
  // the line is asked about it.
  CDefinition* m_definition;
};

// External references and used fonts as the test sets them.
class DefinitionsDoc : public CVantroDoc {
public:
  QString fontPath;
  // Stands in for the definitions of external references, so lookups can be tested without any
  // reference file.
  ComponentDefList references;
  QStringList usedFonts;
  // Counts requests that switch the refresh on; those with false add nothing.
  int dialogRefreshes = 0;

  CComponentDefinition* FindXRefDefinition(const QString& name) override { return references.Find(name); }
  void RequestDialogRefresh(bool on) override { dialogRefreshes += on ? 1 : 0; }

protected:
  QStringList GetUsedFonts() override { return usedFonts; }
  QString GetFontPath() override { return fontPath; }
};

}  // namespace

// The definition is passed by reference to its owning pointer, and the result tells who owns it
// afterwards. 0 means the document took it and the pointer is null; 1 (name taken, or nothing
// passed) and 2 (places itself) leave it with the caller.
TEST(DocumentDefinitions, AddingRefusesTakenNamesAndLeavesThemToTheCaller) {
  CVantroDoc doc;
  auto door = Definition(QStringLiteral("Door"));
  ASSERT_EQ(doc.AddComponentDefinition(door), 0);
  EXPECT_EQ(door, nullptr);
  EXPECT_TRUE(doc.IsModified());

  // Names are compared without regard to case, so "DOOR" is as much taken as "Door".
  for (const char* name : {"Door", "DOOR"}) {
    auto again = Definition(QString::fromLatin1(name));
    EXPECT_TRUE(doc.HasComponentDefinition(QString::fromLatin1(name)));
    EXPECT_EQ(doc.AddComponentDefinition(again), 1) << name;
    ASSERT_NE(again, nullptr) << name;  // still the caller's
  }
  // A null pointer is refused with 1, like a taken name, and the list stays as it was.
  std::unique_ptr<CComponentDefinition> none;
  EXPECT_EQ(doc.AddComponentDefinition(none), 1);
  EXPECT_EQ(Names(doc.GetDefinitions()), QStringList{QStringLiteral("Door")});

  // One that places itself, directly or through the document's definitions, is refused and stays the
  // caller's.
  const auto placing = [](const char* name, const char* placed) {
    auto definition = Definition(QString::fromLatin1(name));
    definition->AddObject(
        std::make_unique<CComponentPlace>(QString::fromLatin1(placed), 0, CFSize(1, 1), 0.0, CFPoint()),
        true);
    return definition;
  };
  // The placed name differs from the definition's own name in case alone, which must still count
  // as placing itself.
  auto self = placing("Frame", "FRAME");
  EXPECT_EQ(doc.AddComponentDefinition(self), 2);
  EXPECT_NE(self, nullptr);
  // Porch is accepted although Gate does not exist yet. The loop closes when Gate arrives, since
  // Gate places Porch and Porch places Gate, so it is Gate that is refused.
  auto porch = placing("Porch", "Gate");
  EXPECT_EQ(doc.AddComponentDefinition(porch), 0);
  auto gate = placing("Gate", "Porch");
  EXPECT_EQ(doc.AddComponentDefinition(gate), 2);
  EXPECT_NE(gate, nullptr);
  EXPECT_EQ(Names(doc.GetDefinitions()), (QStringList{QStringLiteral("Door"), QStringLiteral("Porch")}));
}

// Undo takes back the definition its own step added, also when others came
// in since without a step (loaded, read while drawing); redo brings it back.
TEST(DocumentDefinitions, UndoTakesTheDefinitionOfItsOwnStep) {
  CVantroDoc doc;
  // Adds one definition as an undo step of its own; Commit gives a number above 0 when the step
  // was recorded.
  const auto step = [&doc](const char* name) {
    DrawingTransaction change(doc, kUndoDefinition);
    change.AddDefinition(Definition(QString::fromLatin1(name)), false);
    EXPECT_GT(change.Commit(), 0) << name;
  };
  // Adds straight to the document without a transaction, so no undo step belongs to this
  // definition.
  const auto loaded = [&doc](const char* name) {
    auto definition = Definition(QString::fromLatin1(name));
    ASSERT_EQ(doc.AddComponentDefinition(definition), 0) << name;
  };
  step("Door");
  loaded("Loaded1");
  step("Window");
  loaded("Loaded2");
  const QStringList all = {QStringLiteral("Door"), QStringLiteral("Loaded1"), QStringLiteral("Window"),
                           QStringLiteral("Loaded2")};
  ASSERT_EQ(Names(doc.GetDefinitions()), all);
  // false undoes and true redoes. The step to undo added Window, but Loaded2 is now last in the
  // list, so taking off the last entry would remove the wrong definition.
  ASSERT_TRUE(doc.UndoLastLevel(false));
  EXPECT_EQ(Names(doc.GetDefinitions()),
            (QStringList{QStringLiteral("Door"), QStringLiteral("Loaded1"), QStringLiteral("Loaded2")}));
  ASSERT_TRUE(doc.UndoLastLevel(false));
  EXPECT_EQ(Names(doc.GetDefinitions()), (QStringList{QStringLiteral("Loaded1"), QStringLiteral("Loaded2")}));
  // The redone definitions go to the end of the list, not back to their old places: Door and
  // Window now follow Loaded1 and Loaded2.
  ASSERT_TRUE(doc.UndoLastLevel(true));
  ASSERT_TRUE(doc.UndoLastLevel(true));
  EXPECT_EQ(Names(doc.GetDefinitions()), (QStringList{QStringLiteral("Loaded1"), QStringLiteral("Loaded2"),
                                                      QStringLiteral("Door"), QStringLiteral("Window")}));
  // After the redo the same step can be undone again, and Window goes while Door stays.
  ASSERT_TRUE(doc.UndoLastLevel(false));
  EXPECT_EQ(Names(doc.GetDefinitions()), (QStringList{QStringLiteral("Loaded1"), QStringLiteral("Loaded2"),
                                                      QStringLiteral("Door")}));
}

// One step may add several definitions, one replacing a held one: undo takes
// them all back (the replaced one at its place), redo brings back those of
// that step only, in their order, not those of a step a later change cut off.
TEST(DocumentDefinitions, UndoAndRedoMoveEveryDefinitionOfTheStep) {
  CVantroDoc doc;
  // Held is added outside any step and so has undo level 0, which later tells it from its
  // replacement.
  auto held = Definition(QStringLiteral("Held"));
  ASSERT_EQ(doc.AddComponentDefinition(held), 0);
  const auto step = [&doc](const QStringList& names, bool replace) {
    DrawingTransaction change(doc, kUndoDefinition);
    for (const QString& name : names)
      change.AddDefinition(Definition(name), replace);
    EXPECT_GT(change.Commit(), 0) << names.join(',').toStdString();
  };
  // This step is undone at once and then cut off by the next one. Cut1 and Cut2 would turn up in
  // the redo below if they were still kept for it.
  step({QStringLiteral("Cut1"), QStringLiteral("Cut2")}, false);
  ASSERT_TRUE(doc.UndoLastLevel(false));
  // The replacing Held takes its place in the order of the step: the list reads A, Held, B, not
  // Held, A, B as it would if the old entry were overwritten where it stood.
  step({QStringLiteral("A"), QStringLiteral("Held"), QStringLiteral("B")}, true);
  EXPECT_EQ(Names(doc.GetDefinitions()),
            (QStringList{QStringLiteral("A"), QStringLiteral("Held"), QStringLiteral("B")}));
  ASSERT_TRUE(doc.UndoLastLevel(false));
  EXPECT_EQ(Names(doc.GetDefinitions()), QStringList{QStringLiteral("Held")});
  // The held definition is the one from before, not its successor.
  EXPECT_EQ(doc.FindComponentDefinition(QStringLiteral("Held"))->GetUndoLevel(), 0);
  // The redo has to put the successor back in place of the old Held, so the level checked
  // afterwards is above 0 again.
  ASSERT_TRUE(doc.UndoLastLevel(true));
  EXPECT_EQ(Names(doc.GetDefinitions()),
            (QStringList{QStringLiteral("A"), QStringLiteral("Held"), QStringLiteral("B")}));
  EXPECT_GT(doc.FindComponentDefinition(QStringLiteral("Held"))->GetUndoLevel(), 0);
}

TEST(DocumentDefinitions, MergeDeleteAndNameListsKeepTheOrder) {
  DefinitionsDoc doc;
  // The names mix case and share a prefix on purpose, for the comparisons and the deletion by
  // prefix further down.
  ComponentDefList incoming = Definitions({"Door", "win_a", "CurveA__GROUP__CURVETABLE", "Win_B", "Stair"});
  doc.MergeComponentDefinitions(incoming);
  // Five definitions came in, but the dialogs are asked to refresh once for the whole merge.
  EXPECT_EQ(doc.dialogRefreshes, 1);
  // "door" is already held as "Door" and is dropped, while Sink joins. The incoming list ends up
  // empty either way, unlike a refused single add, which stays with the caller.
  ComponentDefList again = Definitions({"door", "Sink"});
  doc.MergeComponentDefinitions(again);
  EXPECT_TRUE(again.IsEmpty());
  EXPECT_EQ(Names(doc.GetDefinitions()),
            QStringList({"Door", "win_a", "CurveA__GROUP__CURVETABLE", "Win_B", "Stair", "Sink"}));

  // The list is cleared before it is filled, so the stale entry goes. The grouped curve table
  // still takes up an entry, which keeps six entries for six definitions with matching positions.
  QStringList names{QStringLiteral("stale entry")};
  doc.GetComponentDefinitionNames(names);
  EXPECT_EQ(names, QStringList({"Door", "win_a", "", "Win_B", "Stair", "Sink"}));
  // This check is exact about case, whereas adding, merging and deleting are not.
  EXPECT_TRUE(CVantroDoc::NameInList(doc.GetDefinitions(), QStringLiteral("Win_B")));
  EXPECT_FALSE(CVantroDoc::NameInList(doc.GetDefinitions(), QStringLiteral("win_b")));

  // The prefix is matched without regard to case and takes win_a and Win_B in one call; the others
  // keep their order.
  doc.DeleteComponentDefinitionsWithPrefix(QStringLiteral("WIN_"));
  EXPECT_EQ(Names(doc.GetDefinitions()), QStringList({"Door", "CurveA__GROUP__CURVETABLE", "Stair", "Sink"}));
  doc.DeleteComponentDefinition(QStringLiteral("STAIR"));
  // Deleting a name that is not held changes nothing.
  doc.DeleteComponentDefinition(QStringLiteral("missing"));
  EXPECT_EQ(Names(doc.GetDefinitions()), QStringList({"Door", "CurveA__GROUP__CURVETABLE", "Sink"}));
}

TEST(DocumentDefinitions, FontCharacterNamesHaveThreeDigitsUpTo255) {
  // A font character's name is the font's name, in any case, followed by exactly three digits up
  // to 255. So roman65 and roman0650 fail on length, roman256 on range, and romans065 because the
  // extra letter makes it a different font.
  const struct {
    const char* name;
    bool expected;
  } cases[] = {{"roman255", true}, {"ROMAN065", true}, {"roman256", false}, {"roman65", false},
               {"roman0650", false}, {"romanx65", false}, {"romans065", false}, {"ROMAN", false}};
  for (const auto& c : cases)
    EXPECT_EQ(CVantroDoc::IsFontCharacterName(QStringLiteral("ROMAN"), QString::fromLatin1(c.name)), c.expected)
        << c.name;
}

TEST(DocumentDefinitions, FontCharactersJoinOnceAndForeignNamesStayWithTheCaller) {
  CVantroDoc doc;
  // ROMAN300 is beyond 255 and ROMANXYZ has no digits, so these two are not taken and remain in
  // the caller's list.
  ComponentDefList roman = Definitions({"ROMAN065", "ROMAN066", "ROMAN300", "ROMANXYZ"});
  doc.AddFontCharacters(roman);
  EXPECT_EQ(Names(roman), QStringList({"ROMAN300", "ROMANXYZ"}));
  // A character already held, here roman065, is taken off the incoming list but not added a second
  // time. Just names that are no font characters are handed back.
  ComponentDefList more = Definitions({"roman065", "SCRIPT065", "SCRIPT000"});
  doc.AddFontCharacters(more);
  EXPECT_TRUE(more.IsEmpty());
  EXPECT_EQ(Names(doc.GetFontCharacters()), QStringList({"ROMAN065", "ROMAN066", "SCRIPT065", "SCRIPT000"}));

  QStringList fonts;
  // The four characters belong to two fonts, and each font is named once, without the code.
  doc.GetEmbeddedFontNames(fonts);
  EXPECT_EQ(fonts, QStringList({"ROMAN", "SCRIPT"}));
  EXPECT_EQ(doc.FindFontCharacter(QStringLiteral("roman066")), doc.GetFontCharacters().GetAt(1));
  EXPECT_EQ(doc.FindFontCharacter(QStringLiteral("ROMAN067")), nullptr);
  // The reference data is the first character of the font in list order, SCRIPT065 at index 2, not
  // the one with the lowest code, SCRIPT000 behind it.
  EXPECT_EQ(doc.GetFontReferenceData(QStringLiteral("Script")), doc.GetFontCharacters().GetAt(2));
  EXPECT_EQ(doc.GetFontReferenceData(QStringLiteral("NONE")), nullptr);

  // This form of the lookup takes font and code apart, pads the code to three digits (7 becomes
  // 007) and gives back the name found. It searches the document's characters and the extra list;
  // code 8 is in neither.
  ComponentDefList local = Definitions({"LOCAL007"});
  EXPECT_EQ(doc.FindFontCharacter(QStringLiteral("ROMAN"), 65, &local), QStringLiteral("ROMAN065"));
  EXPECT_EQ(doc.FindFontCharacter(QStringLiteral("LOCAL"), 7, &local), QStringLiteral("LOCAL007"));
  EXPECT_EQ(doc.FindFontCharacter(QStringLiteral("LOCAL"), 8, &local), QString());

  // The copy brings along the one member of its source, as the count below shows. A null source
  // adds nothing.
  doc.AddFontCharacterCopy(doc.GetFontCharacters().GetAt(0), QStringLiteral("COPY065"));
  doc.AddFontCharacterCopy(nullptr, QStringLiteral("COPY066"));
  ASSERT_NE(doc.FindFontCharacter(QStringLiteral("COPY065")), nullptr);
  EXPECT_EQ(doc.FindFontCharacter(QStringLiteral("COPY065"))->GetObjectCount(), 1);
  EXPECT_EQ(doc.FindFontCharacter(QStringLiteral("COPY066")), nullptr);
}

// The same names are put into several lists, and comparing pointers instead of names shows which
// list answered.
TEST(DocumentDefinitions, LookupOrderOfDefinitionsReferencesAndFontCharacters) {
  DefinitionsDoc doc;
  ComponentDefList drawing = Definitions({"door", "Tag1"});
  doc.MergeComponentDefinitions(drawing);
  doc.references = Definitions({"Door", "Tag1", "Window", "Unused"});
  ComponentDefList font = Definitions({"ROMANS065", "Tag1"});
  doc.AddFontCharacters(font);  // "Tag1" has no three-digit code and stays out
  ComponentDefList fontTag = Definitions({"TAG001"});
  doc.AddFontCharacters(fontTag);

  const ComponentDefList& own = doc.GetDefinitions();
  EXPECT_EQ(doc.FindComponentDefinition(QString()), nullptr);
  // Both the drawing and the references hold a door; by default the drawing's own is found first.
  // Window exists among the references alone, so the search goes on to them.
  EXPECT_EQ(doc.FindComponentDefinition(QStringLiteral("DOOR")), own.Find(QStringLiteral("door")));
  EXPECT_EQ(doc.FindComponentDefinition(QStringLiteral("Window")), doc.references.Find(QStringLiteral("Window")));
  EXPECT_EQ(doc.FindComponentDefinition(QStringLiteral("ROMANS065")), doc.FindFontCharacter(QStringLiteral("ROMANS065")));
  // A name ending in a digit asks the font characters first.
  EXPECT_EQ(doc.FindComponentDefinition(QStringLiteral("Tag001")), doc.FindFontCharacter(QStringLiteral("TAG001")));
  // This name ends in a digit too, but no font character is called Tag1, so the search falls
  // through to the drawing's definition.
  EXPECT_EQ(doc.FindComponentDefinition(QStringLiteral("Tag1")), own.Find(QStringLiteral("Tag1")));
  EXPECT_EQ(doc.FindComponentDefinition(QStringLiteral("Missing")), nullptr);

  // From here on the references come before the drawing's own definitions, and the same two names
  // give the other objects.
  doc.SetXRefLookupFirst(true);
  EXPECT_EQ(doc.FindComponentDefinition(QStringLiteral("door")), doc.references.Find(QStringLiteral("Door")));
  EXPECT_EQ(doc.FindComponentDefinition(QStringLiteral("Tag1")), doc.references.Find(QStringLiteral("Tag1")));
  // A lookup that ends at a reference marks it as in use. Window was reached in the first order
  // and Door after the switch; Unused was never asked for.
  EXPECT_TRUE(doc.references.Find(QStringLiteral("Door"))->IsInUse());
  EXPECT_TRUE(doc.references.Find(QStringLiteral("Window"))->IsInUse());
  EXPECT_FALSE(doc.references.Find(QStringLiteral("Unused"))->IsInUse());

  quint8 state = 0;
  // Without a stored state the call returns false. A second store under the same name replaces the
  // first, and these names, unlike those of definitions, are exact about case.
  EXPECT_FALSE(doc.GetXRefState(QStringLiteral("Site"), state));
  doc.SetXRefState(QStringLiteral("Site"), 3);
  doc.SetXRefState(QStringLiteral("Site"), 5);
  ASSERT_TRUE(doc.GetXRefState(QStringLiteral("Site"), state));
  EXPECT_EQ(state, 5);
  EXPECT_FALSE(doc.GetXRefState(QStringLiteral("site"), state));
}

TEST(DocumentDefinitions, SpecialSymbolsAndDefinitionExtents) {
  CVantroDoc doc;
  // The symbols do not exist until they are built, so a lookup before that gives null.
  EXPECT_EQ(doc.FindSpecialSymbol(QStringLiteral("SPECIAL177")), nullptr);
  doc.BuildSpecialSymbols();
  doc.BuildSpecialSymbols();  // built afresh, never twice over
  const struct {
    const char* name;
    int members;
    CFRect extents;
  } cases[] = {
      {"SPECIAL177", 3, CFRect(0.2, 0.8, 0.6, 0.2)},
      {"special241", 3, CFRect(0.2, 0.8, 0.6, 0.2)},
      {"SPECIAL248", 1, CFRect(0.35, 1.0, 0.65, 0.7)},
      {"SPECIAL176", 1, CFRect(0.35, 1.0, 0.65, 0.7)},
      {"SPECIAL216", 2, CFRect(0.15, 0.85, 0.85, 0.15)},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromLatin1(c.name);
    CComponentDefinition* symbol = doc.FindSpecialSymbol(name);
    ASSERT_NE(symbol, nullptr) << c.name;
    EXPECT_EQ(symbol->GetObjectCount(), c.members) << c.name;
    // With true the name is looked up among the special symbols.
    const CFRect box = doc.GetDefinitionExtents(name, true);
    EXPECT_NEAR(box.left, c.extents.left, 1e-9) << c.name;
    EXPECT_NEAR(box.right, c.extents.right, 1e-9) << c.name;
    // Top and bottom are ordered first, so the check holds whichever of the two the rectangle
    // keeps as the larger.
    EXPECT_NEAR(std::min(box.top, box.bottom), std::min(c.extents.top, c.extents.bottom), 1e-9) << c.name;
    EXPECT_NEAR(std::max(box.top, box.bottom), std::max(c.extents.top, c.extents.bottom), 1e-9) << c.name;
  }
  // With false the special symbols are left out, and a name found nowhere gives a rectangle of
  // zeros, even though the symbol itself exists.
  const CFRect missing = doc.GetDefinitionExtents(QStringLiteral("SPECIAL177"), false);
  EXPECT_TRUE(missing.left == 0 && missing.top == 0 && missing.right == 0 && missing.bottom == 0);
}

TEST(DocumentDefinitions, FontStatusMarksFontsWithoutTheirFirstCharacters) {
  CVantroDoc doc;
  ComponentDefList font = Definitions({"FULL000", "FULL065", "LATE002"});
  doc.AddFontCharacters(font);
  // 0 means the font has what it needs and 1 that it does not. LATE has no character before 002
  // and still passes; EMPTY has none at all.
  EXPECT_EQ(doc.GetFontStatus(QStringLiteral("FULL")), 0);
  EXPECT_EQ(doc.GetFontStatus(QStringLiteral("LATE")), 0);
  EXPECT_EQ(doc.GetFontStatus(QStringLiteral("EMPTY")), 1);
  // The answer is kept per name.
  ComponentDefList late = Definitions({"EMPTY000"});
  // The first answer for EMPTY stays 1 after its character arrives, because GetFontStatus returns
  // what it kept. ComputeFontStatus works it out anew and gives 0.
  doc.AddFontCharacters(late);
  EXPECT_EQ(doc.GetFontStatus(QStringLiteral("EMPTY")), 1);
  EXPECT_EQ(doc.ComputeFontStatus(QStringLiteral("EMPTY")), 0);

  doc.AddLoadedFont(QStringLiteral("Roman"));
  doc.AddLoadedFont(QStringLiteral("ROMAN"));
  EXPECT_TRUE(doc.IsFontLoaded(QStringLiteral("roman")));
}

TEST(DocumentDefinitions, MissingFontsAreListedUpToThirtyTwo) {
  ScopedFontServices fonts;  // a list never loaded knows no font
  Settings* configuration = GetSettingValues();
  const QString savedFont = configuration->TextSettingsRecord.GetFontName();
  const QString savedSubstitute = configuration->SubstituteFont;
  // The settings are shared by the whole program, so the guard puts both values back on any way
  // out of the test.
  const auto restore = qScopeGuard([&] {
    configuration->TextSettingsRecord.SetFontName(savedFont);
    configuration->SubstituteFont = savedSubstitute;
  });
  configuration->TextSettingsRecord.SetFontName(QStringLiteral("Current"));
  configuration->SubstituteFont = QStringLiteral("Main");

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  DefinitionsDoc doc;
  ComponentDefList characters;
  // Font names without digits: the digits at a name's end count as its code.
  const auto fontName = [](int i) { return QStringLiteral("F") + QChar('A' + i / 26) + QChar('A' + i % 26); };
  // The names run from FAA for 0 through FAZ for 25 and FBA for 26 to FBF for 31, which is why the
  // last numbered line below is FBF.
  for (int font = 0; font < 32; ++font)
    characters.Add(Definition(fontName(font) + QStringLiteral("065")));
  // Special symbols are no font of the user's, so this one must not be listed as missing.
  characters.Add(Definition(QStringLiteral("SPECIAL216")));
  doc.AddFontCharacters(characters);
  doc.usedFonts = {QStringLiteral("Used")};
  const QString text = doc.CheckMissingFonts();
  EXPECT_TRUE(boxes.Shown().empty()) << "the caller shows it";
  EXPECT_TRUE(text.startsWith(
      QStringLiteral("The following fonts are used by the drawing but do not exist on disk:\r\r1. FAA\r2. FAB\r")));
  // The substitute was set as "Main" and appears in capitals in the text.
  EXPECT_TRUE(text.contains(QStringLiteral("\r32. FBF\r\rThe < MAIN > font will be used as a substitute")));
  EXPECT_FALSE(text.contains(QStringLiteral("33.")));
  EXPECT_FALSE(text.contains(QStringLiteral("Current")));  // the 33rd line is left out
  EXPECT_FALSE(text.contains(QStringLiteral("SPECIAL")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("Convert Kestrin, AutoCAD, and True Type fonts using the [CT] Convert utility.")));
}

TEST(DocumentDefinitions, PlacedDefinitionsAreLiveOnDisplayedLayers) {
  CVantroDoc doc;
  ComponentDefList drawing = Definitions({"Door", "Window", "Sink"});
  doc.MergeComponentDefinitions(drawing);
  ComponentDefList& own = doc.GetDefinitions();
  doc.GetLayerTable().SetDisplayed(5, false);
  // The objects are put straight into the array, without a transaction, so the test controls layer
  // and erase level itself.
  CDrawObjectArray& objects = DocumentTestAccess::Objects(doc);
  objects.Add(std::make_unique<PlacingLine>(own.Find(QStringLiteral("Door")), 0));
  objects.Add(std::make_unique<PlacingLine>(own.Find(QStringLiteral("Window")), 5));  // hidden layer
  objects.Add(std::make_unique<PlacingLine>(own.Find(QStringLiteral("Sink")), 0));
  // An erased object stays in the array with a level above 0; it must no longer count as a
  // placement of Sink.
  objects.GetAt(2)->SetEraseLevel(3);

  EXPECT_TRUE(doc.IsComponentPlaced(QStringLiteral("Door")));
  EXPECT_FALSE(doc.IsComponentPlaced(QStringLiteral("door")));  // exactly that name
  EXPECT_FALSE(doc.IsComponentPlaced(QStringLiteral("Window")));
  EXPECT_FALSE(doc.IsComponentPlaced(QStringLiteral("Sink")));
  EXPECT_FALSE(doc.IsComponentPlaced(QString()));
  // The answer follows the layer's current state: showing layer 5 again makes Window placed
  // without touching the object.
  doc.GetLayerTable().SetDisplayed(5, true);
  EXPECT_TRUE(doc.IsComponentPlaced(QStringLiteral("Window")));
}

// The drawing's extents take a blotted placement with the area it paints.
TEST(DocumentDefinitions, BlottedPlacementsReachTheDrawingExtentsWithTheirArea) {
  CVantroDoc doc;
  ComponentDefList drawing = Definitions({"PAD"});
  doc.MergeComponentDefinitions(drawing);
  DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
  for (const double x : {0.0, 50.0, 100.0}) {
    // PAD is scaled by 10 and so covers 20 by 10 from its insertion point.
    auto placement = std::make_unique<CComponentPlace>(QStringLiteral("PAD"), 0, CFSize(10, 10), 0.0, CFPoint(x, 0));
    placement->SetDocument(&doc);
    placement->SetBackgroundFill(x == 100.0 ? 1 : 0);
    add.Add(std::move(placement));
  }
  add.Commit();
  doc.InvalidateExtents();
  // PAD is (0, 0)-(2, 1): the blotted one at 100 covers 99.5..120.5 by -0.25..10.25.
  const CFRect extents = doc.GetExtents();
  // The placement at 0 has no fill and gets no margin; with one the left edge would be -0.5. The
  // filled one at 100 spans 100 to 120 by 0 to 10 and is widened by 0.5 at the sides and 0.25
  // above and below.
  EXPECT_NEAR(extents.left, 0.0, 1e-9);
  EXPECT_NEAR(extents.bottom, -0.25, 1e-9);
  EXPECT_NEAR(extents.right, 120.5, 1e-9);
  EXPECT_NEAR(extents.top, 10.25, 1e-9);
}

TEST(DocumentDefinitions, DevicePointsComeFromEveryMember) {
  CVantroDoc doc;
  auto group = std::make_unique<CComponentDefinition>(QStringLiteral("Group"));
  group->AddObject(std::make_unique<PlacingLine>(nullptr, 0), true);
  group->AddObject(std::make_unique<PlacingLine>(nullptr, 0), true);
  ASSERT_EQ(doc.AddComponentDefinition(group), 0);

  // The list starts with one point to show that new ones are appended: the size becomes 3 while
  // count, which starts at 0, becomes 2.
  std::vector<CFPoint> points{CFPoint(9, 9)};
  int count = 0;
  EXPECT_TRUE(doc.GetDefinitionDevicePoints(QStringLiteral("GROUP"), nullptr, CFTransform(), points, count));
  EXPECT_EQ(count, 2);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2], CFPoint(2, 7));
  // An unknown name returns false and leaves the count as it was.
  EXPECT_FALSE(doc.GetDefinitionDevicePoints(QStringLiteral("Missing"), nullptr, CFTransform(), points, count));
  EXPECT_EQ(count, 2);
}

TEST(DocumentDefinitions, FontFilesLoadOnlyWhenTheyAreFonts) {
  QTemporaryDir folder;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  const QString fontFile = folder.filePath(QStringLiteral("Roman.zqf"));
  const QString drawingFile = folder.filePath(QStringLiteral("Roman.zqd"));
  {
    // The characters are merged as ordinary definitions of a drawing; SaveFontFile writes them as
    // a font, and loading that file turns them into font characters. Both files share the base
    // name Roman, so the name alone cannot decide.
    CVantroDoc writer;
    ComponentDefList characters = Definitions({"ROMAN065", "ROMAN066"});
    writer.MergeComponentDefinitions(characters);
    ASSERT_TRUE(writer.SaveFontFile(fontFile));
    ASSERT_TRUE(writer.SaveDrawingFile(drawingFile, false, CVantroDoc::kOwnVersion));
  }
  CVantroDoc doc;
  // A drawing is no font: nothing happens, and nothing failed.
  EXPECT_TRUE(doc.LoadFontFile(drawingFile));
  // Since loading returned true for the drawing as well, its result does not tell that a font came
  // in; the loaded names and characters do.
  EXPECT_FALSE(doc.IsFontLoaded(QStringLiteral("ROMAN")));
  EXPECT_TRUE(doc.GetFontCharacters().IsEmpty());
  ASSERT_TRUE(doc.LoadFontFile(fontFile));
  EXPECT_TRUE(doc.IsFontLoaded(QStringLiteral("roman")));
  EXPECT_NE(doc.FindFontCharacter(QStringLiteral("ROMAN066")), nullptr);
  QStringList fonts;
  doc.GetEmbeddedFontNames(fonts);
  EXPECT_EQ(fonts, QStringList{QStringLiteral("ROMAN")});
}

TEST(DocumentDefinitions, FontListComesFromTheFontFolder) {
  QTemporaryDir folder;
  // The files are empty, so the list can come from their names alone: .ZQF counts like .zqf, and
  // notes.txt is passed over.
  for (const char* name : {"Main.zqf", "Roman.ZQF", "Script.zqf", "notes.txt"}) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ScopedFontServices fonts;
  DefinitionsDoc doc;
  doc.fontPath = folder.path() + QLatin1Char('/');
  doc.LoadFontList();
  // Available names are added behind what the list already holds, unlike the definition names,
  // which replace it. Sorting makes the check independent of the order in which the folder is
  // read.
  QStringList names{QStringLiteral("kept")};
  doc.GetAvailableFontNames(names);
  names.sort();
  EXPECT_EQ(names, QStringList({"Main", "Roman", "Script", "kept"}));
  EXPECT_TRUE(QFile::exists(folder.filePath(CFontsList::kListFileName)));
}
