#pragma once

class QWidget;

// The common style of the update and backup dialogs: "MS Shell Dlg 2" at 11 px, italic grey labels,
// bold blue titles and table headers, grey rounded push buttons (colours swapped when pressed,
// white border and italic text when disabled), bold red error labels, round radio indicators.
void applyDialogStyle(QWidget* dialog);
