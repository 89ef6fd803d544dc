// The template reader's guard of line feeds in attribute values: what it makes of each form, and
// that a template cut into pieces anywhere (two pieces at every cut, or byte by byte) comes out
// the same as in one piece.
#include "sitedossier/reportengine/linefeedguard.h"

#include <QTest>

// Feeds whole templates to LineFeedGuard and compares the bytes that come out, first in one call
// and then in pieces. Each row of filter_data pairs an input with its expected output; filter runs
// them all through the same three checks, so a new row is tested at every cut as well.
class tst_sitedossier_linefeedguard : public QObject
{
    Q_OBJECT

private slots:
    void filter_data();
    void filter();
};

void tst_sitedossier_linefeedguard::filter_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("line feed in a value")
        << QByteArray("<a v=\"1\n2\"/>") << QByteArray("<a v=\"1&#10;2\"/>");
    QTest::newRow("carriage return and tab")
        << QByteArray("<a v=\"1\r\n\t2\"/>") << QByteArray("<a v=\"1&#13;&#10;&#9;2\"/>");
    QTest::newRow("single quotes, the other quote inside")
        << QByteArray("<a v='say \"hi\"\n' w=\"it's\n\"/>")
        << QByteArray("<a v='say \"hi\"&#10;' w=\"it's&#10;\"/>");
    QTest::newRow("line feeds outside values")
        << QByteArray("<?xml version=\"1.0\"?>\n<a\n v=\"1\"\n>\n\"x\n\"</a>\n")
        << QByteArray("<?xml version=\"1.0\"?>\n<a\n v=\"1\"\n>\n\"x\n\"</a>\n");
    QTest::newRow("comment with quotes")
        << QByteArray("<!-- \"a\n' > -->\n<a v=\"\n\"/>")
        << QByteArray("<!-- \"a\n' > -->\n<a v=\"&#10;\"/>");
    // The dashes of the opening cannot serve for the closing too: after "<!-->" the comment is
    // still open, its quote and line feed pass unchanged, and the "-->" in "--->" ends it.
    QTest::newRow("comment ends after its opening")
        << QByteArray("<!-->\"\n---><a v=\"\n\"/>") << QByteArray("<!-->\"\n---><a v=\"&#10;\"/>");
    QTest::newRow("'<' then a quote") << QByteArray("<\"\n\">") << QByteArray("<\"&#10;\">");
    QTest::newRow("'<!' then a quote") << QByteArray("<!\"\n\">") << QByteArray("<!\"&#10;\">");
    QTest::newRow("'<!-' then a quote") << QByteArray("<!-\"\n\">") << QByteArray("<!-\"&#10;\">");
    // The '>' ends the markup, so the quotes after it are plain text and their line feed stays.
    QTest::newRow("'<!-' then '>'") << QByteArray("<!->\"\n\"") << QByteArray("<!->\"\n\"");
}

void tst_sitedossier_linefeedguard::filter()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(LineFeedGuard().filter(input), expected);
    // Both ends are included: cuts at 0 and at input.size() hand over an empty piece.
    for (int cut = 0; cut <= input.size(); ++cut) {
        // A guard carries its state from call to call, so each cut needs a new one.
        LineFeedGuard guard;
        QByteArray out = guard.filter(input.left(cut));
        out += guard.filter(input.mid(cut));
        QVERIFY2(out == expected,
                 qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(QString::fromLatin1(out))));
    }
    LineFeedGuard guard;
    QByteArray bytes;
    for (const char c : input)
        bytes += guard.filter(QByteArray(1, c));
    QCOMPARE(bytes, expected);
}

QTEST_APPLESS_MAIN(tst_sitedossier_linefeedguard)
#include "tst_sitedossier_linefeedguard.moc"
