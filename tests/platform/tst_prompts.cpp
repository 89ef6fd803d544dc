#include "tests/common/scriptedprompts.h"

#include <QtTest>

class tst_prompts : public QObject
{
    Q_OBJECT
private slots:
    void scriptAnswersInOrderThenDefault();
    void scriptIsRemovedWithItsScope();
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

QTEST_MAIN(tst_prompts)
#include "tst_prompts.moc"
