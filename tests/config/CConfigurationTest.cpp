// The settings object's life cycle: the run's instance, the framework record,
// saving under a name, reloading through the temporary file, settings by
// name and the objects the store owns.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "config/SettingRef.h"
#include "entities/CLinetypeMgr.h"
#include "images/CGeoConverter.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "util/FileHelpers.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

QByteArray Stored(CConfiguration& configuration) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  configuration.Serialize(ar);
  // Closing comes before the buffer is read, so that the returned bytes hold the whole record.
  ar.Close();
  return buffer.data();
}

// The bytes are taken by value because QBuffer works on the array it is pointed at, and this copy
// outlives it.
void Load(CConfiguration& configuration, QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  CArchive ar(&buffer, CArchive::load);
  configuration.Serialize(ar);
}

TEST(CConfiguration, RunsInstanceIsMadeOnceWithTheDefaultPalette) {
  CConfiguration* first = GetConfiguration();
  const COLORREF saved = first->ColorTable[3];
  // A changed colour shows whether the second call hands back the same object untouched or fills
  // the palette again.
  first->ColorTable[3] = RGB(1, 2, 3);
  EXPECT_EQ(GetConfiguration(), first);
  EXPECT_EQ(first->ColorTable[3], RGB(1, 2, 3));
  // The instance outlives this test, so its colour is put back for whoever uses it next.
  first->ColorTable[3] = saved;
  EXPECT_EQ(first->MarkModifiedOnChange, 1);
  EXPECT_EQ(first->DataFolder, tv::DataFolder());
}

TEST(CConfiguration, FrameworkRecord) {
  CConfiguration c;
  // The record is two little-endian integers: the version, 1, and then -1 when there are no
  // extras.
  EXPECT_EQ(Stored(c), QByteArray::fromHex("01000000ffffffff"));

  c.HasSerialisedExtras = 1;
  c.SerialisedExtraInt1 = 7;
  c.SerialisedExtraReal3 = 2.5;
  const QByteArray extras = Stored(c);
  // The header takes 8 bytes, and the extras add an integer of 4, three reals of 8 and another
  // integer of 4, 40 in all.
  EXPECT_EQ(extras.size(), 8 + 4 + 24 + 4);
  CConfiguration loaded;
  Load(loaded, extras);
  EXPECT_EQ(loaded.SerialisedExtraInt1, 7);
  EXPECT_EQ(loaded.SerialisedExtraReal3, 2.5);
  // This real was not set above, so 1.5 is the value a new configuration starts with.
  EXPECT_EQ(loaded.SerialisedExtraReal1, 1.5);

  CConfiguration untouched;
  untouched.SerialisedExtraInt1 = 9;
  // A record without extras must leave the fields alone, not reset them, so the 9 survives.
  Load(untouched, QByteArray::fromHex("01000000ffffffff"));
  EXPECT_EQ(untouched.SerialisedExtraInt1, 9);

  // The cause has to be checked as well as the type, which EXPECT_THROW alone would not do.
  try {
    Load(untouched, QByteArray::fromHex("02000000ffffffff"));
    FAIL() << "version 2 was accepted";
  } catch (const CArchiveException& error) {
    EXPECT_EQ(error.m_cause, CArchiveException::badSchema);
  }
  // The input ends after three of the four bytes of the first extra integer, so the read must
  // throw.
  EXPECT_THROW(Load(untouched, QByteArray::fromHex("0100000000000000070000")), CArchiveException);
}

TEST(CConfiguration, LayerPropertyMapRecord) {
  const std::vector<CLayerPropertyMap> map = {CLayerPropertyMap{{1, 2, 3, 4, 5}}, CLayerPropertyMap{}};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    CArchive ar(&buffer, CArchive::store);
    StoreLayerPropertyMap(ar, map);
    ar.Close();
  }
  QByteArray bytes = buffer.data();
  // A count of 2 bytes comes first, then two entries of five 4-byte integers: 2 * 5 * 4 = 40.
  EXPECT_EQ(bytes.size(), 2 + 40);
  std::vector<CLayerPropertyMap> loaded;
  {
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    CArchive ar(&input, CArchive::load);
    LoadLayerPropertyMap(ar, loaded);
  }
  EXPECT_EQ(loaded, map);
  // Thirty bytes hold the count, the whole first entry and 8 bytes of the second. The failure thus
  // comes after one good entry, which must not reach the caller's map.
  QByteArray shortened = bytes.left(30);
  QBuffer input(&shortened);
  input.open(QIODevice::ReadOnly);
  CArchive ar(&input, CArchive::load);
  EXPECT_THROW(LoadLayerPropertyMap(ar, loaded), CArchiveException);
  EXPECT_EQ(loaded, map);  // a damaged record leaves the map as it was
}

TEST(CConfiguration, SaveAsCompletesTheNameInTheConfigurationFolder) {
  CConfiguration c;
  c.SetDefaults();
  const QString folder = c.GetCfgPath();
  struct Case {
    // An empty name becomes the default file, a bare name gains ".cfg", and a name with an
    // extension keeps it. SaveAs writes the full path back into its argument.
    QString given;
    QString saved;
  };
  const Case cases[] = {{QString(), folder + QStringLiteral("Trelvar.cfg")},
                        {QStringLiteral("Mine"), folder + QStringLiteral("Mine.cfg")},
                        {QStringLiteral("Notes.txt"), folder + QStringLiteral("Notes.txt")}};
  for (const Case& item : cases) {
    QString name = item.given;
    // An older file of that name would satisfy the existence check below even if nothing had been
    // saved.
    QFile::remove(item.saved);
    EXPECT_TRUE(c.SaveAs(name));
    EXPECT_EQ(name, item.saved);
    EXPECT_TRUE(FileExists(item.saved));
    if (!item.given.isEmpty())
      QFile::remove(item.saved);
  }
}

TEST(CConfiguration, EnvironmentIsAnnouncedOnlyAfterARealSave) {
  QStringList prompts;
  const PromptLineFn previous = SetPromptLineHandler([&prompts](const QString& text) { prompts << text; });
  CConfiguration c;
  c.SetDefaults();
  const QString path = tv::ConfigFolder() + QStringLiteral("Trelvar.cfg");
  const bool hadFile = FileExists(path);
  QByteArray kept;
  // The folder made below needs this path, so an existing file is held in memory and written back
  // at the end.
  if (hadFile) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    kept = file.readAll();
    QFile::remove(path);
  }
  ASSERT_TRUE(QDir().mkpath(path));  // a folder in the way: the save must fail
  c.SetModifiedFlag(1);
  EXPECT_FALSE(c.SaveEnvironment(1));
  EXPECT_TRUE(prompts.isEmpty());
  // A failed save must keep the modified flag, or the unsaved changes would pass for saved ones.
  EXPECT_TRUE(c.IsModified());
  ASSERT_TRUE(QDir().rmdir(path));

  EXPECT_TRUE(c.SaveEnvironment(1));
  // The list holds exactly one line, so the failed attempt added nothing to it.
  EXPECT_EQ(prompts, QStringList{QStringLiteral("Environment saved to Trelvar.cfg!")});
  QFile::remove(path);
  if (hadFile) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kept);
  }
  // The handler refers to the local list, so it has to be replaced before that list goes out of
  // scope.
  SetPromptLineHandler(previous);
}

TEST(CConfiguration, TemporaryFileIsReadAndRemoved) {
  CConfiguration c;
  c.SetDefaults();
  const QString path = c.GetCfgPath() + QStringLiteral("__TMPCFG__.cfg");
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("CursorSize = 44;")}));
  c.ReloadThroughTempFile();
  EXPECT_EQ(c.CursorSize, 44);
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(c.ReloadInProgress, 0);
  c.ReloadThroughTempFile();  // missing: nothing read, the flag still clear
  EXPECT_EQ(c.ReloadInProgress, 0);
  EXPECT_EQ(c.CursorSize, 44);

  const QString other = c.GetCfgPath() + QStringLiteral("Other.cfg");
  ASSERT_TRUE(WriteTextLines(other, {QStringLiteral("CursorSize = 45;")}));
  // The last argument decides whether the file goes: 0 keeps it, 1 removes it. The 45 differs from
  // the 44 left above, so a read of this file shows.
  c.ReadFileAndDelete(other, 0);
  EXPECT_TRUE(FileExists(other));
  c.ReadFileAndDelete(other, 1);
  EXPECT_FALSE(FileExists(other));
  EXPECT_EQ(c.CursorSize, 45);
}

TEST(CConfiguration, SettingsByNameIndexAndCopy) {
  CConfiguration c;
  // An unknown name still yields a usable index. Its entry has the type CVAR_NOT_FOUND and a null
  // address, so a caller must check before writing through it. Asking again returns the same entry
  // and adds no second one.
  const int index = c.SettingVariableIndex(QStringLiteral("zzunknown"));
  EXPECT_EQ(c.SettingVariables[static_cast<size_t>(index)].Type, CVAR_NOT_FOUND);
  EXPECT_EQ(c.SettingVariables[static_cast<size_t>(index)].Address, nullptr);
  EXPECT_EQ(c.SettingVariableIndex(QStringLiteral("zzunknown")), index);
  CVar copy;
  // The copy is found because the call above entered the name; blanks around it and its case do
  // not matter. "other" was never entered, so that lookup fails.
  EXPECT_TRUE(c.FindSettingVariableCopy(QStringLiteral("  ZZUnknown "), copy));
  EXPECT_EQ(copy.Key, QStringLiteral("zzunknown"));
  EXPECT_FALSE(c.FindSettingVariableCopy(QStringLiteral("other"), copy));
}

TEST(CConfiguration, SettingRefsReachNestedMembersAndBoundedArrays) {
  // A reference names a member without an object, which is why all five can be made before the
  // configuration exists.
  const SettingRef snap = TV_SETTING(SnapBox);
  const SettingRef arrow = TV_SETTING(DimSettingsRecord.ArrowLength);
  const SettingRef font = TV_SETTING(DimSettingsRecord.DimFont);
  const SettingRef line = TV_SETTING(MSLayer[3]);
  const SettingRef colour = TV_SETTING(BackgroundColor);
  CConfiguration c;
  *SettingAddress<int>(snap, c) = 1;
  *SettingAddress<double>(arrow, c) = 0.75;
  *SettingAddress<int>(line, c) = 12;
  *SettingAddress<COLORREF>(colour, c) = RGB(1, 2, 3);
  EXPECT_EQ(c.SnapBox, 1);
  EXPECT_EQ(c.DimSettingsRecord.ArrowLength, 0.75);
  EXPECT_EQ(c.MSLayer[3], 12);
  EXPECT_EQ(c.BackgroundColor, RGB(1, 2, 3));
  // Asking for the wrong type gives null, not a misread address. The writes above may dereference
  // at once only because their types match.
  EXPECT_EQ(SettingAddress<double>(snap, c), nullptr);
  ASSERT_TRUE(std::holds_alternative<CharArraySetting>(font));
  // The span carries the array's length with its address, so a writer can stay within the 33
  // characters.
  const std::span<char> field = std::get<CharArraySetting>(font)(c);
  EXPECT_EQ(field.data(), c.DimSettingsRecord.DimFont);
  EXPECT_EQ(field.size(), 33u);
}

TEST(CConfiguration, OwnedObjectsLiveUntilDeletedOnce) {
  CConfiguration c;
  c.SetDefaults();
  ASSERT_NE(GetLinetypeMgr(), nullptr);
  ASSERT_NE(GetHatchPatterns(), nullptr);
  EXPECT_EQ(GetDigitizerMenuList(), nullptr);  // no tablet
  CGeoConverter* converter = GetGeoConverter();
  EXPECT_EQ(GetGeoConverter(), converter);
  EXPECT_TRUE(IsSpellicanInitialised());
  DeleteConfigurationGlobals();
  EXPECT_EQ(GetLinetypeMgr(), nullptr);
  EXPECT_EQ(GetHatchPatterns(), nullptr);
  EXPECT_EQ(GeoConverterSlot(), nullptr);
  EXPECT_FALSE(IsSpellicanInitialised());
  // A second deletion must find nothing left to free and do no harm.
  DeleteConfigurationGlobals();
  EXPECT_EQ(GetLinetypeMgr(), nullptr);

  {
    FakeConfigServices services;
    services.tablet = true;
    // The scope is declared after the services it refers to, so it ends before they are destroyed.
    FakeServicesScope scope(services);
    c.SetDefaults();
    EXPECT_NE(GetDigitizerMenuList(), nullptr);
    // SetDefaults must also build the store's objects anew after they have been deleted.
    EXPECT_NE(GetLinetypeMgr(), nullptr);
  }
  // The tablet's menus go with the fake tablet: the next test finds none.
  DeleteConfigurationGlobals();
  c.SetDefaults();
  EXPECT_EQ(GetDigitizerMenuList(), nullptr);
}

TEST(CConfiguration, HatchPatternsByBaseName) {
  CConfiguration c;
  c.SetDefaults();
  // The pattern list is shared, so it is emptied first; otherwise patterns already there could
  // answer the lookups.
  GetHatchPatterns()->RemoveAll();
  GetHatchPatterns()->Add(CHatchPattern(QStringLiteral("Brick")));
  // Folder, extension and case are ignored, so "/x/BRICK.ZQH" is looked up as "brick" and finds
  // "Brick".
  ASSERT_NE(FindHatchPattern(QStringLiteral("/x/BRICK.ZQH")), nullptr);
  EXPECT_EQ(FindHatchPattern(QStringLiteral("stone")), nullptr);
  GetHatchPatterns()->RemoveAll();
}

}  // namespace
