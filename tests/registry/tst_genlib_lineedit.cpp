/*
 * Checks that GENLIB__RemoveSpacesFromLineEdit strips leading, inner and trailing spaces without
 * raising textEdited, and that it accepts a null pointer.
 */
#include "common/genlib.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

class tst_genlib_lineedit : public QObject
{
    Q_OBJECT
private slots:
    void removesEverySpace();
    void nullIsIgnored();
};

void tst_genlib_lineedit::removesEverySpace()
{
    QLineEdit edit;
    edit.setText(QStringLiteral(" sip. example .com "));
    QSignalSpy edited(&edit, &QLineEdit::textEdited);
    GENLIB__RemoveSpacesFromLineEdit(&edit);
    QCOMPARE(edit.text(), QStringLiteral("sip.example.com"));
    QCOMPARE(edited.count(), 0); // set by program, not an edit of the user
    GENLIB__RemoveSpacesFromLineEdit(&edit);
    QCOMPARE(edit.text(), QStringLiteral("sip.example.com"));
}

void tst_genlib_lineedit::nullIsIgnored()
{
    GENLIB__RemoveSpacesFromLineEdit(nullptr);
}

// QLineEdit is a widget and needs the QApplication that QTEST_MAIN creates; the guiless main has
// none.
QTEST_MAIN(tst_genlib_lineedit)
#include "tst_genlib_lineedit.moc"
