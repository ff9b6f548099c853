// A dialog's own texts in the user's language: its title, labels, buttons,
// check boxes and group frames, looked up once when it is first shown.
#pragma once

class QWidget;

// Nothing happens while no language table is installed. Edits, lists and
// other value fields are left alone: they hold what the user typed or chose.
void TranslateDialogTexts(QWidget& dialog);
