// The TrueType font conversion dialog: pick installed TrueType faces and make
// native fonts of them in the font folder; with a batch list it converts
// those faces on its own and closes.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CTTConvertDialog : public QDialog {
  Q_OBJECT

public:
  static inline const QString kSampleText = QStringLiteral("AaBbCcDdEe");

  explicit CTTConvertDialog(QWidget* parent = nullptr);
  ~CTTConvertDialog() override;

  // Faces to convert without user interaction; set before the dialog is shown.
  void SetBatchList(const QStringList& faces) { m_batch = faces; }
  // The names converted by the last conversion.
  const QStringList& GetConvertedNames() const { return m_converted; }
  // Why faces of the last batch were not converted; a batch shows no box of
  // its own, its caller tells them.
  [[nodiscard]] const QStringList& GetErrors() const { return m_errors; }

  QListWidget* FontList() const { return m_fontList; }
  QLineEdit* SizeLetterEdit() const { return m_sizeLetter; }
  QLineEdit* FontNameEdit() const { return m_fontName; }
  QLineEdit* FileNameEdit() const { return m_fileName; }
  QCheckBox* AddToListCheck() const { return m_addToList; }
  QCheckBox* BoldCheck() const { return m_bold; }
  QCheckBox* ItalicCheck() const { return m_italic; }
  QPushButton* ConvertButton() const { return m_convert; }
  QLabel* Preview() const { return m_preview; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void OnSelectionChanged();
  void OnAddToListClicked();
  void OnConvert();
  void OnBatchTimer();
  // Converts the faces; false (nothing converted) when the size letter is refused.
  bool ConvertFaces(const QStringList& faces, const QString& singleName);

  QListWidget* m_fontList;
  QLabel* m_preview;
  QLineEdit* m_sizeLetter;
  QLineEdit* m_fontName;
  QLineEdit* m_fileName;
  QLineEdit* m_prefix;
  QCheckBox* m_addToList;
  QCheckBox* m_bold;
  QCheckBox* m_italic;
  QPushButton* m_convert;
  QStringList m_batch;
  QStringList m_converted;
  QStringList m_errors;
  bool m_batchStarted = false;
};
