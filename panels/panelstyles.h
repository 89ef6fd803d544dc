#pragma once

#include "latin1text.h"

#include <QLatin1String>

// Style sheets the setting panels give their fields, as the device dialogs have always shown them.
namespace PanelStyles {
// A field whose value differs from the device's copy.
inline constexpr QLatin1String ChangedLineEdit = Latin1Text("QLineEdit { background-color: #f0a665; }");
inline constexpr QLatin1String ChangedComboBox = Latin1Text("QComboBox { background-color: #f0a665; }");
// Red message label next to a refused field (the forms usually style it themselves).
inline constexpr QLatin1String WarningLabel = Latin1Text("QLabel { color : red }");
// The validating line edits of the IP interface pages: valid, and in error.
inline constexpr QLatin1String ValidLineEdit = Latin1Text(
    "QLineEdit { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(62,69,67); "
    "border: 1px solid rgb(62,69,67); border-radius: 2px; }");
inline constexpr QLatin1String ErrorLineEdit = Latin1Text(
    "QLineEdit { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(255,0,0); "
    "border: 3px solid rgb(255,69,67); border-radius: 5px; }");
// The same with the text vertically centred (concierge page, calibration page).
inline constexpr QLatin1String ErrorLineEditCentred = Latin1Text(
    "QLineEdit { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(255,0,0); "
    "border: 3px solid rgb(255,69,67); border-radius: 5px; qproperty-alignment: AlignVCenter; }");
} // namespace PanelStyles
