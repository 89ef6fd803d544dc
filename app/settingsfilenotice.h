#pragma once

#include <QString>

class QWidget;

// What the user is told of a spoiled settings file ("Settings.ini", "language.ini"): every state of
// SettingsFile but Sound and Missing (one that cannot be read, that a save would refuse, that is longer
// than any settings file, or whose lines the INI reader cannot all read; none is ever written over).
// Each text names the file, what is wrong, what the program uses meanwhile and how to mend it; a
// missing file is not spoiled (the program makes it).
class SettingsFileNotice
{
public:
    enum class Which
    {
        Settings, // the program's settings, edited in the preferences
        Language, // the language of the program, changed from the menu
    };

    // What is wrong with the file at `path` and the cure, as it is read now; empty when it is sound.
    static QString trouble(const QString& path);
    // The text said at start for the file at `path`: what is wrong, what the program uses meanwhile
    // and the cure; empty when it is sound.
    static QString atStart(Which which, const QString& path);
    // The one box at start for every spoiled settings file of the program folder; false when none is.
    static bool sayAtStart(QWidget* parent);
};
