/*
 * Sets one shared Qt style sheet on a dialog, from which its child widgets take their look.
 */
#include "dialogstyle.h"

#include <QWidget>

namespace {

// The rules with # pick labels by object name and, being more specific, win over the plain QLabel
// rules, even for a disabled label. Renaming such a label in a form therefore drops its title or
// error look.
const char kStyle[] = R"(QLabel:enabled { font: italic 11px "MS Shell Dlg 2"; color: rgb(62, 69, 67); }
QLabel:disabled { font: italic 11px "MS Shell Dlg 2"; color: rgba(62, 69, 67, 120); }
QLabel#lblTitle, QLabel#lblTitle2, QLabel#lblTitle_file, QLabel#lblTitle_table, QLabel#lblTitle_tableBackup,
QLabel#lblTitle_tableDevice { font: bold 11px "MS Shell Dlg 2"; color: rgb(0, 94, 184); }
QLabel#lblErrBackup, QLabel#lblErrScan { font: bold 11px "MS Shell Dlg 2"; color: rgb(255, 20, 20); }
QPushButton, QToolButton { min-width: 50px; min-height: 21px; background-color: rgb(209, 211, 211);
    border: 1px solid rgb(62, 69, 67); border-radius: 6px; color: rgb(62, 69, 67);
    font: bold 11px "MS Shell Dlg 2"; }
QPushButton:disabled, QToolButton:disabled { border: 1px solid white; font: italic 11px "MS Shell Dlg 2"; }
QPushButton:pressed, QToolButton:pressed { background-color: rgb(62, 69, 67); color: rgb(209, 211, 211); }
QHeaderView::section { font: bold 11px "MS Shell Dlg 2"; color: rgb(0, 94, 184); }
QTableWidget, QListWidget { font: 11px "MS Shell Dlg 2"; color: rgb(62, 69, 67); }
QRadioButton, QCheckBox { font: 11px "MS Shell Dlg 2"; color: black; background-color: rgb(240, 240, 240); }
QRadioButton::indicator { width: 11px; height: 11px; border-radius: 6px; }
QRadioButton::indicator:unchecked { background-color: white; border: 1px solid rgb(132, 132, 132); }
QRadioButton::indicator:checked { background-color: rgb(0, 116, 188); border: 3px solid white; }
)";

} // namespace

void applyDialogStyle(QWidget* dialog)
{
    // This replaces any sheet set on the dialog itself before, so a dialog's own additions have to
    // come after this call and include this text.
    dialog->setStyleSheet(QString::fromLatin1(kStyle));
}
