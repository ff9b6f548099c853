// "Match Text": which text settings a text match takes. Every setting starts
// checked; after OK the owner reads the names left unchecked (the settings
// the match leaves out).
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

class QCheckBox;
class QListWidget;

class CMatchIncludeTextSettingsDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 543;
  static constexpr int kList = 1282;
  static constexpr int kAllSettings = 1272;

  explicit CMatchIncludeTextSettingsDlg(QWidget* parent = nullptr);

  // The fifteen settings in their order.
  [[nodiscard]] static const QStringList& SettingNames();
  // "All Settings": every item checked when any is unchecked, else every item unchecked.
  void ToggleAll();
  [[nodiscard]] QListWidget* List() const { return m_list; }

  // After OK: the settings left unchecked.
  QStringList m_excluded;

  void accept() override;

protected:
  void OnInitDialog() override;

private:
  QListWidget* m_list = nullptr;
  QCheckBox* m_all = nullptr;
};
