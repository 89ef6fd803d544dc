/*
 * Loads the editors with hand-made records and candidate lists, picks entries as a user would, and
 * compares the record bytes, the marks and the reports. Each bench owns two byte buffers, the
 * edited record and the device's copy, and the editor writes its changes straight into the first.
 * A load must leave the record alone; only a pick or the Solve button changes it. The last test
 * goes through the whole slot editor instead, so that the candidates come from a device list.
 */
#include "actioneditortest.h"

#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"

#include "panels/widget_action__start_camera_recall_settings.h"
#include "panels/widget_action__start_intercom_call_settings.h"
#include "panels/widget_action__trig_remote_relay_settings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace ActionTest;

using Candidates = QVector<address_book_device_info_typedef>;
// Lets a candidate list be a column of test data, stored by addColumn and read back by QFETCH.
Q_DECLARE_METATYPE(Candidates)

namespace {

const char kFoundHeading[] = "<b>NORVA DEVICE PARAMETERS</b><br>";
const char kNotFoundHeading[] = "<b>DEVICE NOT FOUND ON NETWORK</b><br>";

// A type 5 or 6 record aimed at a device: ID at 2, address at 4, description at 8, port at 136.
TestTableFile target(uint16_t type, uint16_t id, std::initializer_list<uint8_t> ip,
                     const QByteArray& description, uint16_t port = 1002)
{
    // Numbers are little-endian: ID 101 gives the bytes 65 00 at offset 2, and port 1002 gives EA
    // 03 at offset 136.
    return record(type)
        .pokeU16Le(0, 2, id)
        .poke(0, 4, TestBytes::of(ip))
        .pokeText(0, 8, description)
        .pokeU16Le(0, 136, port);
}

// A type 3 record: ID at 2, output at 4, address at 8, description at 12, output name at 140, port
// at 268.
TestTableFile remoteRelay(uint16_t id, std::initializer_list<uint8_t> ip, const QByteArray& description,
                          uint32_t output, const QByteArray& name)
{
    // The output number takes four bytes at offset 4, so the address and the description lie four
    // bytes further on than in target().
    return record(3)
        .pokeU16Le(0, 2, id)
        .pokeU32Le(0, 4, output)
        .poke(0, 8, TestBytes::of(ip))
        .pokeText(0, 12, description)
        .pokeText(0, 140, name)
        .pokeU16Le(0, 268, 1002);
}

QStringList entries(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The type 5 or type 6 editor over two records.
struct TargetBench
{
    int type;
    // The editor gets pointers into these buffers, so they must live as long as it is in use and
    // must not be reassigned after load().
    QByteArray edited;
    QByteArray device;
    widget_action__start_camera_recall_settings cameraRecall;
    widget_action__start_intercom_call_settings intercomCall;
    // Members are initialised in the order of declaration. The editor pointer needs the two
    // widgets above, and the chooser and the spy need the editor pointer, so this order must stay.
    QWidget* editor;
    QComboBox* chooser;
    QSignalSpy spy;

    // The spy takes the signal by name, because the editor is held as a plain QWidget pointer, a
    // type that doesn't declare it. Both widgets are always built, but only the one for the type
    // is loaded.
    TargetBench(int t, const TestTableFile& e, const TestTableFile& d)
        : type(t), edited(bytes(e)), device(bytes(d)),
          editor(t == 5 ? static_cast<QWidget*>(&cameraRecall) : static_cast<QWidget*>(&intercomCall)),
          chooser(editor->findChild<QComboBox*>(t == 5 ? "cmbChooseDoorPanel" : "cmbIntercom")),
          spy(editor, SIGNAL(ActionParameters_Changed(bool, bool)))
    {
    }

    void load(const Candidates& candidates)
    {
        if (type == 5) {
            using Layout = action_settings__start_camera_recall_typedef;
            // data() detaches the buffer from any shared copy, so writing to the edited record
            // can't alter the device's copy.
            cameraRecall.SetWidgetParameters(reinterpret_cast<Layout*>(edited.data()),
                                             reinterpret_cast<Layout*>(device.data()), candidates);
        } else {
            using Layout = action_settings__start_intercom_call_typedef;
            intercomCall.SetWidgetParameters(reinterpret_cast<Layout*>(edited.data()),
                                             reinterpret_cast<Layout*>(device.data()), candidates);
        }
    }
};

// The type 3 editor over two records.
struct RelayBench
{
    QByteArray edited;
    QByteArray device;
    widget_action__trig_remote_relay_settings editor;
    QSignalSpy spy{&editor, &ActionEditorBase::ActionParameters_Changed};
    // These pointers are looked up by object name in the editor declared above them, which must
    // therefore be constructed first.
    QComboBox* devices = editor.findChild<QComboBox*>("cmbChooseDevice");
    QComboBox* outputs = editor.findChild<QComboBox*>("cmbChooseRelay");
    QLabel* wrongName = editor.findChild<QLabel*>("lblFixRelayName");
    QPushButton* solve = editor.findChild<QPushButton*>("btnFixRelayName");

    RelayBench(const TestTableFile& e, const TestTableFile& d) : edited(bytes(e)), device(bytes(d)) {}
    void load(const Candidates& candidates)
    {
        using Layout = action_settings__trig_remote_relay_typedef;
        editor.SetWidgetParameters(reinterpret_cast<Layout*>(edited.data()),
                                   reinterpret_cast<Layout*>(device.data()), candidates);
    }
};

// Data for the tests that differ by action type alone; each such test runs once for type 5 and
// once for type 6.
void targetTypes()
{
    QTest::addColumn<int>("type");
    QTest::newRow("camera recall") << 5;
    QTest::newRow("intercom call") << 6;
}

} // namespace

// The editors of actions aimed at another device: remote output (3), camera recall (5) and
// intercom call (6), and their candidate lists from the device list.
class TestActionDeviceEditors : public QObject
{
    Q_OBJECT

private slots:
    void targetLoad_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("stored"); // description
        QTest::addColumn<Candidates>("candidates");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("report");
        // Each case is added for both types, with the type in the row name to keep the names
        // unique.
        for (int type : {5, 6}) {
            // With no candidate the stored device still gets an entry, built from the record
            // itself, and the report stays unchanged and valid.
            QTest::addRow("%d: no candidates", type) << type << QByteArray("Gate") << Candidates()
                                                     << QStringList{"Gate  (Not Found)"} << 0 << "ft";
            QTest::addRow("%d: found", type) << type << QByteArray("Gate")
                                             << Candidates{candidate(99, {192, 168, 1, 99}, "Back"),
                                                           candidate(101, {192, 168, 1, 101}, "Gate")}
                                             << QStringList{"Back", "Gate"} << 1 << "ft";
            // ID and address match here but the description doesn't, and that is enough to count
            // as not found. The stored device then comes first and stays selected, and the
            // candidate follows as a separate entry.
            QTest::addRow("%d: description changed", type)
                << type << QByteArray("Gate") << Candidates{candidate(101, {192, 168, 1, 101}, "Gate North")}
                << QStringList{"Gate  (Not Found)", "Gate North"} << 0 << "ft";
            QTest::addRow("%d: address changed", type)
                << type << QByteArray("Gate") << Candidates{candidate(101, {192, 168, 1, 111}, "Gate")}
                << QStringList{"Gate  (Not Found)", "Gate"} << 0 << "ft";
            QTest::addRow("%d: listed twice, the later wins", type)
                << type << QByteArray("Gate")
                << Candidates{candidate(101, {192, 168, 1, 101}, "Gate"),
                              candidate(101, {192, 168, 1, 101}, "Gate")}
                << QStringList{"Gate", "Gate"} << 1 << "ft";
            // A description filling its 128 bytes, no NUL: read within its field, not into the port.
            QTest::addRow("%d: unterminated description", type)
                << type << QByteArray(128, 'G')
                << Candidates{candidate(101, {192, 168, 1, 101}, QString(128, 'G'))}
                << QStringList{QString(128, 'G')} << 0 << "ft";
            // The record holds one byte, E0, for the last letter, while the candidate has Unicode
            // text. They match only if the stored bytes are decoded before comparing.
            QTest::addRow("%d: non-ASCII description", type)
                << type << QByteArray("Citt\xE0") << Candidates{candidate(101, {192, 168, 1, 101}, "Città")}
                << QStringList{"Città"} << 0 << "ft";
        }
    }

    void targetLoad()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, stored);
        QFETCH(Candidates, candidates);
        QFETCH(QStringList, entries);
        QFETCH(int, current);
        QFETCH(QString, report);
        const TestTableFile r = target(uint16_t(type), 101, {192, 168, 1, 101}, stored);
        // The same record serves as edited copy and as device copy, so the expected mark is plain
        // and the changed flag false.
        TargetBench b(type, r, r);
        b.load(candidates);
        // The leading colons reach the helper function, which the fetched variable of the same
        // name hides.
        QCOMPARE(::entries(b.chooser), entries);
        QCOMPARE(b.chooser->currentIndex(), current);
        QCOMPARE(GuiTest::markOf(b.chooser), QString("plain"));
        // The whole list is compared, so a load must report exactly once.
        QCOMPARE(reports(b.spy), QStringList{report});
        QCOMPARE(b.edited, bytes(r));
    }

    void targetToolTips_data() { targetTypes(); }

    void targetToolTips()
    {
        QFETCH(int, type);
        // A zeroed record and no candidates: one entry, its text the marker alone.
        TargetBench zero(type, record(uint16_t(type)), record(uint16_t(type)));
        zero.load({});
        QCOMPARE(entries(zero.chooser), QStringList{"  (Not Found)"});
        QCOMPARE(zero.chooser->itemData(0, Qt::ToolTipRole).toString(),
                 QString(kNotFoundHeading) + "ID:  0<br>IP:  0.0.0.0<br>DESCRIPTION:  ");
        QCOMPARE(reports(zero.spy), QStringList{"ft"});

        const TestTableFile r = target(uint16_t(type), 12, {192, 168, 0, 12}, "Entrance");
        TargetBench b(type, r, r);
        b.load({candidate(12, {192, 168, 0, 12}, "Entrance"),
                candidate(13, {192, 168, 0, 13}, "<b>Back</b> & Co")});
        QCOMPARE(b.chooser->itemData(0, Qt::ToolTipRole).toString(),
                 QString(kFoundHeading) + "ID:  12<br>IP:  192.168.0.12<br>DESCRIPTION:  Entrance");
        // The tool tip is rich text, so markup characters in a description must be escaped in it.
        // The entry text is plain and keeps them as they are, which the last check covers.
        QCOMPARE(b.chooser->itemData(1, Qt::ToolTipRole).toString(),
                 QString(kFoundHeading) +
                     "ID:  13<br>IP:  192.168.0.13<br>DESCRIPTION:  &lt;b&gt;Back&lt;/b&gt; &amp; Co");
        QCOMPARE(b.chooser->itemText(1), QString("<b>Back</b> & Co"));
    }

    void targetPick_data() { targetTypes(); }

    void targetPick()
    {
        QFETCH(int, type);
        // The description field holds a pattern behind its first 32 bytes, which a pick leaves.
        TestTableFile start = target(uint16_t(type), 101, {192, 168, 1, 101}, "Gate");
        // Bytes 40 to 135 are the rest of the description field, after the 32 bytes from offset 8
        // and before the port at 136.
        for (int i = 40; i < 136; ++i)
            start.pokeByte(0, i, 0x5A);
        TargetBench b(type, start, start);
        // The stored description "Gate" matches neither candidate, so the entries are the stored
        // device at 0, "Gate North" at 1 and "Yard" at 2.
        b.load({candidate(101, {192, 168, 1, 101}, "Gate North"), candidate(150, {10, 1, 2, 3}, "Yard")});
        QVERIFY(showEditor(b.editor));
        QCOMPARE(b.chooser->currentIndex(), 0);

        QVERIFY(GuiTest::pickComboItem(b.chooser, 2));
        TestTableFile yard = start;
        // A pick writes the ID, the address and 32 bytes of description: 4 letters and 28 zeros
        // here. The pattern behind them must survive.
        yard.pokeU16Le(0, 2, 150)
            .poke(0, 4, TestBytes::of({10, 1, 2, 3}))
            .poke(0, 8, QByteArray("Yard", 4) + QByteArray(28, '\0'));
        QCOMPARE(TestBytes::hex(b.edited), TestBytes::hex(bytes(yard)));
        QCOMPARE(GuiTest::markOf(b.chooser), QString("changed"));
        QCOMPARE(lastReport(b.spy), QString("tt"));

        QVERIFY(GuiTest::pickComboItem(b.chooser, 1));
        TestTableFile north = start;
        // Built from start and not from yard. ID and address must be the stored ones again, and no
        // byte of the previous pick may remain.
        north.poke(0, 8, QByteArray("Gate North", 10) + QByteArray(22, '\0'));
        QCOMPARE(TestBytes::hex(b.edited), TestBytes::hex(bytes(north)));
        QCOMPARE(lastReport(b.spy), QString("tt"));

        // The stored device again: everything as on the device, nothing marked.
        QVERIFY(GuiTest::pickComboItem(b.chooser, 0));
        // The first 136 bytes run up to the port, so the restored description and the pattern
        // behind it are both covered.
        QCOMPARE(TestBytes::hex(b.edited.left(136)), TestBytes::hex(bytes(start).left(136)));
        QCOMPARE(GuiTest::markOf(b.chooser), QString("plain"));
        QCOMPARE(lastReport(b.spy), QString("ft"));
    }

    void targetPickCutsTheDescription_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QByteArray>("stored");
        const QString thirty(30, 'x');
        // A stored description has at most 31 bytes plus a terminating NUL. The 30 letters and one
        // accented letter, a single byte in the record, use exactly 31.
        QTest::newRow("31 bytes fit") << thirty + "à" << QByteArray(30, 'x') + "\xE0";
        // One character more than fits: the second accented letter would be byte 32, where the NUL
        // belongs, so it is dropped.
        QTest::newRow("non-ASCII at the limit") << thirty + "àè" << QByteArray(30, 'x') + "\xE0";
        QTest::newRow("40 characters") << QString(40, 'y') << QByteArray(31, 'y');
    }

    void targetPickCutsTheDescription()
    {
        QFETCH(QString, description);
        QFETCH(QByteArray, stored);
        const TestTableFile start = target(5, 101, {192, 168, 1, 101}, "Gate");
        TargetBench b(5, start, start);
        b.load({candidate(101, {192, 168, 1, 101}, "Gate"), candidate(102, {192, 168, 1, 102}, description)});
        QVERIFY(showEditor(b.editor));
        QVERIFY(GuiTest::pickComboItem(b.chooser, 1));
        // The expected text is padded with zeros to 32 bytes, so the terminator is checked as well
        // as the letters.
        QCOMPARE(TestBytes::hex(b.edited.mid(8, 32)),
                 TestBytes::hex(stored + QByteArray(32 - stored.size(), '\0')));
    }

    void targetPortOtherThan1002StaysMarked()
    {
        const TestTableFile stored = target(6, 201, {192, 168, 1, 201}, "Flat 1", 1002);
        const TestTableFile device = target(6, 201, {192, 168, 1, 201}, "Flat 1", 5060);
        TargetBench b(6, stored, device);
        b.load({candidate(201, {192, 168, 1, 201}, "Flat 1"), candidate(202, {192, 168, 1, 202}, "Flat 2")});
        // The port is the only difference between the two records, and it makes the load itself
        // report a change.
        QCOMPARE(lastReport(b.spy), QString("tt"));
        QCOMPARE(GuiTest::markOf(b.chooser), QString("changed"));
        QVERIFY(showEditor(b.editor));
        // Picking another device and returning restores the ID, address and description, but the
        // port still differs from the device's 5060, so the mark must not clear.
        QVERIFY(GuiTest::pickComboItem(b.chooser, 1));
        QVERIFY(GuiTest::pickComboItem(b.chooser, 0));
        QCOMPARE(GuiTest::markOf(b.chooser), QString("changed"));
        QCOMPARE(lastReport(b.spy), QString("tt"));
        // Port 1002 is stored as EA 03, and EA plus 03 shifted by eight bits gives 1002 again. The
        // cast to uint8_t keeps EA from being sign-extended where char is signed.
        QCOMPARE(uint16_t(uint8_t(b.edited.at(136)) | uint8_t(b.edited.at(137)) << 8), uint16_t(1002));
    }

    void remoteRelayNotFound()
    {
        const TestTableFile r = remoteRelay(101, {192, 168, 1, 101}, "Gate", 2, "Light");
        RelayBench b(r, r);
        b.load({});
        QCOMPARE(entries(b.devices), QStringList{"Gate  (Not Found)"});
        QCOMPARE(b.devices->currentIndex(), 0);
        QCOMPARE(b.devices->itemData(0, Qt::ToolTipRole).toString(),
                 QString(kNotFoundHeading) + "ID:  101<br>IP:  192.168.1.101<br>DESCRIPTION:  Gate");
        // With no candidate to supply output names, the stored name appears for output 2 and a
        // generic one for output 1.
        QCOMPARE(entries(b.outputs), (QStringList{"1 -  Relay 1", "2 -  Light"}));
        QCOMPARE(b.outputs->currentIndex(), 1);
        // There is no listed device to compare the stored name with, so neither the warning nor
        // the Solve button is shown.
        QVERIFY(!b.wrongName->isVisibleTo(&b.editor));
        QVERIFY(!b.solve->isVisibleTo(&b.editor));
        QCOMPARE(reports(b.spy), QStringList{"ft"});
        QCOMPARE(b.edited, bytes(r));
    }

    void remoteRelayDescriptionChanged()
    {
        const TestTableFile r = remoteRelay(101, {192, 168, 1, 101}, "Gate", 2, "Light");
        RelayBench b(r, r);
        b.load({candidate(101, {192, 168, 1, 101}, "Gate North", "Lock", "Light")});
        QCOMPARE(entries(b.devices), (QStringList{"Gate  (Not Found)", "Gate North"}));
        QCOMPARE(b.devices->currentIndex(), 0);
        QVERIFY(showEditor(&b.editor));
        QVERIFY(GuiTest::pickComboItem(b.devices, 1));
        TestTableFile north = r;
        north.poke(0, 12, QByteArray("Gate North", 10) + '\0');
        QCOMPARE(TestBytes::hex(b.edited), TestBytes::hex(bytes(north)));
        QCOMPARE(entries(b.outputs), (QStringList{"1 -  Lock", "2 -  Light"}));
        // Index 1 is output 2: the combo box counts from 0, the record from 1. The pick keeps the
        // output number.
        QCOMPARE(b.outputs->currentIndex(), 1);
        // The only bytes that differ are the description's. They mark the output chooser, while
        // the device chooser stays plain because ID and address are unchanged.
        QCOMPARE(GuiTest::markOf(b.devices), QString("plain"));
        QCOMPARE(GuiTest::markOf(b.outputs), QString("changed"));
        QCOMPARE(lastReport(b.spy), QString("tt"));
        // Back to the stored entry: the stored values again.
        QVERIFY(GuiTest::pickComboItem(b.devices, 0));
        // 17 bytes cover the type, ID, output and address, 12 in all, and "Gate" with its NUL.
        // Bytes behind the NUL are not compared.
        QCOMPARE(TestBytes::hex(b.edited.left(17)), TestBytes::hex(bytes(r).left(17)));
        QCOMPARE(TestBytes::hex(b.edited.mid(140, 6)), TestBytes::hex(QByteArray("Light\0", 6)));
        QCOMPARE(lastReport(b.spy), QString("ft"));
    }

    void remoteRelayWrongNameIsSolved()
    {
        const TestTableFile r = remoteRelay(101, {192, 168, 1, 101}, "Gate", 2, "Light");
        RelayBench b(r, r);
        // The device matches in ID, address and description, but its second output is called "Back
        // light" where the record says "Light".
        b.load({candidate(101, {192, 168, 1, 101}, "Gate", "Lock", "Back light")});
        QCOMPARE(entries(b.devices), QStringList{"Gate"});
        QCOMPARE(entries(b.outputs), (QStringList{"1 -  Lock", "2 -  Back light"}));
        // The selection follows the stored output number, so a wrong name doesn't lose it.
        QCOMPARE(b.outputs->currentIndex(), 1);
        QVERIFY(b.wrongName->isVisibleTo(&b.editor));
        QCOMPARE(b.wrongName->text(), QString("Relay name seems to be wrong"));
        QVERIFY(b.solve->isVisibleTo(&b.editor));
        QCOMPARE(b.solve->text(), QString("Solve"));
        QCOMPARE(reports(b.spy), QStringList{"ft"});
        QCOMPARE(b.edited, bytes(r)); // the load never changes the record

        QVERIFY(showEditor(&b.editor));
        GuiTest::click(b.solve);
        QCOMPARE(TestBytes::hex(b.edited.mid(140, 12)), TestBytes::hex(QByteArray("Back light\0\0", 12)));
        // "Back light" has ten characters and each differs from the byte it replaces, so exactly
        // offsets 140 to 149 change. Any other offset would mean that Solve touched another field.
        QCOMPARE(changedOffsets(bytes(r), b.edited),
                 (QVector<int>{140, 141, 142, 143, 144, 145, 146, 147, 148, 149}));
        QVERIFY(!b.wrongName->isVisibleTo(&b.editor));
        QVERIFY(!b.solve->isVisibleTo(&b.editor));
        QCOMPARE(GuiTest::markOf(b.outputs), QString("changed"));
        QCOMPARE(lastReport(b.spy), QString("tt"));
    }

    void remoteRelayNonAsciiNameIsRight()
    {
        // The stored name is compared in the device code page: "Cancello è" is right.
        const TestTableFile r = remoteRelay(101, {192, 168, 1, 101}, "Gate", 1, "Cancello \xE8");
        // Byte E8 is the accented letter of the candidate's name. Comparing it undecoded with
        // Unicode text would show the warning for a correct name.
        RelayBench b(r, r);
        b.load({candidate(101, {192, 168, 1, 101}, "Gate", "Cancello è", "Light")});
        QVERIFY(!b.wrongName->isVisibleTo(&b.editor));
        QCOMPARE(b.outputs->currentText(), QString("1 -  Cancello è"));
    }

    void remoteRelaySwitchKeepsTheOutputNumber()
    {
        const TestTableFile r = remoteRelay(101, {192, 168, 1, 101}, "Gate", 2, "Light");
        RelayBench b(r, r);
        // Like a description, the output name is cut to 31 bytes plus NUL, so the last letter is
        // lost in the record.
        const QString longName = QString(30, 'n') + "àè"; // 32 characters, 32 bytes
        b.load({candidate(101, {192, 168, 1, 101}, "Gate", "Lock", "Light"),
                candidate(102, {192, 168, 1, 102}, "Hall", "Door", longName)});
        QVERIFY(showEditor(&b.editor));
        QVERIFY(GuiTest::pickComboItem(b.devices, 1));
        // The expected record has Hall's ID, address and description, output number 2 as before,
        // and the name of Hall's own second output.
        const TestTableFile hall =
            remoteRelay(102, {192, 168, 1, 102}, "Hall", 2, QByteArray(30, 'n') + "\xE0");
        // The name starts at 140 and its NUL is at 171, so 180 bytes include the end of the cut
        // name and a few bytes behind it.
        QCOMPARE(TestBytes::hex(b.edited.left(180)), TestBytes::hex(bytes(hall).left(180)));
        // The chooser shows the candidate's full name, although the record holds the cut one.
        QCOMPARE(b.outputs->currentText(), "2 -  " + longName);
        QCOMPARE(GuiTest::markOf(b.devices), QString("changed"));
        QVERIFY(GuiTest::pickComboItem(b.outputs, 0));
        // Picking another output rewrites the number and the name together; index 0 is stored as
        // output 1.
        QCOMPARE(TestBytes::hex(b.edited.mid(4, 4)), TestBytes::hex(TestBytes::u32Le(1)));
        QCOMPARE(TestBytes::hex(b.edited.mid(140, 5)), TestBytes::hex(QByteArray("Door\0", 5)));
    }

    void remoteRelayWithoutOutputStartsOnOutput1()
    {
        const TestTableFile r = remoteRelay(101, {192, 168, 1, 101}, "Gate", 0, "");
        RelayBench b(r, r);
        b.load({candidate(101, {192, 168, 1, 101}, "Gate", "Lock", "Light"),
                candidate(102, {192, 168, 1, 102}, "Hall", "Door", "Lamp")});
        // Output number 0 matches no entry, so nothing is selected, and the name warning is
        // visible from the load on.
        QCOMPARE(b.outputs->currentIndex(), -1);
        QVERIFY(b.wrongName->isVisibleTo(&b.editor));
        QVERIFY(showEditor(&b.editor));
        QVERIFY(GuiTest::pickComboItem(b.devices, 1));
        // Number 0 can't be carried over to the new device. The first output is selected instead,
        // and its number and name go into the record, which also clears the warning.
        QCOMPARE(b.outputs->currentIndex(), 0);
        QCOMPARE(TestBytes::hex(b.edited.mid(4, 4)), TestBytes::hex(TestBytes::u32Le(1)));
        QCOMPARE(TestBytes::hex(b.edited.mid(140, 5)), TestBytes::hex(QByteArray("Door\0", 5)));
        QVERIFY(!b.wrongName->isVisibleTo(&b.editor));
    }

    // The slot editor's candidates: the device list without the edited device (by ID or address),
    // uninitialised devices and, for intercom calls, the 8116.
    void candidateLists_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("current");
        // The expected entries are in order of description, not of insertion: "Module" precedes
        // "Yard", though "Yard" is added first. Index 1 is the later of the two "Gate" entries.
        QTest::newRow("3: door panels and modules")
            << 3 << "cmbChooseDevice" << QStringList{"Gate", "Gate", "Module", "Yard"} << 1;
        QTest::newRow("5: door panels")
            << 5 << "cmbChooseDoorPanel" << QStringList{"Gate", "Gate", "Yard"} << 1;
        // Both the video intercom (0xAA) and the audio intercom (0xDD) count as intercoms. The
        // first one is selected.
        QTest::newRow("6: intercoms") << 6 << "cmbIntercom" << QStringList{"Flat 1", "Flat 2"} << 0;
    }

    void candidateLists()
    {
        QFETCH(int, type);
        QFETCH(QString, chooser);
        QFETCH(QStringList, entries);
        QFETCH(int, current);
        ScriptedPrompts prompts;
        // The slot starts with an action of type 1, so picking the tested type creates a new
        // record. The default site is left out because this test lists its own devices.
        FileSlot s(record(1).bytes(), QByteArray(), false);
        addDevice(s.devices, 1, 101, 0xBB, 18, {192, 168, 1, 101}, "Gate", "Lock", "Light");
        addDevice(s.devices, 2, 101, 0xBB, 18, {192, 168, 1, 101}, "Gate", "Lock", "Light"); // listed twice
        addDevice(s.devices, 3, 103, 0xBB, 16, {192, 168, 1, 103}, "Yard", "Gate", "Garage");
        addDevice(s.devices, 4, 150, 0xCC, 20, {192, 168, 1, 150}, "Module", "Out 1", "Out 2");
        addDevice(s.devices, 5, 65535, 0xBB, 18, {192, 168, 1, 160}, "New panel");  // not initialised
        addDevice(s.devices, 6, 100, 0xBB, 28, {192, 168, 1, 170}, "Same ID");      // the edited device's ID
        addDevice(s.devices, 7, 170, 0xBB, 28, {192, 168, 1, 100}, "Same address"); // its address
        addDevice(s.devices, 8, 201, 0xAA, 17, {192, 168, 1, 201}, "Flat 1");
        addDevice(s.devices, 9, 202, 0xDD, 22, {192, 168, 1, 202}, "Flat 2");
        addDevice(s.devices, 10, 203, 0xAA, 27, {192, 168, 1, 203}, "Flat 3 (8116)");
        // Type 0xEE belongs to none of the three lists, so this device must not appear in any of
        // them.
        addDevice(s.devices, 11, 204, 0xEE, 23, {192, 168, 1, 204}, "Interface");
        s.load(17);
        QVERIFY(showEditor(&s.slot));
        // The row is found by action type, so the test doesn't depend on where the model's list
        // places it.
        QVERIFY(GuiTest::pickComboItem(s.chooser(), s.rowOf(uint16_t(type))));
        // Changing the action type must not have raised a prompt.
        QVERIFY(prompts.texts().isEmpty());
        auto* combo = s.slot.findChild<QComboBox*>(chooser);
        QVERIFY(combo);
        QCOMPARE(::entries(combo), entries);
        // The fresh record aims at the first candidate; a device listed twice shows its later entry.
        QCOMPARE(combo->currentIndex(), current);
        const QByteArray rec = s.localRecord();
        // The record begins with its type as a little-endian 16-bit number, so type 3 gives 03 00.
        QCOMPARE(TestBytes::hex(rec.left(2)), TestBytes::hex(TestBytes::u16Le(uint16_t(type))));
        QVERIFY(s.fileChanged.count() >= 2);
    }
};

// Widgets need a full QApplication, which this macro creates; the guiless variant would not do
// here.
QTEST_MAIN(TestActionDeviceEditors)
#include "tst_action_device_editors.moc"
