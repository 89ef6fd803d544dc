#include "typedtext.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QWidget>
#include <QtTest>

void TypedText::type(QWidget* widget, const QString& text)
{
    QString ascii;
    auto flushAscii = [&]() {
        if (!ascii.isEmpty())
            QTest::keyClicks(widget, ascii);
        ascii.clear();
    };
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            ascii += c;
            continue;
        }
        flushAscii();
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(widget, &commit);
    }
    flushAscii();
}
