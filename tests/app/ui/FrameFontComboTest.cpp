// The command bars' font box: filled sorted from the font list, showing the
// current text font, and every pick, close-up or typed name making the
// current font; the text bar of the real frame carries it.
#include "app/ui/FrameFontCombo.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/FrameCommandBars.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/CTextSettings.h"
#include "config/Settings.h"
#include "controls/XComboBox.h"
#include "platform/FrameTimers.h"
#include "platform/Registry.h"
#include "settings/toolbars/CCommandBars.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "settings/toolbars/ToolbarResources.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidget>

#include <memory>

namespace {

QStringList Entries(const QComboBox& combo) {
  QStringList entries;
  for (int i = 0; i < combo.count(); ++i)
    entries << combo.itemText(i);
  return entries;
}

void LoseFocus(QWidget& widget) {
  QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&widget, &event);
}

class FontComboTest : public ::testing::Test {
protected:
  FontComboTest() {
    m_settings.SetFontName(QStringLiteral("MAIN"));
    m_box = std::unique_ptr<QWidget>(m_fonts.CreateControl(kFontControlId, nullptr));
    m_combo = qobject_cast<XComboBox*>(m_box.get());
  }

  QStringList m_names{QStringLiteral("ROMANS"), QStringLiteral("main"), QStringLiteral("ARCHITEK")};
  CTextSettings m_settings;
  FrameFontCombo m_fonts{[this] { return m_names; }, [this]() -> CTextSettings& { return m_settings; }};
  std::unique_ptr<QWidget> m_box;
  XComboBox* m_combo = nullptr;
};

TEST_F(FontComboTest, OnlyItsOwnIdMakesTheBoxWhichIsFilledSortedWithTheCurrentFontSelected) {
  EXPECT_EQ(std::unique_ptr<QWidget>(m_fonts.CreateControl(1392, nullptr)), nullptr);
  ASSERT_NE(m_combo, nullptr);
  EXPECT_TRUE(m_combo->isEditable());
  EXPECT_TRUE(m_combo->isEnabled());
  EXPECT_EQ(Entries(*m_combo), (QStringList{QStringLiteral("ARCHITEK"), QStringLiteral("main"), QStringLiteral("ROMANS")}));
  // The font name is matched without regard to case.
  EXPECT_EQ(m_combo->currentText(), QStringLiteral("main"));

  // A font not in the list: the first entry.
  m_settings.SetFontName(QStringLiteral("GONE"));
  m_fonts.Update();
  EXPECT_EQ(m_combo->currentIndex(), 0);
  EXPECT_EQ(m_settings.GetFontName(), QStringLiteral("GONE")) << "showing is not choosing";

  // A font added to the list (a conversion) appears at its place.
  m_names << QStringLiteral("BLOCK");
  m_settings.SetFontName(QStringLiteral("ROMANS"));
  m_fonts.Update();
  EXPECT_EQ(Entries(*m_combo), (QStringList{QStringLiteral("ARCHITEK"), QStringLiteral("BLOCK"), QStringLiteral("main"),
                                            QStringLiteral("ROMANS")}));
  EXPECT_EQ(m_combo->currentText(), QStringLiteral("ROMANS"));

  // An empty list leaves an empty box, not a stale one.
  m_names.clear();
  m_fonts.Update();
  EXPECT_EQ(m_combo->count(), 0);
}

TEST_F(FontComboTest, PickingAndClosingUpMakeTheEntryTheCurrentFont) {
  ASSERT_NE(m_combo, nullptr);
  emit m_combo->activated(0);
  EXPECT_EQ(m_settings.GetFontName(), QStringLiteral("ARCHITEK"));

  m_combo->showPopup();
  EXPECT_EQ(m_fonts.ClosedUpCombo(), nullptr);
  m_combo->setCurrentIndex(2);
  m_combo->hidePopup();
  EXPECT_EQ(m_settings.GetFontName(), QStringLiteral("ROMANS"));
  EXPECT_EQ(m_fonts.ClosedUpCombo(), m_combo);
  m_combo->showPopup();  // dropped down again: forgotten
  EXPECT_EQ(m_fonts.ClosedUpCombo(), nullptr);
  m_combo->hidePopup();
}

TEST_F(FontComboTest, LeavingTheBoxTakesATypedNameAndAnEmptyOneSelectsTheFirstEntry) {
  ASSERT_NE(m_combo, nullptr);
  struct Case {
    QString typed;
    QString font;   // the current font afterwards
    QString shown;  // the box's text afterwards
  };
  const Case cases[] = {
      {QStringLiteral("MYFONT"), QStringLiteral("MYFONT"), QStringLiteral("MYFONT")},  // not listed: taken as typed
      {QStringLiteral("romans"), QStringLiteral("ROMANS"), QStringLiteral("ROMANS")},  // listed: the list's spelling
      {QStringLiteral("  "), QStringLiteral("MAIN"), QStringLiteral("ARCHITEK")},    // empty: first entry, font kept
      {QString(), QStringLiteral("MAIN"), QStringLiteral("ARCHITEK")},
  };
  for (const Case& c : cases) {
    m_settings.SetFontName(QStringLiteral("MAIN"));
    m_combo->setEditText(c.typed);
    LoseFocus(*m_combo);
    EXPECT_EQ(m_settings.GetFontName(), c.font) << c.typed.toStdString();
    EXPECT_EQ(m_combo->currentText(), c.shown) << c.typed.toStdString();
  }
  // Enter in the box takes the name as leaving it does, and adds no entry.
  m_combo->setEditText(QStringLiteral("TYPED2"));
  emit m_combo->lineEdit()->returnPressed();
  EXPECT_EQ(m_settings.GetFontName(), QStringLiteral("TYPED2"));
  EXPECT_EQ(m_combo->count(), 3);
  // The name stays the current font: the next update does not overwrite it.
  m_fonts.Update();
  EXPECT_EQ(m_settings.GetFontName(), QStringLiteral("TYPED2"));
}

TEST_F(FontComboTest, ASecondBoxSharesTheHandlingAndShowsAChoiceMadeInTheFirst) {
  ASSERT_NE(m_combo, nullptr);
  const std::unique_ptr<QWidget> second(m_fonts.CreateControl(kFontControlId, nullptr));
  auto* other = qobject_cast<XComboBox*>(second.get());
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other, m_combo);
  EXPECT_EQ(Entries(*other), Entries(*m_combo));
  EXPECT_EQ(other->currentText(), QStringLiteral("main"));
  EXPECT_EQ(m_fonts.Combos(), (QList<XComboBox*>{m_combo, other}));

  emit other->activated(2);
  EXPECT_EQ(m_settings.GetFontName(), QStringLiteral("ROMANS"));
  EXPECT_EQ(m_combo->currentText(), QStringLiteral("ROMANS")) << "the first box shows the choice at once";
  m_combo->setEditText(QStringLiteral("architek"));
  LoseFocus(*m_combo);
  EXPECT_EQ(m_settings.GetFontName(), QStringLiteral("ARCHITEK"));
  EXPECT_EQ(other->currentText(), QStringLiteral("ARCHITEK"));
  // A typed name not listed stays in the box it was typed in.
  other->setEditText(QStringLiteral("MYFONT"));
  LoseFocus(*other);
  EXPECT_EQ(m_settings.GetFontName(), QStringLiteral("MYFONT"));
  EXPECT_EQ(other->currentText(), QStringLiteral("MYFONT"));

  // The first gone, the second is the one left and refills alone.
  m_box.reset();
  EXPECT_EQ(m_fonts.Combo(), other);
  m_names << QStringLiteral("BLOCK");
  m_fonts.Update();
  EXPECT_EQ(other->count(), 4);
}

TEST_F(FontComboTest, TheBoxGoneLeavesTheHandlersHarmless) {
  m_box.reset();
  m_fonts.Update();
  m_fonts.OnKillFocus();
  m_fonts.OnCloseUp();
  EXPECT_EQ(m_fonts.Combo(), nullptr);
  EXPECT_EQ(m_settings.GetFontName(), QStringLiteral("MAIN"));
}

// A real frame on a data folder of its own and an empty registry; the
// folders and settings are put back even when a test stops early.
class FrameFontComboBar : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_data.isValid());
    SetProgramDataFolder(m_data.path() + u'/');
    GetConfiguration()->DataFolder = m_data.path() + u'/';
  }
  void TearDown() override {
    GetConfiguration()->SetDefaults();
    GetCommandProcessor().EndCommands();
    SetProgramDataFolder(m_previousProgramData);
    GetConfiguration()->DataFolder = m_previousData;
  }

  QTemporaryDir m_data;
  const QString m_previousProgramData = ProgramDataFolder();
  const QString m_previousData = GetConfiguration()->DataFolder;
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  ManualTimerClock m_clock;
};

// The real frame: the text bar ends with the font box, which shows the
// program's current text font, survives a reset of the bars and never
// reaches the bar's toolbar file.
TEST_F(FrameFontComboBar, TheTextBarCarriesTheFontBoxAfterItsButtons) {
  {
    CMainFrame frame(nullptr, &m_clock);
    FrameCommandBars& bars = frame.CommandBars();
    for (const bool reset : {false, true}) {
      if (reset)
        bars.SetupCommandBars(true);
      QToolBar* text = bars.Bars().FindBar(260);
      ASSERT_NE(text, nullptr);
      XComboBox* box = text->findChild<XComboBox*>();
      ASSERT_NE(box, nullptr) << reset;
      EXPECT_EQ(bars.FontCombo().Combo(), box);
      EXPECT_EQ(text->findChildren<XComboBox*>().size(), 1) << reset;
      // After the buttons, and not one of the bar's commands.
      EXPECT_EQ(text->widgetForAction(text->actions().back()), box);
      EXPECT_FALSE(CCommandBars::BarCommandIds(*text).empty());
      for (const quint32 id : CCommandBars::BarCommandIds(*text))
        EXPECT_NE(id, quint32(kFontControlId));
      // No other bar asks for it but the tab bar, in its text tab.
      CTabbedToolbar* tabbed = bars.Bars().GetTabbedToolbar();
      for (QToolBar* bar : bars.Bars().Bars())
        EXPECT_EQ(bar->findChild<XComboBox*>() != nullptr, bar == text || bar == tabbed) << bar->windowTitle().toStdString();
    }
    XComboBox& box = *bars.FontCombo().Combo();
    box.setEditText(QStringLiteral("ROMANS"));
    LoseFocus(box);
    EXPECT_EQ(GetSettingValues()->TextSettingsRecord.GetFontName(), QStringLiteral("ROMANS"));
  }
}

// The tab bar's text tab, built from the text bar's resource, ends with a
// font box of its own from the same maker, handled as the bar's is; the box
// never reaches the tab file and is there again after the tabs are read back.
TEST_F(FrameFontComboBar, TheTextTabCarriesItsOwnBoxKeptInStepWithTheBars) {
  {
    CMainFrame frame(nullptr, &m_clock);
    FrameCommandBars& bars = frame.CommandBars();
    CTabbedToolbar* tabbed = bars.Bars().GetTabbedToolbar();
    ASSERT_NE(tabbed, nullptr);
    const auto tabBox = [tabbed](int* index = nullptr) -> XComboBox* {
      const int found = tabbed->FindTab(QStringLiteral("Text"), Qt::CaseSensitive);
      if (index)
        *index = found;
      QToolBar* page = found >= 0 ? tabbed->TabPage(found) : nullptr;
      return page ? page->findChild<XComboBox*>() : nullptr;
    };
    int textTab = -1;
    XComboBox* inTab = tabBox(&textTab);
    ASSERT_NE(inTab, nullptr);
    QToolBar* page = tabbed->TabPage(textTab);
    EXPECT_EQ(page->widgetForAction(page->actions().back()), inTab);
    EXPECT_EQ(page->findChildren<XComboBox*>().size(), 1);
    const std::vector<quint32> ids = tabbed->TabCommandIds(textTab);
    EXPECT_EQ(ids, CCommandBars::BarCommandIds(*bars.Bars().FindBar(260))) << "the box is no command of the tab";
    // Only the text tab has one.
    for (int i = 0; i < tabbed->TabCount(); ++i)
      EXPECT_EQ(tabbed->TabPage(i)->findChild<XComboBox*>() != nullptr, i == textTab) << i;

    XComboBox* inBar = bars.Bars().FindBar(260)->findChild<XComboBox*>();
    ASSERT_NE(inBar, nullptr);
    ASSERT_NE(inBar, inTab);
    EXPECT_EQ(bars.FontCombo().Combos(), (QList<XComboBox*>{inBar, inTab}));
    // Each box sets the current font (no fonts are loaded here: typed names).
    inTab->setEditText(QStringLiteral("ROMANS"));
    LoseFocus(*inTab);
    EXPECT_EQ(GetSettingValues()->TextSettingsRecord.GetFontName(), QStringLiteral("ROMANS"));
    inBar->setEditText(QStringLiteral("MAIN"));
    LoseFocus(*inBar);
    EXPECT_EQ(GetSettingValues()->TextSettingsRecord.GetFontName(), QStringLiteral("MAIN"));

    // Written out and read back (the customise sheet's reload): a box again,
    // one only, and the file names the tab's commands alone.
    ASSERT_TRUE(bars.Bars().WriteToolbarFiles(GetConfiguration()->GetToolbarsFolder()));
    bars.ReloadTabbedToolbar();
    inTab = tabBox(&textTab);
    ASSERT_NE(inTab, nullptr);
    EXPECT_EQ(tabbed->TabPage(textTab)->findChildren<XComboBox*>().size(), 1);
    EXPECT_EQ(tabbed->TabCommandIds(textTab), ids);
    EXPECT_EQ(bars.FontCombo().Combos().size(), 2);
  }
}

}  // namespace
