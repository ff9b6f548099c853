// The desktop file dialog answers with the file the user accepted, the filter
// position chosen, and a cancel as no answer.
#include "controls/QtFileDialogService.h"

#include "config/CConfiguration.h"
#include "controls/CButtonEx.h"
#include "controls/CXFileDialog.h"
#include "platform/MessageBoxService.h"
#include "util/ShellPrograms.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the action on the dialog once it is shown.
void OnDialog(const std::function<void(QFileDialog&)>& action) {
  // Has to be called before Run, which does not return while the dialog is open. The timer fires
  // inside the dialog's own event loop and asks every 10 ms whether the active modal widget is a
  // file dialog; until it is one, nothing happens.
  auto* timer = new QTimer;
  timer->setInterval(10);
  // The action is captured by value because the caller's function object is usually a temporary
  // that is gone when the timer fires. What the action itself captures by reference has to live
  // until Run returns.
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      // Stopped before the action runs: the action may process events, as TypeName does while it
      // waits for the window, and a second tick would start it again. deleteLater is used because
      // this code runs inside the timer's own signal.
      timer->stop();
      timer->deleteLater();
      action(*dialog);
    }
  });
  timer->start();
}

// Types the name into the dialog's name box, as a user does: selectFile
// leaves the box alone while it has the focus, which the window's activation
// gives it at a moment of its own.
void TypeName(QFileDialog& dialog, const QString& name) {
  // Found by the object name that Qt's own dialog gives its name box. A failed ASSERT here leaves
  // only this function, so the caller's action still goes on and ends the dialog.
  auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(box, nullptr);
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  box->setFocus();
  ASSERT_TRUE(box->hasFocus());
  box->setText(name);
}

// The basis that most tests change to their needs. The filter text holds pairs of name and
// pattern, divided by bars and closed by two. filterIndex counts from 1, so 2 opens on DXF
// although the default extension is zqd.
FileDialogRequest SaveRequest(const QString& folder) {
  FileDialogRequest request;
  request.open = false;
  request.title = QStringLiteral("Drawing Save");
  request.filter = QStringLiteral("Trelvar Pro Drawing (*.zqd)|*.zqd|AutoCAD DXF (*.dxf)|*.dxf||");
  request.filterIndex = 2;
  request.defaultExtension = QStringLiteral("zqd");
  request.initialFolder = folder;
  return request;
}

TEST(QtFileDialogService, AcceptedSaveGivesPathAndFilterPosition) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // An existing file: the dialog must not ask about it itself.
  const QString path = folder.filePath(QStringLiteral("plan.dxf"));
  QFile existing(path);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  QString shownFilter;
  OnDialog([&](QFileDialog& dialog) {
    shownFilter = dialog.selectedNameFilter();
    TypeName(dialog, path);
    // QFileDialog declares accept() protected while QDialog has it public. The call through the
    // base class compiles and, being virtual, still runs the file dialog's own version.
    static_cast<QDialog&>(dialog).accept();
  });
  QtFileDialogService service;
  const FileDialogAnswer answer = service.Run(SaveRequest(folder.path()));
  EXPECT_EQ(shownFilter, QStringLiteral("AutoCAD DXF (*.dxf)"));
  ASSERT_TRUE(answer.accepted);
  EXPECT_EQ(answer.paths, QStringList{path});
  // The answer counts the types from 1, as the request does, so DXF is 2 again.
  EXPECT_EQ(answer.filterIndex, 2);
}

TEST(QtFileDialogService, RejectedDialogGivesNoAnswer) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Rejecting is the user's cancel: Run returns with accepted false and an empty list of paths,
  // not with the folder or a name from the request.
  OnDialog([](QFileDialog& dialog) { dialog.reject(); });
  QtFileDialogService service;
  const FileDialogAnswer answer = service.Run(SaveRequest(folder.path()));
  EXPECT_FALSE(answer.accepted);
  EXPECT_TRUE(answer.paths.isEmpty());
}

TEST(QtFileDialogService, TheDwgOptionsButtonRunsItsOptionsAndTheDialogStaysOpen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The second round leaves the option mode and the function unset, and the dialog then has no
  // options button to find.
  for (const bool withOptions : {true, false}) {
    SCOPED_TRACE(withOptions ? "with options" : "without");
    FileDialogRequest request = SaveRequest(folder.path());
    int ran = 0;
    if (withOptions) {
      request.optionMode = 2;
      request.options = [&ran] { ++ran; };
    }
    QString text;
    bool openAfterClick = false;
    bool found = false;
    OnDialog([&](QFileDialog& dialog) {
      if (auto* button = dialog.findChild<QPushButton*>(QStringLiteral("OptionsButton"))) {
        found = true;
        text = button->text();
        button->click();
        openAfterClick = dialog.isVisible();
      }
      // The button leaves the dialog open, so the action has to end it or Run would not return.
      dialog.reject();
    });
    QtFileDialogService service;
    service.Run(request);
    EXPECT_EQ(found, withOptions);
    if (withOptions) {
      EXPECT_EQ(text, QStringLiteral("DWG Options"));
      EXPECT_EQ(ran, 1);
      EXPECT_TRUE(openAfterClick);
    }
  }
}

TEST(QtFileDialogService, TheOptionsButtonOfALoadFollowsTheFileType) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  FileDialogRequest request = SaveRequest(folder.path());
  request.open = true;
  // Opens on the native type. It has no options of its own here, so the button starts as
  // "Options..." and disabled.
  request.filterIndex = 1;
  request.optionMode = 1;
  int ran = 0;
  request.options = [&ran] { ++ran; };
  QStringList seen;  // the button's text and state after each type
  OnDialog([&](QFileDialog& dialog) {
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("OptionsButton"));
    if (button) {
      const auto note = [&] {
        seen << button->text() + (button->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
      };
      note();
      const QStringList filters = dialog.nameFilters();
      dialog.selectNameFilter(filters[1]);
      // selectNameFilter changes the type shown but does not send filterSelected, which Qt emits
      // when the user picks one. The button listens to the signal, so it is sent by hand.
      emit dialog.filterSelected(filters[1]);
      note();
      button->click();
      // Only the signal is sent this time, and the type shown stays DXF. The button still has to
      // go back to "Options...", so it goes by the filter in the signal.
      emit dialog.filterSelected(filters[0]);
      note();
    }
    dialog.reject();
  });
  QtFileDialogService service;
  service.Run(request);
  EXPECT_EQ(seen, (QStringList{"Options... off", "DWG Options on", "Options... off"}));
  // One run, from the click while the DXF type was chosen.
  EXPECT_EQ(ran, 1);

  // With the native options given, "Options..." runs them for the drawing types.
  int nativeRan = 0;
  request.nativeOptions = [&nativeRan] { ++nativeRan; };
  seen.clear();
  OnDialog([&](QFileDialog& dialog) {
    if (auto* button = dialog.findChild<QPushButton*>(QStringLiteral("OptionsButton"))) {
      seen << button->text() + (button->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
      button->click();
    }
    dialog.reject();
  });
  service.Run(request);
  EXPECT_EQ(seen, (QStringList{"Options... on"}));
  // On the native type the click goes to nativeOptions, and ran keeps its 1 from the first dialog.
  EXPECT_EQ(nativeRan, 1);
  EXPECT_EQ(ran, 1);
}

// Save-all mode: the options button opens on "Save All", gives way to the
// options of the drawing and DWG types and comes back for the job file type;
// its prompt hears the dialog's folder, and only its yes ends the dialog,
// with the name typed (the type's extension on it). Without the mode the job
// file type shows it disabled.
TEST(QtFileDialogService, SaveAllAsksItsPromptAndEndsTheDialogWithTheTypedName) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  FileDialogRequest request = SaveRequest(folder.path());
  request.filter = QStringLiteral(
      "Trelvar Pro Drawing (*.zqd)|*.zqd|AutoCAD DWG (*.dwg)|*.dwg|ZNW Job File (*.zqj)|*.zqj||");
  request.filterIndex = 1;
  request.initialFileName = QStringLiteral("plan.zqd");
  request.optionMode = 1;
  int ran = 0;
  request.options = [&ran] { ++ran; };
  request.nativeOptions = [&ran] { ++ran; };
  QStringList asked;
  // Read by the prompt through a reference, so the action can answer no to the first click and yes
  // to the second within one dialog.
  bool agree = false;
  request.saveAll = [&](const QString& shownFolder) {
    asked << shownFolder;
    return agree;
  };
  const auto state = [](QPushButton& button) {
    return button.text() + (button.isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
  };
  const auto showType = [](QFileDialog& dialog, int position) {
    const QString filter = dialog.nameFilters()[position];
    dialog.selectNameFilter(filter);
    emit dialog.filterSelected(filter);
  };
  QStringList seen;
  bool openAfterNo = false;
  // Starts as true, and openAfterNo as false, so that both checks fail if the button is not found
  // and the action does nothing.
  bool openAfterYes = true;
  OnDialog([&](QFileDialog& dialog) {
    if (auto* button = dialog.findChild<QPushButton*>(QStringLiteral("OptionsButton"))) {
      seen << state(*button);
      // Positions in the list, counted from 0: DWG, then the native drawing, then the job file.
      // The last one brings "Save All" back for the clicks that follow.
      for (const int position : {1, 0, 2}) {
        showType(dialog, position);
        seen << state(*button);
      }
      button->click();
      openAfterNo = dialog.isVisible();
      agree = true;
      button->click();
      openAfterYes = dialog.isVisible();
    }
    // After the yes the dialog has already ended by itself. The reject is there for the case that
    // it has not, so that a failure does not leave Run waiting.
    if (dialog.isVisible())
      dialog.reject();
  });
  QtFileDialogService service;
  FileDialogAnswer answer = service.Run(request);
  EXPECT_EQ(seen, (QStringList{"Save All on", "DWG Options on", "Options... on", "Save All on"}));
  EXPECT_EQ(asked, (QStringList{folder.path(), folder.path()}));
  EXPECT_TRUE(openAfterNo);
  EXPECT_FALSE(openAfterYes);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(answer.accepted);
  EXPECT_TRUE(answer.saveAll);
  // The typed name was plan.zqd, but the job file type was shown at the yes, so its extension
  // replaces the old one and the filter index is 3.
  EXPECT_EQ(answer.paths, QStringList{folder.filePath(QStringLiteral("plan.zqj"))});
  EXPECT_EQ(answer.filterIndex, 3);

  // No name typed: the marker name in the folder, which is no job file.
  request.initialFileName.clear();
  // agree is still true from the first dialog, so a single click ends this one.
  OnDialog([&](QFileDialog& dialog) {
    if (auto* button = dialog.findChild<QPushButton*>(QStringLiteral("OptionsButton")))
      button->click();
    if (dialog.isVisible())
      dialog.reject();
  });
  answer = service.Run(request);
  EXPECT_TRUE(answer.saveAll);
  EXPECT_EQ(answer.paths, QStringList{folder.filePath(QStringLiteral("_test_"))});

  // Without the mode: the native options for drawings, a disabled "Save All" for jobs.
  request.saveAll = nullptr;
  seen.clear();
  OnDialog([&](QFileDialog& dialog) {
    if (auto* button = dialog.findChild<QPushButton*>(QStringLiteral("OptionsButton"))) {
      seen << state(*button);
      showType(dialog, 2);
      seen << state(*button);
    }
    dialog.reject();
  });
  answer = service.Run(request);
  EXPECT_EQ(seen, (QStringList{"Options... on", "Save All off"}));
  EXPECT_FALSE(answer.accepted);
  EXPECT_FALSE(answer.saveAll);
  // Two prompts came from the first dialog and one from the second. The third has no prompt to
  // ask.
  EXPECT_EQ(asked.size(), 3);
}

TEST(FileDialogOptionsKind, DwgAndDxfTypesOfferTheDwgOptionsAndDrawingsTheNativeOnes) {
  const QString drawings = QStringLiteral(
      "Trelvar Pro Drawings (*.zqd)|*.zqd|Kestrin Drawings (*.ksd)|*.ksd|AutoCAD DWG (*.dwg)|*.dwg|"
      "AutoCAD DXF (*.dxf)|*.dxf||");
  const QString older = QStringLiteral("Kestrin Drawings (*.ksd)|*.ksd|Kestrin 5.0 Drawings (*.dwg)|*.dwg||");
  // The position counts from 0 here, unlike filterIndex. Kind 1 is the native drawing, 2 is DWG or
  // DXF, 0 is no options, which also covers the positions -1 and 4 outside the list. In the older
  // filter a *.dwg type gives 0, so the pattern alone does not decide.
  const struct {
    const QString* filter;
    int position;
    int kind;
  } cases[] = {{&drawings, 0, 1}, {&drawings, 1, 0}, {&drawings, 2, 2}, {&drawings, 3, 2},
               {&drawings, 4, 0}, {&drawings, -1, 0}, {&older, 1, 0}, {&older, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(FileDialogOptionsKind(*c.filter, c.position), c.kind) << c.filter->toStdString() << " " << c.position;
}

TEST(QtFileDialogService, TheSearchProgramLooksForTheFirstNativeOrDrawingExtensionInTheTypesName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Trelvar Pro Drawing (*.zqd)", "ZQD"},
      {"AutoCAD DXF (*.dxf)", "DXF"},
      {"Drawings (*.DWG;*.zqc)", "ZQC"},  // the list's order, not the name's
      {"zqd files", ""},                  // never at the first character
      {"Images (*.png)", ""},
  };
  for (const auto& [name, extension] : cases)
    EXPECT_EQ(SearchProgramExtension(QString::fromLatin1(name)), QString::fromLatin1(extension)) << name;
  // The extension goes into the search pattern in capitals, whatever its case in the type's name.
  EXPECT_EQ(SearchProgramParameters(QStringLiteral("AutoCAD DXF (*.dxf)")),
            QStringLiteral(" -instance ZNW_v8_Load -search *.DXF"));
}

// Keeps what would have been started and starts nothing. Opened addresses go into the same list,
// so a program wrongly opened as a document would show up in the comparison too.
class RecordingLauncher : public CShellLauncher {
public:
  bool OpenUrl(const QUrl& url) override {
    started << url.toString();
    return false;
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    // The arguments are joined with single blanks, so an empty one among them would show as a
    // double blank and fail the comparison.
    started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    return true;
  }
  QStringList started;
};

TEST(QtFileDialogService, TheSearchButtonStartsTheProgramOnTheShownTypeAndEndsTheDialog) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString program = folder.filePath(QStringLiteral("Everything.exe"));
  QFile file(program);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");  // a program, not a document
  file.close();
  // On systems with an execute permission the file counts as a program only with this bit set.
  ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  RecordingLauncher launcher;
  // The launcher and the message boxes are declared before their scopes, so each scope ends while
  // the object it put in place still exists.
  ShellLauncherScope launcherScope(launcher);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  // The message tells the outcomes apart: null means that the program is started and no box
  // appears, a text means that a box begins with it and nothing is started.
  struct Case {
    const char* name;
    QString program;
    bool shown;
    const char* message;
  };
  const Case cases[] = {
      {"no program", QString(), false, nullptr},
      {"found", program, true, nullptr},
      {"gone since", folder.filePath(QStringLiteral("gone.exe")), true, "Not able to find "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    launcher.started.clear();
    boxes.ClearShown();
    FileDialogRequest request = SaveRequest(folder.path());  // the DXF type shown
    request.searchProgram = c.program;
    bool found = false;
    bool endedByClick = false;
    OnDialog([&](QFileDialog& dialog) {
      if (auto* button = dialog.findChild<CButtonEx*>(QStringLiteral("EverythingButton"))) {
        found = true;
        EXPECT_EQ(button->GetDrawStyle(), CButtonEx::kPushHot);
        EXPECT_EQ(button->GetBitmapId(), 26460);
        QTest::mouseClick(button, Qt::LeftButton);
        // Read straight after the click, before the action rejects a dialog that is still open.
        // This way an end brought about by the button is not mixed up with the action's own.
        endedByClick = !dialog.isVisible();
      }
      if (dialog.isVisible())
        dialog.reject();
    });
    QtFileDialogService service;
    const FileDialogAnswer answer = service.Run(request);
    // Ending by the search button counts as a cancel for the caller, whether the program started
    // or was missing.
    EXPECT_FALSE(answer.accepted);
    EXPECT_EQ(found, c.shown);
    EXPECT_EQ(endedByClick, c.shown);
    if (!c.shown)
      continue;
    if (c.message == nullptr) {
      EXPECT_EQ(launcher.started,
                QStringList{program + QStringLiteral(" -instance ZNW_v8_Load -search *.DXF")});
      EXPECT_TRUE(boxes.Shown().empty());
    } else {
      EXPECT_TRUE(launcher.started.isEmpty());
      ASSERT_EQ(boxes.Shown().size(), 1U);
      EXPECT_TRUE(boxes.Shown().front().text.startsWith(QString::fromLatin1(c.message)));
    }
  }
}

TEST(CXFileDialog, AsksForTheSearchButtonOnlyWithItsFlagAndAFoundProgram) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CConfiguration& configuration = *GetConfiguration();
  // The old folder is copied into the guard before the next statement changes it, and it is put
  // back on every way out, a failed ASSERT included.
  const auto restore =
      qScopeGuard([&configuration, old = configuration.DataFolder] { configuration.DataFolder = old; });
  // The slash belongs to the value, because file names are appended to the folder directly.
  configuration.DataFolder = folder.path() + QLatin1Char('/');
  const QString program = configuration.DataFolder + QStringLiteral("Everything.exe");
  ScriptedFileDialogService scripted;
  FileDialogServiceScope scope(scripted);
  const struct {
    bool flag;
    bool installed;
    bool asked;
  } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << c.flag << ", installed " << c.installed);
    // Clears what an earlier case may have left, so that each round starts without the program.
    QFile::remove(program);
    if (c.installed) {
      // The file object ends with this block, so the file is closed, though empty, before the
      // dialog looks for it.
      QFile file(program);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CXFileDialog dialog(true, QStringLiteral("zqd"), QString(), QStringLiteral("Drawing (*.zqd)|*.zqd||"));
    dialog.m_showSearchButton = c.flag;
    // No answer has been scripted, so the dialog comes back as cancelled. What counts is the
    // request that the service kept.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_FALSE(scripted.Requests().empty());
    EXPECT_EQ(scripted.Requests().back().searchProgram, c.asked ? program : QString());
  }
}

}  // namespace

// A name typed without an extension takes the extension of the file type
// shown, not the request's first one; a type of no extension keeps that.
TEST(QtFileDialogService, ANameTypedWithoutExtensionTakesTheShownType) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    int opened;  // the type the dialog opens on
    int shown;   // the type shown when the name is accepted, 0 for no change
    const char* expected;
  };
  // {1, 3} opens on zqd, is switched to the job file type and gives plan.zqj; {3, 2} goes from job
  // file to DXF and gives plan.dxf. {1, 4} ends on "All Files", which has no extension to offer,
  // and so stays with zqd.
  const Case cases[] = {{1, 0, "plan.zqd"}, {2, 0, "plan.dxf"}, {1, 3, "plan.zqj"}, {3, 2, "plan.dxf"},
                        {1, 4, "plan.zqd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    FileDialogRequest request = SaveRequest(folder.path());
    request.filter = QStringLiteral(
        "Trelvar Pro Drawing (*.zqd)|*.zqd|AutoCAD DXF (*.dxf)|*.dxf|Trelvar Job File (*.zqj)|*.zqj|"
        "All Files (*.*)|*.*||");
    request.filterIndex = c.opened;
    OnDialog([&](QFileDialog& dialog) {
      if (c.shown > 0) {
        // The cases count the types from 1 and nameFilters() from 0, so 3 picks the entry at index
        // 2.
        const QString filter = dialog.nameFilters().at(c.shown - 1);
        dialog.selectNameFilter(filter);
        emit dialog.filterSelected(filter);
      }
      TypeName(dialog, QStringLiteral("plan"));
      static_cast<QDialog&>(dialog).accept();
    });
    QtFileDialogService service;
    const FileDialogAnswer answer = service.Run(request);
    ASSERT_TRUE(answer.accepted);
    EXPECT_EQ(answer.paths, QStringList{folder.filePath(QString::fromLatin1(c.expected))});
  }
}
