#include "tests/common/filedialogtyper.h"
#include "tests/common/scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_prompts : public QObject
{
    Q_OBJECT
private slots:
    void scriptAnswersInOrderThenDefault();
    void scriptIsRemovedWithItsScope();
    void saveDialogAddsTheFilterSuffix_data();
    void saveDialogAddsTheFilterSuffix();
    void saveDialogStartsAtTheLastFile();
};

void tst_prompts::scriptAnswersInOrderThenDefault()
{
    ScriptedPrompts script;
    script.answerQuestion(true);
    script.answerQuestion(false);
    script.answerFile(QStringLiteral("/tmp/site.sbk"));
    Prompts& p = Prompts::instance();
    QVERIFY(p.question(nullptr, Prompts::Icon::Question, QStringLiteral("T"), QStringLiteral("first?")));
    QVERIFY(!p.question(nullptr, Prompts::Icon::Question, QStringLiteral("T"), QStringLiteral("second?")));
    QCOMPARE(p.openFileName(nullptr, QStringLiteral("Open"), QString(), QString()), QStringLiteral("/tmp/site.sbk"));
    script.setDefaultQuestionAnswer(true);
    QVERIFY(p.question(nullptr, Prompts::Icon::Warning, QStringLiteral("T"), QStringLiteral("third?")));
    p.message(nullptr, Prompts::Icon::Critical, QStringLiteral("Lumaq Revura"), QStringLiteral("boom"));
    QCOMPARE(script.texts(), (QStringList{QStringLiteral("first?"), QStringLiteral("second?"), QString(),
                                          QStringLiteral("third?"), QStringLiteral("boom")}));
    QCOMPARE(script.shown().last().icon, Prompts::Icon::Critical);
}

void tst_prompts::scriptIsRemovedWithItsScope()
{
    Prompts* before = &Prompts::instance();
    {
        ScriptedPrompts script;
        QCOMPARE(&Prompts::instance(), static_cast<Prompts*>(&script));
    }
    QCOMPARE(&Prompts::instance(), before);
}

void tst_prompts::saveDialogAddsTheFilterSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    const QString backup = QStringLiteral("Lumaq System Backup Files (*.sbk)");
    QTest::newRow("backup, bare name") << backup << "site1"
                                       << "site1.sbk";
    QTest::newRow("backup, with its suffix") << backup << "site1.sbk"
                                             << "site1.sbk";
    QTest::newRow("backup, another suffix") << backup << "site1.old"
                                            << "site1.old";
    QTest::newRow("report, bare name") << "Lumaq Report (*.pdf)"
                                       << "site1"
                                       << "site1.pdf";
    QTest::newRow("QR code sheet, bare name") << "Lumaq QR Code (*.pdf)"
                                              << "gate"
                                              << "gate.pdf";
    QTest::newRow("settings file, bare name") << "Lumaq Settings Files (*.tzc)"
                                              << "gate"
                                              << "gate.tzc";
}

void tst_prompts::saveDialogAddsTheFilterSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    FileDialogTyper typer(typed);
    const QString path =
        Prompts::instance().saveFileName(nullptr, QStringLiteral("Save"), dir.path(), filter);
    QVERIFY(typer.typed());
    QCOMPARE(path, dir.filePath(saved));
}

void tst_prompts::saveDialogStartsAtTheLastFile()
{
    // The start path of the backup and report dialogs is the last file saved: the dialog opens in
    // its folder with its name given.
    QTemporaryDir dir;
    FileDialogTyper typer{QString()};
    const QString path = Prompts::instance().saveFileName(
        nullptr, QStringLiteral("Save"), dir.filePath(QStringLiteral("last.sbk")),
        QStringLiteral("Lumaq System Backup Files (*.sbk)"));
    QVERIFY(typer.typed());
    QCOMPARE(typer.shownFolder(), dir.path());
    QCOMPARE(path, dir.filePath(QStringLiteral("last.sbk")));
}

QTEST_MAIN(tst_prompts)
#include "tst_prompts.moc"
