#pragma once

#include <QString>

class QWidget;

// Device texts (descriptions, names, URLs) in rich-text tool tips and boxes. A description such as
// "<b>Gate" must show as typed, never as markup.
class RichText
{
public:
    // The text with &, <, > and " escaped, for joining into a rich text.
    static QString escaped(const QString& text);
    // A tool tip that shows `text` literally, white space and line breaks kept. Plain text alone
    // is not enough: Qt guesses rich text from what looks like a tag.
    static QString plainToolTip(const QString& text);
    static void setPlainToolTip(QWidget* widget, const QString& text);
};
