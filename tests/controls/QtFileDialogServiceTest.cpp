// The desktop file dialog answers with the file the user accepted, the filter
// position chosen, and a cancel as no answer.
#include "controls/QtFileDialogService.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the action on the dialog once it is shown.
void OnDialog(const std::function<void(QFileDialog&)>& action) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      action(*dialog);
    }
  });
  timer->start();
}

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
    dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
  });
  QtFileDialogService service;
  const FileDialogAnswer answer = service.Run(SaveRequest(folder.path()));
  EXPECT_EQ(shownFilter, QStringLiteral("AutoCAD DXF (*.dxf)"));
  ASSERT_TRUE(answer.accepted);
  EXPECT_EQ(answer.paths, QStringList{path});
  EXPECT_EQ(answer.filterIndex, 2);
}

TEST(QtFileDialogService, RejectedDialogGivesNoAnswer) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  OnDialog([](QFileDialog& dialog) { dialog.reject(); });
  QtFileDialogService service;
  const FileDialogAnswer answer = service.Run(SaveRequest(folder.path()));
  EXPECT_FALSE(answer.accepted);
  EXPECT_TRUE(answer.paths.isEmpty());
}

TEST(QtFileDialogService, TheDwgOptionsButtonRunsItsOptionsAndTheDialogStaysOpen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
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
      emit dialog.filterSelected(filters[1]);
      note();
      button->click();
      emit dialog.filterSelected(filters[0]);
      note();
    }
    dialog.reject();
  });
  QtFileDialogService service;
  service.Run(request);
  EXPECT_EQ(seen, (QStringList{"Options... off", "DWG Options on", "Options... off"}));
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
  EXPECT_EQ(nativeRan, 1);
  EXPECT_EQ(ran, 1);
}

TEST(FileDialogOptionsKind, DwgAndDxfTypesOfferTheDwgOptionsAndDrawingsTheNativeOnes) {
  const QString drawings = QStringLiteral(
      "Trelvar Pro Drawings (*.zqd)|*.zqd|Kestrin Drawings (*.ksd)|*.ksd|AutoCAD DWG (*.dwg)|*.dwg|"
      "AutoCAD DXF (*.dxf)|*.dxf||");
  const QString older = QStringLiteral("Kestrin Drawings (*.ksd)|*.ksd|Kestrin 5.0 Drawings (*.dwg)|*.dwg||");
  const struct {
    const QString* filter;
    int position;
    int kind;
  } cases[] = {{&drawings, 0, 1}, {&drawings, 1, 0}, {&drawings, 2, 2}, {&drawings, 3, 2},
               {&drawings, 4, 0}, {&drawings, -1, 0}, {&older, 1, 0}, {&older, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(FileDialogOptionsKind(*c.filter, c.position), c.kind) << c.filter->toStdString() << " " << c.position;
}

}  // namespace
