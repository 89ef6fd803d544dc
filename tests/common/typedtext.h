#pragma once

#include <QString>

class QWidget;

namespace TypedText {
// Types `text` into the focused editor `widget` as a user does: keys for ASCII, and for any other
// character the text an input method commits (QTest's key events carry ASCII only).
void type(QWidget* widget, const QString& text);
} // namespace TypedText
