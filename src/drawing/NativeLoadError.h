// The error of a native file whose contents could not be read whole: the
// reader's own report of how far it came, for the user.
#pragma once

#include "platform/Exceptions.h"

class CNativeLoadException : public CException {
public:
  explicit CNativeLoadException(const QString& message) : m_message(message) {}
  QString GetErrorMessage() const override { return m_message; }

private:
  QString m_message;
};
