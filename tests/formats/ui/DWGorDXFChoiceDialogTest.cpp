// The DWG or DXF question: the versions offered are those the chosen format's
// writer writes; OK stores the version and the format, Cancel neither.
#include "support/ProgramHarness.h"

#include "config/CConfiguration.h"
#include "formats/ui/DWGorDXFChoiceDialog.h"

#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace dwg_or_dxf_choice_dialog_test {

// Checks the dialog that picks a drawing format and a version for it, by driving its radio buttons
// and version list and then reading the stored version and the dialog's m_dwg. Checking a format
// refills the list, so tests choose the format first and the version after it.
class DWGorDXFChoiceDialogTest : public ::testing::Test {
protected:
  static QComboBox* Versions(CDWGorDXFChoiceDlg& d) {
    return qobject_cast<QComboBox*>(d.Item(CDWGorDXFChoiceDlg::kVersion));
  }
  static QStringList Offered(CDWGorDXFChoiceDlg& d) {
    QStringList texts;
    for (int i = 0; i < Versions(d)->count(); ++i)
      texts.append(Versions(d)->itemText(i));
    return texts;
  }
  static void Choose(CDWGorDXFChoiceDlg& d, int id) {
    qobject_cast<QRadioButton*>(d.Item(id))->setChecked(true);
  }
  ProgramHarness m_h;
};

TEST_F(DWGorDXFChoiceDialogTest, TheListOffersTheVersionsOfTheCheckedFormatAndKeepsTheChoice) {
  m_h.Set(&Settings::ACADVersion, QStringLiteral("r2000"));
  CDWGorDXFChoiceDlg d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Convert to DWG or DXF"));
  EXPECT_TRUE(d.IsButtonChecked(CDWGorDXFChoiceDlg::kDwg));
  // The stored version is in lower case but still selects its entry in the list.
  EXPECT_EQ(Offered(d), (QStringList{QStringLiteral("R2018"), QStringLiteral("R2000")}));
  EXPECT_EQ(Versions(d)->currentText(), QStringLiteral("R2000"));
  Choose(d, CDWGorDXFChoiceDlg::kDxf);
  EXPECT_EQ(Offered(d), CDWGorDXFChoiceDlg::VersionsFor(false));
  EXPECT_EQ(Versions(d)->currentText(), QStringLiteral("R2000"));
  Versions(d)->setCurrentIndex(Versions(d)->findText(QStringLiteral("R12")));
  // R12 is no DWG version we write: back on DWG nothing is chosen, and OK keeps the setting.
  Choose(d, CDWGorDXFChoiceDlg::kDwg);
  // A version that the new format does not offer is dropped, not replaced by a neighbour. With no
  // selection, OK leaves the stored text untouched, down to its lower-case r.
  EXPECT_EQ(Versions(d)->currentIndex(), -1);
  d.accept();
  EXPECT_EQ(GetConfiguration()->ACADVersion, QStringLiteral("r2000"));
  EXPECT_EQ(d.m_dwg, 1);
}

TEST_F(DWGorDXFChoiceDialogTest, OkStoresTheVersionAndFormatAndCancelNeither) {
  struct Case {
    const char* name;
    int format;
    const char* version;
    bool ok;
    const char* stored;
    int dwg;
  };
  // The starting version R2004 differs from each version picked, so a store is visible. In the
  // cancelled case m_dwg stays 1 although DXF was checked, which shows that the format too is
  // taken over only by OK.
  const Case cases[] = {
      {"DXF R2010 and OK", CDWGorDXFChoiceDlg::kDxf, "R2010", true, "R2010", 0},
      {"DWG R2018 and OK", CDWGorDXFChoiceDlg::kDwg, "R2018", true, "R2018", 1},
      {"DXF R12 and Cancel", CDWGorDXFChoiceDlg::kDxf, "R12", false, "R2004", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_h.Set(&Settings::ACADVersion, QStringLiteral("R2004"));
    CDWGorDXFChoiceDlg d;
    Choose(d, c.format);
    // The text is looked up in the list of the format just checked; findText gives -1 for a
    // version that is not offered, which would clear the selection.
    Versions(d)->setCurrentIndex(Versions(d)->findText(QLatin1String(c.version)));
    if (c.ok)
      d.accept();
    else
      d.reject();
    EXPECT_EQ(GetConfiguration()->ACADVersion, QLatin1String(c.stored));
    EXPECT_EQ(d.m_dwg, c.dwg);
  }
}

}  // namespace dwg_or_dxf_choice_dialog_test
