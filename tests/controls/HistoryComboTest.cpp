// The history combo against a temporary registry store: loading, adding,
// saving, the maximum, the existence check and the current item.
#include "controls/CHistoryCombo.h"

#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

namespace history_combo_test {

// The helpers below join this name straight onto kEnvironmentRoot, while LoadFromProfile gets the
// bare name, so the combo has to add the same root itself for the two to meet.
const QString kSection = QStringLiteral("TestHistory");

class HistoryComboTest : public testing::Test {
protected:
  HistoryComboTest() : m_scope(m_store) {}
  void Store(const QString& name, const QString& value) {
    m_store.WriteValue(kEnvironmentRoot + kSection, name, value);
  }
  [[nodiscard]] QString Stored(const QString& name) const {
    return m_store.ReadValue(kEnvironmentRoot + kSection, name).value_or(QStringLiteral("<none>"));
  }
  void StoreEntries(const QStringList& entries) {
    for (int i = 0; i < entries.size(); ++i)
      Store(QStringLiteral("Item%1").arg(i), entries[i]);
  }
  // Must stay declared before m_scope: members are destroyed in reverse order, so the scope ends
  // while the store it was given still exists.
  tv::Registry m_store;
  tv::RegistryScope m_scope;
};

TEST_F(HistoryComboTest, LoadTable) {
  struct Case {
    const char* name;
    QStringList stored;
    int maxEntries;
    QStringList expected;
    QString lastRead;
  };
  QStringList many;
  for (int i = 0; i < 25; ++i)
    many << QStringLiteral("entry %1").arg(i);
  // lastRead is the text of the final read. Three entries are followed by a read of the missing
  // Item3, which gives "", while with 25 stored the reading stops at the maximum, so Item19 is the
  // last one.
  const Case cases[] = {
      {"all entries in order", {"c", "b", "a"}, 20, {"c", "b", "a"}, ""},
      {"an empty value ends the list", {"c", "", "a"}, 20, {"c"}, ""},
      {"the maximum limits the list", many, 20, many.mid(0, 20), "entry 19"},
      {"nothing stored", {}, 20, {}, ""},
  };
  for (const Case& c : cases) {
    // Without this, values of the case before would stay behind the shorter list of the next one
    // and be loaded too.
    m_store.DeleteKey(kEnvironmentRoot + kSection);
    StoreEntries(c.stored);
    CHistoryCombo combo;
    // Set before loading, since the maximum limits how many values are read.
    combo.SetMaxEntries(c.maxEntries);
    EXPECT_EQ(combo.LoadFromProfile(kSection, QStringLiteral("Item")), c.lastRead) << c.name;
    EXPECT_EQ(combo.Entries(), c.expected) << c.name;
  }
  CHistoryCombo combo;
  Store(QStringLiteral("Item0"), QStringLiteral("x"));
  EXPECT_EQ(combo.LoadFromProfile(QString(), QStringLiteral("Item")), QString());
  EXPECT_EQ(combo.LoadFromProfile(kSection, QString()), QString());
  EXPECT_EQ(combo.count(), 0) << "no section or prefix reads nothing";
}

TEST_F(HistoryComboTest, SavingDeletesEntriesPastTheMaximum) {
  QStringList many;
  for (int i = 0; i < 25; ++i)
    many << QStringLiteral("entry %1").arg(i);
  StoreEntries(many);
  CHistoryCombo combo;
  // No maximum is set here, so loading 20 of the 25 stored entries shows the default.
  combo.LoadFromProfile(kSection, QStringLiteral("Item"));
  ASSERT_EQ(combo.count(), 20);
  combo.SaveToProfile(false);
  EXPECT_EQ(Stored(QStringLiteral("Item19")), QStringLiteral("entry 19"));
  for (int i = 20; i < 25; ++i)
    EXPECT_EQ(Stored(QStringLiteral("Item%1").arg(i)), QStringLiteral("<none>")) << i;

  // Lowering the maximum shortens a list that is already filled, and the entries at the top are
  // the ones kept.
  combo.SetMaxEntries(3);
  EXPECT_EQ(combo.Entries(), many.mid(0, 3));
}

TEST_F(HistoryComboTest, AddingMovesATextToTheTopOnce) {
  StoreEntries({"Alpha", "beta", "gamma"});
  CHistoryCombo combo;
  combo.LoadFromProfile(kSection, QStringLiteral("Item"));
  // The text is trimmed and matched ignoring case, so the old "gamma" gives way to "GAMMA" at
  // index 0.
  EXPECT_EQ(combo.AddToHistory(QStringLiteral("  GAMMA ")), 0);
  EXPECT_EQ(combo.Entries(), QStringList({"GAMMA", "Alpha", "beta"})) << "new letter case kept";
  EXPECT_EQ(combo.AddToHistory(QStringLiteral("   ")), CHistoryCombo::kCbErr);
  EXPECT_EQ(combo.count(), 3);
  combo.SetMaxEntries(3);
  // The list is full at three entries, so "beta" drops off the end.
  combo.AddToHistory(QStringLiteral("delta"));
  EXPECT_EQ(combo.Entries(), QStringList({"delta", "GAMMA", "Alpha"}));
  // The edit text is added when saving.
  combo.setEditText(QStringLiteral(" typed "));
  combo.SaveToProfile(true);
  EXPECT_EQ(Stored(QStringLiteral("Item0")), QStringLiteral("typed"));
  // "typed" pushes "Alpha" out, which leaves Item0 to Item2 in use.
  EXPECT_EQ(Stored(QStringLiteral("Item3")), QStringLiteral("<none>"));

  // Without a section the combo is a plain list and the store is left alone.
  CHistoryCombo plain;
  plain.AddToHistory(QStringLiteral(" x "));
  // The spaces stay, unlike in the combo that was loaded from a section.
  EXPECT_EQ(plain.Entries(), QStringList({" x "}));
}

TEST_F(HistoryComboTest, CurrentItemAndExistenceCheck) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString kept = dir.path() + QStringLiteral("/kept");
  const QString gone = dir.path() + QStringLiteral("/gone");
  ASSERT_TRUE(QDir().mkpath(kept));
  Store(QStringLiteral("Folder0"), gone);
  Store(QStringLiteral("Folder1"), kept);
  Store(QStringLiteral("Folder2"), QString());
  // This folder exists, so its absence from the list below comes from the empty Folder2 and not
  // from the existence check.
  Store(QStringLiteral("Folder3"), dir.path());
  Store(QStringLiteral("Folder"), kept.toUpper());  // matched ignoring case

  CHistoryCombo combo;
  // Has to be set before loading, because missing folders are left out while the list is read.
  combo.m_checkExistence = true;
  combo.LoadFromProfile(kSection, QStringLiteral("Folder"), true);
  EXPECT_EQ(combo.Entries(), QStringList({kept})) << "a missing folder is skipped, an empty value ends";
  EXPECT_EQ(combo.currentText(), kept);

  // A current text that is not listed goes into the edit field.
  Store(QStringLiteral("Folder"), QStringLiteral("/not/listed"));
  CHistoryCombo other;
  other.LoadFromProfile(kSection, QStringLiteral("Folder"), true);
  EXPECT_EQ(other.currentText(), QStringLiteral("/not/listed"));

  // Saved under the prefix itself without a key of its own, "Last" without a prefix.
  combo.setEditText(dir.path());
  // This is the first combo again, whose list holds kept alone. The new text goes in front and
  // kept moves to Folder1, over the missing folder stored there.
  combo.SaveToProfile(true);
  EXPECT_EQ(Stored(QStringLiteral("Folder")), dir.path());
  EXPECT_EQ(Stored(QStringLiteral("Folder0")), dir.path());
  EXPECT_EQ(Stored(QStringLiteral("Folder1")), kept);

  CHistoryCombo keyed;
  // The fourth argument names the value that takes the current text, in place of the prefix.
  keyed.LoadFromProfile(kSection, QStringLiteral("Item"), true, QStringLiteral("Current"));
  keyed.setEditText(QStringLiteral("now"));
  keyed.SaveToProfile(true);
  EXPECT_EQ(Stored(QStringLiteral("Current")), QStringLiteral("now"));
}

}  // namespace history_combo_test
