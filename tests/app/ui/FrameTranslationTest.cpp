// The program's own texts in the language of the files in the data folder's
// "Translation": menus (the commands still run by their ids), pop-up menus,
// the prompt bars, message boxes and a dialog's title, labels, buttons and
// check boxes; a text the local file lacks stays English, and without the
// files nothing changes.
#include "app/ui/CMainFrame.h"
#include "app/ui/FrameMenus.h"
#include "app/ui/FrameTestSupport.h"
#include "app/ui/MenuUpdate.h"
#include "commands/CCommandProcessor.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CDialogEx.h"
#include "platform/Folders.h"
#include "platform/FrameTimers.h"
#include "platform/LocalText.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace frame_translation_test {

// English.Lan is one line longer: "&Help" has no local text.
const QStringList kEnglish = {
    QStringLiteral("M1:&File"),        QStringLiteral("M2:&Line"),
    QStringLiteral("M3:Tabbed Toolbars"), QStringLiteral("P1:Command> "),
    QStringLiteral("P2:Line"),         QStringLiteral("P3:Enter first point> "),
    QStringLiteral("W1:Object not found, please try again."),
    QStringLiteral("D1:Layer Settings"), QStringLiteral("D2:Layer name:"),
    QStringLiteral("D3:Show all"),     QStringLiteral("D4:Apply"),
    QStringLiteral("; the menu's last"), QStringLiteral("M9:&Help")};
// Entry n carries the same key as entry n of kEnglish, so M2 pairs "&Line" with "&Linie"; keep the
// two lists in step when a text is added. D4 starts with a letter outside ASCII, so the check on
// the "Apply" button also proves that the file's encoding survives writing and reading.
const QStringList kLocal = {
    QStringLiteral("M1:&Datei"),       QStringLiteral("M2:&Linie"),
    QStringLiteral("M3:Registerleisten"), QStringLiteral("P1:Befehl> "),
    QStringLiteral("P2:Linie"),        QStringLiteral("P3:Ersten Punkt eingeben> "),
    QStringLiteral("W1:Objekt nicht gefunden, bitte erneut versuchen."),
    QStringLiteral("D1:Layereinstellungen"), QStringLiteral("D2:Layername:"),
    QStringLiteral("D3:Alle zeigen"),  QStringLiteral("D4:\u00dcbernehmen"),
    QStringLiteral(";")};

// A dialog of the program's base with the kinds of child its walk looks at;
// the value it fills in when it opens is left as it is.
class LayerSettingsDialog : public CDialogEx {
public:
  // Three children share the text of entry D3, "Show all": the line edit, the value label once it
  // is filled in, and the check box. Only the check box may change, so a walk that translated too
  // much would show up as "Alle zeigen" in one of the other two.
  LayerSettingsDialog() {
    setWindowTitle(QStringLiteral("Layer Settings"));
    auto* layout = new QVBoxLayout(this);
    label = new QLabel(QStringLiteral("Layer name:"), this);
    name = new QLineEdit(QStringLiteral("Show all"), this);  // typed by the user
    // Empty until OnInitDialog fills it in.
    value = new QLabel(this);
    showAll = new QCheckBox(QStringLiteral("Show all"), this);
    apply = new QPushButton(QStringLiteral("Apply"), this);
    // "Close" has no entry in kEnglish, so it shows what happens to a text the table doesn't know.
    close = new QPushButton(QStringLiteral("Close"), this);
    for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(name), static_cast<QWidget*>(value),
                            static_cast<QWidget*>(showAll), static_cast<QWidget*>(apply), static_cast<QWidget*>(close)})
      layout->addWidget(widget);
  }
  // The children belong to the dialog as their Qt parent; these pointers are good only as long as
  // it lives.
  QLabel* label;
  QLineEdit* name;
  QLabel* value;
  QCheckBox* showAll;
  QPushButton* apply;
  QPushButton* close;

protected:
  // The base runs first and the value is set after it. A pass over the labels later than this
  // would find "Show all" in the table and turn the layer's name into "Alle zeigen".
  void OnInitDialog() override {
    CDialogEx::OnInitDialog();
    value->setText(QStringLiteral("Show all"));  // a layer's name, not a program text
  }
};

// Each test calls Look() once and compares the texts it returns. The only difference between the
// tests is whether WriteFiles() ran before it.
class FrameTranslation : public ::testing::Test {
protected:
  FrameTranslation() : m_boxScope(m_boxes) {}
  // Runs after every test, so the one that expects no files doesn't find those of the other,
  // whatever the order.
  ~FrameTranslation() override { QDir(Folder()).removeRecursively(); }
  static QString Folder() { return QDir(tv::DataFolder()).filePath(QStringLiteral("Translation")); }
  // Has to come before Look(), which builds the frame that is to show the local texts. The chain
  // stops at the first step that fails and returns false.
  static bool WriteFiles() {
    return QDir().mkpath(Folder()) && WriteTextLines(Folder() + QStringLiteral("/English.Lan"), kEnglish) &&
           WriteTextLines(Folder() + QStringLiteral("/Local.Lan"), kLocal);
  }
  // Goes by the English title kept as a property on the action, not by the text shown: "&File"
  // still finds the menu that now reads "&Datei". Null if no title matches.
  static QAction* TopMenu(const CMainFrame& frame, const char* english) {
    for (QAction* action : frame.menuBar()->actions()) {
      if (action->property(kEnglishMenuTitle).toString() == QLatin1String(english))
        return action;
    }
    return nullptr;
  }
  // Looks only at the menu's own entries, not into submenus, and gives null if none has the id.
  static QAction* Item(const QMenu& menu, quint32 id) {
    for (QAction* action : menu.actions()) {
      if (CommandIdOf(*action) == id)
        return action;
    }
    return nullptr;
  }
  // What the user of each frame sees of one text of every kind.
  struct Seen {
    QString fileMenu, helpMenu, lineItem, popupItem, idlePrompt, title, prompt, box;
    QString dialogTitle, label, name, value, checkBox, apply, close;
  };
  // Builds a frame, reads one text of each kind while it lives, and destroys it on return, so the
  // caller can check that no translator is left. An early return leaves the remaining texts empty
  // and lineRuns as the caller set it, which makes the comparisons fail instead of crashing.
  Seen Look(bool& lineRuns) {
    Seen seen;
    RecordingFrameServices services;
    ManualTimerClock clock;
    CMainFrame frame(&services, &clock);
    QAction* file = TopMenu(frame, "&File");
    QAction* help = TopMenu(frame, "&Help");
    QAction* draw = TopMenu(frame, "&Draw");
    if (!file || !help || !draw || !draw->menu())
      return seen;
    seen.fileMenu = file->text();
    seen.helpMenu = help->text();
    QAction* line = Item(*draw->menu(), CommandIds::kLI);
    if (!line)
      return seen;
    seen.lineItem = line->text();
    line->trigger();
    QCoreApplication::processEvents();
    // Comparing with a list of exactly one id also rejects a command sent twice or a second,
    // different one. Either way of receiving it counts.
    lineRuns = services.offered == std::vector<int>{int(CommandIds::kLI)} ||
               services.routed == std::vector<int>{int(CommandIds::kLI)};
    QMenu popup;
    FillMenuBarContextMenu(frame, popup);
    // value(0) gives null for an empty list, so an empty pop-up menu yields an empty text.
    seen.popupItem = popup.actions().value(0) ? popup.actions()[0]->text() : QString();

    CCommandProcessor& processor = GetCommandProcessor();
    // Read before the command starts, since a running command replaces the idle line with its own
    // prompt.
    seen.idlePrompt = processor.GetPromptText();
    // Title and prompt are there to read only while the command runs. EndCommands() then leaves
    // the processor idle for whatever uses it next.
    if (processor.RunCommandId(CommandIds::kLI) == CCommandProcessor::kStarted) {
      seen.title = processor.GetTitleText();
      seen.prompt = processor.GetPromptText();
      processor.EndCommands();
    }
    ShowMessageBox(QStringLiteral("Object not found, please try again."), MB_OK);
    // The newest box is the one just shown; back() must not be called on an empty list.
    seen.box = m_boxes.Shown().empty() ? QString() : m_boxes.Shown().back().text;

    LayerSettingsDialog dialog;
    // The texts are read after show(), because opening the dialog is what fills in the value.
    dialog.show();
    seen.dialogTitle = dialog.windowTitle();
    seen.label = dialog.label->text();
    seen.name = dialog.name->text();
    seen.value = dialog.value->text();
    seen.checkBox = dialog.showAll->text();
    seen.apply = dialog.apply->text();
    seen.close = dialog.close->text();
    dialog.hide();
    return seen;
  }
  // Must stay declared before m_boxScope: members are built in this order and destroyed in
  // reverse, so the scope never outlives the service it refers to.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
};

// Uses EXPECT, not ASSERT, so one run reports every text that differs, each with its name.
void ExpectSeen(const char* what, const QString& actual, const char* expected) {
  EXPECT_EQ(actual, QString::fromUtf8(expected)) << what;
}

TEST_F(FrameTranslation, EveryKindOfProgramTextComesOutLocalAndTheRestStays) {
  ASSERT_TRUE(WriteFiles());
  bool lineRuns = false;
  const Seen seen = Look(lineRuns);
  EXPECT_FALSE(tv::HasTextTranslator()) << "the frame takes its table away with it";
  ExpectSeen("menu title", seen.fileMenu, "&Datei");
  ExpectSeen("menu title without a local line", seen.helpMenu, "&Help");
  // Entry M2 holds only "&Line", so the tab and the code "LI" behind it aren't part of the text
  // looked up, yet they must still be there afterwards.
  ExpectSeen("menu item, its code kept", seen.lineItem, "&Linie\tLI");
  EXPECT_TRUE(lineRuns) << "the item still sends its command's id";
  ExpectSeen("pop-up menu item", seen.popupItem, "Registerleisten");
  ExpectSeen("idle line", seen.idlePrompt, "Befehl> ");
  // Comes from P2, "Line" without the ampersand, not from M2. The two trailing spaces aren't in
  // the entry either.
  ExpectSeen("title line", seen.title, "Linie  ");
  ExpectSeen("prompt line", seen.prompt, "Ersten Punkt eingeben> ");
  ExpectSeen("warning box", seen.box, "Objekt nicht gefunden, bitte erneut versuchen.");
  ExpectSeen("dialog title", seen.dialogTitle, "Layereinstellungen");
  ExpectSeen("label", seen.label, "Layername:");
  ExpectSeen("typed value", seen.name, "Show all");
  ExpectSeen("value filled in on opening", seen.value, "Show all");
  ExpectSeen("check box", seen.checkBox, "Alle zeigen");
  ExpectSeen("button", seen.apply, "\u00dcbernehmen");
  ExpectSeen("button without a line", seen.close, "Close");
}

// Also pins the English wording that kEnglish relies on: if the program's text changes, this test
// fails along with the other and points to the cause.
TEST_F(FrameTranslation, WithoutTheFilesEveryTextStaysEnglish) {
  bool lineRuns = false;
  const Seen seen = Look(lineRuns);
  EXPECT_FALSE(tv::HasTextTranslator());
  ExpectSeen("menu title", seen.fileMenu, "&File");
  ExpectSeen("menu item", seen.lineItem, "&Line\tLI");
  EXPECT_TRUE(lineRuns);
  ExpectSeen("pop-up menu item", seen.popupItem, "Tabbed Toolbars");
  ExpectSeen("idle line", seen.idlePrompt, "Command> ");
  ExpectSeen("title line", seen.title, "Line  ");
  ExpectSeen("prompt line", seen.prompt, "Enter first point> ");
  ExpectSeen("warning box", seen.box, "Object not found, please try again.");
  ExpectSeen("dialog title", seen.dialogTitle, "Layer Settings");
  ExpectSeen("label", seen.label, "Layer name:");
  ExpectSeen("check box", seen.checkBox, "Show all");
  ExpectSeen("button", seen.apply, "Apply");
}

}  // namespace frame_translation_test
