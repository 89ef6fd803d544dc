/*
 * Drives the editors that take typed text, and the apartment button chooser, over raw record
 * bytes. A test pokes an edited record and a device copy, loads both into a bench, types, pastes
 * or picks, then checks the bytes, warning labels, marks and reports. In the reports expected here
 * the second letter is "f" while an entry is refused, and the first is then "t" as well; otherwise
 * "t" in front means a counted difference from the device. Refused typing leaves the stored bytes
 * alone, so the last valid entry survives.
 */
#include "actioneditortest.h"

#include "common/guitest.h"
#include "common/testbytes.h"
#include "common/testimage.h"

#include "panels/widget_action__call_apt_id_settings.h"
#include "panels/widget_action__call_apt_idx_settings.h"
#include "panels/widget_action__send_dtmf_settings.h"
#include "panels/widget_action__send_message_to_lumaq_logger_settings.h"
#include "panels/widget_action__start_sip_call_settings.h"
#include "panels/widget_action__start_sip_direct_call_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace ActionTest;

namespace {

using SipCall = EditorBench<widget_action__start_sip_call_settings, action_settings__start_sip_call_typedef>;
using SipDirect = EditorBench<widget_action__start_sip_direct_call_settings,
                              action_settings__start_sip_direct_call_typedef>;
using Dtmf = EditorBench<widget_action__send_dtmf_settings, action_settings__send_dtmf_typedef>;
using Logger = EditorBench<widget_action__send_message_to_lumaq_logger_settings,
                           action_settings__send_message_to_lumaq_logger_typedef>;
using AptId = EditorBench<widget_action__call_apt_id_settings, action_settings__call_apt_id_typedef>;
using AptIdx = EditorBench<widget_action__call_apt_idx_settings, action_settings__call_apt_idx_typedef>;

// A type 12 record: text at 4; destination k (1-4): enabled at 131 + k, port at 134 + 2k, address at
// 140 + 4k.
TestTableFile logger(const QByteArray& text)
{
    return record(12).pokeText(0, 4, text);
}
// k counts from 1. The parts lie without gaps: flags at 132 to 135, ports at 136 to 143, addresses
// at 144 to 159. For k = 2 that is 133, 138 and 148. With k = 0 the flag would land on 131, the
// last byte of the text. The record is changed in place.
void setDestination(TestTableFile& r, int k, std::initializer_list<uint8_t> ip, uint16_t port)
{
    // The port is stored low byte first, 50010 (0xC35A) as 5A C3, while the address keeps its
    // written order.
    r.pokeByte(0, 131 + k, 1).pokeU16Le(0, 134 + 2 * k, port).poke(0, 140 + 4 * k, TestBytes::of(ip));
}

// Pastes `text` over the edit's whole text (one change, as the installer's Ctrl+V).
void paste(QLineEdit* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    edit->setFocus(Qt::OtherFocusReason);
    // Selecting everything first makes the paste replace the old text instead of being inserted
    // into it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// The editors with text entries: SIP calls (7, 15), DTMF (9), logger message (12) and apartment
// calls (13, 14).
class TestActionTextEditors : public QObject
{
    Q_OBJECT

private slots:
    // Type 7: SIP ID at 2, description at 130, client at 258, video at 259.
    void sipCallFreshRecordIsInvalid()
    {
        // The client byte starts at 1, the value a load would otherwise put there in place of 0,
        // so that the whole record can be expected back unchanged.
        const TestTableFile fresh = record(7).pokeByte(0, 258, 1);
        SipCall b(fresh, record(1));
        b.load();
        QVERIFY(b.warns("lblSipId__Warnings"));
        QVERIFY(b.warns("lblSipDeviceDescription__Warnings"));
        QCOMPARE(reports(b.spy), QStringList{"tf"});
        QCOMPARE(b.edited, bytes(fresh));
        QVERIFY(!b.child<QCheckBox>("chkEnableVideo")->isVisibleTo(&b.editor));
        // The fields are 128 bytes wide, yet the boxes stop at 126 characters, so a terminating
        // NUL always fits.
        QCOMPARE(b.child<QLineEdit>("txtSipIdToCall")->maxLength(), 126);
        QCOMPARE(b.child<QLineEdit>("txtSipDeviceDescription")->maxLength(), 126);
    }

    void sipCallEntries_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QByteArray>("storedId");
        QTest::addColumn<QByteArray>("storedDescription");
        QTest::addColumn<bool>("idWarning");
        QTest::addColumn<bool>("descriptionWarning");
        QTest::addColumn<QString>("report");
        // The ID is typed first, then the description: each keystroke that leaves both valid stores
        // both, a refused entry stores nothing.
        QTest::newRow("both given") << "sip:100@pbx"
                                    << "Front" << QByteArray("sip:100@pbx") << QByteArray("Front") << false
                                    << false << "tt";
        // The blank ID blocks the description too: "Front" is valid and shows no warning, but
        // "was" stays in the record, since both are stored together or not at all.
        QTest::newRow("ID of spaces")
            << "   "
            << "Front" << QByteArray("old") << QByteArray("was") << true << false << "tf";
        QTest::newRow("description of spaces")
            << "200"
            << "  " << QByteArray("200") << QByteArray("  ") << false << false << "tt";
        // The 200 gets stored while the old description is still in its box. Emptying that box is
        // refused afterwards, so "was" stays beside the new ID.
        QTest::newRow("no description")
            << "200"
            << "" << QByteArray("200") << QByteArray("was") << false << true << "tf";
        // à takes one Latin-1 byte, 0xE0, so the stored text is as long as the shown one.
        QTest::newRow("non-ASCII") << "200"
                                   << "Città" << QByteArray("200") << QByteArray("Citt\xE0") << false << false
                                   << "tt";
        // U+6771 has no Latin-1 byte. It is left out rather than replaced by a question mark, and
        // the rest of the entry counts as valid.
        QTest::newRow("characters the device lacks are dropped")
            << "2\u6771"
            << "Uff\u6771icio" << QByteArray("2") << QByteArray("Ufficio") << false << false << "tt";
    }

    void sipCallEntries()
    {
        QFETCH(QString, id);
        QFETCH(QString, description);
        QFETCH(QByteArray, storedId);
        QFETCH(QByteArray, storedDescription);
        QFETCH(bool, idWarning);
        QFETCH(bool, descriptionWarning);
        QFETCH(QString, report);
        const TestTableFile start =
            record(7).pokeText(0, 2, "old").pokeText(0, 130, "was").pokeByte(0, 258, 1);
        SipCall b(start, record(1));
        b.load();
        QCOMPARE(reports(b.spy), QStringList{"tt"});
        QVERIFY(showEditor(&b.editor));
        GuiTest::typeInto(b.child<QLineEdit>("txtSipIdToCall"), id);
        GuiTest::typeInto(b.child<QLineEdit>("txtSipDeviceDescription"), description);
        QCOMPARE(b.warns("lblSipId__Warnings"), idWarning);
        QCOMPARE(b.warns("lblSipDeviceDescription__Warnings"), descriptionWarning);
        QCOMPARE(lastReport(b.spy), report);
        // One byte more than the text is compared, to catch a missing terminator: 200 over old has
        // the same length, but 2 over old would otherwise read back as 2ld.
        QCOMPARE(TestBytes::hex(b.edited.mid(2, storedId.size() + 1)), TestBytes::hex(storedId + '\0'));
        QCOMPARE(TestBytes::hex(b.edited.mid(130, storedDescription.size() + 1)),
                 TestBytes::hex(storedDescription + '\0'));
        QCOMPARE(uint8_t(b.edited.at(258)), uint8_t(1));
        QCOMPARE(uint8_t(b.edited.at(259)), uint8_t(0));
    }

    void sipCallLoad_data()
    {
        QTest::addColumn<int>("client");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("written");
        QTest::newRow("as on the device") << 1 << 7 << "ft" << false;
        // The device copy gets the same 0, so the records are equal until the load writes 1 at
        // offset 258; that repair is what gives "tt".
        QTest::newRow("client 0 becomes 1") << 0 << 7 << "tt" << true;
        // Everything but the type matches. The report counts the type, the mark of the ID box
        // doesn't, so the ID stays "plain".
        QTest::newRow("device slot of another type") << 1 << 12 << "tt" << false;
    }

    void sipCallLoad()
    {
        QFETCH(int, client);
        QFETCH(int, deviceType);
        QFETCH(QString, report);
        QFETCH(bool, written);
        const TestTableFile e =
            record(7).pokeText(0, 2, "301").pokeText(0, 130, "Lobby").pokeByte(0, 258, uint8_t(client));
        const TestTableFile d = record(uint16_t(deviceType))
                                    .pokeText(0, 2, "301")
                                    .pokeText(0, 130, "Lobby")
                                    .pokeByte(0, 258, uint8_t(client));
        SipCall b(e, d);
        b.load();
        QCOMPARE(reports(b.spy), QStringList{report});
        QCOMPARE(changedOffsets(bytes(e), b.edited), written ? QVector<int>{258} : QVector<int>());
        QCOMPARE(b.child<QLineEdit>("txtSipIdToCall")->text(), QString("301"));
        QCOMPARE(b.child<QLineEdit>("txtSipDeviceDescription")->text(), QString("Lobby"));
        QCOMPARE(GuiTest::markOf(b.child<QLineEdit>("txtSipIdToCall")), QString("plain"));
    }

    void sipCallUnterminatedFieldsAreReadWithinTheirWidth()
    {
        // Both 128-byte fields full, without a NUL: each box holds its 126 characters, stored back.
        TestTableFile e = record(7).pokeByte(0, 258, 1);
        // The description follows the ID directly, at 130 after 2 to 129. A read that just looked
        // for a NUL would run from the ID into the description, so the width has to bound it.
        e.poke(0, 2, QByteArray(128, 'a')).poke(0, 130, QByteArray(128, '\xE9'));
        SipCall b(e, e);
        b.load();
        QCOMPARE(b.child<QLineEdit>("txtSipIdToCall")->text(), QString(126, 'a'));
        QCOMPARE(b.child<QLineEdit>("txtSipDeviceDescription")->text(), QString(126, QChar(0xE9)));
        // The store writes 126 characters and a NUL at index 126 and leaves index 127 as it was,
        // hence the lone a at the end.
        QCOMPARE(TestBytes::hex(b.edited.mid(2, 128)), TestBytes::hex(QByteArray(126, 'a') + '\0' + 'a'));
        QCOMPARE(TestBytes::hex(b.edited.mid(130, 128)),
                 TestBytes::hex(QByteArray(126, '\xE9') + '\0' + '\xE9'));
        // The device still has the full fields, so the shortened texts count as a change although
        // nothing was typed.
        QCOMPARE(reports(b.spy), QStringList{"tt"});
    }

    // Type 15: address at 2, port at 6, description at 8, client at 136, video at 137.
    void sipDirectFreshRecordIsInvalid()
    {
        const TestTableFile fresh = record(15).pokeByte(0, 136, 1);
        SipDirect b(fresh, record(1));
        b.load();
        auto* address = b.child<QLineEdit>("txtSip_IpAndPort_ToCall");
        QCOMPARE(address->text(), QString());
        QCOMPARE(address->placeholderText(), QString("IP / IP:PORT"));
        QCOMPARE(address->maxLength(), 31);
        QVERIFY(b.warns("lblSipIpOrPort__Warnings"));
        QVERIFY(b.warns("lblSipDeviceDescription__Warnings"));
        QCOMPARE(reports(b.spy), QStringList{"tf"});
        QCOMPARE(b.edited, bytes(fresh));
    }

    void sipDirectAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored"); // address and port bytes; empty: refused
        // Without a port 5060 is filled in: 0x13C4, stored low byte first as C4 13.
        QTest::newRow("address alone") << "192.168.1.10" << TestBytes::of({192, 168, 1, 10, 0xC4, 0x13});
        QTest::newRow("with port") << "192.168.1.10:80" << TestBytes::of({192, 168, 1, 10, 80, 0});
        QTest::newRow("with blanks") << "192.168.1.10 : 5070" << TestBytes::of({192, 168, 1, 10, 0xCE, 0x13});
        // 65510 is 0xFFE6, stored as E6 FF. This row marks the upper edge: the port 65511 is
        // refused below, and so is 255 as an address part, where 254 is still taken.
        QTest::newRow("longest") << "254.254.254.254:65510"
                                 << TestBytes::of({254, 254, 254, 254, 0xE6, 0xFF});
        // The port must follow the fourth number.
        QTest::newRow("colon inside the address") << "1:2.3.4.5060" << QByteArray();
        QTest::newRow("first part 0") << "0.1.2.3" << QByteArray();
        QTest::newRow("part 255") << "1.2.3.255" << QByteArray();
        // 5 is refused as a port, while 80 is taken; a port that is too low is not replaced by
        // 5060.
        QTest::newRow("port 5") << "1.2.3.4:5" << QByteArray();
        QTest::newRow("port 65511") << "1.2.3.4:65511" << QByteArray();
        QTest::newRow("host name") << "pbx.local" << QByteArray();
    }

    void sipDirectAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        const TestTableFile start = record(15)
                                        .poke(0, 2, TestBytes::of({10, 0, 0, 1}))
                                        .pokeU16Le(0, 6, 5060)
                                        .pokeText(0, 8, "Door")
                                        .pokeByte(0, 136, 1);
        SipDirect b(start, start);
        b.load();
        QCOMPARE(b.child<QLineEdit>("txtSip_IpAndPort_ToCall")->text(), QString("10.0.0.1:5060"));
        QCOMPARE(reports(b.spy), QStringList{"ft"});
        QVERIFY(showEditor(&b.editor));
        paste(b.child<QLineEdit>("txtSip_IpAndPort_ToCall"), text);
        if (stored.isEmpty()) {
            QVERIFY(b.warns("lblSipIpOrPort__Warnings"));
            QCOMPARE(lastReport(b.spy), QString("tf"));
            QCOMPARE(TestBytes::hex(b.edited.mid(2, 6)),
                     TestBytes::hex(TestBytes::of({10, 0, 0, 1, 0xC4, 0x13})));
            // While the address is refused, the description is not stored either.
            GuiTest::typeInto(b.child<QLineEdit>("txtSipDeviceDescription"), "Back");
            QCOMPARE(b.edited, bytes(start));
        } else {
            QVERIFY(!b.warns("lblSipIpOrPort__Warnings"));
            QCOMPARE(TestBytes::hex(b.edited.mid(2, 6)), TestBytes::hex(stored));
            QCOMPARE(GuiTest::markOf(b.child<QLineEdit>("txtSip_IpAndPort_ToCall")), QString("changed"));
            QCOMPARE(lastReport(b.spy), QString("tt"));
        }
    }

    void sipDirectAddressComesBackWithItsPort()
    {
        SipDirect b(record(15).pokeByte(0, 136, 1), record(1));
        b.load();
        QVERIFY(showEditor(&b.editor));
        GuiTest::typeInto(b.child<QLineEdit>("txtSip_IpAndPort_ToCall"), "192.168.1.10");
        GuiTest::typeInto(b.child<QLineEdit>("txtSipDeviceDescription"), "Porta è");
        QCOMPARE(lastReport(b.spy), QString("tt"));
        // The second load reads the record the typing has filled, so the box now shows the port
        // 5060 that was added at storing and was never typed.
        b.load();
        QCOMPARE(b.child<QLineEdit>("txtSip_IpAndPort_ToCall")->text(), QString("192.168.1.10:5060"));
        QCOMPARE(b.child<QLineEdit>("txtSipDeviceDescription")->text(), QString("Porta è"));
        // The length is given because the array holds a NUL: six characters, 0xE8 for è and the
        // terminator make 8 bytes.
        QCOMPARE(TestBytes::hex(b.edited.mid(8, 8)), TestBytes::hex(QByteArray("Porta \xE8\0", 8)));
    }

    void sipDirectStoredPortBelow10IsRefused()
    {
        const TestTableFile stored = record(15)
                                         .poke(0, 2, TestBytes::of({10, 0, 0, 1}))
                                         .pokeU16Le(0, 6, 5)
                                         .pokeText(0, 8, "Door")
                                         .pokeByte(0, 136, 1);
        SipDirect b(stored, stored);
        b.load();
        // The stored 5 is shown as it is and refused, neither repaired nor replaced by 5060, and
        // the record stays as it was.
        QCOMPARE(b.child<QLineEdit>("txtSip_IpAndPort_ToCall")->text(), QString("10.0.0.1:5"));
        QVERIFY(b.warns("lblSipIpOrPort__Warnings"));
        QCOMPARE(reports(b.spy), QStringList{"tf"});
        QCOMPARE(b.edited, bytes(stored));
    }

    // Type 9: tones at 2, description at 130.
    void dtmfFreshRecordIsInvalid()
    {
        Dtmf b(record(9), record(11));
        b.load();
        // The missing tones alone cause the refusal: an empty description is valid for this type,
        // as a row of dtmfDescription shows.
        QVERIFY(b.warns("lblDtmf__Warnings"));
        QCOMPARE(reports(b.spy), QStringList{"tf"});
        QCOMPARE(b.edited, bytes(record(9)));
    }

    void dtmfKeepsOnlyTones_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters among tones") << "1a2b#c*"
                                             << "12#*";
        QTest::newRow("letters first") << "ab12#*"
                                       << "12#*";
        // Unicode counts U+00B2 and U+0663 as numbers, so QChar::isNumber() would let both
        // through. The filter has to test for the plain digits 0 to 9.
        QTest::newRow("digits the keypad lacks") << "1\u00B2\u0663"
                                                 << "1";
        QTest::newRow("no tone at all") << "abc"
                                        << "";
    }

    void dtmfKeepsOnlyTones()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const TestTableFile start = record(9).pokeText(0, 2, "55").pokeText(0, 130, "Gate");
        Dtmf b(start, start);
        b.load();
        QVERIFY(showEditor(&b.editor));
        auto* tones = b.child<QLineEdit>("txtDtmf");
        // The whole mixed text arrives at once, so the filter has to work on all of it and not
        // just on the newest character.
        paste(tones, typed);
        QCOMPARE(tones->text(), kept);
        if (kept.isEmpty()) {
            QVERIFY(b.warns("lblDtmf__Warnings"));
            QCOMPARE(lastReport(b.spy), QString("tf"));
            // Nothing is stored, the description neither.
            GuiTest::typeInto(b.child<QLineEdit>("txtDtmfDescription"), "Other");
            QCOMPARE(b.edited, bytes(start));
            // The description goes in with the next valid tones.
            GuiTest::typeInto(tones, "9");
            // The 9 replaces 55: the terminator overwrites the second 5, and the third byte was
            // zero before.
            QCOMPARE(TestBytes::hex(b.edited.mid(2, 3)), TestBytes::hex(QByteArray("9\0\0", 3)));
            QCOMPARE(TestBytes::hex(b.edited.mid(130, 6)), TestBytes::hex(QByteArray("Other\0", 6)));
        } else {
            QCOMPARE(TestBytes::hex(b.edited.mid(2, kept.size() + 1)),
                     TestBytes::hex(kept.toLatin1() + '\0'));
            QCOMPARE(GuiTest::markOf(tones), QString("changed"));
            QCOMPARE(lastReport(b.spy), QString("tt"));
        }
    }

    void dtmfCursorStaysBehindItsCharacter()
    {
        const TestTableFile start = record(9).pokeText(0, 2, "123");
        Dtmf b(start, start);
        b.load();
        QVERIFY(showEditor(&b.editor));
        auto* tones = b.child<QLineEdit>("txtDtmf");
        tones->setFocus();
        // QLineEdit::setText() moves the cursor to the end, so a filter that rewrites the text has
        // to put the cursor back. The dropped x must leave it at 1 and not at 2 or 3; the accepted
        // # moves it from 1 to 2, right behind itself.
        tones->setCursorPosition(1);
        QTest::keyClick(tones, 'x');
        QCOMPARE(tones->text(), QString("123"));
        QCOMPARE(tones->cursorPosition(), 1);
        QTest::keyClick(tones, '#');
        QCOMPARE(tones->text(), QString("1#23"));
        QCOMPARE(tones->cursorPosition(), 2);
    }

    void dtmfDescription_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("report");
        QTest::newRow("equal record") << 9 << "Gate"
                                      << "plain"
                                      << "ft";
        QTest::newRow("description differs") << 9 << "Other"
                                             << "changed"
                                             << "tt";
        // An empty description is refused by the SIP editors but allowed here, so it is stored and
        // counts as a change.
        QTest::newRow("empty description is valid") << 9 << ""
                                                    << "changed"
                                                    << "tt";
        // The texts match, so the mark is "plain"; the difference of type 10 against 9 is seen by
        // the report alone.
        QTest::newRow("device slot of another type") << 10 << "Gate"
                                                     << "plain"
                                                     << "tt";
    }

    void dtmfDescription()
    {
        QFETCH(int, deviceType);
        QFETCH(QString, description);
        QFETCH(QString, mark);
        QFETCH(QString, report);
        const TestTableFile start = record(9).pokeText(0, 2, "12").pokeText(0, 130, "Gate");
        Dtmf b(start, record(uint16_t(deviceType)).pokeText(0, 2, "12").pokeText(0, 130, "Gate"));
        b.load();
        QVERIFY(showEditor(&b.editor));
        auto* edit = b.child<QLineEdit>("txtDtmfDescription");
        GuiTest::typeInto(edit, description);
        QCOMPARE(GuiTest::markOf(edit), mark);
        QCOMPARE(lastReport(b.spy), report);
        QCOMPARE(TestBytes::hex(b.edited.mid(130, description.size() + 1)),
                 TestBytes::hex(description.toLatin1() + '\0'));
    }

    // Type 12: text at 4; destination k enabled at 131 + k, port at 134 + 2k, address at 140 + 4k.
    void loggerLoad()
    {
        TestTableFile r = logger("Door open");
        // Destination 2 alone is enabled, so a mix-up of the numbering shows: its flag is at 133,
        // its port at 138 and its address at 148.
        setDestination(r, 2, {192, 168, 1, 50}, 50010);
        Logger b(r, r);
        b.load();
        QCOMPARE(b.child<QLineEdit>("txtMessageToSend")->text(), QString("Door open"));
        for (int k = 1; k <= 4; ++k) {
            const QByteArray n = QByteArray::number(k);
            auto* box = b.child<QCheckBox>("chkEnable_Sw" + n);
            auto* ip = b.child<QLineEdit>("txtSw" + n + "_IpAddress");
            auto* port = b.child<QLineEdit>("txtSw" + n + "_ListenPort");
            QCOMPARE(box->text(), QString::fromLatin1("Lumaq Logger " + n));
            QCOMPARE(box->isChecked(), k == 2);
            QCOMPARE(ip->isEnabled(), k == 2);
            QCOMPARE(port->isEnabled(), k == 2);
            QCOMPARE(ip->text(), QString(k == 2 ? "192.168.1.50" : ""));
            // A disabled destination has empty, greyed-out boxes and no warning; the empty values
            // are not judged as an address or a port.
            QCOMPARE(port->text(), QString(k == 2 ? "50010" : ""));
            QVERIFY(!b.warns("lblSw" + n + "_IpOrPort__Warnings"));
        }
        QVERIFY(!b.warns("lblMessageToSend__Warnings"));
        // This load reports twice with the same result, where the other editors in these tests
        // report once.
        QCOMPARE(reports(b.spy), (QStringList{"ft", "ft"}));
        QCOMPARE(b.edited, bytes(r));
    }

    void loggerAddressesAndPorts_data()
    {
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("valid");
        QTest::newRow("224.0.0.1") << 1 << "224.0.0.1"
                                   << "50010" << false;
        QTest::newRow("0.0.0.0") << 1 << "0.0.0.0"
                                 << "50010" << false;
        QTest::newRow("1.1.1.1") << 1 << "1.1.1.1"
                                 << "50010" << false;
        QTest::newRow("172.20.0.1") << 1 << "172.20.0.1"
                                    << "50010" << false;
        QTest::newRow("10.0.0.255") << 1 << "10.0.0.255"
                                    << "50010" << false;
        // 254 is taken as the last part and 255 refused; in the same way 223 is taken as the first
        // part and 224 refused.
        QTest::newRow("10.0.0.254") << 1 << "10.0.0.254"
                                    << "50010" << true;
        QTest::newRow("223.1.1.1") << 1 << "223.1.1.1"
                                   << "50010" << true;
        QTest::newRow("port 2") << 1 << "10.0.0.254"
                                << "2" << false;
        QTest::newRow("port 65501") << 1 << "10.0.0.254"
                                    << "65501" << false;
        // Ports are taken from 3 to 65500: the rows with 2 and 65501 lie just outside. The SIP
        // address editor has other limits and takes 65510.
        QTest::newRow("port 3") << 1 << "10.0.0.254"
                                << "3" << true;
        QTest::newRow("port 65500") << 1 << "10.0.0.254"
                                    << "65500" << true;
        QTest::newRow("destination 4 alone bad") << 4 << "10.0.0.255"
                                                 << "50010" << false;
        QTest::newRow("destination 4 good") << 4 << "10.0.0.4"
                                            << "4444" << true;
    }

    void loggerAddressesAndPorts()
    {
        QFETCH(int, destination);
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(bool, valid);
        TestTableFile r = logger("Door open");
        setDestination(r, 1, {192, 168, 1, 50}, 50010);
        // The first and the last destination are both enabled, so that a change in one can be
        // checked against the warning label of the other.
        setDestination(r, 4, {192, 168, 1, 54}, 50014);
        Logger b(r, r);
        b.load();
        QVERIFY(showEditor(&b.editor));
        const QByteArray n = QByteArray::number(destination);
        GuiTest::typeInto(b.child<QLineEdit>("txtSw" + n + "_IpAddress"), address);
        GuiTest::typeInto(b.child<QLineEdit>("txtSw" + n + "_ListenPort"), port);
        QCOMPARE(b.warns("lblSw" + n + "_IpOrPort__Warnings"), !valid);
        QCOMPARE(b.warns(destination == 1 ? "lblSw4_IpOrPort__Warnings" : "lblSw1_IpOrPort__Warnings"),
                 false);
        // One refused destination is enough to make the whole record invalid, even though the
        // other is in order.
        QCOMPARE(lastReport(b.spy), QString(valid ? "tt" : "tf"));
        // For destination 4 this gives the address at 156 and the port at 142, with the same
        // formula as setDestination().
        const int ipAt = 140 + 4 * destination;
        const int portAt = 134 + 2 * destination;
        if (valid) {
            unsigned char ip[4];
            const QStringList parts = address.split('.');
            for (int i = 0; i < 4; ++i)
                ip[i] = uint8_t(parts.at(i).toInt());
            QCOMPARE(TestBytes::hex(b.edited.mid(ipAt, 4)),
                     TestBytes::hex(QByteArray(reinterpret_cast<char*>(ip), 4)));
            QCOMPARE(TestBytes::hex(b.edited.mid(portAt, 2)),
                     TestBytes::hex(TestBytes::u16Le(uint16_t(port.toUInt()))));
            QCOMPARE(GuiTest::markOf(b.child<QLineEdit>("txtSw" + n + "_IpAddress")), QString("changed"));
        } else {
            // No field is marked while a value is refused.
            QCOMPARE(GuiTest::markOf(b.child<QLineEdit>("txtSw" + n + "_IpAddress")), QString("plain"));
        }
    }

    void loggerTextAtItsLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        // The field has 128 bytes, 4 to 131, so 127 characters and the NUL fill it to the last
        // byte.
        QTest::newRow("127 characters") << QString(127, 'm') << QByteArray(127, 'm');
        QTest::newRow("128 characters typed, 127 kept") << QString(128, 'm') << QByteArray(127, 'm');
        // è is one byte in Latin-1, so 126 + 1 still fits. As UTF-8 it would need two, and the
        // text would reach 128 bytes without room for the NUL.
        QTest::newRow("non-ASCII last") << QString(126, 'm') + "è" << QByteArray(126, 'm') + "\xE8";
    }

    void loggerTextAtItsLimit()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        TestTableFile r = logger("Door open");
        setDestination(r, 1, {192, 168, 1, 50}, 50010);
        Logger b(r, r);
        b.load();
        QVERIFY(showEditor(&b.editor));
        GuiTest::typeInto(b.child<QLineEdit>("txtMessageToSend"), typed);
        QCOMPARE(TestBytes::hex(b.edited.mid(4, 128)), TestBytes::hex(stored + '\0'));
        // The destinations begin right behind the text. A terminator written one byte too far
        // would land on 132 and switch destination 1 off.
        QCOMPARE(TestBytes::hex(b.edited.mid(132, 28)), TestBytes::hex(bytes(r).mid(132, 28)));
        QCOMPARE(lastReport(b.spy), QString("tt"));
    }

    void loggerEmptyTextKeepsTheLastOne()
    {
        TestTableFile r = logger("Door open");
        setDestination(r, 1, {192, 168, 1, 50}, 50010);
        Logger b(r, r);
        b.load();
        QVERIFY(showEditor(&b.editor));
        auto* text = b.child<QLineEdit>("txtMessageToSend");
        // Hi gives the record a last valid text that differs from the loaded one, so the check can
        // tell keeping Hi from going back to Door open.
        GuiTest::typeInto(text, "Hi");
        GuiTest::typeInto(text, "");
        QVERIFY(b.warns("lblMessageToSend__Warnings"));
        QCOMPARE(lastReport(b.spy), QString("tf"));
        QCOMPARE(TestBytes::hex(b.edited.mid(4, 3)), TestBytes::hex(QByteArray("Hi\0", 3)));
    }

    void loggerCheckBoxes()
    {
        TestTableFile r = logger("Door open");
        setDestination(r, 1, {192, 168, 1, 50}, 50010);
        // Destination 3 holds an enabled byte other than 1: it reads as disabled.
        r.pokeByte(0, 134, 2);
        Logger b(r, r);
        b.load();
        QVERIFY(showEditor(&b.editor));
        // Clearing a destination the device has enabled, nothing else changed: no change counted.
        GuiTest::click(b.child<QCheckBox>("chkEnable_Sw1"));
        // The flag goes to 0 and the boxes are emptied, but the port at 136 and the address at 144
        // stay in the record.
        QCOMPARE(uint8_t(b.edited.at(132)), uint8_t(0));
        QCOMPARE(TestBytes::hex(b.edited.mid(136, 2)), TestBytes::hex(TestBytes::u16Le(50010)));
        QCOMPARE(TestBytes::hex(b.edited.mid(144, 4)), TestBytes::hex(TestBytes::of({192, 168, 1, 50})));
        QVERIFY(!b.child<QLineEdit>("txtSw1_IpAddress")->isEnabled());
        QCOMPARE(b.child<QLineEdit>("txtSw1_IpAddress")->text(), QString());
        QCOMPARE(lastReport(b.spy), QString("ft"));

        // Ticking starts the destination on 0.0.0.0 and 50010: refused until an address is typed.
        GuiTest::click(b.child<QCheckBox>("chkEnable_Sw3"));
        QCOMPARE(uint8_t(b.edited.at(134)), uint8_t(1));
        QCOMPARE(b.child<QLineEdit>("txtSw3_IpAddress")->text(), QString("0.0.0.0"));
        QCOMPARE(b.child<QLineEdit>("txtSw3_ListenPort")->text(), QString("50010"));
        // The starting port is already in the record while the report is "tf", unlike typed
        // entries, which are held back when refused. For destination 3 the port is at 134 + 6 =
        // 140 and the address at 140 + 12 = 152.
        QCOMPARE(TestBytes::hex(b.edited.mid(140, 2)), TestBytes::hex(TestBytes::u16Le(50010)));
        QVERIFY(b.warns("lblSw3_IpOrPort__Warnings"));
        QCOMPARE(lastReport(b.spy), QString("tf"));
        GuiTest::typeInto(b.child<QLineEdit>("txtSw3_IpAddress"), "10.1.1.3");
        QCOMPARE(TestBytes::hex(b.edited.mid(152, 4)), TestBytes::hex(TestBytes::of({10, 1, 1, 3})));
        QCOMPARE(lastReport(b.spy), QString("tt"));
    }

    // Type 13: apartment number at 4.
    void aptIdFreshRecordIsInvalid()
    {
        // A number on the device does not help: the edited record's own field is empty, and that
        // is what gets judged.
        AptId b(record(13), record(13).pokeText(0, 4, "12"));
        b.load();
        QVERIFY(b.warns("lblApt_ID__Warnings"));
        QCOMPARE(b.child<QLabel>("lblApt_ID__Warnings")->text(), QString("Apt No. cannot be blank"));
        QCOMPARE(reports(b.spy), QStringList{"tf"});
        QCOMPARE(b.edited, bytes(record(13)));
    }

    void aptIdCleaning_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("lower case") << "1a2f"
                                    << "1A2F";
        QTest::newRow("dash") << "12-34"
                              << "1234";
        QTest::newRow("seventh character") << "ABC1234"
                                           << "ABC123";
        // The number is text, so leading zeros are part of it; converting it to an integer would
        // turn 007 into 7.
        QTest::newRow("leading zero") << "007"
                                      << "007";
        // è is dropped here, while the SIP descriptions and the logger text keep it.
        QTest::newRow("non-ASCII") << "1è2"
                                   << "12";
    }

    void aptIdCleaning()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // 0x5A at offset 20 stands clear of the six characters and their NUL at 4 to 10; it must
        // survive the store.
        const TestTableFile start = record(13).pokeText(0, 4, "99").pokeByte(0, 20, 0x5A);
        AptId b(start, start);
        b.load();
        QVERIFY(showEditor(&b.editor));
        auto* box = b.child<QLineEdit>("txtAptID_ToCall");
        GuiTest::typeInto(box, typed);
        QCOMPARE(box->text(), kept);
        QCOMPARE(TestBytes::hex(b.edited.mid(4, kept.size() + 1)), TestBytes::hex(kept.toLatin1() + '\0'));
        QCOMPARE(uint8_t(b.edited.at(20)), uint8_t(0x5A));
        QCOMPARE(lastReport(b.spy), QString("tt"));
        QCOMPARE(GuiTest::markOf(box), QString("changed"));
    }

    void aptIdCharacterInsideAFullNumberPushesTheLastOut()
    {
        const TestTableFile start = record(13).pokeText(0, 4, "123456");
        AptId b(start, start);
        b.load();
        QVERIFY(showEditor(&b.editor));
        auto* box = b.child<QLineEdit>("txtAptID_ToCall");
        box->setFocus();
        // The result shows the length limit acting before the character filter. The x goes in
        // behind 12 and makes 12x3456, the cut to six characters leaves 12x345, and dropping the x
        // leaves 12345. Dropping it first would have kept the 6.
        box->setCursorPosition(2);
        QTest::keyClick(box, 'x');
        QCOMPARE(box->text(), QString("12345"));
        // Seven bytes reach to offset 10, so the old 6 at offset 9 must be overwritten by a NUL.
        QCOMPARE(TestBytes::hex(b.edited.mid(4, 7)), TestBytes::hex(QByteArray("12345\0\0", 7)));
    }

    // Type 14: button index at 2.
    void aptIdxLoad_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("deviceStored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("report");
        // Index 40 is the first internal button, because 0 to 39 stand for the external buttons 1
        // to 40.
        QTest::newRow("fresh over another type") << 40 << 1 << 0 << "BUTTON INT. 1"
                                                 << "tt";
        QTest::newRow("fresh over the same record") << 40 << 14 << 40 << "BUTTON INT. 1"
                                                    << "ft";
        QTest::newRow("fresh over another index") << 40 << 14 << 3 << "BUTTON INT. 1"
                                                  << "tt";
        QTest::newRow("external 40") << 39 << 14 << 39 << "BUTTON EXT. 40"
                                     << "ft";
        // The list ends at index 41. A stored 42 selects nothing and the text is empty, but the
        // record is not repaired and equal records still report "ft".
        QTest::newRow("index 42 stays as stored") << 42 << 14 << 42 << ""
                                                  << "ft";
        QTest::newRow("index 65535 stays as stored") << 65535 << 14 << 65535 << ""
                                                     << "ft";
    }

    void aptIdxLoad()
    {
        QFETCH(int, stored);
        QFETCH(int, deviceType);
        QFETCH(int, deviceStored);
        QFETCH(QString, shown);
        QFETCH(QString, report);
        const TestTableFile e = record(14).pokeU16Le(0, 2, uint16_t(stored));
        AptIdx b(e, record(uint16_t(deviceType)).pokeU16Le(0, 2, uint16_t(deviceStored)));
        b.load();
        auto* combo = b.child<QComboBox>("cmbChooseButton");
        QCOMPARE(combo->count(), 42);
        QCOMPARE(combo->itemText(0), QString("BUTTON EXT. 1"));
        QCOMPARE(combo->itemText(39), QString("BUTTON EXT. 40"));
        QCOMPARE(combo->itemText(41), QString("BUTTON INT. 2"));
        QCOMPARE(combo->currentText(), shown);
        QCOMPARE(reports(b.spy), QStringList{report});
        QCOMPARE(b.edited, bytes(e));
    }

    void aptIdxPick_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("stored");
        QTest::newRow("external 1") << 0 << 0;
        QTest::newRow("external 40") << 39 << 39;
        QTest::newRow("internal 2") << 41 << 41;
    }

    void aptIdxPick()
    {
        QFETCH(int, index);
        QFETCH(int, stored);
        // 42 has no entry, so the chooser starts empty and the first pick is a real change in all
        // three rows.
        const TestTableFile e = record(14).pokeU16Le(0, 2, 42);
        AptIdx b(e, record(14).pokeU16Le(0, 2, 40));
        b.load();
        QVERIFY(showEditor(&b.editor));
        auto* combo = b.child<QComboBox>("cmbChooseButton");
        QVERIFY(GuiTest::pickComboItem(combo, index));
        QCOMPARE(TestBytes::hex(b.edited.mid(2, 2)), TestBytes::hex(TestBytes::u16Le(uint16_t(stored))));
        // At most two bytes may differ, the width of the field. From 42 to 39 it is one, since the
        // high byte is 0 in both.
        QCOMPARE(changedOffsets(bytes(e), b.edited).size() <= 2, true);
        QCOMPARE(GuiTest::markOf(combo), QString("changed"));
        QCOMPARE(lastReport(b.spy), QString("tt"));
        // Index 40 is the device's value, so the mark goes and the report falls back to "ft",
        // though the record started with 42.
        QVERIFY(GuiTest::pickComboItem(combo, 40));
        QCOMPARE(GuiTest::markOf(combo), QString("plain"));
        QCOMPARE(lastReport(b.spy), QString("ft"));
    }
};

// QTEST_MAIN sets up a QApplication, which the widgets and the clipboard used by paste() need.
QTEST_MAIN(TestActionTextEditors)
#include "tst_action_text_editors.moc"
