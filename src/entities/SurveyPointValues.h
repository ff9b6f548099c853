// The extended values of a survey point held in a form of its own: the
// elevation "3D0", the number "PTNUM", the description "DESC" and the label
// settings "F2FFont", "F2FElevMarker", "F2FVars", each at most once and in the
// order they were set, with what many points share held once. It stands for
// the list those values make and turns into it when anything else is asked.
#pragma once

#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class XDataMgr;

// Label settings as a point stores them; the points of one load share one.
struct PointLabelSettingsData : public QSharedData {
  QString font;
  QString marker;
  QByteArray record;
};

// A number that is not a plain count, the description and the settings:
// shared by the points of one description and settings whose numbers are
// plain counts.
struct PointSharedValues : public QSharedData {
  QString number;
  QString description;
  QExplicitlySharedDataPointer<PointLabelSettingsData> settings;
};

class SurveyPointValues {
public:
  // The values in the list's order; the settings are three items in a row.
  enum Group : std::uint8_t { kElevation = 0, kNumber = 1, kDescription = 2, kSettings = 3 };

  [[nodiscard]] bool IsEmpty() const { return m_count == 0; }
  [[nodiscard]] bool Has(Group group) const;

  // Reads by name (case-blind, as the list matches) and kind; false when the
  // list would hold no such item.
  bool FindDouble(const QString& name, double& value) const;
  bool FindString(const QString& name, QString& value) const;
  [[nodiscard]] const QByteArray* FindBlob(const QString& name) const;

  // Sets the first item of that name and kind as the list would, in place or
  // appended; false, changing nothing, when the list this would make is not
  // one this form holds (another name, another case, a settings item alone).
  bool SetDouble(const QString& name, double value);
  bool SetString(const QString& name, const QString& value);

  // The number and description straight, without a look-up by name.
  [[nodiscard]] QString NumberText() const;
  [[nodiscard]] bool HasNumberText() const;
  [[nodiscard]] QString Description() const;
  // The same as views, no text made or shared (a plain count's digits
  // written into digits); valid while the values and digits stay as they are.
  [[nodiscard]] QStringView NumberView(std::array<char16_t, 10>& digits) const;
  [[nodiscard]] QStringView DescriptionView() const;
  [[nodiscard]] double Elevation() const { return m_elevation; }
  [[nodiscard]] const PointLabelSettingsData* Settings() const;

  // The three settings items taken off, then appended when on.
  void StoreSettings(bool on, const QString& font, const QString& marker, const QByteArray& record);
  // Values that hold at most an elevation get the elevation (when given), a
  // number and description (each when not empty) and the settings (when
  // record is not empty) at once, as setting them one after another would
  // leave them (a point of a load).
  void AddLoadedValues(std::optional<double> elevation, QStringView number, const QString& description,
                       const QString& font, const QString& marker, const QByteArray& record);

  // The list these values stand for, item for item.
  [[nodiscard]] std::unique_ptr<XDataMgr> MakeList() const;
  // Takes the values of a list of only these items in a form this holds;
  // false, changing nothing, for any other list.
  bool TakeList(const XDataMgr& list);
  void Clear();

private:
  [[nodiscard]] Group GroupAt(int position) const { return Group((m_order >> (2 * position)) & 3u); }
  void Append(Group group);
  void Remove(Group group);
  void SetNumber(const QString& text);
  void SetDescription(const QString& text);
  using SettingsPointer = QExplicitlySharedDataPointer<PointLabelSettingsData>;
  [[nodiscard]] SettingsPointer SharedSettings() const;
  void SetShared(const QString& number, const QString& description, const SettingsPointer& settings);

  double m_elevation = 0.0;
  QExplicitlySharedDataPointer<PointSharedValues> m_shared;
  // A number of one to nine digits without a leading zero, else 0.
  std::uint32_t m_numberCode = 0;
  // Up to four groups, two bits each, first in the low bits.
  std::uint8_t m_order = 0;
  std::uint8_t m_count = 0;
};
