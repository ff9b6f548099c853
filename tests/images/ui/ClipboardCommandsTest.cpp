// Copy, cut and paste through a clipboard of the test's own: objects stored
// relative to the reference point and pasted back record for record; a cut
// that the clipboard refuses leaves the objects; an empty clipboard and a
// damaged drawing change nothing; text is pasted as text and runs as a macro
// only when asked for ("R") after the user saw it; one format line per kind;
// a picture fitted into its rectangle; the OLE copy, cut and object commands.
#include "images/ui/CClipboardListDlg.h"
#include "images/ui/CClipboardPasteCommand.h"
#include "images/ui/OLEObjectCommands.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandView.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "drawing/NativeDrawingFile.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "images/CBitmapObject.h"
#include "images/COLEObject.h"
#include "images/ClipboardDrawings.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "support/FakeClipboard.h"
#include "support/MixedDrawing.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace clipboard_commands_test {

class WarningServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

class ClipboardCommandsTest : public ::testing::Test {
protected:
  // m_services and m_prompt keep what the two setters return, the previous services and handler,
  // for the destructor to put back. Members are built in the order of their declaration, so
  // m_boxes and m_warningServices exist before they are handed out.
  ClipboardCommandsTest()
      : m_boxScope(m_boxes),
        m_services(SetConfigServices(&m_warningServices)),
        m_prompt(SetPromptLineHandler([this](const QString& text) { m_warnings << text; })) {
    // Typed coordinates are absolute, so "5,6" means that point wherever the last one was.
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    // Without the list a paste goes straight to a format. The format list test turns it on for
    // itself.
    m_harness.Set(&CConfiguration::ShowClipboardListDialog, 0);
    m_harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    m_harness.Set(&CConfiguration::WarningsSuppressed, 0);
    m_harness.Set(&CConfiguration::WarningBeep, 0);
    // Switched on so that the copy test can tell that the setting survives a copy.
    m_harness.Set(&CConfiguration::IncSave, 1);
    m_harness.Set(&CConfiguration::CurrentLayer, 0);
    // Differs from the current layer 0, so a picture found on layer 3 shows that the image layer
    // was used.
    m_harness.Set(&CConfiguration::ImageLayer, 3);
    m_harness.Set(&CConfiguration::UseCurrentLayerForImages, 0);
  }
  // Runs before the members are destroyed. The handler captures this and the services pointer
  // leads to a member, so both must be replaced while m_warnings and m_warningServices still
  // exist.
  ~ClipboardCommandsTest() override {
    SetPromptLineHandler(m_prompt);
    SetConfigServices(m_services);
  }

  // The raw pointer is taken before the move, after which the drawing owns the object. Adding
  // directly to the array runs no command, so the tests can still expect IsModified() to be false
  // afterwards.
  CDrawObject* AddSelected(std::unique_ptr<CDrawObject> object) {
    CDrawObject* added = object.get();
    m_harness.Objects().Add(std::move(object));
    added->SetHighlighted(true);
    return added;
  }
  // Erased objects stay in the array with a flag, so they are skipped here and in the counting
  // helpers below; selecting them would bring them into the next command.
  void SelectAll() {
    for (const auto& object : m_harness.Objects())
      if (!object->IsErased())
        object->SetHighlighted(true);
  }
  // Each input gets its own Enter and its own turn of the event loop, so a command handles one
  // answer before the next arrives. With no inputs the command is left waiting at its first
  // prompt, and an empty string sends a bare Enter.
  void Run(const QString& code, const QStringList& inputs = {}) {
    m_harness.TypeCommand(code);
    m_harness.ProcessEvents();
    for (const QString& input : inputs) {
      m_harness.Type(input + QLatin1Char('\r'));
      m_harness.ProcessEvents();
    }
  }
  int LiveCount() {
    int count = 0;
    for (const auto& object : m_harness.Objects())
      count += object->IsErased() ? 0 : 1;
    return count;
  }
  template <class T>
  std::vector<T*> Live() {
    // Keeps the order of the array. As new objects join at the end, a test with one line before a
    // paste finds the pasted one at index 1.
    std::vector<T*> found;
    for (const auto& object : m_harness.Objects())
      if (auto* typed = dynamic_cast<T*>(object.get()); typed && !object->IsErased())
        found.push_back(typed);
    return found;
  }
  // The drawing the clipboard holds, read back.
  bool ReadClipboardDrawing(NativeFileContent& content) {
    // ReadNativeFile takes a path, so the bytes go through a file in a folder that lives only as
    // long as this call. An empty clipboard or a short write gives false before anything is read.
    const QByteArray bytes = ClipboardNativeBytes();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.zqd"));
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      return false;
    // Closed first so that buffered bytes reach the disk; the reader opens the same path on its
    // own.
    file.close();
    return bool(ReadNativeFile(path, content));
  }
  // Compares whole prompt lines, not parts of them. The prompts pile up over a test, so a line
  // from an earlier command matches too.
  [[nodiscard]] bool PromptSaid(const QString& text) const { return m_harness.Prompts().contains(text); }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }

  ProgramHarness m_harness;
  FakeClipboard m_clipboard;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  WarningServices m_warningServices;
  ConfigServices* m_services;
  PromptLineFn m_prompt;
  QStringList m_warnings;
};

TEST_F(ClipboardCommandsTest, CopiedObjectsAreStoredRelativeToTheReferencePointAndTheDrawingStays) {
  // The reference point is the line's own start, so 10,10 to 20,10 is expected on the clipboard as
  // 0,0 to 10,0.
  CDrawObject* line = AddSelected(std::make_unique<CLine>(CFPoint(10, 10), CFPoint(20, 10), 2, 0, 0, 0));
  Run(QStringLiteral("KC"), {QStringLiteral("10,10")});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(PromptSaid(QStringLiteral("Selected objects copied to clipboard.")));
  ASSERT_NE(m_clipboard.Contents(), nullptr);
  // The drawing first, then what other programs paste.
  const QStringList formats = m_clipboard.Contents()->formats();
  ASSERT_EQ(formats.size(), 3);
  EXPECT_EQ(formats[0], kNativeClipboardMimeType);
  EXPECT_EQ(formats[1], kPlainTextMimeType);
  EXPECT_EQ(formats[2], kPngMimeType);
  EXPECT_EQ(m_clipboard.Contents()->text(), QStringLiteral("Line 0,0 10,0\n"));
  EXPECT_FALSE(QImage::fromData(m_clipboard.Contents()->data(kPngMimeType)).isNull());
  NativeFileContent content;
  ASSERT_TRUE(ReadClipboardDrawing(content));
  ASSERT_EQ(content.objects.GetSize(), 1);
  EXPECT_EQ(content.objects.GetAt(0)->Vertex(0), CFPoint(0, 0));
  EXPECT_EQ(content.objects.GetAt(0)->Vertex(1), CFPoint(10, 0));
  // The layer is not changed by the shift to the reference point.
  EXPECT_EQ(content.objects.GetAt(0)->GetLayer(), 2);
  // The drawing itself is as it was, the selection cleared.
  EXPECT_EQ(line->Vertex(0), CFPoint(10, 10));
  EXPECT_FALSE(line->IsHighlighted());
  EXPECT_FALSE(line->IsErased());
  // A copy only reads the drawing; it must not make the user save a file that has not changed.
  EXPECT_FALSE(m_harness.IsModified());
  // No incremental copy was made, and the setting is back on.
  EXPECT_EQ(GetSettingValues()->IncSave, 1);
  EXPECT_TRUE(QFile::exists(GetConfiguration()->GetClipboardFolder() + QStringLiteral("00_Clipboard.zqd")));
}

TEST_F(ClipboardCommandsTest, OnlyTheNamesOfLayersInUseTravelAndTheDrawingKeepsItsOwn) {
  CLayerTable& layers = m_harness.Document().GetLayerTable();
  layers.SetLayerName(2, QStringLiteral("WALLS"));
  // Layer 5 has a name but no object, so "DOORS" must stay out of the clipboard while the
  // drawing's own table keeps it.
  layers.SetLayerName(5, QStringLiteral("DOORS"));
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(2, 2), 2, 0, 0, 0));
  AddSelected(std::make_unique<CLine>(CFPoint(3, 1), CFPoint(4, 2), 2, 0, 0, 0));
  Run(QStringLiteral("KC"), {QStringLiteral("0,0")});
  NativeFileContent content;
  ASSERT_TRUE(ReadClipboardDrawing(content));
  ASSERT_TRUE(content.tables.layers);
  QString name;
  EXPECT_TRUE(content.tables.layers->GetLayerName(2, name));
  EXPECT_EQ(name, QStringLiteral("WALLS"));
  EXPECT_FALSE(content.tables.layers->HasName(5));
  EXPECT_EQ(content.tables.layers->GetNames().size(), 1u);
  EXPECT_TRUE(layers.HasName(5));
  EXPECT_TRUE(layers.HasName(2));

  // Pasted where the layer has no name, the layer takes the clipboard's name.
  layers.SetLayerName(2, QString());
  // An empty name counts as no name, which is the condition for the paste to bring one in.
  ASSERT_FALSE(layers.HasName(2));
  Run(QStringLiteral("KP"), {QStringLiteral("0,5")});
  // Two original lines and two pasted ones.
  EXPECT_EQ(LiveCount(), 4);
  EXPECT_TRUE(layers.GetLayerName(2, name));
  EXPECT_EQ(name, QStringLiteral("WALLS"));
}

TEST_F(ClipboardCommandsTest, PastedObjectsEqualTheCopiedOnesRecordForRecord) {
  CDrawObjectArray mixed = mixed_drawing::MakeMixedObjects(60);
  m_harness.Objects().TakeAll(mixed);
  // Taken before the copy, as the reference for comparing whole records. Copy and paste both use
  // 0,0, so the coordinates are shifted by nothing and the records can be equal.
  const std::vector<QByteArray> before = mixed_drawing::LiveRecords(m_harness.Objects());
  SelectAll();
  Run(QStringLiteral("KC"), {QStringLiteral("0,0")});
  ASSERT_TRUE(PromptSaid(QStringLiteral("Selected objects copied to clipboard.")));
  // Erased, then pasted back where they were.
  SelectAll();
  Run(QStringLiteral("ER"));
  ASSERT_EQ(LiveCount(), 0);
  Run(QStringLiteral("KP"), {QStringLiteral("0,0")});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(mixed_drawing::LiveRecords(m_harness.Objects()), before);
  // One undo level takes the whole paste back.
  Run(QStringLiteral("OO"));
  // The originals were erased by an earlier command. A count of 0 shows that the undo removed the
  // pasted objects and did not reach back to the erasing, which would have revived the originals.
  EXPECT_EQ(LiveCount(), 0);
}

TEST_F(ClipboardCommandsTest, PlacedComponentsBringTheirDefinitionsAlong) {
  auto door = std::make_unique<CComponentDefinition>(QStringLiteral("DOOR"));
  door->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(0, 2), 0, 0, 0, 0), true);
  ASSERT_EQ(m_harness.Document().AddComponentDefinition(door), 0);
  auto placement = std::make_unique<CComponentPlace>(QStringLiteral("DOOR"), 0, CFSize(1, 1), 0.0, CFPoint(4, 4));
  placement->SetDocument(&m_harness.Document());
  AddSelected(std::move(placement));
  // The reference point is the insertion point 4,4, so the placement is stored at 0,0 and lands
  // exactly on the point given to the paste, 1,1.
  Run(QStringLiteral("KC"), {QStringLiteral("4,4")});
  NativeFileContent content;
  ASSERT_TRUE(ReadClipboardDrawing(content));
  // Only the placement was selected; its definition has to come along without being picked.
  ASSERT_EQ(content.definitions.GetSize(), 1);
  EXPECT_NE(content.definitions.Find(QStringLiteral("DOOR")), nullptr);

  // A drawing without the definition takes it with the placement, in the same undo level.
  SelectAll();
  Run(QStringLiteral("ER"));
  // Deleted after the placement was erased, so the paste meets a drawing that has to get DOOR from
  // the clipboard.
  m_harness.Document().DeleteComponentDefinition(QStringLiteral("DOOR"));
  ASSERT_FALSE(m_harness.Document().HasComponentDefinition(QStringLiteral("DOOR")));
  Run(QStringLiteral("KP"), {QStringLiteral("1,1")});
  EXPECT_TRUE(m_harness.Document().HasComponentDefinition(QStringLiteral("DOOR")));
  const std::vector<CComponentPlace*> placed = Live<CComponentPlace>();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->Vertex(0), CFPoint(1, 1));
  Run(QStringLiteral("OO"));
  EXPECT_TRUE(Live<CComponentPlace>().empty());
  // Undoing the paste must remove the definition as well as the placement, or the drawing would
  // keep a component that it did not have before.
  EXPECT_FALSE(m_harness.Document().HasComponentDefinition(QStringLiteral("DOOR")));
}

TEST_F(ClipboardCommandsTest, TheCommandLinePasteTakesTheTextWithoutNoBreakSpaces) {
  // The no-break space sits inside the coordinate pair; with it left in, the input line would hold
  // something other than "3,4".
  m_clipboard.HoldText(QStringLiteral("3,\u00a04"));
  // A command is started first so that the pasted text has an input line to land in. No Enter
  // follows, so the text can be read there before it is used.
  Run(QStringLiteral("LI"));
  ASSERT_NE(Running(), nullptr);
  m_harness.SendMenuId(CommandIds::kSlashPASTECMDLN);
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetInputText(), QStringLiteral("3,4"));
  m_harness.PressEscape();
  m_harness.PressEscape();
  m_harness.ProcessEvents();
}

// Text offered only as "text/plain;charset=utf-8", as many programs do, is
// pasted as text and typed by the command-line paste.
TEST_F(ClipboardCommandsTest, TextOfferedOnlyAsUtf8IsPastedAndTyped) {
  auto data = std::make_unique<QMimeData>();
  // The last two bytes are one letter in UTF-8. Read byte by byte they would become two
  // characters, and the comparisons below would fail.
  data->setData(QStringLiteral("text/plain;charset=utf-8"), QByteArray("3,4 caf\xc3\xa9"));
  m_clipboard.Hold(std::move(data));
  Run(QStringLiteral("KP"));
  ASSERT_NE(Running(), nullptr);
  m_harness.Type(QStringLiteral("1,1\r"));
  m_harness.ProcessEvents();
  const std::vector<CTextLine*> texts = Live<CTextLine>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("3,4 caf\u00e9"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();

  Run(QStringLiteral("LI"));
  ASSERT_NE(Running(), nullptr);
  m_harness.SendMenuId(CommandIds::kSlashPASTECMDLN);
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetInputText(), QStringLiteral("3,4 caf\u00e9"));
  m_harness.PressEscape();
  m_harness.PressEscape();
  m_harness.ProcessEvents();
}

TEST_F(ClipboardCommandsTest, ANativePasteIsHandedToTheMatrixPasteWhichTakesATypedLayer) {
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(2, 1), 0, 0, 0, 0));
  Run(QStringLiteral("KC"), {QStringLiteral("1,1")});
  // Run without a point, so the paste stays open and shows which command has taken over from KP.
  Run(QStringLiteral("KP"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetCommandId(), quint32(CommandIds::kDotPASTEMATRIX));
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Paste with Matrix"));
  EXPECT_EQ(m_harness.Processor().GetPromptText(), QStringLiteral("Enter placement point> "));
  // Tab switches the entry from the placement point to the layer. Enter then stores layer 7 and
  // the next input is a point again.
  m_harness.Type(QStringLiteral("\t"));
  EXPECT_EQ(m_harness.Processor().GetPromptText(), QStringLiteral("Enter Destination Layer >"));
  m_harness.Type(QStringLiteral("7\r"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(m_harness.Processor().GetOptionText().endsWith(QStringLiteral("_(_7_)")))
      << m_harness.Processor().GetOptionText().toStdString();
  m_harness.Type(QStringLiteral("5,6\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CLine*> lines = Live<CLine>();
  ASSERT_EQ(lines.size(), 2u);
  // The copied line ran from 1,1 to 2,1 with its reference at 1,1, so placed at 5,6 it runs to
  // 6,6. Layer 7 replaces the layer 0 it was copied from.
  EXPECT_EQ(lines[1]->Vertex(0), CFPoint(5, 6));
  EXPECT_EQ(lines[1]->Vertex(1), CFPoint(6, 6));
  EXPECT_EQ(lines[1]->GetLayer(), 7);
}

// Copied objects keep their layer: the paste names it before the placement
// and, where this drawing hides or locks it, says so after.
TEST_F(ClipboardCommandsTest, APasteOntoAHiddenOrLockedLayerSaysSo) {
  CLayerTable& layers = m_harness.Document().GetLayerTable();
  layers.SetLayerName(2, QStringLiteral("FURNITURE"));
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(2, 1), 2, 0, 0, 0));
  // Copied once, before the loop changes the layer, so the three cases paste the same line and
  // differ only in the state of layer 2.
  Run(QStringLiteral("KC"), {QStringLiteral("1,1")});
  const struct {
    const char* name;
    bool hidden;
    bool locked;
    const char* said;  // null: nothing to say
  } cases[] = {
      {"shown", false, false, nullptr},
      {"hidden", true, false, "Pasted onto hidden layer 2 (FURNITURE): not shown until displayed (YD)"},
      {"locked", false, true, "Pasted onto locked layer 2 (FURNITURE)"},
  };
  for (const auto& c : cases) {
    layers.SetDisplayed(2, !c.hidden);
    layers.SetLocked(2, c.locked);
    // The prompts are never cleared here, so the present count marks where this case's own
    // messages begin.
    const qsizetype promptsBefore = m_harness.Prompts().size();
    Run(QStringLiteral("KP"));
    ASSERT_NE(Running(), nullptr) << c.name;
    // The 2 is the copied line's layer; the current layer is 0.
    EXPECT_TRUE(m_harness.Processor().GetOptionText().endsWith(QStringLiteral("[TAB:].specify.layer_(_2_)")))
        << c.name << ": " << m_harness.Processor().GetOptionText().toStdString();
    m_harness.Type(QStringLiteral("5,6\r"));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr) << c.name;
    const QStringList said = m_harness.Prompts().mid(promptsBefore);
    // With nothing to say, the joined prompts are searched for the common start "Pasted onto",
    // which rules out both messages at once.
    if (c.said)
      EXPECT_TRUE(said.contains(QLatin1String(c.said))) << c.name << ": " << said.join(u'|').toStdString();
    else
      EXPECT_FALSE(said.join(u'|').contains(QStringLiteral("Pasted onto"))) << c.name;
  }
  layers.SetDisplayed(2, true);
  layers.SetLocked(2, false);
}

// What a paste leaves on the view's picture is what a redraw paints: nothing
// of objects placed on a hidden layer, and nothing of the drag image once the
// paste is placed or cancelled.
TEST_F(ClipboardCommandsTest, APasteLeavesThePictureARedrawPaints) {
  const CFRect world(-10, -10, 90, 65);
  // The picture without the cursor's marks, which a paint draws over it.
  const auto picture = [&] {
    m_harness.ViewForCommands().HideCursorMarks();
    // A copy of the image, so later painting in the view cannot change a picture that is already
    // held.
    return m_harness.View().GetBackingImage().copy();
  };
  const auto redrawn = [&] {
    m_harness.ShowWorld(world);
    return picture();
  };
  redrawn();
  // A rectangle drawn on layer 2, copied from 0,0, then its layer hidden.
  Run(QStringLiteral("YC"), {QStringLiteral("2")});
  Run(QStringLiteral("RE"), {QStringLiteral("0,0"), QStringLiteral("30,20")});
  Run(QStringLiteral("YC"), {QStringLiteral("0")});
  // The rectangle is drawn as four objects, which is why a placed paste below must add four.
  ASSERT_EQ(LiveCount(), 4);
  SelectAll();
  Run(QStringLiteral("KC"), {QStringLiteral("0,0")});
  CLayerTable& layers = m_harness.Document().GetLayerTable();
  const struct {
    const char* name;
    bool hidden;
    const char* typed;
  } cases[] = {
      {"Enter at the cursor onto the hidden layer, then a point", true, "\r50,10\r"},
      {"a typed point onto the hidden layer", true, "50,10\r"},
      {"Enter at the cursor onto a shown layer", false, "\r"},
      {"cancelled over a shown layer", false, "\x1b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // YH takes the layer and then an empty line that ends its list.
    if (c.hidden)
      Run(QStringLiteral("YH"), {QStringLiteral("2"), QString()});
    else
      layers.SetDisplayed(2, true);
    ASSERT_EQ(layers.IsDisplayed(2), !c.hidden);
    const int before = LiveCount();
    redrawn();
    // The cursor is moved before the paste and again during it, so that a drag image is drawn in
    // one place and has to be removed when it moves to another.
    m_harness.MoveTo({45, 35});
    m_harness.PressKey(Qt::Key_V, Qt::ControlModifier);
    m_harness.ProcessEvents();
    ASSERT_NE(Running(), nullptr);
    m_harness.MoveTo({40, 30});
    m_harness.Type(QString::fromLatin1(c.typed));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    // Escape adds nothing and the other cases add four. In the first case the leading Enter must
    // not place a set of its own, or the count would rise by eight.
    EXPECT_EQ(LiveCount(), before + (c.typed[0] == '\x1b' ? 0 : 4));
    EXPECT_TRUE(picture() == redrawn());
  }
}

TEST_F(ClipboardCommandsTest, MOrABlankOnAnEmptyLineCancelsAndStartsTheMultiClipboardPaste) {
  struct KeyCase {
    const char* typed;
    quint32 started;
  };
  // Both cases of the letter start the same command; the blank starts another one.
  const KeyCase cases[] = {{"M", CommandIds::kDotPASTEMATRIX2},
                           {"m", CommandIds::kDotPASTEMATRIX2},
                           {" ", CommandIds::kDotPASTEMATRIX3}};
  size_t posted = 0;
  for (const KeyCase& c : cases) {
    m_clipboard.HoldText(QStringLiteral("a note"));
    Run(QStringLiteral("KP"));
    ASSERT_NE(Running(), nullptr) << c.typed;
    m_harness.Type(QString::fromLatin1(c.typed));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr) << c.typed;
    // Delayed commands are collected over the whole loop, so the expected count grows by one each
    // time: 1, 2, 3.
    ASSERT_EQ(m_harness.DelayedCommands().size(), ++posted) << c.typed;
    EXPECT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(c.started), 50)) << c.typed;
  }
  EXPECT_EQ(LiveCount(), 0);
  // Typed into a point or a layer name, the letter is only a letter.
  Run(QStringLiteral("KP"));
  // "1" makes the line non-empty, so the following M belongs to the point. After Tab the second M
  // is the start of a layer name. Neither may cancel the paste or add a delayed command.
  m_harness.Type(QStringLiteral("1"));
  m_harness.Type(QStringLiteral("M"));
  m_harness.Type(QStringLiteral("\t"));
  m_harness.Type(QStringLiteral("M"));
  m_harness.ProcessEvents();
  EXPECT_NE(Running(), nullptr);
  EXPECT_EQ(m_harness.DelayedCommands().size(), posted);
  m_harness.PressEscape();
  m_harness.PressEscape();
  m_harness.ProcessEvents();
}

TEST_F(ClipboardCommandsTest, ACutTheClipboardRefusesLeavesTheObjectsAndSaysSo) {
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(5, 1), 0, 0, 0, 0));
  AddSelected(std::make_unique<CLine>(CFPoint(1, 2), CFPoint(5, 2), 0, 0, 0, 0));
  // The earlier content is set before the clipboard begins to refuse, so the test can see that the
  // failed cut left it there.
  m_clipboard.HoldText(QStringLiteral("what was there"));
  m_clipboard.SetRefusing(true);
  Run(QStringLiteral("KU"), {QStringLiteral("0,0")});
  EXPECT_EQ(Running(), nullptr);
  // A refused offer is counted too. One offer shows that the cut did try the clipboard before it
  // gave up.
  EXPECT_EQ(m_clipboard.Offers(), 1);
  // The objects may go only once the clipboard has taken them, since otherwise they would be in
  // neither place.
  EXPECT_EQ(LiveCount(), 2);
  EXPECT_FALSE(m_harness.IsModified());
  EXPECT_TRUE(PromptSaid(QStringLiteral("Cannot open clipboard. Nothing was cut.")));
  // Has to come before the successful cut below, whose message would stay in the same list of
  // prompts.
  EXPECT_FALSE(PromptSaid(QStringLiteral("Selected objects cut to clipboard.")));
  EXPECT_EQ(m_clipboard.Contents()->text(), QStringLiteral("what was there"));
  // The same for the OLE cut, which has no reference point.
  SelectAll();
  Run(QStringLiteral("/OLECUT"));
  EXPECT_EQ(LiveCount(), 2);

  // Taken: the objects go, in one undo level.
  m_clipboard.SetRefusing(false);
  SelectAll();
  Run(QStringLiteral("KU"), {QStringLiteral("0,0")});
  EXPECT_EQ(LiveCount(), 0);
  EXPECT_TRUE(PromptSaid(QStringLiteral("Selected objects cut to clipboard.")));
  // The data must be on the clipboard when the objects are gone; the undo that follows shows they
  // can be had back from the drawing too.
  ASSERT_FALSE(ClipboardNativeBytes().isEmpty());
  Run(QStringLiteral("OO"));
  EXPECT_EQ(LiveCount(), 2);
}

TEST_F(ClipboardCommandsTest, OLECopyAndCutKeepTheObjectsWhereTheyStand) {
  AddSelected(std::make_unique<CLine>(CFPoint(3, 4), CFPoint(6, 4), 0, 0, 0, 0));
  // No reference point is asked for, so Run gets no inputs and the stored line keeps its own
  // coordinates, 3,4 and not 0,0.
  Run(QStringLiteral("/OLECOPY"));
  EXPECT_TRUE(PromptSaid(QStringLiteral("Selected objects sent to the clipboard as an OLE object")));
  ASSERT_TRUE(m_clipboard.Contents() && m_clipboard.Contents()->hasFormat(kPngMimeType));
  NativeFileContent content;
  ASSERT_TRUE(ReadClipboardDrawing(content));
  ASSERT_EQ(content.objects.GetSize(), 1);
  EXPECT_EQ(content.objects.GetAt(0)->Vertex(0), CFPoint(3, 4));
  EXPECT_EQ(LiveCount(), 1);
  SelectAll();
  Run(QStringLiteral("/OLECUT"));
  EXPECT_EQ(LiveCount(), 0);
  Run(QStringLiteral("OO"));
  EXPECT_EQ(LiveCount(), 1);
}

TEST_F(ClipboardCommandsTest, NoSelectionAnEmptyClipboardOrADamagedDrawingChangeNothing) {
  Run(QStringLiteral("KP"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(m_warnings, QStringList{QStringLiteral("[Nothing to paste.]")});
  // Text of no length counts as nothing to paste, just like a clipboard without data, and brings a
  // second warning.
  m_clipboard.HoldText(QString());
  Run(QStringLiteral("KP"));
  EXPECT_EQ(m_warnings.size(), 2);

  // A drawing cut short: the reader's refusal, and nothing joins.
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(5, 1), 0, 0, 0, 0));
  Run(QStringLiteral("KC"), {QStringLiteral("0,0")});
  QByteArray bytes = ClipboardNativeBytes();
  ASSERT_GT(bytes.size(), 40);
  // One is a real drawing cut in half, the other never was a drawing, so both a sound start with a
  // missing end and a wrong start are refused.
  for (const QByteArray& damaged : {bytes.left(bytes.size() / 2), QByteArray("not a drawing at all")}) {
    auto data = std::make_unique<QMimeData>();
    // Only the drawing format is offered, so the paste has no text or picture to turn to instead.
    data->setData(kNativeClipboardMimeType, damaged);
    m_clipboard.Hold(std::move(data));
    // Emptied in each pass so that the count of one below belongs to this pass.
    m_boxes.ClearShown();
    Run(QStringLiteral("KP"), {QStringLiteral("0,0")});
    EXPECT_EQ(LiveCount(), 1);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    // Only the start is compared, as the reason after it depends on the kind of damage.
    EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("The clipboard's drawing cannot be pasted.\n\n")))
        << m_boxes.Shown()[0].text.toStdString();
  }
  EXPECT_FALSE(m_harness.IsModified());
}

TEST_F(ClipboardCommandsTest, LettersForPointsAndAnUnknownLayerAreRefusedAndTheStepStays) {
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(2, 1), 0, 0, 0, 0));
  // The reference point of the copy.
  Run(QStringLiteral("KC"), {QStringLiteral("abc")});
  ASSERT_NE(Running(), nullptr);
  // No offer yet: the clipboard is not touched until a valid reference point is given.
  EXPECT_EQ(m_clipboard.Offers(), 0);
  m_harness.Type(QStringLiteral("0,0\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_clipboard.Offers(), 1);
  // Escape at the reference point copies nothing and lets the selection go.
  SelectAll();
  Run(QStringLiteral("KC"));
  ASSERT_NE(Running(), nullptr);
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(m_clipboard.Offers(), 1);
  // Cancelling must also clear the highlight, or the next command would work on a selection the
  // user had let go.
  EXPECT_FALSE(m_harness.Objects().GetAt(0)->IsHighlighted());
  // The placement point and the layer of the paste.
  Run(QStringLiteral("KP"), {QStringLiteral("x,y")});
  ASSERT_NE(Running(), nullptr);
  // The Tab enters the layer step, and the unknown name must leave the prompt there instead of
  // falling back to a layer the user did not choose.
  m_harness.Type(QStringLiteral("\tNO SUCH LAYER\r"));
  m_harness.ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetPromptText(), QStringLiteral("Enter Destination Layer >"));
  EXPECT_EQ(LiveCount(), 1);
  // The matrix paste's Escape leaves the layer entry, a second one the paste.
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetPromptText(), QStringLiteral("Enter placement point> "));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(LiveCount(), 1);
  // A picture's corners: letters, then one point twice.
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  auto data = std::make_unique<QMimeData>();
  data->setImageData(picture);
  m_clipboard.Hold(std::move(data));
  // "one" is refused and the first corner is asked for again. 3,3 is then taken as that corner,
  // and the same point as the second would make a rectangle with no width or height, so the
  // command keeps waiting.
  Run(QStringLiteral("KP"), {QStringLiteral("one"), QStringLiteral("3,3"), QStringLiteral("3,3")});
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Live<CBitmapObject>().empty());
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(LiveCount(), 1);
  EXPECT_FALSE(m_harness.IsModified());
}

TEST_F(ClipboardCommandsTest, MacroTextIsPastedAsTextAndRunsOnlyAfterTheConfirmation) {
  m_harness.Set(&CConfiguration::BatchPath, GetConfiguration()->GetClipboardFolder());
  // Read as a macro this is the command LI with the points 0,0 and 10,10, so a line in the drawing
  // shows that it ran and a text object shows that it did not.
  m_clipboard.HoldText(QStringLiteral("LI,0,0,10,10;"));
  Run(QStringLiteral("KP"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetOptionText(), QStringLiteral(" [TAB].to.specify.Layer    show.[M]ulti-clipboard    [R]un.as.macro"));
  m_harness.Type(QStringLiteral("1,1\r"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(Live<CLine>().empty());
  const std::vector<CTextLine*> texts = Live<CTextLine>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("LI,0,0,10,10;"));
  EXPECT_EQ(texts[0]->Vertex(0), CFPoint(1, 1));
  EXPECT_TRUE(m_boxes.Shown().empty());

  // Asked to run it and answered No: the paste goes on and runs nothing.
  Run(QStringLiteral("KP"));
  // Queued before the key is typed, because the question is asked and answered while that key is
  // being handled.
  m_boxes.QueueAnswer(IDNO);
  m_harness.Type(QStringLiteral("R"));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Run the clipboard's text as a macro?\n\nLI,0,0,10,10;"));
  ASSERT_NE(Running(), nullptr);
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // Still the one text object from the first paste: the refused macro has added neither a line nor
  // a text.
  EXPECT_EQ(LiveCount(), 1);
  // Yes: the macro draws its line and no text joins.
  Run(QStringLiteral("KP"));
  m_boxes.QueueAnswer(IDYES);
  // Lower case here and upper case above, so both forms of the key are covered.
  m_harness.Type(QStringLiteral("r"));
  // The macro types one parameter a turn of the event loop.
  ASSERT_TRUE(m_harness.RunMacroToEnd());
  const std::vector<CLine*> lines = Live<CLine>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Vertex(0), CFPoint(0, 0));
  EXPECT_EQ(lines[0]->Vertex(1), CFPoint(10, 10));
  // The count is unchanged, so running the text as a macro did not paste it as well.
  EXPECT_EQ(Live<CTextLine>().size(), 1u);
  // Like a button macro, it leaves the line command to the user.
  ASSERT_NE(Running(), nullptr);
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // Escape ends the line command without a further segment; only the macro's own line remains.
  EXPECT_EQ(Live<CLine>().size(), 1u);
  EXPECT_TRUE(QFile::exists(GetConfiguration()->GetClipboardFolder() + QStringLiteral("Clipboard_Macro.zqm")));

  // Text without a macro mark offers no such option.
  m_clipboard.HoldText(QStringLiteral("a note"));
  Run(QStringLiteral("KP"));
  EXPECT_EQ(m_harness.Processor().GetOptionText(), QStringLiteral(" [TAB].to.specify.Layer    show.[M]ulti-clipboard"));
  m_boxes.ClearShown();
  // The key must do nothing special when the option is not shown, so no question may appear.
  m_harness.Type(QStringLiteral("R"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(m_boxes.Shown().empty());
  m_harness.PressEscape();
  m_harness.ProcessEvents();
}

TEST_F(ClipboardCommandsTest, EachLineOfTheFormatListPastesTheFormatItNames) {
  const std::vector<int> kinds = {kClipboardText, kClipboardBitmap, kClipboardNative};
  for (int row = 0; row < 3; ++row) {
    // A new dialog for each row starts on row 0, so rows 1 and 2 can only come from the selection
    // made here.
    CClipboardListDlg dialog(kinds);
    ASSERT_EQ(dialog.List()->count(), 3);
    EXPECT_EQ(dialog.List()->item(row)->text(), ClipboardKindLabel(kinds[size_t(row)]));
    EXPECT_EQ(dialog.List()->currentRow(), 0);
    dialog.List()->setCurrentRow(row);
    // Ticked for the middle row only, so both answers are seen. GetShowAgain() is the reverse of
    // the box: ticked means do not ask again.
    dialog.DontShowCheck()->setChecked(row == 1);
    // The choice and the tick are set before this call and read through the getters after it.
    dialog.TakeChoice();
    EXPECT_EQ(dialog.GetChosenKind(), kinds[size_t(row)]);
    EXPECT_EQ(dialog.GetShowAgain(), row != 1);
  }

  // Asked when several are offered: OK takes the first, Cancel pastes nothing.
  m_harness.Set(&CConfiguration::ShowClipboardListDialog, 1);
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(5, 1), 0, 0, 0, 0));
  Run(QStringLiteral("KC"), {QStringLiteral("0,0")});
  m_boxes.QueueAnswer(IDCANCEL);
  Run(QStringLiteral("KP"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(LiveCount(), 1);
  // Cancelling the dialog must leave the setting on, so the next paste asks again.
  EXPECT_EQ(GetSettingValues()->ShowClipboardListDialog, 1);
  m_boxes.QueueAnswer(IDOK);
  Run(QStringLiteral("KP"), {QStringLiteral("0,3")});
  ASSERT_EQ(Live<CLine>().size(), 2u);
  // The line starts at 1,1 and was copied from 0,0, so placed at 0,3 it starts at 1,4. That a line
  // arrives at all shows that the first row was the drawing and not its text or picture.
  EXPECT_EQ(Live<CLine>()[1]->Vertex(0), CFPoint(1, 4));
  ASSERT_GE(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown().back().caption, QStringLiteral("Clipboard Format List"));
  EXPECT_EQ(m_boxes.Shown().back().text,
            QStringLiteral("Multiple formats detected. Please pick the correct format:"));
}

TEST_F(ClipboardCommandsTest, APictureFitsItsRectangleAtTheLowerLeftCorner) {
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(qRgb(0, 128, 255));
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
  auto data = std::make_unique<QMimeData>();
  data->setData(kPngMimeType, png);
  m_clipboard.Hold(std::move(data));
  // Upper right first: the same rectangle.
  Run(QStringLiteral("KP"), {QStringLiteral("12,12"), QStringLiteral("2,2")});
  const std::vector<CBitmapObject*> images = Live<CBitmapObject>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->Vertex(0), CFPoint(2, 2));
  // The box is 10 by 10 and the picture 200 by 100. The smaller scale, 10 / 200 = 0.05, wins over
  // 10 / 100 = 0.1, which gives 10 by 5 units with the proportions kept.
  EXPECT_EQ(images[0]->GetSize(), CFSize(10, 5));
  EXPECT_EQ(images[0]->GetPixelWidth(), 200);
  EXPECT_EQ(images[0]->GetLayer(), 3);
}

TEST_F(ClipboardCommandsTest, StoredOLEObjectsAreResizedMovedAndErasedButNeverOpened) {
  auto stored = std::make_unique<COLEObject>();
  // Three control bytes and four letters; the length 7 is given so that the bytes are taken as
  // they are, and the later comparisons show that the edits carry them along unchanged.
  stored->SetItemData(QByteArray("\x01\x02\x03item", 7));
  stored->SetHasItem(true);
  COLEObject* ole = stored.get();
  m_harness.Objects().Add(std::move(stored));
  for (const char* code : {"IO", "KO"}) {
    m_boxes.ClearShown();
    Run(QString::fromLatin1(code));
    ASSERT_EQ(m_boxes.Shown().size(), 1u) << code;
    EXPECT_EQ(m_boxes.Shown()[0].text, OLEUnavailableMessage());
    EXPECT_EQ(LiveCount(), 1);
  }
  for (const quint32 id : {CommandIds::kDotOLEOPEN, CommandIds::kDotOLEUPDATE}) {
    m_boxes.ClearShown();
    // The menu commands work on the current object, so it is set again before each one.
    m_harness.Processor().SetCurrentObject(ole);
    m_harness.SendMenuId(id);
    m_harness.ProcessEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u) << id;
    EXPECT_EQ(m_boxes.Shown()[0].text, OLEUnavailableMessage());
  }
  EXPECT_FALSE(m_harness.IsModified());

  m_harness.Processor().SetCurrentObject(ole);
  m_harness.SendMenuId(CommandIds::kDotOLERESIZE);
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetPromptText(), QStringLiteral("Enter first corner> "));
  // The upper right corner is given first. The result is expected in order, with 2,3 as vertex 0
  // and 8,9 as vertex 1.
  m_harness.Type(QStringLiteral("8,9\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetPromptText(), QStringLiteral("Enter next corner> "));
  m_harness.Type(QStringLiteral("2,3\r"));
  m_harness.ProcessEvents();
  // Looked up again after each edit instead of going on with ole, so the test does not depend on
  // whether an edit changes the object in place or puts another in its stead.
  std::vector<COLEObject*> objects = Live<COLEObject>();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->Vertex(0), CFPoint(2, 3));
  EXPECT_EQ(objects[0]->Vertex(1), CFPoint(8, 9));
  EXPECT_EQ(objects[0]->GetItemData(), QByteArray("\x01\x02\x03item", 7));
  Run(QStringLiteral("OO"));
  objects = Live<COLEObject>();
  ASSERT_EQ(objects.size(), 1u);
  // The test set no corners itself, so 10,10 is the corner a new COLEObject starts with and the
  // undo has brought it back.
  EXPECT_EQ(objects[0]->Vertex(1), CFPoint(10, 10));

  // The ordinary edits take it like any object.
  objects[0]->SetHighlighted(true);
  Run(QStringLiteral("MV"), {QStringLiteral("0,0"), QStringLiteral("1,2")});
  objects = Live<COLEObject>();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->Vertex(0), CFPoint(1, 2));
  EXPECT_EQ(objects[0]->GetItemData(), QByteArray("\x01\x02\x03item", 7));
  objects[0]->SetHighlighted(true);
  Run(QStringLiteral("ER"));
  EXPECT_TRUE(Live<COLEObject>().empty());
}

}  // namespace clipboard_commands_test
