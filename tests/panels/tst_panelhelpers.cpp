/*
 * Exercises the helpers that panels share: change marks, ChangeCheck, LoadGuard, DeviceTextInput,
 * RichText and PanelMessages. Most tests build a bare page with a few widgets, call one helper and
 * compare style sheets, signal counts or texts. The helpers work on state kept in the widgets,
 * namely the style sheet, the blocked signals and the visibility, so many checks are about what
 * must be left alone or put back. Message boxes go to a ScriptedPrompts, which records them and
 * supplies the answers.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "panels/changecheck.h"
#include "panels/changemark.h"
#include "panels/devicetextinput.h"
#include "panels/loadguard.h"
#include "panels/panelmessages.h"
#include "panels/qlineeditport.h"
#include "panels/richtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

namespace {

// The mark is the style sheet itself, so these strings have to match exactly. Each names its
// widget class as the selector.
const QString kChangedLineEdit = QStringLiteral("QLineEdit { background-color: #f0a665; }");
const QString kChangedComboBox = QStringLiteral("QComboBox { background-color: #f0a665; }");

} // namespace

// Change marks, the (changed, valid) pair, loading without change slots, device texts in fixed
// fields, rich text and the panels' boxes.
class TestPanelHelpers : public QObject
{
    Q_OBJECT

private slots:
    // A mark is drawn on line edits and combo boxes and ignored on the other kinds tried here, so
    // a panel can pass any of them without sorting them first.
    void marksColourOnlyLineEditsAndCombos()
    {
        QWidget page;
        auto* edit = new QLineEdit(&page);
        auto* combo = new QComboBox(&page);
        auto* editableCombo = new QComboBox(&page);
        editableCombo->setEditable(true);
        // A style of the check box's own, which neither marking nor clearing may overwrite.
        const QString own = QStringLiteral("QCheckBox { color: blue; }");
        auto* check = new QCheckBox(&page);
        check->setStyleSheet(own);
        auto* radio = new QRadioButton(&page);
        auto* group = new QGroupBox(&page);
        auto* label = new QLabel(&page);
        auto* list = new QListWidget(&page);
        auto* spin = new QSpinBox(&page);

        for (QWidget* w : std::initializer_list<QWidget*>{edit, combo, editableCombo, check, radio, group, label,
                                                          list, spin})
            ChangeMark::mark(w, true);
        QCOMPARE(edit->styleSheet(), kChangedLineEdit);
        QCOMPARE(combo->styleSheet(), kChangedComboBox);
        QCOMPARE(editableCombo->styleSheet(), kChangedComboBox);
        // The mark sits on the combo, and its inner line edit gets no style sheet of its own.
        QCOMPARE(editableCombo->lineEdit()->styleSheet(), QString());
        QCOMPARE(check->styleSheet(), own);
        for (QWidget* w : std::initializer_list<QWidget*>{radio, group, label, list, spin})
            QCOMPARE(w->styleSheet(), QString());
        QVERIFY(ChangeMark::isMarked(edit));
        QVERIFY(ChangeMark::isMarked(combo));
        QVERIFY(!ChangeMark::isMarked(check));
        QCOMPARE(GuiTest::markOf(edit), QString("changed"));
        QCOMPARE(GuiTest::markOf(combo), QString("changed"));

        ChangeMark::mark(edit, false);
        QCOMPARE(edit->styleSheet(), QString());
        QCOMPARE(GuiTest::markOf(edit), QString("plain"));
        // The two combos are still marked at this point, while the line edit was already cleared
        // one by one.
        ChangeMark::clearAll(&page);
        QCOMPARE(combo->styleSheet(), QString());
        QCOMPARE(editableCombo->styleSheet(), QString());
        QCOMPARE(check->styleSheet(), own);
    }

    // A QLineEditPort shows its validity through its style sheet. If clearAll() emptied that as
    // well, an invalid port would lose its colour. With no text set, the second of its two styles
    // is the one in place.
    void clearAllLeavesValidatingLineEditsTheirStyle()
    {
        QWidget page;
        auto* placeholder = new QWidget(&page);
        auto* port = new QLineEditPort(QStringLiteral("QLineEdit { color: green; }"),
                                       QStringLiteral("QLineEdit { color: red; }"), placeholder);
        ChangeMark::clearAll(&page);
        QCOMPARE(port->styleSheet(), QString("QLineEdit { color: red; }"));
    }

    void warningLabels()
    {
        QWidget page;
        auto* a = new QLabel(QStringLiteral("!!"), &page);
        a->setObjectName(QStringLiteral("lblSipUserID__Warnings"));
        auto* b = new QLabel(QStringLiteral("!!"), &page);
        b->setObjectName(QStringLiteral("lblServerPort__Warnings"));
        auto* caption = new QLabel(QStringLiteral("Server:"), &page);
        caption->setObjectName(QStringLiteral("lblSipServerUrlOrIP"));
        // isVisible() is true only if the parents are shown too, so without this the checks below
        // would fail for every label.
        page.show();
        // Without a text argument the label keeps what it says; with one, the text is replaced.
        ChangeMark::showWarning(a);
        QVERIFY(a->isVisible());
        QCOMPARE(a->text(), QString("!!"));
        ChangeMark::showWarning(b, QStringLiteral("IP NOT VALID"));
        QCOMPARE(b->text(), QString("IP NOT VALID"));
        ChangeMark::hideAllWarnings(&page);
        QVERIFY(!a->isVisible());
        QVERIFY(!b->isVisible());
        // The caption is a QLabel as well, but its name lacks the __Warnings ending of the other
        // two, so it must stay on screen.
        QVERIFY(caption->isVisible());
    }

    void changeCheckPairs_data()
    {
        QTest::addColumn<bool>("fieldDiffers");
        QTest::addColumn<bool>("flagDiffers");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("nothing differs") << false << false << false << false << true;
        QTest::newRow("a field differs") << true << false << false << true << true;
        QTest::newRow("a check box differs") << false << true << false << true << true;
        // A refused entry can't be compared with the stored value, so it counts as a change
        // although nothing is known to differ: changed is true and valid is false.
        QTest::newRow("refused entry, nothing differs") << false << false << true << true << false;
        QTest::newRow("refused entry and a difference") << true << true << true << true << false;
    }

    void changeCheckPairs()
    {
        QFETCH(bool, fieldDiffers);
        QFETCH(bool, flagDiffers);
        QFETCH(bool, refused);
        QFETCH(bool, changed);
        QFETCH(bool, valid);
        QLineEdit edit;
        QLineEdit other;
        other.setStyleSheet(kChangedLineEdit); // marked by an earlier check
        ChangeCheck check;
        // The calls add up in one object, and field() also sets or clears the mark of its line
        // edit on the way.
        check.field(&edit, fieldDiffers).field(&other, false).difference(flagDiffers).invalid(refused);
        QCOMPARE(check.changed(), changed);
        QCOMPARE(check.valid(), valid);
        // differs() leaves the refused entry out. In the row where nothing else differs, changed()
        // is true and differs() is false.
        QCOMPARE(check.differs(), fieldDiffers || flagDiffers);
        QCOMPARE(edit.styleSheet(), fieldDiffers ? kChangedLineEdit : QString());
        QCOMPARE(other.styleSheet(), QString());
    }

    void loadGuardBlocksChangeSlotsAndRestores()
    {
        QWidget page;
        auto* edit = new QLineEdit(&page);
        auto* combo = new QComboBox(&page);
        combo->addItems({"a", "b"});
        auto* check = new QCheckBox(&page);
        auto* already = new QLineEdit(&page);
        // Blocked before the guard exists, so the guard must put back the earlier state and not
        // simply unblock everything.
        already->blockSignals(true);
        QSignalSpy edits(edit, &QLineEdit::textChanged);
        QSignalSpy combos(combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
        QSignalSpy checks(check, &QCheckBox::toggled);
        {
            // The list holds edit twice and a null pointer on purpose. The second entry finds edit
            // already blocked, and restoring that state last would leave it blocked for good.
            LoadGuard guard{edit, combo, check, edit, already, nullptr};
            edit->setText(QStringLiteral("x"));
            combo->setCurrentIndex(1);
            check->setChecked(true);
        }
        QCOMPARE(edits.count() + combos.count() + checks.count(), 0);
        QVERIFY(!edit->signalsBlocked());
        QVERIFY(already->signalsBlocked());
        // Proves that the spy still works, so the zero count above comes from the guard.
        edit->setText(QStringLiteral("y"));
        QCOMPARE(edits.count(), 1);
    }

    void loadGuardForFieldsSparesValidatingLineEdits()
    {
        QWidget page;
        auto* edit = new QLineEdit(&page);
        auto* spin = new QSpinBox(&page);
        auto* label = new QLabel(&page);
        auto* placeholder = new QWidget(&page);
        auto* port = new QLineEditPort(QString(), QString(), placeholder);
        {
            // Covers the fields below the page without naming them. The label isn't an input field
            // and stays out, and the blocking ends with this inner scope.
            LoadGuard guard = LoadGuard::forFields(&page);
            QVERIFY(edit->signalsBlocked());
            QVERIFY(spin->signalsBlocked());
            QVERIFY(!label->signalsBlocked());
            QVERIFY(!port->signalsBlocked());
            // The port edit keeps its signals during a load because a text set by the program must
            // be validated as well: 6000 has to count as valid while the guard is still active.
            port->setText(QStringLiteral("6000"));
            QVERIFY(port->isValid());
        }
        QVERIFY(!edit->signalsBlocked());
        QVERIFY(!spin->signalsBlocked());
    }

    void deviceTextInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The field is 32 bytes long, as passed to DeviceTextInput, but takes 31 characters. The
        // first two rows sit on either side of that limit.
        QTest::newRow("31 characters") << QString(31, 'a') << true << QByteArray(31, 'a') << "";
        QTest::newRow("32 characters") << QString(32, 'a') << false << QByteArray()
                                       << "TEXT TOO LONG (MAX 31 CHARACTERS)";
        // Each of these characters is stored as the single byte 0xFC, so 31 of them fit. In UTF-8
        // they would take 62 bytes.
        QTest::newRow("31 non-ASCII") << QString(31, QChar(0xFC)) << true << QByteArray(31, '\xFC') << "";
        // The message names the first character that can't be stored. The last letter has no
        // single-byte Latin-1 form either but isn't mentioned.
        QTest::newRow("unencodable") << QString::fromUtf8("Łódź") << false << QByteArray()
                                     << QString::fromUtf8("THE CHARACTER \"Ł\" CANNOT BE STORED ON THE DEVICE");
        QTest::newRow("empty") << "" << true << QByteArray() << "";
    }

    void deviceTextInput()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QWidget page;
        auto* edit = new QLineEdit(&page);
        auto* warning = new QLabel(QStringLiteral("!!"), &page);
        page.show();
        // The label passed in shows the warning, and its text !! stays unless
        // setMessageInLabel(true) is called.
        DeviceTextInput input(edit, 32, warning);
        GuiTest::typeInto(edit, typed);
        // A text that is too long is neither cut nor blocked while typing. It stays in the field,
        // and check() reports it.
        QCOMPARE(edit->text(), typed);
        QCOMPARE(input.check(), valid);
        QCOMPARE(input.isValid(), valid);
        // A refused text yields no bytes, so a shortened or altered text can't reach the device by
        // way of bytes().
        QCOMPARE(input.bytes(), bytes);
        QCOMPARE(input.message(), reason);
        QCOMPARE(warning->isVisible(), !valid);
        QCOMPARE(warning->text(), QString("!!"));
        // The reason goes into the tool tip in both modes' starting state; a valid text leaves the
        // tip empty.
        QCOMPARE(warning->toolTip(), reason);
        input.setMessageInLabel(true);
        input.check();
        QCOMPARE(warning->text(), valid ? QString("!!") : reason);
        // A load puts a stored text in without a check and hides the warning.
        QSignalSpy edits(edit, &QLineEdit::textChanged);
        // For the refused rows this also shows that loading ends an earlier error: the input is
        // valid again without a new check().
        input.load(QStringLiteral("stored"));
        QCOMPARE(edit->text(), QString("stored"));
        QCOMPARE(edits.count(), 0);
        QVERIFY(!warning->isVisible());
        QVERIFY(input.isValid());
    }

    void richText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "Gate 1" << "Gate 1";
        QTest::newRow("markup") << "<b>Gate</b>" << "&lt;b&gt;Gate&lt;/b&gt;";
        // The order of replacement matters here. If the ampersand came after the quote, &quot;
        // would itself turn into &amp;quot;.
        QTest::newRow("ampersand and quote") << "A&B \"x\"" << "A&amp;B &quot;x&quot;";
        QTest::newRow("image tag") << "<img src=x>" << "&lt;img src=x&gt;";
    }

    void richText()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(RichText::escaped(text), escaped);
        const QString tip = RichText::plainToolTip(text);
        // The paragraph tag makes Qt treat the tip as rich text, so the escaped characters are
        // turned back for display. Without a tag the tip could be taken as plain text and show the
        // entities as they stand. The pre style keeps runs of spaces.
        QCOMPARE(tip, "<p style='white-space:pre'>" + escaped + "</p>");
        QVERIFY(Qt::mightBeRichText(tip));
        // Shown as rich text, the tip reads as the text was typed.
        QTextDocument doc;
        doc.setHtml(tip);
        QCOMPARE(doc.toPlainText(), text);
        QLabel label;
        RichText::setPlainToolTip(&label, text);
        QCOMPARE(label.toolTip(), tip);
        // No text must give no tip at all, not an empty paragraph that would still pop up.
        QCOMPARE(RichText::plainToolTip(QString()), QString());
    }

    void messageBoxes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon"); // -1: nothing shown
        QTest::newRow("information") << 1 << int(Prompts::Icon::Information);
        QTest::newRow("warning") << 2 << int(Prompts::Icon::Warning);
        QTest::newRow("critical") << 3 << int(Prompts::Icon::Critical);
        // 0 and 4 lie just outside the kinds 1 to 3 and must be ignored quietly.
        QTest::newRow("0 shows nothing") << 0 << -1;
        QTest::newRow("4 shows nothing") << 4 << -1;
    }

    void messageBoxes()
    {
        QFETCH(int, kind);
        QFETCH(int, icon);
        ScriptedPrompts prompts;
        PanelMessages::showMessageBox(nullptr, QStringLiteral("<b>Gate</b> x"), kind);
        // Leaves before first() is called, which must not be used on an empty list.
        if (icon < 0) {
            QVERIFY(prompts.shown().isEmpty());
            return;
        }
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(int(prompts.shown().first().icon), icon);
        QCOMPARE(prompts.shown().first().title, QString("Lumaq Revura"));
        // The text reaches the prompt with its markup unchanged: showMessageBox() doesn't escape
        // it.
        QCOMPARE(prompts.shown().first().text, QString("<b>Gate</b> x"));
    }

    void questions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("result");
        QTest::newRow("question, yes") << 1 << true << int(Prompts::Icon::Question) << true;
        QTest::newRow("warning, no") << 2 << false << int(Prompts::Icon::Warning) << false;
        QTest::newRow("critical, yes") << 3 << true << int(Prompts::Icon::Critical) << true;
        // The scripted answer is yes, yet the result must be no, since an unknown kind never gets
        // as far as asking.
        QTest::newRow("kind 5: not asked") << 5 << true << -1 << false;
    }

    void questions()
    {
        QFETCH(int, kind);
        QFETCH(bool, answer);
        QFETCH(int, icon);
        QFETCH(bool, result);
        ScriptedPrompts prompts;
        // Set before the question is asked, because askYesOrNo() returns the answer directly.
        prompts.answerQuestion(answer);
        QCOMPARE(PanelMessages::askYesOrNo(nullptr, QStringLiteral("Lumaq Revura"), QStringLiteral("Sure?"), kind),
                 result);
        if (icon < 0) {
            QVERIFY(prompts.shown().isEmpty());
            return;
        }
        QCOMPARE(prompts.shown().first().kind, QString("question"));
        QCOMPARE(int(prompts.shown().first().icon), icon);
        QCOMPARE(prompts.shown().first().title, QString("Lumaq Revura"));
    }

    void sharedTexts()
    {
        QCOMPARE(PanelMessages::offlineModeText(),
                 QString("This feature is not available while in OFFLINE MODE, please disable offline mode in "
                         "application preferences and try again"));
        using S = DeviceTableFile::Shape;
        // Rows is the shape without a problem, so its text is empty. The other three must say what
        // is wrong, and the table name appears in quotes.
        QCOMPARE(PanelMessages::tableFileProblemText(S::Rows, "users_table"), QString());
        QVERIFY(PanelMessages::tableFileProblemText(S::PartialRow, "users_table").contains("\"users_table\""));
        QVERIFY(PanelMessages::tableFileProblemText(S::TooShort, "users_table").contains("too short"));
        QVERIFY(PanelMessages::tableFileProblemText(S::Missing, "users_table").contains("not read"));
    }
};

QTEST_MAIN(TestPanelHelpers)
#include "tst_panelhelpers.moc"
