#pragma once

#include <QList>
#include <QString>

class QFontMetrics;
class QMessageBox;

// Line breaks for the plain texts of the message boxes that name files and folders. Qt breaks a
// line after any "/" and after a hyphen, so a path comes out as "the folder /" + "home/installer"
// or "site-" + "backup.sbk". Here a line breaks at the spaces of the text only; a path (a run that
// starts with "/" or a drive letter) goes whole onto the next line when it does not fit, and one
// longer than a whole line is broken before one of its separators, never inside a name.
class MessageTextLayout
{
public:
    struct Span
    {
        int start = 0;
        int length = 0;
    };

    // The paths in `text`: absolute ones ("/home/x", "C:\x"), up to the first blank, or on past
    // a blank when the next word holds a separator too ("/home/My Backups/site.sbk"), and bare
    // file names of the program's kinds ("north-tower.sbk", "Settings.ini"); the punctuation of
    // the sentence after a path (":", ",", ")", a final ".") is not part of it.
    static QList<Span> paths(const QString& text);

    // `text` with line breaks put in so that no line is wider than `width` for `metrics`: at blanks
    // (which are then dropped), or before a separator of a path that a whole line cannot hold.
    // The text's own line breaks stay. A word that no line can hold is cut where it must.
    static QString wrapped(const QString& text, const QFontMetrics& metrics, int width);

    // Lays out a plain-text box that names a path as above, at the widest text the box takes
    // without wrapping it again; other texts are left to Qt. Call before the box is shown.
    static void apply(QMessageBox& box);
};
