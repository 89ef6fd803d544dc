#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the two range pages of the report filter (IP range, ID range) share: their size, the dash
// drawn over the group box, the Apply button's look, and reading both fields.
namespace RangeFilterPage {

constexpr int Width = 381;
constexpr int Height = 102;

// After the form is built: the page fixed at its size, the group box raised and the dash over it,
// the Apply icon, Apply disabled until the fields hold a range.
void setUp(QWidget* page, QGroupBox* group, QLabel* dash, QPushButton* apply);
// Both fields hold text.
bool bothFilled(const QLineEdit* from, const QLineEdit* to);
// Clears From, then To (each clear runs the page's validity test).
void clear(QLineEdit* from, QLineEdit* to);

} // namespace RangeFilterPage
