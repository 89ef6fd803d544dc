#pragma once

#include "latin1text.h"

#include <QLatin1String>

// Style sheets of the address book editor and its element editors.
namespace AddressBookStyle {
inline constexpr QLatin1String Editor = Latin1Text(
    "QLabel { font: italic 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
    "QComboBox, QLineEdit { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
    "QCheckBox:enabled { font: italic 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
    "QGroupBox { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(0, 94, 184); }\n"
    "QPushButton:enabled { background-color: rgb(209, 211, 211); border: 1px solid rgb(62, 69, 67); "
    "border-radius: 6px; font: bold 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
    "QPushButton:disabled { background-color: rgb(209, 211, 211); border: 1px solid rgb(255, 255, 255); "
    "border-radius: 6px; font: italic 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
    "QPushButton:pressed { background-color: rgb(62, 69, 67); border: 1px solid rgb(62, 69, 67); "
    "border-radius: 6px; font: bold 11px \"MS Shell Dlg 2\"; color: rgb(209, 211, 211); }\n");
// Added by the book itself: bold count labels, the list and its selection.
inline constexpr QLatin1String Book = Latin1Text(
    "QLabel#lblElements, QLabel#lblElementsCount { font: bold 11px \"MS Shell Dlg 2\"; }\n"
    "QListWidget { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
    "QListWidget::item:selected { background-color: rgb(0, 145, 255); }\n");
// The labels inside the list's entries, and no focus rectangle.
inline constexpr QLatin1String List = Latin1Text(
    "QListWidget { outline: 0; }\n"
    "QListWidget QLabel { font: 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n");
} // namespace AddressBookStyle
