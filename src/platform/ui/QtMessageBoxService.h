// The message-box service on screen: a modal QMessageBox with the buttons,
// icon and default button of the Windows box type.
#pragma once

#include "platform/MessageBoxService.h"

namespace tv {

class QtMessageBoxService : public MessageBoxService {
public:
  // Modal over the active window. Escape answers what EscapeMessageBoxAnswer
  // says and does nothing in an Abort, Retry and Ignore box, which cannot be
  // closed other than by its buttons.
  int Show(const QString& text, const QString& caption, unsigned type) override;
};

}  // namespace tv
