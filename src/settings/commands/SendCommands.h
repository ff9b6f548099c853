// "/SENDZQD", "/SENDDWG", "/SENDDXF", "/SENDJPG", "/SENDGIF", "/SENDTIF": the
// drawing, a DWG or DXF export, or a picture of the view attached to a new
// message of the desktop's mail program. What is written for the mail is
// written to a folder of its own, so no drawing or export of the user's is
// replaced.
#pragma once

#include "commands/CCommand.h"

class CSendCommand : public CCommand {
public:
  bool Start() override;

  // A new folder for one mail's attachment; empty when none can be made.
  [[nodiscard]] static QString MakeAttachmentFolder();
  // The temporary folder as messages name it: TMPDIR as set when Qt finds no such folder.
  [[nodiscard]] static QString TemporaryFolderName();

protected:
  [[nodiscard]] virtual QString Extension() const = 0;
  // The file for the mail: a path written into the folder, or an existing
  // file. Empty, with the reason told, when nothing can be sent.
  virtual QString WriteFile(const QString& folder) = 0;
  // The view's client area written to the path as a picture of the kind its
  // extension names; false with the reason told.
  bool CaptureViewToImage(const QString& path);
  // The drawing's base name, "Untitled" when it has none.
  QString m_text;
};

class CSendZQDCommand : public CSendCommand {
  DECLARE_SERIAL(CSendZQDCommand)

protected:
  [[nodiscard]] QString Extension() const override { return QStringLiteral(".zqd"); }
  QString WriteFile(const QString& folder) override;
};

class CSendDWGCommand : public CSendCommand {
  DECLARE_SERIAL(CSendDWGCommand)

protected:
  [[nodiscard]] QString Extension() const override { return QStringLiteral(".dwg"); }
  QString WriteFile(const QString& folder) override;
};

class CSendDXFCommand : public CSendDWGCommand {
  DECLARE_SERIAL(CSendDXFCommand)

protected:
  [[nodiscard]] QString Extension() const override { return QStringLiteral(".dxf"); }
};

class CSendJPGCommand : public CSendCommand {
  DECLARE_SERIAL(CSendJPGCommand)

protected:
  [[nodiscard]] QString Extension() const override { return QStringLiteral(".jpg"); }
  QString WriteFile(const QString& folder) override;
};

class CSendGIFCommand : public CSendJPGCommand {
  DECLARE_SERIAL(CSendGIFCommand)

protected:
  [[nodiscard]] QString Extension() const override { return QStringLiteral(".gif"); }
};

class CSendTIFCommand : public CSendJPGCommand {
  DECLARE_SERIAL(CSendTIFCommand)

protected:
  [[nodiscard]] QString Extension() const override { return QStringLiteral(".tif"); }
};
