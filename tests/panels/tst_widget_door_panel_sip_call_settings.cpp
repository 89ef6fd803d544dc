/*
 * Runs the SIP call editor inside a small host window and checks the (type, text) pairs it emits.
 * A test first calls UpdateWidget to show an element, which emits nothing, and then picks a call
 * type or types an address. The type combo decides whether the text box is visible and how its
 * content is judged. Text that does not make a complete call is reported as type 0 with no text,
 * so the receiver does not get a half-typed address.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "panels/widget_door_panel_sip_call_settings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kSipOff = QStringLiteral("Requires the SIP client enabled");
const QString kUnsupported = QStringLiteral("The device current firmware version does not support this "
                                            "feature, please update to the latest firmware");

// The members initialise one another in this order: the editor needs the host as its parent, and
// the spy and both lookups need the editor. The host owns the editor and deletes it.
struct Editor
{
    ScriptedPrompts prompts;
    QWidget host;
    widget_door_panel_sip_call_settings* editor = new widget_door_panel_sip_call_settings(&host);
    QSignalSpy reports{editor, &widget_door_panel_sip_call_settings::ButtonOrApt__SipCall_ParametersChanged};
    QComboBox* type = editor->findChild<QComboBox*>("cmbSipCallType");
    QLineEdit* text = editor->findChild<QLineEdit*>("txtSip_IdOrIp_ToCall");

    Editor()
    {
        host.resize(200, 60);
        if (!GuiTest::showActive(&host))
            qWarning("the editor did not become active");
    }
    // Calling last() on an empty list is not allowed in Qt, so without reports an empty list is
    // returned, which then fails the comparison.
    QList<QVariant> last() const { return reports.isEmpty() ? QList<QVariant>() : reports.last(); }
};

QList<QVariant> report(int type, const QString& text)
{
    // The type is boxed as an unsigned char, as UpdateWidget takes it, and comes before the text.
    return {QVariant::fromValue<unsigned char>(static_cast<unsigned char>(type)), text};
}

} // namespace

// SIP call editor: showing an element, the three call types, typed addresses, and the two refusals.
class TestDoorPanelSipCallSettings : public QObject
{
    Q_OBJECT

private slots:
    void theForm()
    {
        Editor e;
        QCOMPARE(e.editor->objectName(), QString("widget_door_panel_sip_call_settings"));
        QCOMPARE(e.editor->size(), QSize(181, 50));
        QCOMPARE(e.type->geometry(), QRect(0, 0, 181, 20));
        QCOMPARE(e.text->geometry(), QRect(0, 30, 181, 20));
        QCOMPARE(e.type->count(), 3);
        QCOMPARE(e.type->itemText(2), QString("Direct IP SIP Call:"));
        QVERIFY(e.text->isHidden());
    }

    void updateShowsAnElementWithoutReporting_data()
    {
        QTest::addColumn<bool>("sipClient");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shownType");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("none") << true << 0 << "" << 0 << ""
                              << "";
        QTest::newRow("SIP ID") << true << 1 << "101" << 1 << "101"
                                << "SIP ID";
        QTest::newRow("direct IP") << true << 2 << "10.0.0.5:5062" << 2 << "10.0.0.5:5062"
                                   << "IP / IP:PORT";
        // A stored SIP ID is shown as no call while the SIP client is off. As nothing is reported,
        // merely showing the element does not change what is stored.
        QTest::newRow("SIP client off") << false << 1 << "101" << 0 << ""
                                        << "";
        // A type outside 0 to 2 is shown as no call, and its text is dropped from view.
        QTest::newRow("unknown type") << true << 7 << "x" << 0 << ""
                                      << "";
    }

    void updateShowsAnElementWithoutReporting()
    {
        QFETCH(bool, sipClient);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, shownType);
        QFETCH(QString, shownText);
        QFETCH(QString, placeholder);
        Editor e;
        e.editor->UpdateWidget(sipClient, true, 3, static_cast<unsigned char>(type), text);
        QCOMPARE(e.type->currentIndex(), shownType);
        QCOMPARE(e.text->isVisible(), shownType != 0);
        QCOMPARE(e.text->text(), shownText);
        QCOMPARE(e.text->placeholderText(), placeholder);
        QCOMPARE(e.reports.count(), 0);
        // An index of -1 means that no element is selected and hides both controls; index 0 brings
        // the type combo back.
        e.editor->UpdateWidget(sipClient, true, -1, 0, QString());
        QVERIFY(e.type->isHidden());
        QVERIFY(e.text->isHidden());
        e.editor->UpdateWidget(sipClient, true, 0, 0, QString());
        QVERIFY(e.type->isVisible());
        QCOMPARE(e.reports.count(), 0);
    }

    void sipClientOffRefusesEveryInput()
    {
        Editor e;
        e.editor->UpdateWidget(false, true, 0, 0, QString());
        // A mouse click is answered with the message, and the list must not open.
        GuiTest::click(e.type);
        QCOMPARE(e.prompts.texts(), QStringList{kSipOff});
        QVERIFY(!e.type->view()->isVisible());
        // Wheel and key could change the combo without opening its list, so they are refused too,
        // but silently: the message count at the end is still 1.
        GuiTest::wheel(e.type, -1);
        e.type->setFocus();
        QTest::keyClick(e.type, Qt::Key_Down);
        QCOMPARE(e.type->currentIndex(), 0);
        QCOMPARE(e.reports.count(), 0);
        // Switched on again, the same element can be edited.
        e.editor->UpdateWidget(true, true, 0, 0, QString());
        QVERIFY(GuiTest::pickComboItem(e.type, 1));
        QCOMPARE(e.prompts.texts().size(), 1);
    }

    void typingASipId()
    {
        Editor e;
        e.editor->UpdateWidget(true, true, 0, 2, QStringLiteral("10.0.0.1"));
        // Changing from one call type to the other clears the text, since an IP address is no SIP
        // ID. Nothing is reported until something is typed.
        QVERIFY(GuiTest::pickComboItem(e.type, 1));
        QCOMPARE(e.text->text(), QString());
        QCOMPARE(e.reports.count(), 0);
        GuiTest::typeInto(e.text, QStringLiteral("ab"));
        QCOMPARE(e.last(), report(1, "ab"));
        QTest::keyClick(e.text, Qt::Key_Backspace);
        QTest::keyClick(e.text, Qt::Key_Backspace);
        // An emptied box means no call, so the type goes back to 0 although the combo still shows
        // SIP ID.
        QCOMPARE(e.last(), report(0, ""));
        // Any non-empty SIP ID is a call; what the code page lacks is the setter's to replace.
        GuiTest::typeInto(e.text, QString::fromUtf8("an€"));
        QCOMPARE(e.last(), report(1, QString::fromUtf8("an€")));
    }

    // The box takes 31 characters; the button's and the flat's SIP ID fields hold 30 and a NUL, so
    // a 31st character is refused with a warning, never cut off unseen.
    void sipIdLongerThanTheStoredField_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("warnings");
        QTest::newRow("30 typed") << false << 30 << 0;
        QTest::newRow("31 typed") << false << 31 << 1;
        // Typed characters are refused one at a time, so 33 keys give 33 - 30 = 3 warnings. A
        // paste is a single edit and warns once, whatever its length.
        QTest::newRow("33 typed") << false << 33 << 3;
        QTest::newRow("31 pasted") << true << 31 << 1;
        QTest::newRow("40 pasted") << true << 40 << 1;
    }

    void sipIdLongerThanTheStoredField()
    {
        QFETCH(bool, paste);
        QFETCH(int, length);
        QFETCH(int, warnings);
        Editor e;
        e.editor->UpdateWidget(true, true, 0, 1, QStringLiteral("101"));
        // The box has to accept one character more than may be stored; with a limit of 30 it would
        // drop the 31st itself and no warning would appear.
        QCOMPARE(e.text->maxLength(), 31);
        const QString typed(length, QLatin1Char('x'));
        if (paste)
            GuiTest::pasteInto(e.text, typed);
        else
            GuiTest::typeInto(e.text, typed);
        const QString kept(30, QLatin1Char('x'));
        QCOMPARE(e.text->text(), kept);
        QCOMPARE(e.last(), report(1, kept));
        // Checks the reports in between as well: the text of 31 characters must not get out before
        // it is cut back.
        for (const auto& r : e.reports)
            QVERIFY(r.at(1).toString().size() <= 30);
        QStringList expected;
        for (int i = 0; i < warnings; ++i)
            expected << QStringLiteral("The SIP ID to call can be at most 30 characters long");
        QCOMPARE(e.prompts.texts(), expected);
        for (const auto& shown : e.prompts.shown())
            QCOMPARE(shown.icon, Prompts::Icon::Warning);
    }

    void typingADirectAddress()
    {
        Editor e;
        e.editor->UpdateWidget(true, true, 0, 0, QString());
        QVERIFY(GuiTest::pickComboItem(e.type, 2));
        QCOMPARE(e.text->placeholderText(), QString("IP / IP:PORT"));
        GuiTest::typeInto(e.text, QStringLiteral("192.168.1.10"));
        QList<QList<QVariant>> reports;
        for (const auto& r : e.reports)
            reports << r;
        // One report per key and none for picking the type. The first ten keys reach only
        // "192.168.1.", which is no address yet; the eleventh completes one.
        QCOMPARE(reports.size(), 12);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(reports.at(i), report(0, ""));
        QCOMPARE(reports.at(10), report(2, "192.168.1.1"));
        QCOMPARE(reports.at(11), report(2, "192.168.1.10"));
    }

    void addressesAndPorts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        // The refused rows end in 255, start with 0, give a port of 5 or lack a group. The address
        // with port 5060 is the one accepted here.
        QTest::newRow("last byte 255") << "10.0.0.255" << 0;
        QTest::newRow("first byte 0") << "0.1.2.3" << 0;
        QTest::newRow("port 5") << "10.0.0.1:5" << 0;
        QTest::newRow("port 5060") << "10.0.0.1:5060" << 2;
        QTest::newRow("missing group") << "10..0.1" << 0;
    }

    void addressesAndPorts()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        Editor e;
        e.editor->UpdateWidget(true, true, 0, 2, QString());
        GuiTest::typeInto(e.text, text);
        // Looks at the final report only, because shorter forms on the way, such as an address
        // before its port is typed, may count as valid calls.
        QCOMPARE(e.last(), report(type, type == 0 ? QString() : text));
    }

    void directCallsNeedFirmware()
    {
        Editor e;
        e.editor->UpdateWidget(true, false, 0, 1, QStringLiteral("101"));
        QVERIFY(GuiTest::pickComboItem(e.type, 2));
        QCOMPARE(e.prompts.texts(), QStringList{kUnsupported});
        // The refusal does not return to the SIP ID shown before. The combo falls to the first
        // entry, and the single report says that the element now has no call.
        QCOMPARE(e.type->currentIndex(), 0);
        QVERIFY(e.text->isHidden());
        QCOMPARE(e.reports.count(), 1);
        QCOMPARE(e.last(), report(0, ""));
    }

    void disablingReportsAtOnce()
    {
        Editor e;
        e.editor->UpdateWidget(true, true, 0, 1, QStringLiteral("101"));
        QVERIFY(GuiTest::pickComboItem(e.type, 0));
        // Choosing no call needs no text, so it is reported by the pick itself, unlike the other
        // two types, which wait for typing.
        QCOMPARE(e.reports.count(), 1);
        QCOMPARE(e.last(), report(0, ""));
        QVERIFY(e.text->isHidden());
    }
};

QTEST_MAIN(TestDoorPanelSipCallSettings)
#include "tst_widget_door_panel_sip_call_settings.moc"
