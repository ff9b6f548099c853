// The external reference commands run as the user runs them, on drawings
// saved on disk: "XR" through its placement and file dialogs or a typed name,
// "XM" with its marks (unload, reload after the file changed, bind, detach,
// relocate), "XB", ".OX" and ".XREFUPDATE"; every refusal is told and
// changes nothing, and each change of the drawing is one undo level.
#include "support/DialogAnswer.h"
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "components/CComponentPlace.h"
#include "components/ui/CXRefMgrDlg.h"
#include "components/ui/CXRefPlaceCommand.h"
#include "components/ui/CXRefPlacementDlg.h"
#include "components/ui/XRefCommands.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/CConfiguration.h"
#include "controls/AutoCompleteComboBoxes.h"
#include "controls/FileDialogService.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "drawing/CUndoManager.h"
#include "layers/CViewport.h"
#include "layers/ViewportXRefLayers.h"
#include "layers/ui/CViewportLayerMgr.h"
#include "app/CDrawingTabs.h"
#include "commands/CMacroProcessor.h"
#include "platform/InputPending.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace xref_commands_test {

// Scripted boxes, but the dialogs the commands build are shown, for the
// test's DialogAnswer to act on.
class ShowingDialogsBoxes : public tv::ScriptedMessageBoxService {
public:
  // Runs the real modal loop, so the command does not go on until the dialog closes. A test must
  // therefore have its DialogAnswer in place before it starts the command. Plain boxes still get
  // the queued answers of the base class.
  int ShowCustom(const tv::CustomMessageBox& /*box*/, const std::function<int()>& showModal) override {
    return showModal();
  }
};

// Holds a temporary folder for the drawings and the program harness with its open document, and
// puts scripted boxes and file dialogs in front of the commands. Tests usually save drawings, open
// a host that refers to them, run a command and look at references, records and undo levels.
class XRefCommandsTest : public ::testing::Test {
protected:
  // Installing the handler returns the one before it, kept in m_prompt for the destructor. Members
  // are built in the order they are declared, so m_promptMessages already exists when the handler
  // is installed.
  XRefCommandsTest()
      : m_prompt(SetPromptLineHandler([this](const QString& text) { m_promptMessages << text; })),
        m_boxScope(m_boxes),
        m_dialogScope(m_dialogs) {}
  // Expert mode, the prompt handler and the search cache belong to the whole program, not to this
  // object. The handler also captures this, so it must be gone before the members are.
  ~XRefCommandsTest() override {
    GetMacroProcessor().SetExpertMode(false);
    SetPromptLineHandler(m_prompt);
    ClearXRefSearchCache();
  }
  // A copy would share one installed handler that points at the first object, and both destructors
  // would put the old one back.
  XRefCommandsTest(const XRefCommandsTest&) = delete;
  XRefCommandsTest& operator=(const XRefCommandsTest&) = delete;

  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    ClearXRefSearchCache();
    m_harness.Set(&CConfiguration::DrawingPath, m_folder.path() + QLatin1Char('/'));
    // 1 places at a picked point, 0 at the drawing's own coordinates. The tests start with 1, and
    // those about insert mode switch over themselves.
    m_harness.Set(&CConfiguration::XRefPlacementMode, 1);
    m_harness.Set(&CConfiguration::CurrentLayer, 0);
    m_harness.Set(&CConfiguration::XRefBaseX, 0.0);
    m_harness.Set(&CConfiguration::XRefBaseY, 0.0);
    GetMacroProcessor().SetExpertMode(false);
  }

  void MarkPrompts() {
    // The harness keeps all its prompts, so its current length is remembered. The messages
    // gathered here are the fixture's own and can simply be emptied.
    m_promptMark = m_harness.Prompts().size();
    m_promptMessages.clear();
  }
  // What the commands put on the prompt line since the mark.
  QString PromptsSinceMark() {
    // The harness's prompts come first and the handler's messages after them, not in the order
    // they appeared. Search the text for a wording; do not compare sequences.
    return (m_harness.Prompts().mid(m_promptMark) + m_promptMessages).join(QLatin1Char('|'));
  }

  [[nodiscard]] QString Path(const QString& name) const { return m_folder.filePath(name); }
  CVantroDoc& Doc() { return m_harness.Document(); }
  XRefMgr& Manager() { return *Doc().GetXRefMgr(); }

  // A drawing of lines on named layers: line i on layer i + 1, from (0, i + 1) to (length, i + 1).
  void SaveDrawing(const QString& name, int lines, double length) {
    // A separate document, so the one open in the harness is not touched. Saving under an existing
    // name replaces the file, which is how tests change a reference on disk behind the host's
    // back.
    CVantroDoc writer;
    const QStringList names{QStringLiteral("WALLS"), QStringLiteral("DOORS"), QStringLiteral("TEXT"),
                            QStringLiteral("ROOF")};
    // The layer names repeat after four lines. Three lines of length 4 fill the box from (0, 1) to
    // (4, 3), which many of the extents below rely on.
    for (int i = 0; i < lines; ++i) {
      writer.GetLayerTable().SetLayerName(i + 1, names[i % names.size()]);
      DocumentTestAccess::Objects(writer).Add(
          std::make_unique<CLine>(CFPoint(0, i + 1), CFPoint(length, i + 1), i + 1, COLORREF(0), 0, 0));
    }
    // A failed assertion in a helper leaves only the helper; the calling test still goes on.
    ASSERT_TRUE(writer.SaveDrawingFile(Path(name), false, CVantroDoc::kOwnVersion)) << name.toStdString();
  }
  void WriteBytes(const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A.zqd, holding a reference to each file at its point, opened in the harness.
  void MakeHost(const std::vector<std::pair<QString, CFPoint>>& references) {
    {
      CVantroDoc writer;
      for (const auto& [name, at] : references) {
        auto xref = std::make_unique<CXRef>(Path(name), 4, CFSize(1, 1), 0.0, at);
        // Uses the pick mode, the same one that SetUp chooses for new references.
        xref->SetPlacementMode(1);
        DocumentTestAccess::Objects(writer).Add(std::move(xref));
      }
      // Gives the host an object of its own, also when the list of references is empty. The Escape
      // test counts exactly this line.
      DocumentTestAccess::Objects(writer).Add(
          std::make_unique<CLine>(CFPoint(-1, -1), CFPoint(-2, -2), 0, COLORREF(0), 0, 0));
      ASSERT_TRUE(writer.SaveDrawingFile(Path("A.zqd"), false, CVantroDoc::kOwnVersion));
    }
    // Makes the open below search for the files afresh instead of using results from before they
    // were written.
    ClearXRefSearchCache();
    ASSERT_TRUE(Doc().OpenDrawingFile(Path("A.zqd")));
    ASSERT_EQ(XRefs().size(), references.size());
  }

  // Erased objects stay in the list, so they are skipped. Tests call this again after a command
  // rather than keep pointers, since a change may leave another object in the drawing.
  std::vector<CXRef*> XRefs() {
    std::vector<CXRef*> found;
    for (const auto& object : m_harness.Objects())
      if (!object->IsErased() && object->GetTypeCode() == EntityType::kExternalReference)
        found.push_back(static_cast<CXRef*>(object.get()));
    return found;
  }
  int LiveCount(int type) {
    int count = 0;
    for (const auto& object : m_harness.Objects())
      count += !object->IsErased() && object->GetTypeCode() == type ? 1 : 0;
    return count;
  }
  // The texts of all boxes since the start or the last ClearShown. A test with several steps has
  // to clear them or count on from the earlier ones.
  QStringList BoxTexts() {
    QStringList texts;
    for (const auto& box : m_boxes.Shown())
      texts.append(box.text);
    return texts;
  }

  // click() runs the button's handler before it returns, so the result can be checked on the next
  // line. On a disabled button it does nothing at all.
  static void Press(CDialogEx& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Item(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }
  static void SelectRows(CXRefMgrDlg& dialog, const std::vector<int>& rows) {
    auto* list = qobject_cast<QListWidget*>(dialog.Item(CXRefMgrDlg::kList));
    ASSERT_NE(list, nullptr);
    // Cleared first, so that exactly the given rows end up selected. The row numbers must exist,
    // because the item is used without a check.
    list->clearSelection();
    for (const int row : rows)
      list->item(row)->setSelected(true);
  }
  // Runs "XM" with the act on its dialog; the rows' texts as the act left them.
  QStringList RunManager(const std::function<void(CXRefMgrDlg&)>& act) {
    QStringList rows;
    // Must exist before the command is typed: the call that types "XM" returns only after this
    // function has acted on the dialog and closed it.
    DialogAnswer<CXRefMgrDlg> answer([&](CXRefMgrDlg& dialog) {
      act(dialog);
      for (int i = 0; i < int(dialog.Paths().size()); ++i)
        rows.append(dialog.RowTextAt(i));
      // The act may leave the dialog open, as after a No at the confirmation. Without this the
      // modal loop would never end.
      if (dialog.isVisible())
        dialog.done(QDialog::Rejected);
    });
    m_harness.TypeCommand(QStringLiteral("XM"));
    // Catches a manager that never opened, in which case the act and the checks inside it would
    // not have run.
    EXPECT_EQ(answer.shown, 1);
    return rows;
  }

  QStringList m_promptMessages;
  qsizetype m_promptMark = 0;
  ProgramHarness m_harness;
  QTemporaryDir m_folder;
  PromptLineFn m_prompt;
  ShowingDialogsBoxes m_boxes;
  // Each scope is declared after the service it refers to and is therefore destroyed before it.
  tv::MessageBoxServiceScope m_boxScope;
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope;
};

// ---- "XR"

TEST_F(XRefCommandsTest, PlacedThroughTheDialogsTheReferenceFollowsThePickOnTheChosenLayerInOneUndoLevel) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  m_dialogs.QueueAnswer(Path("B.zqd"));
  DialogAnswer<CXRefPlacementDlg> placement([](CXRefPlacementDlg& dialog) {
    auto* combo = qobject_cast<CComboBoxLayerAutoEx*>(dialog.Item(CXRefPlacementDlg::kLayer));
    // The list starts with layer 0, so index 5 is layer 5, which the placed reference must have.
    combo->setCurrentIndex(5);
    Press(dialog, IDOK);
  });
  m_harness.TypeCommand(QStringLiteral("XR"));
  ASSERT_EQ(placement.shown, 1);
  ASSERT_EQ(m_dialogs.Requests().size(), 1U);
  EXPECT_EQ(m_dialogs.Requests()[0].title, QStringLiteral("Drawing Load"));
  EXPECT_EQ(m_dialogs.Requests()[0].filter, QStringLiteral("Trelvar Pro Drawings (*.zqd)|*.zqd||"));
  EXPECT_TRUE(XRefs().empty()) << "placed before the pick";
  m_harness.MoveTo(CFPoint(9, 4));
  m_harness.Click(CFPoint(10, 5));
  const std::vector<CXRef*> xrefs = XRefs();
  ASSERT_EQ(xrefs.size(), 1U);
  EXPECT_EQ(xrefs[0]->GetLayer(), 5);
  EXPECT_TRUE(SameXRefPath(xrefs[0]->GetPath(), Path("B.zqd")));
  // The drawing's lower-left corner (0, 1) lies on the pick.
  const CFRect box = xrefs[0]->Extents();
  // The click lands on a whole pixel, so the position may be off by 0.02. Width and height come
  // from the file, 4 and 3 - 1 = 2, and must be exact.
  EXPECT_NEAR(box.left, 10.0, 0.02);
  EXPECT_NEAR(box.bottom, 5.0, 0.02);
  EXPECT_NEAR(box.right - box.left, 4.0, 1e-9);
  EXPECT_NEAR(box.top - box.bottom, 2.0, 1e-9);
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(QLatin1Char('|')).toStdString();
  // A single level has to take back the whole placement.
  ASSERT_TRUE(Doc().UndoLastLevel(false));
  EXPECT_TRUE(XRefs().empty());
}

TEST_F(XRefCommandsTest, InsertModePlacesTheDrawingAtItsOwnCoordinatesWithoutAPick) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  // Z comes first in the answer but B must be used. Z's line is 9 long and B's are 4, so the right
  // edge shows which drawing was loaded. Z is saved after the answer is queued, which is early
  // enough, since the answer is just a path.
  m_dialogs.QueueAnswer(QStringList{Path("Z.zqd"), Path("B.zqd")});
  SaveDrawing(QStringLiteral("Z.zqd"), 1, 9.0);
  DialogAnswer<CXRefPlacementDlg> placement([](CXRefPlacementDlg& dialog) {
    qobject_cast<QRadioButton*>(dialog.Item(CXRefPlacementDlg::kInsertMode))->setChecked(true);
    Press(dialog, IDOK);
  });
  m_harness.TypeCommand(QStringLiteral("XR"));
  ASSERT_EQ(placement.shown, 1);
  // The mode chosen in the dialog is kept as the new setting.
  EXPECT_EQ(GetConfiguration()->XRefPlacementMode, 0);
  const std::vector<CXRef*> xrefs = XRefs();
  ASSERT_EQ(xrefs.size(), 1U);
  // Of several files the first in sorted order.
  EXPECT_TRUE(SameXRefPath(xrefs[0]->GetPath(), Path("B.zqd")));
  const CFRect box = xrefs[0]->Extents();
  EXPECT_NEAR(box.left, 0.0, 1e-9);
  EXPECT_NEAR(box.bottom, 1.0, 1e-9);
  EXPECT_NEAR(box.right, 4.0, 1e-9);
  // Nothing is left waiting for a point: insert mode places and ends at once.
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST_F(XRefCommandsTest, CancelledOrRefusedPlacementDialogPlacesNothing) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  {
    // The block removes this answer at its end, so that it does not act on the second dialog
    // below.
    DialogAnswer<CXRefPlacementDlg> placement([](CXRefPlacementDlg& dialog) { Press(dialog, IDCANCEL); });
    m_harness.TypeCommand(QStringLiteral("XR"));
    ASSERT_EQ(placement.shown, 1);
    EXPECT_TRUE(m_dialogs.Requests().empty()) << "file dialog after cancel";
  }
  {
    // A typed layer that names no layer is told, and the dialog stays.
    bool stayed = false;
    DialogAnswer<CXRefPlacementDlg> placement([&](CXRefPlacementDlg& dialog) {
      auto* combo = qobject_cast<CComboBoxLayerAutoEx*>(dialog.Item(CXRefPlacementDlg::kLayer));
      combo->setEditText(QStringLiteral("no such layer"));
      Press(dialog, IDOK);
      // Read between OK and Cancel: a refused layer must leave the dialog open for another try.
      // The Cancel after it ends the modal loop.
      stayed = dialog.isVisible();
      Press(dialog, IDCANCEL);
    });
    m_harness.TypeCommand(QStringLiteral("XR"));
    ASSERT_EQ(placement.shown, 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Layer not found: no such layer")});
  }
  EXPECT_TRUE(m_dialogs.Requests().empty());
  EXPECT_TRUE(XRefs().empty());
  // Neither way reached a file, so the manager has no record either.
  EXPECT_EQ(Manager().GetCount(), 0);
}

TEST_F(XRefCommandsTest, TypedNamesThatCannotBePlacedAreToldAtThePromptAndTheNextNameIsTaken) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  WriteBytes(QStringLiteral("Damaged.zqd"), QByteArray("\x1f\x8b\x08\x00 not a drawing"));
  // Opens the host from A.zqd, so that the typed name "A" means the very drawing the reference
  // would go into.
  MakeHost({});
  // In expert mode "XR" takes the name at the prompt instead of showing the placement and file
  // dialogs.
  GetMacroProcessor().SetExpertMode(true);
  struct Case {
    const char* typed;
    QString told;
  };
  const Case cases[] = {
      {"Missing", QStringLiteral("Could not load: %1").arg(Path("Missing.zqd"))},
      {"Damaged.zqd", QStringLiteral("Could not load: %1").arg(Path("Damaged.zqd"))},
      {"A", QStringLiteral("Invalid Circular Reference to XRef")},
  };
  m_harness.TypeCommand(QStringLiteral("XR"));
  for (const Case& c : cases) {
    // Marked anew for each name, so a message told for an earlier one cannot satisfy the check.
    MarkPrompts();
    // A bare name gets the drawing folder and the extension: "Missing" is looked for as
    // Missing.zqd there, as the message must show.
    m_harness.Type(QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    EXPECT_TRUE(PromptsSinceMark().contains(c.told))
        << c.typed << ": " << PromptsSinceMark().toStdString();
    ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr) << c.typed;
    // A refusal goes back to asking for the file; the command does not have to be started again.
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetStep(), CXRefPlaceCommand::kFileStep) << c.typed;
    EXPECT_TRUE(XRefs().empty()) << c.typed;
  }
  // Refused files leave no record behind.
  EXPECT_EQ(Manager().FindXRefData(Path("Missing.zqd")) == nullptr ||
                Manager().FindXRefData(Path("Missing.zqd"))->status != XRefData::kLoaded,
            true);
  // The host itself must have no record at all, while for the file that was not found a record
  // that is not loaded is accepted too.
  EXPECT_EQ(Manager().FindXRefData(Path("A.zqd")), nullptr);
  m_harness.Type(QStringLiteral("B\r"));
  // The point is typed and not clicked, so there is no pixel rounding. B's lower-left corner (0,
  // 1) must lie on (2, 3) exactly.
  m_harness.Type(QStringLiteral("2,3\r"));
  m_harness.ProcessEvents();
  const std::vector<CXRef*> xrefs = XRefs();
  ASSERT_EQ(xrefs.size(), 1U);
  EXPECT_NEAR(xrefs[0]->Extents().left, 2.0, 1e-9);
  EXPECT_NEAR(xrefs[0]->Extents().bottom, 3.0, 1e-9);
}

// In a macro the next parameter names the file: a bare name is taken from
// the drawing folder with ".zqd"; "~" asks for it in the file dialog
// without the placement dialog.
TEST_F(XRefCommandsTest, AMacroParameterNamesTheFile) {
  SaveDrawing(QStringLiteral("SITE.zqd"), 2, 3.0);
  // In this mode no point is asked for, so the reference is already there when TypeCommand
  // returns.
  m_harness.Set(&CConfiguration::XRefPlacementMode, 0);
  CMacroProcessor& macro = GetMacroProcessor();
  macro.SetActive(true);
  // The macro processor is shared by the whole program. The guard puts it back even when an
  // assertion ends the test early.
  const auto inactive = qScopeGuard([&] {
    macro.ClearParameters();
    macro.SetActive(false);
  });
  macro.PushParameters({QStringLiteral("SITE")});
  m_harness.TypeCommand(QStringLiteral("XR"));
  ASSERT_EQ(XRefs().size(), 1U);
  EXPECT_TRUE(SameXRefPath(XRefs()[0]->GetPath(), Path("SITE.zqd")));
  EXPECT_TRUE(m_dialogs.Requests().empty());

  macro.PushParameters({QStringLiteral("~")});
  // The file dialog is cancelled, so the number of references has to stay at one.
  m_dialogs.QueueCancel();
  int placementDialogs = 0;
  // Set up for a dialog that should not come. Should it appear all the same, it is counted and
  // cancelled, and the test fails instead of hanging.
  DialogAnswer<CXRefPlacementDlg> placement([&](CXRefPlacementDlg& dialog) {
    ++placementDialogs;
    Press(dialog, IDCANCEL);
  });
  m_harness.TypeCommand(QStringLiteral("XR"));
  EXPECT_EQ(m_dialogs.Requests().size(), 1U);
  EXPECT_EQ(placementDialogs, 0);
  EXPECT_EQ(XRefs().size(), 1U);
  // A name that does not load: told, nothing placed.
  macro.PushParameters({QStringLiteral("NOSUCH")});
  m_harness.TypeCommand(QStringLiteral("XR"));
  // Outside expert mode the refusal is told in a message box, not at the prompt as in the test
  // before.
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Could not load: %1").arg(Path("NOSUCH.zqd"))});
  EXPECT_EQ(XRefs().size(), 1U);
}

TEST_F(XRefCommandsTest, ADrawingReferencingTheHostIsRefusedAsCircularAndLosesItsRecord) {
  // B references A; placing B into A closes the cycle A -> B -> A.
  SaveDrawing(QStringLiteral("C.zqd"), 1, 1.0);
  // The host needs a reference that is in order, so that the refusal of B can be seen to leave it
  // alone.
  MakeHost({{QStringLiteral("C.zqd"), CFPoint(0, 0)}});
  {
    CVantroDoc writer;
    auto xref = std::make_unique<CXRef>(Path("A.zqd"), 0, CFSize(1, 1), 0.0, CFPoint());
    DocumentTestAccess::Objects(writer).Add(std::move(xref));
    DocumentTestAccess::Objects(writer).Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, COLORREF(0), 0, 0));
    ASSERT_TRUE(writer.SaveDrawingFile(Path("B.zqd"), false, CVantroDoc::kOwnVersion));
  }
  GetMacroProcessor().SetExpertMode(true);
  m_harness.TypeCommand(QStringLiteral("XR"));
  MarkPrompts();
  m_harness.Type(QStringLiteral("B\r"));
  EXPECT_TRUE(PromptsSinceMark().contains(QStringLiteral("Invalid Circular Reference to XRef")))
      << PromptsSinceMark().toStdString();
  // B can be read without trouble; the cycle shows only through the reference it contains.
  // Whatever was recorded to find that out has to be removed again.
  EXPECT_EQ(Manager().FindXRefData(Path("B.zqd")), nullptr);
  EXPECT_EQ(XRefs().size(), 1U);
}

// ---- "XM"

TEST_F(XRefCommandsTest, ManagerRowsShowThePathWhereItWasFoundAndTheMarks) {
  // The rules of a row, case by case: the second path is left out when it equals the original,
  // kept but blank when the file was not found, and introduced by "Now using" for a relocation.
  // Without a status the brackets go too.
  EXPECT_EQ(CXRefMgrDlg::RowText("/a/B.zqd", "/a/B.zqd", "Loaded"), QStringLiteral("<Loaded> Original: /a/B.zqd"));
  EXPECT_EQ(CXRefMgrDlg::RowText("/a/B.zqd", "/b/B.zqd", "Loaded"),
            QStringLiteral("<Loaded> Original: /a/B.zqd  Found in: /b/B.zqd"));
  EXPECT_EQ(CXRefMgrDlg::RowText("/a/B.zqd", "", "File Not Found"),
            QStringLiteral("<File Not Found> Original: /a/B.zqd  Found in: "));
  EXPECT_EQ(CXRefMgrDlg::RowText("/a/B.zqd", "/c/C.zqd", "Relocate"),
            QStringLiteral("<Relocate> Original: /a/B.zqd  Now using: /c/C.zqd"));
  EXPECT_EQ(CXRefMgrDlg::RowText("/a/B.zqd", "/a/B.zqd", ""), QStringLiteral("Original: /a/B.zqd"));
}

TEST_F(XRefCommandsTest, ManagerMarksToggleAndOkWithoutMarksAsksNothing) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}});
  const QString b = XRefFullPath(Path("B.zqd"));
  // A second press on the same button takes its mark back, "Bind" to "No Bind", and another button
  // replaces what is there. "Unload" on a row marked "No Detach" gives "Loaded", whereas on an
  // untouched row it gives "Unloaded", so the result depends on the text the row has at that
  // moment.
  const QStringList rows = RunManager([&](CXRefMgrDlg& dialog) {
    EXPECT_FALSE(dialog.Item(CXRefMgrDlg::kBind)->isEnabled()) << "enabled without a selection";
    SelectRows(dialog, {0});
    Press(dialog, CXRefMgrDlg::kBind);
    Press(dialog, CXRefMgrDlg::kBind);
    EXPECT_EQ(dialog.Actions()[0], QStringLiteral("No Bind"));
    Press(dialog, CXRefMgrDlg::kDetach);
    EXPECT_EQ(dialog.Actions()[0], QStringLiteral("Detach"));
    Press(dialog, CXRefMgrDlg::kDetach);
    EXPECT_EQ(dialog.Actions()[0], QStringLiteral("No Detach"));
    Press(dialog, CXRefMgrDlg::kUnload);
    EXPECT_EQ(dialog.Actions()[0], QStringLiteral("Loaded"));
    // Marked and then cancelled: nothing applied.
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(rows, QStringList{QStringLiteral("<Loaded> Original: %1").arg(b)});
  EXPECT_EQ(XRefs().size(), 1U);
  EXPECT_EQ(Manager().FindXRefData(b)->status, XRefData::kLoaded);
  // With nothing marked, OK closes the dialog without the confirmation.
  RunManager([&](CXRefMgrDlg& dialog) { Press(dialog, IDOK); });
  EXPECT_TRUE(BoxTexts().isEmpty()) << "confirmation without marks";
  // Marks answered No at the confirmation: the dialog stays, nothing applied.
  m_boxes.QueueAnswer(IDNO);
  // The No at the confirmation has to leave the dialog open with the drawing unchanged. RunManager
  // then closes it as rejected, which must not apply the mark either.
  RunManager([&](CXRefMgrDlg& dialog) {
    SelectRows(dialog, {0});
    Press(dialog, CXRefMgrDlg::kDetach);
    Press(dialog, IDOK);
    EXPECT_TRUE(dialog.isVisible());
  });
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("You are sure? This operation is not undoable.")});
  EXPECT_EQ(XRefs().size(), 1U);
  EXPECT_EQ(Manager().GetCount(), 1);
}

TEST_F(XRefCommandsTest, ManagerUnloadsAndReloadsAndTheChangedFileShows) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}});
  const QString b = XRefFullPath(Path("B.zqd"));
  m_boxes.QueueAnswer(IDYES);
  RunManager([&](CXRefMgrDlg& dialog) {
    SelectRows(dialog, {0});
    Press(dialog, CXRefMgrDlg::kUnload);
    // The row changes with the mark at once, but the reference is unloaded only after OK and the
    // confirmation.
    EXPECT_EQ(dialog.RowTextAt(0), QStringLiteral("<Unloaded> Original: %1").arg(b));
    Press(dialog, IDOK);
  });
  ASSERT_NE(Manager().FindXRefData(b), nullptr);
  EXPECT_EQ(Manager().FindXRefData(b)->status, XRefData::kUnloaded);
  std::vector<CDrawObject*> members;
  XRefs()[0]->GetVisibleMembers(members);
  // The reference itself stays in the drawing; it just has no members to draw until it is loaded
  // again.
  EXPECT_TRUE(members.empty());

  // The file now has four lines of length 6 instead of three of length 4. A reload that used what
  // was still in memory would show up in both numbers.
  SaveDrawing(QStringLiteral("B.zqd"), 4, 6.0);
  m_boxes.QueueAnswer(IDYES);
  RunManager([&](CXRefMgrDlg& dialog) {
    SelectRows(dialog, {0});
    Press(dialog, CXRefMgrDlg::kReload);
    Press(dialog, IDOK);
  });
  ASSERT_EQ(Manager().FindXRefData(b)->status, XRefData::kLoaded);
  XRefs()[0]->GetVisibleMembers(members);
  EXPECT_EQ(members.size(), 4U);
  EXPECT_NEAR(XRefs()[0]->Extents().right - XRefs()[0]->Extents().left, 6.0, 1e-9);
  // The search cache is cleared once the manager closes.
  EXPECT_TRUE(XRefMissingPaths().isEmpty());
}

TEST_F(XRefCommandsTest, ManagerBindsIntoOneUndoLevelWithLayersNamedAfterTheFile) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}});
  m_boxes.QueueAnswer(IDYES);
  RunManager([&](CXRefMgrDlg& dialog) {
    SelectRows(dialog, {0});
    Press(dialog, CXRefMgrDlg::kBind);
    Press(dialog, IDOK);
  });
  EXPECT_TRUE(XRefs().empty());
  // The reference is replaced by one component placement, and the layers it brings get the file's
  // name in front: WALLS becomes B-WALLS.
  ASSERT_EQ(LiveCount(EntityType::kComponentPlacement), 1);
  EXPECT_GE(Doc().FindLayer(QStringLiteral("B-WALLS")), 1);
  EXPECT_GE(Doc().FindLayer(QStringLiteral("B-TEXT")), 1);
  // With its last reference bound, the record of the file is dropped.
  EXPECT_EQ(Manager().GetCount(), 0);
  // One level has to bring back the reference and remove the placement together.
  ASSERT_TRUE(Doc().UndoLastLevel(false));
  EXPECT_EQ(XRefs().size(), 1U);
  EXPECT_EQ(LiveCount(EntityType::kComponentPlacement), 0);
}

TEST_F(XRefCommandsTest, ManagerDetachesInOneUndoLevel) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  SaveDrawing(QStringLiteral("C.zqd"), 1, 2.0);
  // Two references, so that detaching row 0, which is B, can be seen to leave C in place.
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}, {QStringLiteral("C.zqd"), CFPoint(5, 5)}});
  ASSERT_EQ(Manager().GetCount(), 2);
  m_boxes.QueueAnswer(IDYES);
  RunManager([&](CXRefMgrDlg& dialog) {
    SelectRows(dialog, {0});
    Press(dialog, CXRefMgrDlg::kDetach);
    Press(dialog, IDOK);
  });
  ASSERT_EQ(XRefs().size(), 1U);
  EXPECT_TRUE(SameXRefPath(XRefs()[0]->GetPath(), Path("C.zqd")));
  // The undo level holds the reference, not the file's record, which is gone as soon as the
  // reference is detached.
  EXPECT_EQ(Manager().FindXRefData(Path("B.zqd")), nullptr);
  ASSERT_TRUE(Doc().UndoLastLevel(false));
  EXPECT_EQ(XRefs().size(), 2U);
  // The record comes back with its first use.
  std::vector<CDrawObject*> members;
  // Asking for the members makes the manager read B again, so its three lines are back although
  // the record had been dropped.
  for (CXRef* xref : XRefs())
    if (SameXRefPath(xref->GetPath(), Path("B.zqd")))
      xref->GetVisibleMembers(members);
  EXPECT_EQ(members.size(), 3U);
}

TEST_F(XRefCommandsTest, ManagerRelocatesToAChosenFileAndRefusesWhatCannotBeRead) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  SaveDrawing(QStringLiteral("C.zqd"), 2, 8.0);
  WriteBytes(QStringLiteral("Damaged.zqd"), QByteArray("not a drawing at all"));
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}});
  const QString b = XRefFullPath(Path("B.zqd"));
  const QString c = XRefFullPath(Path("C.zqd"));
  // A damaged file: told, and nothing changes.
  m_dialogs.QueueAnswer(Path("Damaged.zqd"));
  // Answers the confirmation. The box about the unreadable file comes after it and is therefore
  // the second text checked below.
  m_boxes.QueueAnswer(IDYES);
  RunManager([&](CXRefMgrDlg& dialog) {
    SelectRows(dialog, {0});
    Press(dialog, CXRefMgrDlg::kRelocate);
    Press(dialog, IDOK);
  });
  ASSERT_EQ(m_dialogs.Requests().size(), 1U);
  EXPECT_EQ(m_dialogs.Requests()[0].title, QStringLiteral("Locate XRef File"));
  EXPECT_EQ(m_dialogs.Requests()[0].filter, QStringLiteral("Trelvar Pro Files (*.zqd)|*.zqd||"));
  ASSERT_EQ(BoxTexts().size(), 2);
  EXPECT_TRUE(BoxTexts()[1].contains(QStringLiteral("Damaged.zqd"))) << BoxTexts()[1].toStdString();
  EXPECT_TRUE(SameXRefPath(XRefs()[0]->GetPath(), b));
  // The attempt must not leave a record for a file that could not be read.
  EXPECT_EQ(Manager().FindXRefData(Path("Damaged.zqd")), nullptr);

  // The first part has left two texts behind; they would get in the way of later checks on the
  // boxes.
  m_boxes.ClearShown();
  m_dialogs.QueueAnswer(Path("C.zqd"));
  m_boxes.QueueAnswer(IDYES);
  const QStringList rows = RunManager([&](CXRefMgrDlg& dialog) {
    SelectRows(dialog, {0});
    Press(dialog, CXRefMgrDlg::kRelocate);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(rows, QStringList{QStringLiteral("<Relocate> Original: %1  Now using: %2").arg(b, Path("C.zqd"))});
  ASSERT_EQ(XRefs().size(), 1U);
  EXPECT_TRUE(SameXRefPath(XRefs()[0]->GetPath(), c));
  // The width tells which file is drawn: C's lines are 8 long and B's 4. After the undo below it
  // has to be 4 again.
  EXPECT_NEAR(XRefs()[0]->Extents().right - XRefs()[0]->Extents().left, 8.0, 1e-9);
  // No reference uses B any more, so its record goes; the undo below has to make the file
  // available again.
  EXPECT_EQ(Manager().FindXRefData(b), nullptr);
  ASSERT_TRUE(Doc().UndoLastLevel(false));
  ASSERT_EQ(XRefs().size(), 1U);
  EXPECT_TRUE(SameXRefPath(XRefs()[0]->GetPath(), b));
  EXPECT_NEAR(XRefs()[0]->Extents().right - XRefs()[0]->Extents().left, 4.0, 1e-9);
}

TEST_F(XRefCommandsTest, RelocateTakesExactlyOneRow) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  SaveDrawing(QStringLiteral("C.zqd"), 1, 2.0);
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}, {QStringLiteral("C.zqd"), CFPoint(5, 5)}});
  RunManager([&](CXRefMgrDlg& dialog) {
    // The refusal comes at the button, before the file dialog opens, and leaves the rows' states
    // as they were.
    SelectRows(dialog, {0, 1});
    Press(dialog, CXRefMgrDlg::kRelocate);
    EXPECT_EQ(dialog.Actions()[0], QStringLiteral("Loaded"));
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Only 1 item can be selected with this operation.")});
  EXPECT_TRUE(m_dialogs.Requests().empty());
}

TEST_F(XRefCommandsTest, ReloadActsOnTheReferencedPathWhenTheFileWasFoundElsewhere) {
  // B referenced in a folder that does not exist, found by its name beside the host.
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  {
    CVantroDoc writer;
    DocumentTestAccess::Objects(writer).Add(
        std::make_unique<CXRef>(Path("gone/B.zqd"), 4, CFSize(1, 1), 0.0, CFPoint(1, 1)));
    ASSERT_TRUE(writer.SaveDrawingFile(Path("A.zqd"), false, CVantroDoc::kOwnVersion));
  }
  ASSERT_TRUE(Doc().OpenDrawingFile(Path("A.zqd")));
  // The record is filed under the path the reference names, although the file was read from beside
  // the host. Looking it up by the place where it was found would miss it.
  const QString referenced = XRefFullPath(Path("gone/B.zqd"));
  ASSERT_NE(Manager().FindXRefData(referenced), nullptr);
  SaveDrawing(QStringLiteral("B.zqd"), 4, 4.0);
  m_boxes.QueueAnswer(IDYES);
  const QStringList rows = RunManager([&](CXRefMgrDlg& dialog) {
    SelectRows(dialog, {0});
    Press(dialog, CXRefMgrDlg::kReload);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(rows, QStringList{QStringLiteral("<Reload> Original: %1  Found in: %2").arg(referenced, Path("B.zqd"))});
  ASSERT_NE(Manager().FindXRefData(referenced), nullptr);
  // Four objects instead of three: the reload went to the changed file beside the host, but
  // updated the record of the referenced path.
  EXPECT_EQ(Manager().FindXRefData(referenced)->objects.GetSize(), 4);
}

TEST_F(XRefCommandsTest, NotFoundReportPairsEachMissingPathWithItsOwnSubstitute) {
  // Spelt as they are: upper-cased, a path would name another file.
  EXPECT_EQ(CXRefNotFoundWarningDlg::ReportText({"/a/Plans/b.zqd", "/c/d.zqd"}, {"/x/b.zqd", ""}),
            QStringLiteral("*** Not Found: /a/Plans/b.zqd\r\nFound in: /x/b.zqd\r\n\r\n"
                           "*** Not Found: /c/d.zqd\r\nFound in: \r\n\r\n"));
  // Fewer substitutes than paths: the rest were found nowhere.
  EXPECT_EQ(CXRefNotFoundWarningDlg::ReportText({"/a/b.zqd"}, {}),
            QStringLiteral("*** Not Found: /a/b.zqd\r\nFound in: \r\n\r\n"));
  m_harness.Set(&CConfiguration::NetworkOffline, 0);
  CXRefNotFoundWarningDlg dialog({"/a/b.zqd"}, {"/x/b.zqd"});
  auto* offline = qobject_cast<QAbstractButton*>(dialog.Item(CXRefNotFoundWarningDlg::kOffline));
  ASSERT_NE(offline, nullptr);
  EXPECT_FALSE(offline->isChecked());
  // The setting is stored by the click itself; the dialog need not be closed for it.
  offline->click();
  EXPECT_EQ(GetConfiguration()->NetworkOffline, 1);
}

// ---- "XB", ".OX", ".XREFUPDATE", "/XRLS"

TEST_F(XRefCommandsTest, BasePointTakesATypedPointAndRefusesLetters) {
  m_harness.TypeCommand(QStringLiteral("XB"));
  CCommand* running = m_harness.Processor().GetCurrentCommand();
  ASSERT_NE(running, nullptr);
  // Compares the fixed wording, which is 24 characters long. The rest of the line is not checked.
  EXPECT_EQ(running->GetOptionLine().left(24), QStringLiteral("Current XRef Basepoint :"));
  MarkPrompts();
  // Letters are no point: the base point must stay at 0 and the command must go on asking.
  m_harness.Type(QStringLiteral("abc\r"));
  EXPECT_EQ(GetConfiguration()->XRefBaseX, 0.0);
  EXPECT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  // Looks for nothing more than the bracket of a warning, so the exact wording may change.
  EXPECT_TRUE(PromptsSinceMark().contains(QLatin1Char('['))) << PromptsSinceMark().toStdString();
  m_harness.Type(QStringLiteral("3.5,-4.25\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(GetConfiguration()->XRefBaseX, 3.5);
  EXPECT_EQ(GetConfiguration()->XRefBaseY, -4.25);
  // The base point is saved with the drawing, so changing it has to mark the document as modified.
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST_F(XRefCommandsTest, TheReferencedDrawingsBasePointLandsOnThePick) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  // Saving writes the current settings into the file, so the base point must be set before B is
  // saved again below.
  m_harness.Set(&CConfiguration::XRefBaseX, 2.0);
  m_harness.Set(&CConfiguration::XRefBaseY, 2.0);
  {
    // B again with its base point (2, 2) in its settings.
    CVantroDoc writer;
    DocumentTestAccess::Objects(writer).Add(std::make_unique<CLine>(CFPoint(0, 1), CFPoint(4, 3), 0, COLORREF(0), 0, 0));
    ASSERT_TRUE(writer.SaveDrawingFile(Path("B.zqd"), false, CVantroDoc::kOwnVersion));
  }
  // Back to zero, so that the offset seen later can only come from B's file and not from the
  // running settings.
  m_harness.Set(&CConfiguration::XRefBaseX, 0.0);
  m_harness.Set(&CConfiguration::XRefBaseY, 0.0);
  GetMacroProcessor().SetExpertMode(true);
  m_harness.TypeCommand(QStringLiteral("XR"));
  m_harness.Type(QStringLiteral("B\r"));
  // With B's base point (2, 2) on the click, the left edge is expected at 10 - 2 = 8 and the
  // bottom at 10 - 1 = 9, give or take the pixel the click lands on.
  m_harness.Click(CFPoint(10, 10));
  ASSERT_EQ(XRefs().size(), 1U);
  // (0, 1) lies 2 left of and 1 below the base point.
  EXPECT_NEAR(XRefs()[0]->Extents().left, 8.0, 0.02);
  EXPECT_NEAR(XRefs()[0]->Extents().bottom, 9.0, 0.02);
}

TEST_F(XRefCommandsTest, OpenArgumentsAreTheProgramAndThePathWithoutQuoting) {
  const QString odd = QStringLiteral("/tmp/my \"site\" & co; $(x).zqd");
  CXRef xref(odd, 0, CFSize(1, 1), 0.0, CFPoint());
  QString program;
  QStringList arguments;
  QString refusal;
  // The path goes out as one element of an argument list, not as part of a command line. Blanks,
  // quotes and $( ) need no quoting and must arrive unchanged.
  ASSERT_TRUE(COpenXRefCommand::MakeOpenArguments(xref, program, arguments, refusal));
  EXPECT_EQ(program, QCoreApplication::applicationFilePath());
  EXPECT_EQ(arguments, QStringList{xref.GetPath()});
  EXPECT_TRUE(arguments[0].endsWith(QStringLiteral("my \"site\" & co; $(x).zqd")));
  // A macro or job file a drawing names would run in the second copy: refused.
  for (const char* name : {"/tmp/evil.zqm", "/tmp/evil.mcr", "/tmp/jobs.zqj", "/tmp/noext"}) {
    const CXRef other(QLatin1String(name), 0, CFSize(1, 1), 0.0, CFPoint());
    // The list still holds the path from the successful call above. A refusal has to empty it, or
    // a caller could go on with the earlier path. A name without any extension is refused as well.
    EXPECT_FALSE(COpenXRefCommand::MakeOpenArguments(other, program, arguments, refusal)) << name;
    EXPECT_TRUE(arguments.isEmpty()) << name;
    EXPECT_EQ(refusal, QStringLiteral("Not a drawing: %1").arg(other.GetPath())) << name;
  }
  // Nothing held, or not a reference: nothing starts, nothing is told.
  m_harness.TypeCommand(QStringLiteral(".OX"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_TRUE(BoxTexts().isEmpty());
  // A held reference to a macro file: told, and no second copy runs it.
  CDrawObject* macroReference = nullptr;
  {
    // No file of that name is written, so the refusal goes by the path alone.
    DrawingTransaction add = Doc().BeginTransaction(kUndoAdd);
    macroReference = add.Add(std::make_unique<CXRef>(Path("evil.zqm"), 0, CFSize(1, 1), 0.0, CFPoint()));
    add.Commit();
  }
  m_harness.Processor().SetCurrentObject(macroReference);
  m_harness.SendMenuId(CommandIds::kDotOX);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Not a drawing: %1").arg(XRefFullPath(Path("evil.zqm")))});
}

TEST_F(XRefCommandsTest, UpdateReloadsTheHeldReferenceAndTellsADamagedFile) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}});
  const QString b = XRefFullPath(Path("B.zqd"));
  // Changed after the host was opened: the record still holds three objects until the update reads
  // the file again.
  SaveDrawing(QStringLiteral("B.zqd"), 4, 4.0);
  m_harness.Processor().SetCurrentObject(XRefs()[0]);
  m_harness.SendMenuId(CommandIds::kDotXREFUPDATE);
  EXPECT_EQ(Manager().FindXRefData(b)->objects.GetSize(), 4);
  EXPECT_TRUE(BoxTexts().isEmpty());
  WriteBytes(QStringLiteral("B.zqd"), QByteArray("damaged"));
  // The command works on the held object, so the reference is looked up and held again before the
  // second run.
  m_harness.Processor().SetCurrentObject(XRefs()[0]);
  m_harness.SendMenuId(CommandIds::kDotXREFUPDATE);
  ASSERT_EQ(BoxTexts().size(), 1);
  EXPECT_TRUE(BoxTexts()[0].contains(QStringLiteral("B.zqd"))) << BoxTexts()[0].toStdString();
  // A failed update changes the record's status but leaves the reference in the drawing.
  EXPECT_NE(Manager().FindXRefData(b)->status, XRefData::kLoaded);
  EXPECT_EQ(XRefs().size(), 1U);
  // The layer synch is registered, ends at once and changes nothing.
  const bool modified = Doc().IsModified();
  m_harness.TypeCommand(QStringLiteral("/XRLS"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(Doc().IsModified(), modified);
  EXPECT_EQ(XRefs().size(), 1U);
}

// Escape held while the host opens: its reference stays "Not Loaded", the
// host's own objects are there, and "XM" asks before references load again.
TEST_F(XRefCommandsTest, EscapeDuringTheOpenStopsTheReferencesUntilTheManagerAllowsThem) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  // The probe answers true on each call, like a key that is held down. It belongs to the whole
  // program, so it is taken out again below.
  InputPending::Instance().SetEscapeProbe([] { return true; });
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}});
  std::vector<CDrawObject*> members;
  XRefs()[0]->GetVisibleMembers(members);
  // Removed before the manager runs; with the key still reported as held, the reload would be
  // stopped again.
  InputPending::Instance().SetEscapeProbe(nullptr);
  const QString b = XRefFullPath(Path("B.zqd"));
  EXPECT_TRUE(Manager().IsLoadAborted());
  ASSERT_NE(Manager().FindXRefData(b), nullptr);
  EXPECT_EQ(Manager().FindXRefData(b)->status, XRefData::kNotLoaded);
  EXPECT_TRUE(members.empty());
  EXPECT_EQ(LiveCount(EntityType::kLine), 1) << "the host's own line";

  m_boxes.QueueAnswers({IDYES, IDYES});  // allow loading; confirm the marks
  RunManager([&](CXRefMgrDlg& dialog) {
    SelectRows(dialog, {0});
    Press(dialog, CXRefMgrDlg::kReload);
    Press(dialog, IDOK);
  });
  ASSERT_FALSE(BoxTexts().isEmpty());
  EXPECT_TRUE(BoxTexts().front().startsWith(QStringLiteral("The ESC key was pressed during Drawing Load")));
  // Answering Yes to the first question lifts the stop. Without that the marked reload could not
  // read the file.
  EXPECT_FALSE(Manager().IsLoadAborted());
  EXPECT_EQ(Manager().FindXRefData(b)->status, XRefData::kLoaded);
  XRefs()[0]->GetVisibleMembers(members);
  EXPECT_EQ(members.size(), 3U);
}

// The layer manager on a reference: its drawing's layers by name; a layer
// switched off hides its members and no longer follows the drawing, "Def"
// makes it follow again; "OK" is one undo level.
TEST_F(XRefCommandsTest, LayerManagerOnAReferenceSwitchesItsDrawingsLayers) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}});
  std::vector<CDrawObject*> members;
  XRefs()[0]->GetVisibleMembers(members);
  ASSERT_EQ(members.size(), 3U);
  // The runner is a setting for the whole program. Set up before the runner itself, the guard
  // removes it however the test ends.
  const auto guard = qScopeGuard([] { SetViewportLayerMgrRunner(nullptr); });
  // Called in place of the dialog's modal loop, with the manager already filled. Returning true
  // counts as OK.
  SetViewportLayerMgrRunner([](CViewportLayerMgr& manager) {
    EXPECT_TRUE(manager.IsXRefMode());
    EXPECT_EQ(manager.windowTitle(), QStringLiteral("XRef Layer Mgr"));
    EXPECT_TRUE(manager.RowText(2).endsWith(QStringLiteral("2  DOORS"))) << manager.RowText(2).toStdString();
    // Both layers go off here, then WALLS is given back to its drawing. That leaves one layer of
    // each kind: 1 follows the file, 2 is overridden.
    manager.SelectLayers({1, 2});
    manager.OnOff();
    EXPECT_TRUE(manager.RowText(2).startsWith(QStringLiteral("[off]")));
    manager.SelectLayers({1});
    manager.OnDefault();  // WALLS follows its drawing again: shown
    EXPECT_TRUE(manager.Visibility()[1]);
    EXPECT_FALSE(manager.Visibility()[2]);
    return true;
  });
  const int level = Doc().GetUndoManager().GetLevel();
  m_harness.Processor().SetCurrentObject(XRefs()[0]);
  m_harness.TypeCommand(QStringLiteral("VY"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Doc().GetUndoManager().GetLevel(), level + 1);
  CXRef& changed = *XRefs()[0];
  // An override is what separates the two: DOORS keeps its own state from now on, while WALLS
  // takes whatever its drawing says.
  EXPECT_TRUE(changed.IsLayerOverridden(2));
  EXPECT_FALSE(changed.IsLayerOverridden(1));
  members.clear();
  changed.GetVisibleMembers(members);
  // Of the three lines the one on DOORS is hidden. WALLS was switched off for a moment too, but
  // must be drawn again.
  EXPECT_EQ(members.size(), 2U) << "DOORS hidden";

  m_harness.View().OnUndo(false);
  m_harness.ProcessEvents();
  members.clear();
  XRefs()[0]->GetVisibleMembers(members);
  EXPECT_EQ(members.size(), 3U);
  EXPECT_FALSE(XRefs()[0]->IsLayerOverridden(2));
}

// A viewport's layer manager lists each reference's layers in a group under
// the drawing's own; a reference layer switched off there is hidden in that
// viewport only, while the reference draws through it.
TEST_F(XRefCommandsTest, ViewportLayerManagerSwitchesAReferencesLayersForThatViewportOnly) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}});
  // Without this setting the list has no groups for references, and the rows looked for below
  // would not exist.
  m_harness.Set(&CConfiguration::ShowXRefsLayersInViewportLayersMgr, 1);
  m_harness.Set(&CConfiguration::ShortLayerList, 0);
  CXRef* xref = XRefs()[0];
  CDrawObjectArray none;
  const int layout = Doc().AddStoredLayout(QStringLiteral("Sheet"), QString(), none, false);
  Doc().SwitchDrawingTab(0, layout);
  auto owned = std::make_unique<CViewport>(RGB(0, 0, 0), 0, 0, 0);
  owned->SetBorderRect(CFPoint(0, 0), CFPoint(40, 30));
  owned->SetScale(1.0);
  owned->SetViewCenter(CFPoint(3, 3));
  ResetLayerPropertyMap(owned->LayerProperties());
  // Taken before the viewport is moved into the drawing, which owns it from then on.
  CViewport* viewport = owned.get();
  // Added directly and not through a transaction, and before the undo level is read, so the one
  // level counted below belongs to the layer manager.
  m_harness.Objects().Add(std::move(owned));
  const auto guard = qScopeGuard([] { SetViewportLayerMgrRunner(nullptr); });
  SetViewportLayerMgrRunner([](CViewportLayerMgr& manager) {
    EXPECT_FALSE(manager.IsXRefMode());
    EXPECT_EQ(manager.XRefGroupCount(), 1);
    QStringList rows;
    for (int row = 0; row < manager.List()->count(); ++row)
      rows << manager.List()->item(row)->text();
    EXPECT_TRUE(rows.contains(QStringLiteral("- (04 ON) B ============"))) << rows.join('|').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("[on] B:: 002 DOORS"))) << rows.join('|').toStdString();
    // A reference layer is named by a pair: the reference's index in the manager and the layer
    // number in its drawing, here the first reference and DOORS.
    manager.SelectXRefLayers({{0, 2}});
    EXPECT_TRUE(manager.SelectedLayers().empty()) << "a reference row is not a drawing layer";
    manager.OnOff();
    EXPECT_FALSE(manager.XRefBits(0)[2]);
    EXPECT_TRUE(manager.XRefBits(0)[1]);
    const int before = manager.List()->count();
    manager.ToggleGroup(0);
    EXPECT_EQ(manager.List()->count(), before - 3) << "collapsed: its three layers go";
    return true;
  });
  const int level = Doc().GetUndoManager().GetLevel();
  m_harness.Processor().SetCurrentObject(viewport);
  m_harness.TypeCommand(QStringLiteral("VY"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Doc().GetUndoManager().GetLevel(), level + 1);
  CViewport* changed = nullptr;
  // Looked up in the drawing again, since the accepted change need not be in the object that was
  // added.
  for (const auto& object : m_harness.Objects())
    if (!object->IsErased() && object->GetTypeCode() == EntityType::kViewport)
      changed = static_cast<CViewport*>(object.get());
  ASSERT_NE(changed, nullptr);
  std::vector<bool> bits;
  // The states are filed under the reference's name without folder or extension. The index is the
  // layer number, so layers 1 to 3 need more than three entries.
  ASSERT_TRUE(changed->GetXRefLayerBits(QStringLiteral("B"), bits));
  ASSERT_GT(bits.size(), 3U);
  EXPECT_FALSE(bits[2]);

  // Drawn through the viewport the reference hides DOORS; on its own it shows all three.
  std::vector<CDrawObject*> members;
  {
    // While this object lives, the reference is seen through the viewport. The block ends it
    // before the same question is asked without a viewport.
    const ViewportXRefLayers through(*changed, *xref);
    xref->GetVisibleMembers(members);
    EXPECT_EQ(members.size(), 2U);
  }
  members.clear();
  xref->GetVisibleMembers(members);
  EXPECT_EQ(members.size(), 3U);
  // The viewport keeps the change to itself: on the reference no layer counts as overridden,
  // unlike in the test before.
  EXPECT_FALSE(xref->IsLayerOverridden(2));
}

// The right-button menu on a referenced drawing's rows acts on that
// reference's layers for the viewport, never on the drawing's layers of
// the same numbers.
TEST_F(XRefCommandsTest, TheRightButtonMenuOnAReferencesRowsActsOnItsLayers) {
  SaveDrawing(QStringLiteral("B.zqd"), 3, 4.0);
  MakeHost({{QStringLiteral("B.zqd"), CFPoint(1, 1)}});
  m_harness.Set(&CConfiguration::ShowXRefsLayersInViewportLayersMgr, 1);
  m_harness.Set(&CConfiguration::ShortLayerList, 0);
  const std::vector<CXRef*> found = XRefs();
  const std::vector<const CXRef*> xrefs(found.begin(), found.end());
  CDrawObjectArray none;
  const int layout = Doc().AddStoredLayout(QStringLiteral("Sheet"), QString(), none, false);
  Doc().SwitchDrawingTab(0, layout);
  auto viewport = std::make_unique<CViewport>(RGB(0, 0, 0), 0, 0, 0);
  viewport->SetBorderRect(CFPoint(0, 0), CFPoint(40, 30));
  ResetLayerPropertyMap(viewport->LayerProperties());
  // Built directly on a viewport that is not part of the drawing. The menu commands are called as
  // functions, so no dialog is shown and no undo level is involved.
  CViewportLayerMgr manager(Doc().GetLayerTable(), *viewport, nullptr, xrefs);
  QListWidget* list = manager.List();
  // Compares the whole text, and the text includes the layer's state. After a layer has been
  // switched, its row must be looked for again with the new state.
  const auto rowOf = [list](const QString& text) {
    for (int row = 0; row < list->count(); ++row)
      if (list->item(row)->text() == text)
        return row;
    return -1;
  };
  const int doors = rowOf(QStringLiteral("[on] B:: 002 DOORS"));
  ASSERT_GE(doors, 0);
  const int header = rowOf(QStringLiteral("- (04 ON) B ============"));
  ASSERT_GE(header, 0);
  // Taken before any command: the reference's layer 2 and the drawing's layer 2 share a number,
  // and a mix-up would show as a difference here.
  const std::vector<bool> drawingLayers = manager.Visibility();
  const int ownLayer = manager.ViewportLayer();
  // The menu's texts alone, in order, as it would be offered on the given row.
  const auto texts = [&manager](int row) {
    QStringList items;
    for (const auto& item : manager.ContextMenuItems(row))
      items << item.first;
    return items;
  };

  // Only with one reference row selected does the menu offer its group.
  list->item(doors)->setSelected(true);
  // Moves the current row without touching the selection, so the row selected above stays the one
  // selected.
  list->setCurrentRow(doors, QItemSelectionModel::Current);
  EXPECT_EQ(texts(doors).value(0), QStringLiteral("Select All XRef Layers"));
  EXPECT_TRUE(texts(doors).contains(QStringLiteral("Show XRef Layers")));
  EXPECT_NE(texts(0).value(0), QStringLiteral("Select All XRef Layers")) << "a drawing layer row";

  // Selects the group's three layer rows. The header belongs to the group but stands for no layer,
  // so it must stay unselected.
  manager.OnContextCommand(CViewportLayerMgr::kSelectXRefLayersItem, doors);
  const std::vector<std::pair<int, int>> group = manager.SelectedXRefLayers();
  EXPECT_EQ(group.size(), 3U);
  EXPECT_TRUE(manager.SelectedLayers().empty());
  EXPECT_FALSE(list->item(header)->isSelected());

  // Acts on the selection made by the command before, so all three layers of B go off.
  manager.OnContextCommand(2, doors);  // "Hide Selected Layers"
  for (const auto& [index, layer] : group)
    EXPECT_FALSE(manager.XRefBits(index)[size_t(layer)]) << layer;

  // "Display This Layer Only" and "Set Current Layer" on a reference row.
  const int doorsNow = rowOf(QStringLiteral("[off] B:: 002 DOORS"));
  ASSERT_GE(doorsNow, 0);
  list->clearSelection();
  list->setCurrentRow(doorsNow);
  // All of B's layers are off at this point. Showing only DOORS must turn layer 2 on and leave
  // layer 1 off.
  manager.OnContextCommand(5, doorsNow);
  EXPECT_TRUE(manager.XRefBits(0)[2]);
  EXPECT_FALSE(manager.XRefBits(0)[1]);
  list->setCurrentRow(rowOf(QStringLiteral("[on] B:: 002 DOORS")));
  // A reference's layer cannot become the viewport's own layer, so the command must have no effect
  // on this row.
  manager.OnContextCommand(6, list->currentRow());
  EXPECT_EQ(manager.ViewportLayer(), ownLayer);
  EXPECT_EQ(manager.Visibility(), drawingLayers) << "the drawing's own layers are untouched";

  // "Show XRef Layers" takes the groups out of the list.
  const int before = list->count();
  // Row -1 stands for no row: this item concerns the whole list, and the choice is stored in the
  // configuration straight away.
  manager.OnContextCommand(CViewportLayerMgr::kShowXRefLayersItem, -1);
  EXPECT_EQ(GetConfiguration()->ShowXRefsLayersInViewportLayersMgr, 0);
  EXPECT_LT(list->count(), before);
}

}  // namespace xref_commands_test
