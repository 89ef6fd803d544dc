/*
 * Lets GUI tests act on widgets through real input events and read back what the user would see.
 * The input helpers send clicks, keys and wheel turns rather than calling setters, so the widgets'
 * own handling runs. findChild() and missingChildText() form a pair, the second wording the
 * failure of the first. MessageBoxWatch works from a timer, because a modal box keeps the test's
 * own call from returning until something closes it.
 */
#include "guitest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace GuiTest {

namespace {

// The change colours, written out here rather than taken from the code under test.
const char kChangedLineEdit[] = "QLineEdit { background-color: #f0a665; }";
const char kChangedComboBox[] = "QComboBox { background-color: #f0a665; }";

// Compares metaobject addresses up the base classes, the object's own class included. A class
// without Q_OBJECT shares its base's metaobject and can't be told from it.
bool inherits(const QObject* object, const QMetaObject& type)
{
    for (const QMetaObject* m = object->metaObject(); m; m = m->superClass()) {
        if (m == &type)
            return true;
    }
    return false;
}

} // namespace

QObject* findChild(QObject* root, const QString& name, const QMetaObject& type)
{
    if (!root)
        return nullptr;
    // Several objects below the root may share a name, so one of the wrong type is passed over and
    // the search goes on.
    for (QObject* object : root->findChildren<QObject*>(name)) {
        if (inherits(object, type))
            return object;
    }
    return nullptr;
}

// Meant for after findChild() has returned null: it doesn't test the type again, and names the
// class of the first object with that name.
QString missingChildText(QObject* root, const QString& name, const QMetaObject& type)
{
    if (!root)
        return QStringLiteral("no root object to look for \"%1\" in").arg(name);
    const QList<QObject*> named = root->findChildren<QObject*>(name);
    if (named.isEmpty())
        return QStringLiteral("%1 has no child named \"%2\"").arg(root->objectName(), name);
    return QStringLiteral("\"%1\" below %2 is a %3, not a %4")
        .arg(name, root->objectName(), QString::fromLatin1(named.first()->metaObject()->className()),
             QString::fromLatin1(type.className()));
}

bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 2000);
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Select all and paste replaces the old text through the field's key handling. Pasting an empty
// clipboard would leave the old text, hence Delete for an empty one. The clipboard keeps the text
// afterwards.
void pasteInto(QLineEdit* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void clickIndicator(QWidget* button)
{
    // 6 pixels in from the leading edge, where a check box or radio button draws its indicator: x
    // is 6 left to right, and 194 right to left in a button 200 wide.
    const int x = button->layoutDirection() == Qt::RightToLeft ? button->width() - 6 : 6;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(x, button->height() / 2));
}

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::OtherFocusReason);
    // The first character typed replaces this selection, so only an empty text needs Delete.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
            continue;
        }
        // A character beyond U+FFFF takes two QChars and must arrive in one key event. U+1F600 is
        // D83D DE00: both go out together and the extra step skips the second.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size();
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, pair ? 2 : 1), Qt::NoModifier);
        if (pair)
            ++i;
    }
}

void wheel(QWidget* widget, int notches)
{
    const QPoint at = widget->rect().center();
    // One wheel notch is an angle of 120, so -2 notches give -240. sendEvent() delivers it before
    // returning.
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// True means that the list closed after a click on the item's row. The combo box must be visible
// and enabled, and an index outside its items is refused before any click.
bool pickComboItem(QComboBox* combo, int index)
{
    if (index < 0 || index >= combo->count())
        return false;
    click(combo);
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000))
        return false;
    // The list ignores a release that follows its opening press too closely.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The item's row, in the middle of the list (offscreen lists can be narrower than their items);
    // a long list is scrolled to it first, as the installer would.
    const QModelIndex itemIndex = view->model()->index(index, combo->modelColumn());
    // Scrolling comes before visualRect(), whose result is relative to the viewport as currently
    // scrolled.
    view->scrollTo(itemIndex);
    const QRect item = view->visualRect(itemIndex);
    const QPoint at(view->viewport()->width() / 2, item.center().y());
    // On a busy machine the list may still take the click for its opening one: the installer
    // would click the item again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (QTest::qWaitFor([view] { return !view->isVisible(); }, 1000))
            return true;
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    }
    return false;
}

// Builds the expected arguments in the order changed, valid, for comparison with lastOf().
QList<QVariant> report(bool changed, bool valid)
{
    return {changed, valid};
}

// With no signal recorded the result is an empty list, so a comparison with report() fails instead
// of reading past the end.
QList<QVariant> lastOf(const QList<QList<QVariant>>& spy)
{
    return spy.isEmpty() ? QList<QVariant>() : spy.last();
}

// The sheet must match the one for the field's own type exactly. Any other sheet is returned as it
// is, so a failed comparison shows it.
QString markOf(const QWidget* field)
{
    const QString sheet = field->styleSheet();
    if (sheet.isEmpty())
        return QStringLiteral("plain");
    if ((qobject_cast<const QComboBox*>(field) && sheet == QLatin1String(kChangedComboBox)) ||
        (qobject_cast<const QLineEdit*>(field) && sheet == QLatin1String(kChangedLineEdit)))
        return QStringLiteral("changed");
    return sheet;
}

// A control on which the property was never set counts as not locked.
bool isFirmwareLocked(const QWidget* control)
{
    return control->property("firmwareLocked").toBool();
}

MessageBoxWatch::MessageBoxWatch(int key, int waitMs) : m_timer(new QTimer), m_key(key), m_waitMs(waitMs)
{
    m_clock.start();
    m_timer->setInterval(20);
    // The lambda holds `this`; deleting the timer in the destructor ends the connection, so it
    // can't run after the watch is gone.
    QObject::connect(m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer->start();
}

MessageBoxWatch::~MessageBoxWatch()
{
    delete m_timer;
}

// Works in two phases. Until a box is seen it waits up to m_waitMs for one, then records it and
// presses the key; after that it only checks that the box goes away.
void MessageBoxWatch::poll()
{
    if (!seen) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (m_clock.elapsed() > m_waitMs)
                m_timer->stop();
            return;
        }
        seen = true;
        m_box = box;
        // Everything is read before the key press, which may close the box. A box without a
        // default button records 0.
        text = box->text();
        informativeText = box->informativeText();
        buttons = int(box->standardButtons());
        defaultButton = box->defaultButton() ? int(box->standardButton(box->defaultButton())) : 0;
        icon = int(box->icon());
        QTest::keyClick(box, Qt::Key(m_key));
        closedByKey = !m_box || !m_box->isVisible();
        if (closedByKey)
            m_timer->stop();
        // Gives the closing phase a full m_waitMs of its own.
        m_clock.restart();
        return;
    }
    if (!m_box || !m_box->isVisible()) {
        m_timer->stop();
        return;
    }
    if (m_clock.elapsed() > m_waitMs) {
        // Closes a box that the key left open, so that the blocked call under test returns.
        // closedByKey stays false, which tells the test what happened.
        if (auto* box = qobject_cast<QMessageBox*>(m_box.data()))
            box->done(-1);
        m_timer->stop();
    }
}

} // namespace GuiTest
