// Boxes a caller builds itself when the standard message box is not enough: a
// large scrollable text, and a question with up to three buttons of its own.
// Both run through the message-box service, so unattended runs answer them.
#pragma once

#include "controls/CDialogEx.h"
#include "platform/MessageBoxService.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// A long text (help on the commands a dialog understands) in a scrollable
// field. The tablet is off while the box exists.
class CMyMessageBox : public QDialog {
  Q_OBJECT
public:
  explicit CMyMessageBox(QWidget* parent = nullptr);
  ~CMyMessageBox() override;

  void SetText(const QString& text) { m_text = text; }
  void SetTitle(const QString& title) { m_title = title; }
  [[nodiscard]] const QString& Text() const { return m_text; }
  [[nodiscard]] const QString& Title() const { return m_title; }
  QString m_subtitle;

  // IDOK (Enter) or IDCANCEL (Escape, the close box).
  int DoModal();

  void accept() override { done(IDOK); }
  void reject() override { done(IDCANCEL); }

private:
  QString m_title = QStringLiteral("Message Box");
  QString m_text;
  QPlainTextEdit* m_edit;
};

// A question whose buttons carry the caller's texts; the result is the id of
// the button pressed (1313, 1314, 1315), IDOK for Enter where no button is
// the default and IDCANCEL for Escape. An empty text hides its button.
class CMyMessageBox2 : public CDialogEx {
  Q_OBJECT
public:
  // Layouts: three full-width buttons stacked, three in a row (the first the
  // default), a wide box with three in a row.
  static constexpr int kStackedTemplate = 2078;
  static constexpr int kRowTemplate = 450;
  static constexpr int kWideTemplate = 2075;
  static constexpr int kButton1 = 1313;
  static constexpr int kButton2 = 1314;
  static constexpr int kButton3 = 1315;
  static constexpr int kMessageId = 1221;

  explicit CMyMessageBox2(int templateId, QWidget* parent = nullptr);

  QString m_caption = QStringLiteral("Message");
  QString m_message = QStringLiteral("Message");
  QString m_button1 = QStringLiteral("Button1");
  QString m_button2 = QStringLiteral("Button2");
  QString m_button3 = QStringLiteral("Button3");

  int DoModal();
  [[nodiscard]] QPushButton* Button(int id) const;
  // The height the layout was designed with.
  [[nodiscard]] int TemplateHeight() const { return m_templateHeight; }

  void accept() override { done(IDOK); }
  void reject() override { done(IDCANCEL); }

protected:
  void OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QPushButton* m_defaultButton = nullptr;
  int m_templateHeight = 0;
};

// CMyMessageBox2 on the wide layout.
class CMyMessageBox3 : public CMyMessageBox2 {
  Q_OBJECT
public:
  explicit CMyMessageBox3(QWidget* parent = nullptr) : CMyMessageBox2(kWideTemplate, parent) {}
};
