#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTimer;
class QWidget;

// Small helpers for offscreen GUI tests of panels and dialogs: find a child by object name with a
// clear failure, real clicks and key presses, and the change mark a field shows.
namespace GuiTest {

// The child of `root` named `name` whose class is `type` (or derives from it); nullptr otherwise.
QObject* findChild(QObject* root, const QString& name, const QMetaObject& type);
// Why the lookup failed: no such name, or the name on an object of another class.
QString missingChildText(QObject* root, const QString& name, const QMetaObject& type);

template <class T>
T* child(QObject* root, const QString& name)
{
    return static_cast<T*>(findChild(root, name, T::staticMetaObject));
}

// Shows the window and waits (bounded) until it is the active window, so keys and shortcuts
// reach it as they would the installer's; false when it did not become active.
bool showActive(QWidget* window);
// A left click (press and release) at the widget's centre.
void click(QWidget* widget);
// Replaces the edit's text in one edit, as a paste with Ctrl+V: one change of the text.
void pasteInto(QLineEdit* edit, const QString& text);
// A left click on the indicator of a check box or radio button (its leading edge), where a click
// always lands whatever the widget's width.
void clickIndicator(QWidget* button);
// Replaces the edit's text by key presses: focus, select all (Ctrl+A), type. Typing goes through
// the edit's validator and max length as the installer's keys would; characters beyond ASCII are
// sent as key events carrying their text.
void typeInto(QLineEdit* edit, const QString& text);
// One turn of the mouse wheel over the widget's centre: `notches` > 0 away from the user
// (upwards), < 0 towards the user.
void wheel(QWidget* widget, int notches);
// Picks an item as the installer does with the mouse: a click opens the list, a click on the item
// chooses it. False when the list did not open or did not close on the item.
bool pickComboItem(QComboBox* combo, int index);

// A (changed, valid) report as a signal spy records it, and the last one a spy caught (empty when
// none).
QList<QVariant> report(bool changed, bool valid);
QList<QVariant> lastOf(const QList<QList<QVariant>>& spy);

// The style mark of a field, from its style sheet: "changed" for the change colour of its kind,
// "plain" for none, otherwise the style sheet itself.
QString markOf(const QWidget* field);
bool isFirmwareLocked(const QWidget* control);

// Answers the next modal message box with a key press, as the installer would, and keeps what the
// box showed. Waits for the box at most `waitMs` from construction; a box the key does not close is
// closed `waitMs` after the key (closedByKey stays false), so a test never hangs on it.
class MessageBoxWatch
{
public:
    explicit MessageBoxWatch(int key, int waitMs = 5000);
    ~MessageBoxWatch();
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    bool seen = false;
    bool closedByKey = false;
    QString text;
    QString informativeText;
    int buttons = 0;       // QMessageBox::StandardButtons
    int defaultButton = 0; // QMessageBox::StandardButton; 0: none
    int icon = 0;          // QMessageBox::Icon

private:
    void poll();

    QTimer* m_timer = nullptr;
    QPointer<QWidget> m_box;
    int m_key;
    int m_waitMs;
    QElapsedTimer m_clock;
};

} // namespace GuiTest

// Declares `var` as the child `name` of `root`, of class Type, or fails the test saying why.
#define GUITEST_CHILD(Type, var, root, name)                                                                 \
    Type* var = GuiTest::child<Type>(root, name);                                                            \
    QVERIFY2(var, qPrintable(GuiTest::missingChildText(root, name, Type::staticMetaObject)))
