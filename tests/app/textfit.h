#pragma once

#include <QList>
#include <QLocale>
#include <QString>

class QWidget;

// Whether the texts a window shows fit the room they get, measured with the fonts, style and style
// sheets in force (the offscreen platform measures with fontconfig's fonts, as a desktop would).
// Checked: labels, push buttons, check boxes, radio buttons, group-box titles, tab texts, the
// sections of table headers, the cells of lists and tables (a calendar's day names among them) and
// the values of spin boxes and date/time boxes, visible ones only. A text does not fit when it is
// wider or taller than its widget's text area, when an ancestor cuts the part of the widget that
// shows it (a scrolling viewport does not count: it scrolls), or when it was elided.
namespace TextFit {

struct Clip
{
    QString widget; // the widget's class and the path of object names below the window
    QString text;
    QString why; // "needs 130 x 17 px, has 110 x 20", "cut by groupBox_3", "elided"
};

// Also reported there: visible siblings that cover part of each other ("covered by ...").
QList<Clip> clippedTexts(QWidget* window);

// Calendars that name months and days in another language than `locale`'s.
QList<Clip> foreignCalendars(QWidget* window, const QLocale& locale);

} // namespace TextFit
