/*
 * Runs the editor of one action slot against real widgets and byte buffers, then checks both what
 * the installer sees and which bytes of the record changed. In most tests a FileSlot holds an
 * edited and a device copy of a file with one 512-byte record; the rest hand the widget two raw
 * images and an offset. A load fills the type chooser for a model and state and binds the record.
 * Picks in the chooser or in the action's own editor then write to the edited copy, the device
 * copy stays as the reference for change marks, and signals report the result.
 */
#include "actioneditortest.h"

#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "common/testtablefile.h"

#include "common/appsettings.h"
#include "panels/widget_action__disabled_settings.h"
#include "panels/widget_action__send_http_request_settings.h"
#include "panels/widget_action__trig_local_relay_settings.h"
#include "panels/widget_action_settings.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using namespace ActionTest;

namespace {

const unsigned char kOwnIp[4] = {192, 168, 1, 100};

// The texts of the chooser, as the installer reads them.
const QMap<int, QString> kTypeTexts = {
    {0, "caption"},
    {1, "Disabled"},
    {2, "Trig Local Output"},
    {3, "Trig Remote Output"},
    {4, "Trig Current Door Panel Output"},
    {5, "Start Camera Recall"},
    {6, "Start Call To Intercom"},
    {7, "Start SIP (Voip) Call"},
    {8, "Enable/Disable Privacy Mode"},
    {9, "Send DTMF"},
    {10, "Accept Call / Close Conversation"},
    {11, "Reject Call / Close Conversation"},
    {12, "Message"},
    {13, "Call Apt."},
    {14, "Call Apt."},
    {15, "Start SIP (Voip) Direct IP Call"},
    {16, "Start Camera Recall (TZ8135)"},
    {17, "Trig Remote Output (TZ8135)"},
    {18, "Trig Current Door Panel Output (TZ8135)"},
};

} // namespace

// The editor of one action slot: type lists per model and state, binding to a file or an image
// record, type changes with their default records and refusals, and the not supported and not
// available states.
class TestWidgetActionSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot named with the suffix _data before the test of the same name and then
    // repeats the test for each row. The lists hold type numbers in chooser order, so a moved row
    // fails as surely as a missing one.
    void typeLists_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("model");
        QTest::addColumn<QVector<int>>("rows"); // 0: caption

        const int standby = int(SlotState::Standby);
        const int conversation = int(SlotState::Conversation);
        QTest::newRow("8107 standby") << standby << 16 << QVector<int>{0, 1, 2, 3, 14, 12};
        QTest::newRow("8109 standby") << standby << 25 << QVector<int>{0, 1, 2, 3, 14, 12};
        QTest::newRow("8101 standby") << standby << 28 << QVector<int>{0, 1, 2, 3, 14, 12};
        QTest::newRow("8102V standby") << standby << 18 << QVector<int>{0, 1, 2, 3, 13, 12};
        QTest::newRow("8106V standby") << standby << 26 << QVector<int>{0, 1, 2, 3, 13, 12};
        QTest::newRow("8113 standby") << standby << 17 << QVector<int>{0, 1, 2, 3, 5, 6, 8, 12, 0, 7, 15};
        QTest::newRow("8114 standby") << standby << 19 << QVector<int>{0, 1, 2, 3, 5, 6, 8, 12, 0, 7, 15};
        QTest::newRow("8115 standby") << standby << 21 << QVector<int>{0, 1, 2, 3, 5, 6, 8, 12, 0, 7, 15};
        // Model 22 gets the list of model 17 without type 2, here and in conversation. Type 3
        // therefore sits at row 2 instead of row 3, which is why tests that pick a type look its
        // row up with rowOf.
        QTest::newRow("8118 standby") << standby << 22 << QVector<int>{0, 1, 3, 5, 6, 8, 12, 0, 7, 15};
        QTest::newRow("8117 standby") << standby << 24 << QVector<int>{0, 1, 2, 3, 5, 6, 8, 12};
        QTest::newRow("8116 standby") << standby << 27 << QVector<int>{0, 1, 2, 3, 17, 16, 8};
        QTest::newRow("8127 standby") << standby << 20 << QVector<int>{0, 1, 2, 3, 12};
        QTest::newRow("8128 standby") << standby << 23 << QVector<int>{};
        QTest::newRow("unknown standby") << standby << 99 << QVector<int>{};
        // These six models share one conversation list. Types 13 and 14, which five of them offer
        // in standby, drop out here.
        for (int model : {16, 18, 25, 26, 28, 20})
            QTest::addRow("model %d conversation", model)
                << conversation << model << QVector<int>{0, 1, 2, 3, 12};
        QTest::newRow("8113 conversation") << conversation << 17 << QVector<int>{0, 1, 2, 3, 4, 11, 12, 0, 9};
        QTest::newRow("8114 conversation")
            << conversation << 19 << QVector<int>{0, 1, 2, 3, 4, 10, 11, 12, 0, 9};
        QTest::newRow("8115 conversation")
            << conversation << 21 << QVector<int>{0, 1, 2, 3, 4, 10, 11, 12, 0, 9};
        QTest::newRow("8118 conversation") << conversation << 22 << QVector<int>{0, 1, 3, 4, 11, 12, 0, 9};
        QTest::newRow("8117 conversation") << conversation << 24 << QVector<int>{0, 1, 2, 3, 4, 10, 11, 12};
        QTest::newRow("8116 conversation") << conversation << 27 << QVector<int>{0, 1, 2, 3, 17, 18, 10, 11};
        QTest::newRow("8128 conversation") << conversation << 23 << QVector<int>{};
        // In the outgoing state model 23 has the same five rows as model 28, although its standby
        // and conversation lists are empty.
        QTest::newRow("outgoing call, 8101")
            << int(SlotState::Outgoing) << 28 << QVector<int>{0, 1, 2, 3, 12};
        QTest::newRow("outgoing call, 8128")
            << int(SlotState::Outgoing) << 23 << QVector<int>{0, 1, 2, 3, 12};
    }

    // Checks the chooser's types first and its texts after that. Types 13 and 14 have the same
    // text, so the text alone could not tell a wrong type from the right one.
    void typeLists()
    {
        QFETCH(int, state);
        QFETCH(int, model);
        QFETCH(QVector<int>, rows);
        // A type 1 record is stored for every row, so the editor expected at the end does not
        // depend on the model or the state.
        FileSlot s(record(1).bytes());
        s.load(uint16_t(model), SlotState(state));
        QComboBox* chooser = s.chooser();
        QCOMPARE(chooser->count(), rows.size());
        QVector<int> types;
        for (uint16_t t : s.slot.rowTypes())
            types << t;
        QCOMPARE(types, rows);
        // The enabled and selectable flags, the alignment and the colours belong to the model's
        // items, and the combo box has no access to them of its own. The cast gives null if the
        // chooser ever uses another kind of model, so it is checked before use.
        auto* model_ = qobject_cast<QStandardItemModel*>(chooser->model());
        QVERIFY(model_);
        int captions = 0;
        for (int i = 0; i < rows.size(); ++i) {
            QStandardItem* item = model_->item(i);
            if (rows.at(i) == 0) {
                // The counter is raised after the comparison: the first 0 in a list must read
                // COMMON (NORVA) and the next one THIRD PARTY. In the standby list of model 17
                // these are rows 0 and 8.
                QCOMPARE(item->text(), QString(captions++ == 0 ? "COMMON (NORVA)" : "THIRD PARTY"));
                QVERIFY(!(item->flags() & Qt::ItemIsEnabled));
                QVERIFY(!(item->flags() & Qt::ItemIsSelectable));
                QCOMPARE(item->textAlignment(), Qt::Alignment(Qt::AlignCenter));
                QCOMPARE(item->foreground().color(), QColor(0, 94, 184));
                QCOMPARE(item->background().color(), QColor(209, 211, 211));
            } else {
                QCOMPARE(item->text(), kTypeTexts.value(rows.at(i)));
                QVERIFY(item->flags() & Qt::ItemIsEnabled);
            }
        }
        // A list without the record's type keeps its first row, and the record's editor is shown.
        QVERIFY(s.slot.actionEditor());
        QCOMPARE(s.slot.actionEditor()->metaObject()->className(), "widget_action__disabled_settings");
        // Type 1 is at row 1 in each list that has rows. An empty chooser has no current row and
        // returns -1, while the editor is still chosen from the record.
        QCOMPARE(chooser->currentIndex(), rows.contains(1) ? 1 : -1);
    }

    // Filling the list and binding a record are separate steps. After the fill alone the chooser
    // rests on row 0, a caption that cannot be picked by hand, and there is no editor and no
    // report.
    void fillShowsTheCaptionRowUntilALoad()
    {
        FileSlot s(record(1).bytes());
        const QByteArray image = TestImage(17, 2, 3, 0);
        s.slot.ClearWidget();
        s.slot.FillActionsComboBox__StandbyState(reinterpret_cast<const unsigned char*>(image.constData()));
        QCOMPARE(s.chooser()->currentIndex(), 0);
        QCOMPARE(s.chooser()->currentText(), QString("COMMON (NORVA)"));
        QVERIFY(!s.slot.isBound());
        QVERIFY(!s.slot.actionEditor());
        QCOMPARE(s.fileChanged.count(), 0);
    }

    void loadFromFileShowsTheStoredType()
    {
        // The type is stored in the first two bytes of the record, and for type 2 the relay number
        // follows as four bytes at offset 4, low byte first. The 2 written here is what the relay
        // chooser must show.
        const QByteArray file = record(2).pokeU32Le(0, 4, 2).bytes();
        FileSlot s(file);
        s.load(17);
        QVERIFY(s.slot.isBound());
        QCOMPARE(s.chooser()->currentText(), QString("Trig Local Output"));
        QCOMPARE(GuiTest::markOf(s.chooser()), QString("plain"));
        QVERIFY(qobject_cast<widget_action__trig_local_relay_settings*>(s.slot.actionEditor()));
        QVERIFY(s.slot.actionEditor()->isVisibleTo(&s.slot));
        GUITEST_CHILD(QComboBox, relay, &s.slot, "cmbChooseRelay");
        QCOMPARE(relay->currentText(), QString("2"));
        // A load reports the file once even though it changes nothing, so a listener must not read
        // the signal as proof of an edit.
        QCOMPARE(s.fileChanged.count(), 1);
        QCOMPARE(s.fileChanged.at(0).at(0).toString(), kActionFile);
        QCOMPARE(s.imageChanged.count(), 0);
        QCOMPARE(int(s.files.Get_AtLeastOneFileLocal_ContainsErrors()), 0);
        QCOMPARE(s.local(), file);
    }

    // A two-wire number outside its list is repaired to 1 by the load: the file holds a record the
    // device can take, the chooser shows "1" marked, and the slot reports the file twice.
    void twoWireNumberIsRepairedAtLoad_data()
    {
        // Both two-wire types keep their number in the single byte at offset 2 of the record. Each
        // is tried with 0 and with a number too large for its list.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("chooserName");
        QTest::newRow("camera recall, door panel 16") << 16 << 16 << "cmbChooseDoorPanel";
        QTest::newRow("camera recall, door panel 0") << 16 << 0 << "cmbChooseDoorPanel";
        QTest::newRow("remote output, relay 9") << 17 << 9 << "cmbChooseRelay";
        QTest::newRow("remote output, relay 0") << 17 << 0 << "cmbChooseRelay";
    }

    void twoWireNumberIsRepairedAtLoad()
    {
        QFETCH(int, type);
        QFETCH(int, stored);
        QFETCH(QString, chooserName);
        const QByteArray file = record(uint16_t(type)).pokeByte(0, 2, uint8_t(stored)).bytes();
        FileSlot s(file);
        s.load(27); // the 8116 offers both two-wire types in standby
        // The repair touches the number and leaves the type alone, so the chooser still stands on
        // the stored type's row.
        QCOMPARE(s.chooser()->currentIndex(), s.rowOf(uint16_t(type)));
        GUITEST_CHILD(QComboBox, number, &s.slot, chooserName);
        QCOMPARE(number->currentText(), QString("1"));
        QCOMPARE(GuiTest::markOf(number), QString("changed"));
        QCOMPARE(s.fileChanged.count(), 2);
        // Offsets count from the start of the file, where a 160-byte header comes before the
        // record. Byte 2 of the record is therefore file byte 162, and no other byte may differ.
        QCOMPARE(changedOffsets(file, s.local()), QVector<int>{160 + 2});
        QCOMPARE(int(uint8_t(s.local().at(160 + 2))), 1);
        // The repair is written to the edited copy alone. The device copy keeps the bad number,
        // which is why the chooser is marked as changed and the file counts as modified straight
        // after loading.
        QCOMPARE(s.remote(), file);
        QCOMPARE(int(s.files.Get_AtLeastOneFileLocal_ContainsErrors()), 0);
        QVERIFY(s.files.Is_AtLeastOneFile_Modified());
    }

    // The edited copy holds type 2 and the device copy type 8, yet the type chooser stays plain
    // after a load. The mark appears when the installer picks a type that differs from the
    // device's.
    void loadNeverMarksTheChooser()
    {
        FileSlot s(record(2).pokeU32Le(0, 4, 1).bytes(), record(8).bytes());
        s.load(17);
        QCOMPARE(s.chooser()->currentText(), QString("Trig Local Output"));
        QCOMPARE(GuiTest::markOf(s.chooser()), QString("plain"));
    }

    void loadFromAFileLongerThanOneRecord()
    {
        // A row area of 529 bytes still holds a whole record at its start.
        TestTableFile longer(RecordSize, 1);
        // Type 4 with relay 2. It is loaded in the conversation state because the standby list of
        // model 17 has no type 4.
        longer.pokeU16Le(0, 0, 4).pokeU32Le(0, 4, 2);
        const QByteArray file = longer.withExtraBytes(17);
        // 160 bytes of header, 512 of record, 17 extra and 11 of trailer make 700. The check makes
        // sure the helper built the length this test is about.
        QCOMPARE(file.size(), 700);
        FileSlot s(file);
        s.load(17, SlotState::Conversation);
        QVERIFY(s.slot.isBound());
        QCOMPARE(s.chooser()->currentText(), QString("Trig Current Door Panel Output"));
        GUITEST_CHILD(QComboBox, relay, &s.slot, "cmbChooseRelay");
        QCOMPARE(relay->currentText(), QString("2"));
    }

    // A null QByteArray stands for a file that was not read, an empty but non-null one for a file
    // read with no content. The two lead to different messages, so the difference between null and
    // empty matters here.
    void notAvailable_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        const QString missing =
            QStringLiteral("The file \"%1\" was not read from the device: its settings cannot be edited")
                .arg(kActionFile);
        const QString tooShort =
            QStringLiteral("The file \"%1\" read from the device is too short: its settings cannot be edited")
                .arg(kActionFile);
        QTest::newRow("missing") << QByteArray() << missing;
        // A whole file is 160 + 512 + 11 = 683 bytes, so 682 is the longest length that must still
        // be refused. The next row, 171 bytes, is header and trailer with no record between them.
        QTest::newRow("one byte short") << record(2).cutTo(682) << tooShort;
        QTest::newRow("header and trailer only") << record(2).cutTo(171) << tooShort;
        QTest::newRow("header only") << record(2).cutTo(160) << tooShort;
        QTest::newRow("empty") << QByteArray("", 0) << tooShort;
    }

    // A file that cannot hold the record leaves the slot unbound: empty disabled chooser, no
    // editor, a warning label in the slot, no report and no message box.
    void notAvailable()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        ScriptedPrompts prompts;
        FileSlot s(file);
        s.load(17);
        QVERIFY(!s.slot.isBound());
        QVERIFY(!s.slot.actionEditor());
        QCOMPARE(s.chooser()->count(), 0);
        QVERIFY(!s.chooser()->isEnabled());
        GUITEST_CHILD(QLabel, label, &s.slot, "lblActionNotAvailable__Warnings");
        QVERIFY(label->isVisibleTo(&s.slot));
        QCOMPARE(label->text(), message);
        QCOMPARE(s.fileChanged.count(), 0);
        // With a null array there is no file whose content could be compared. In the other rows
        // the short file must come through the refused load unchanged.
        if (!file.isNull())
            QCOMPARE(s.local(), file);
        QVERIFY(prompts.shown().isEmpty());

        // A later load of a good file shows the slot again.
        s.files.Clear();
        // The same widget is loaded again, so the refusal must not stick: the chooser is enabled
        // again and the label fetched above is hidden.
        s.files.AddFile(kActionFile, record(8).bytes());
        s.load(17);
        QVERIFY(s.slot.isBound());
        QVERIFY(s.chooser()->isEnabled());
        QVERIFY(!label->isVisibleTo(&s.slot));
        QCOMPARE(s.chooser()->currentText(), QString("Enable/Disable Privacy Mode"));
    }

    // The input/output module keeps its two records in its 8192-byte image, at 4864 and 5376.
    void loadFromImage_data()
    {
        // The last row starts at 7680 and ends exactly at byte 8192, the highest offset at which a
        // whole record still fits.
        QTest::addColumn<int>("offset");
        QTest::newRow("input 1") << 4864;
        QTest::newRow("input 2") << 5376;
        QTest::newRow("last whole record") << 8192 - 512;
    }

    void loadFromImage()
    {
        QFETCH(int, offset);
        // The edited image gets a type 2 record with relay 2 at the tested offset. The fields have
        // the same places as in a file, counted from that offset instead of from the end of a
        // header.
        QByteArray edited = TestImage(20, 1, 3, 0).pokeU16Le(offset, 2).pokeU32Le(offset + 4, 2);
        QByteArray device = edited;
        // QByteArray copies share their data until one is written to. The calls to data() below
        // detach the edited and the device image, so bytes the slot writes through its pointer
        // cannot show up in this reference copy.
        const QByteArray before = edited;
        NorvaDevices devices;
        // The slot goes on writing through the image pointer after the load returns, as the pick
        // below shows. The arrays are declared before it and so outlive it.
        widget_action_settings slot;
        QSignalSpy imageChanged(&slot, &widget_action_settings::EepromSection__ActionParametersChanged);
        QSignalSpy fileChanged(&slot, &widget_action_settings::FileChanged);
        slot.ClearWidget();
        slot.FillActionsComboBox__StandbyState(reinterpret_cast<const unsigned char*>(edited.constData()));
        slot.SetWidgetParameters_FromEeprom(100, kOwnIp, reinterpret_cast<unsigned char*>(edited.data()),
                                            reinterpret_cast<unsigned char*>(device.data()), 8192,
                                            uint32_t(offset), false, &devices);
        QVERIFY(slot.isBound());
        QCOMPARE(imageChanged.count(), 1);
        QCOMPARE(imageChanged.at(0).at(0).toBool(), false);
        QCOMPARE(imageChanged.at(0).at(1).toBool(), true);
        QCOMPARE(fileChanged.count(), 0);
        QVERIFY(showEditor(&slot));
        GUITEST_CHILD(QComboBox, relay, &slot, "cmbChooseRelay");
        QVERIFY(GuiTest::pickComboItem(relay, 0));
        // Relay 2 becomes relay 1. The field is four bytes wide, but its upper three are 0 for
        // both numbers, so a single byte differs.
        QCOMPARE(changedOffsets(before, edited), QVector<int>{offset + 4});
        QCOMPARE(uint8_t(edited.at(offset + 4)), uint8_t(1));
        QCOMPARE(imageChanged.count(), 2);
        // The first argument tells whether the edited record differs from the device's. It was
        // false after the load of two equal images and turns true with the pick.
        QCOMPARE(imageChanged.at(1).at(0).toBool(), true);
        QCOMPARE(device, before);
    }

    void imageTooShortForTheRecord_data()
    {
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<int>("offset");
        // Offset 7681 plus 512 is 8193, one byte more than the image has. The row with 300 bytes
        // fails even at offset 0, because the image is smaller than one record.
        QTest::newRow("record runs 1 byte past the end") << 8192 << 8192 - 511;
        QTest::newRow("offset beyond the image") << 8192 << 9000;
        QTest::newRow("image shorter than a record") << 300 << 0;
        QTest::newRow("offset near 4 GB") << 8192 << int(0x7FFFFF00);
    }

    void imageTooShortForTheRecord()
    {
        QFETCH(int, imageSize);
        QFETCH(int, offset);
        // The buffer has 8192 bytes even when the slot is told 300. The filler byte makes a stray
        // write visible, since the whole buffer is compared at the end.
        QByteArray edited(8192, '\x55');
        QByteArray device = edited;
        NorvaDevices devices;
        widget_action_settings slot;
        QSignalSpy imageChanged(&slot, &widget_action_settings::EepromSection__ActionParametersChanged);
        slot.SetWidgetParameters_FromEeprom(100, kOwnIp, reinterpret_cast<unsigned char*>(edited.data()),
                                            reinterpret_cast<unsigned char*>(device.data()),
                                            uint32_t(imageSize), uint32_t(offset), false, &devices);
        QVERIFY(!slot.isBound());
        QVERIFY(!slot.actionEditor());
        QCOMPARE(imageChanged.count(), 0);
        GUITEST_CHILD(QLabel, label, &slot, "lblActionNotAvailable__Warnings");
        QCOMPARE(label->text(),
                 QString("This action cannot be edited: the settings read from the device are incomplete"));
        QCOMPARE(edited, QByteArray(8192, '\x55'));
    }

    // The installer picks a type: the record becomes that type's fresh record, byte for byte.
    void newTypeWritesItsDefaultRecord_data()
    {
        // The expected bytes are those of the record alone, without header and trailer. The valid
        // column says whether the fresh record is complete: some types need input from the
        // installer first and flag the file until they get it.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("editor");

        const int standby = int(SlotState::Standby);
        const int conversation = int(SlotState::Conversation);
        QTest::newRow("2") << 17 << standby << 2 << bytes(record(2).pokeU32Le(0, 4, 1)) << true
                           << "widget_action__trig_local_relay_settings";
        // The defaults come from the first suitable device: ID 101 at offset 2, relay 1 at 4, the
        // address at 8, the description at 12 and the relay's name at 140.
        QTest::newRow("3, first candidate") << 17 << standby << 3
                                            << bytes(record(3)
                                                         .pokeU16Le(0, 2, 101)
                                                         .pokeU32Le(0, 4, 1)
                                                         .poke(0, 8, TestBytes::of({192, 168, 1, 101}))
                                                         .pokeText(0, 12, "Gate")
                                                         .pokeText(0, 140, "Lock")
                                                         .pokeU16Le(0, 268, 1002))
                                            << true << "widget_action__trig_remote_relay_settings";
        QTest::newRow("4") << 17 << conversation << 4 << bytes(record(4).pokeU32Le(0, 4, 1)) << true
                           << "widget_action__trig_current_door_panel_relay_settings";
        // The same door panel as for type 3, but in another layout: the address is at offset 4 and
        // the description at 8. Offsets cannot be carried over from one type to another.
        QTest::newRow("5, first door panel") << 17 << standby << 5
                                             << bytes(record(5)
                                                          .pokeU16Le(0, 2, 101)
                                                          .poke(0, 4, TestBytes::of({192, 168, 1, 101}))
                                                          .pokeText(0, 8, "Gate")
                                                          .pokeU16Le(0, 136, 1002))
                                             << true << "widget_action__start_camera_recall_settings";
        QTest::newRow("6, first intercom") << 17 << standby << 6
                                           << bytes(record(6)
                                                        .pokeU16Le(0, 2, 201)
                                                        .poke(0, 4, TestBytes::of({192, 168, 1, 201}))
                                                        .pokeText(0, 8, "Flat 1")
                                                        .pokeU16Le(0, 136, 1002))
                                           << true << "widget_action__start_intercom_call_settings";
        QTest::newRow("7") << 17 << standby << 7 << bytes(record(7).pokeByte(0, 258, 1)) << false
                           << "widget_action__start_sip_call_settings";
        QTest::newRow("8") << 17 << standby << 8 << bytes(record(8)) << true
                           << "widget_action__enable_disable_privacy_settings";
        QTest::newRow("9") << 17 << conversation << 9 << bytes(record(9)) << false
                           << "widget_action__send_dtmf_settings";
        // Loaded as model 19, because the conversation list of model 17 offers type 11 but not
        // type 10.
        QTest::newRow("10") << 19 << conversation << 10 << bytes(record(10)) << true
                            << "widget_action__accept_incoming_call_close_conversation_settings";
        QTest::newRow("11") << 17 << conversation << 11 << bytes(record(11)) << true
                            << "widget_action__reject_incoming_call_close_conversation_settings";
        // The record is prefilled with a text, yet it still counts as invalid.
        QTest::newRow("12") << 17 << standby << 12
                            << bytes(record(12)
                                         .pokeText(0, 4, "type a message to send")
                                         .pokeByte(0, 132, 1)
                                         .pokeU16Le(0, 136, 50010))
                            << false << "widget_action__send_message_to_lumaq_logger_settings";
        QTest::newRow("13") << 18 << standby << 13 << bytes(record(13)) << false
                            << "widget_action__call_apt_id_settings";
        QTest::newRow("14, first internal button")
            << 16 << standby << 14 << bytes(record(14).pokeU16Le(0, 2, 40)) << true
            << "widget_action__call_apt_idx_settings";
        QTest::newRow("15") << 17 << standby << 15 << bytes(record(15).pokeByte(0, 136, 1)) << false
                            << "widget_action__start_sip_direct_call_settings";
        QTest::newRow("16") << 27 << standby << 16 << bytes(record(16).pokeByte(0, 2, 1)) << true
                            << "widget_action__start_camera_recall_tz8135_settings";
        QTest::newRow("17") << 27 << standby << 17 << bytes(record(17).pokeByte(0, 2, 1)) << true
                            << "widget_action__trig_remote_relay_tz8135_settings";
        // Type 18 keeps its number at offset 3, while types 16 and 17 keep theirs at offset 2.
        QTest::newRow("18") << 27 << conversation << 18 << bytes(record(18).pokeByte(0, 3, 1)) << true
                            << "widget_action__trig_current_door_panel_relay_tz8135_settings";
        QTest::newRow("1 over a configured action")
            << 17 << standby << 1 << bytes(record(1)) << true << "widget_action__disabled_settings";
    }

    void newTypeWritesItsDefaultRecord()
    {
        QFETCH(int, model);
        QFETCH(int, state);
        QFETCH(int, type);
        QFETCH(QByteArray, expected);
        QFETCH(bool, valid);
        QFETCH(QString, editor);
        ScriptedPrompts prompts;
        // The slot starts on a configured action, with patterned bytes behind its fields.
        TestTableFile start = type == 1 ? record(2).pokeU32Le(0, 4, 2) : record(1);
        // Bytes 300 to 511 are filled so that the pick has to replace the whole record. If it
        // wrote just the fields of the new type, the old pattern would remain and the byte
        // comparison would fail.
        for (int i = 300; i < 512; ++i)
            start.pokeByte(0, i, 0x5A);
        FileSlot s(start.bytes());
        // Type 15 is refused with a message unless this support is switched on, as the refusal
        // test shows. The other types are picked with the same setting.
        s.slot.SetSipDirectCallSupported(true);
        s.load(uint16_t(model), SlotState(state));
        QVERIFY(showEditor(&s.slot));
        // The load has already reported the file once. Clearing the spy leaves the reports caused
        // by the pick.
        s.fileChanged.clear();
        // Guarded: the old editor may be freed and its address taken by the new one.
        const QPointer<QWidget> before = s.slot.actionEditor();
        const int row = s.rowOf(uint16_t(type));
        // Row 0 is a caption, so a usable type has to be at row 1 or below it.
        QVERIFY(row > 0);
        QVERIFY(GuiTest::pickComboItem(s.chooser(), row));
        QCOMPARE(s.chooser()->currentIndex(), row);
        QCOMPARE(TestBytes::hex(s.localRecord()), TestBytes::hex(expected));
        // The record is rewritten in place: the 160 bytes before it and the 11 bytes after it stay
        // as they were, and so does the device copy.
        QCOMPARE(s.local().left(160), TestTableFile::header());
        QCOMPARE(s.local().right(11), TestTableFile::trailer());
        QCOMPARE(s.remote(), start.bytes());
        QVERIFY(s.slot.actionEditor() && s.slot.actionEditor() != before);
        QCOMPARE(QString(s.slot.actionEditor()->metaObject()->className()), editor);
        QVERIFY(s.slot.actionEditor()->isVisible());
        QVERIFY(s.fileChanged.count() >= 1);
        QCOMPARE(s.fileChanged.last().at(0).toString(), kActionFile);
        // A fresh record that is still incomplete is written to the file all the same, and the
        // file is flagged as containing errors. The pick itself is not refused.
        QCOMPARE(int(s.files.Get_AtLeastOneFileLocal_ContainsErrors()), valid ? 0 : 1);
        QCOMPARE(GuiTest::markOf(s.chooser()), QString("changed"));
        QVERIFY(prompts.shown().isEmpty());
    }

    // The mark compares the chosen type with the device's type, not with the previous choice. Type
    // 8 has no further fields set, so its fresh record equals the device's and the two files
    // become identical again.
    void choosingTheDeviceTypeAgainClearsTheMark()
    {
        FileSlot s(record(8).bytes());
        s.load(17);
        QVERIFY(showEditor(&s.slot));
        QVERIFY(GuiTest::pickComboItem(s.chooser(), s.rowOf(2)));
        QCOMPARE(GuiTest::markOf(s.chooser()), QString("changed"));
        QVERIFY(GuiTest::pickComboItem(s.chooser(), s.rowOf(8)));
        QCOMPARE(GuiTest::markOf(s.chooser()), QString("plain"));
        QCOMPARE(s.localRecord(), bytes(record(8)));
        QCOMPARE(s.local(), s.remote());
    }

    // A refused choice leaves the slot exactly as it was: row, record and editor.
    void refusedTypeLeavesTheSlotAsItWas_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("withPanels");
        QTest::addColumn<bool>("withIntercoms");
        // An intercom is present in this row and the next, which proves that it counts neither as
        // a device with relays nor as a door station.
        QTest::newRow("3 without relays") << 3 << "No devices with onboard relays available" << false << true;
        QTest::newRow("5 without door panels") << 5 << "No door stations available" << false << true;
        QTest::newRow("6 without intercoms") << 6 << "No intercoms available" << true << false;
        // Door panel and intercom are both there, so a lack of devices cannot be the reason for
        // this refusal.
        QTest::newRow("15 on old firmware") << 15
                                            << "The device current firmware version does not support this "
                                               "feature, please update to the latest "
                                               "firmware"
                                            << true << true;
    }

    void refusedTypeLeavesTheSlotAsItWas()
    {
        QFETCH(int, type);
        QFETCH(QString, refusal);
        QFETCH(bool, withPanels);
        QFETCH(bool, withIntercoms);
        ScriptedPrompts prompts;
        // Relay 2 and the text at offset 40 both differ from a fresh type 2 record, which has
        // relay 1. A refusal that rewrote the record with defaults instead of leaving it alone
        // would be noticed.
        const QByteArray file = record(2).pokeU32Le(0, 4, 2).pokeText(0, 40, "kept").bytes();
        // With false as the third argument the slot starts without devices, so the two columns
        // alone decide which candidates exist.
        FileSlot s(file, file, false);
        if (withPanels)
            addDevice(s.devices, 1, 101, 0xBB, 18, {192, 168, 1, 101}, "Gate", "Lock", "Light");
        if (withIntercoms)
            addDevice(s.devices, 2, 201, 0xAA, 17, {192, 168, 1, 201}, "Flat 1");
        s.load(17);
        QVERIFY(showEditor(&s.slot));
        QWidget* editor = s.slot.actionEditor();
        const int shown = s.chooser()->currentIndex();
        s.fileChanged.clear();
        // The pick itself succeeds, because a type that will be refused is still an enabled row.
        // The refusal comes afterwards and has to move the chooser back.
        QVERIFY(GuiTest::pickComboItem(s.chooser(), s.rowOf(uint16_t(type))));
        QCOMPARE(prompts.texts(), QStringList{refusal});
        QCOMPARE(prompts.shown().at(0).icon, Prompts::Icon::Warning);
        QCOMPARE(prompts.shown().at(0).title, QString("Lumaq Revura"));
        QCOMPARE(s.chooser()->currentIndex(), shown);
        QCOMPARE(s.chooser()->currentText(), QString("Trig Local Output"));
        // It must be the very same widget, still visible, and not a new editor built from the
        // unchanged record.
        QCOMPARE(s.slot.actionEditor(), editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(s.local(), file);
        QCOMPARE(s.fileChanged.count(), 0);
        QCOMPARE(GuiTest::markOf(s.chooser()), QString("plain"));
        GUITEST_CHILD(QComboBox, relay, &s.slot, "cmbChooseRelay");
        QCOMPARE(relay->currentText(), QString("2"));
    }

    // After a refusal the chooser must go back to the row it stood on. Here that is the caption at
    // row 0, which cannot be found by looking up the record's type.
    void refusalOfATypeWithoutRowKeepsItsEditor()
    {
        // A type-19 record has no row: the chooser shows the caption, the HTTP editor is shown.
        ScriptedPrompts prompts;
        const QByteArray file = record(19).pokeByte(0, 2, 2).pokeText(0, 164, "http://10.0.0.9/go").bytes();
        FileSlot s(file);
        s.slot.SetSipDirectCallSupported(false);
        s.slot.SetSendHttpRequestSupported(true);
        s.load(17);
        QCOMPARE(s.chooser()->currentIndex(), 0);
        QVERIFY(qobject_cast<widget_action__send_http_request_settings*>(s.slot.actionEditor()));
        QVERIFY(showEditor(&s.slot));
        QWidget* editor = s.slot.actionEditor();
        QVERIFY(GuiTest::pickComboItem(s.chooser(), s.rowOf(15)));
        QCOMPARE(prompts.texts().size(), 1);
        QCOMPARE(s.chooser()->currentIndex(), 0);
        QCOMPARE(s.slot.actionEditor(), editor);
        QCOMPARE(s.local(), file);
        // The next pick is an ordinary one.
        QVERIFY(GuiTest::pickComboItem(s.chooser(), s.rowOf(8)));
        QCOMPARE(s.localRecord(), bytes(record(8)));
        QCOMPARE(prompts.texts().size(), 1);
    }

    void unknownTypeShowsTheDisabledEditor_data()
    {
        QTest::addColumn<int>("edited");
        QTest::addColumn<int>("device");
        // Type 0 is also the number that rowTypes gives for captions, so a record with this value
        // must not be taken for a real choice.
        QTest::newRow("0 over 0") << 0 << 0;
        QTest::newRow("20 over 1") << 20 << 1;
        QTest::newRow("65535 over 65535") << 65535 << 65535;
    }

    // An unknown type is shown with the disabled editor but is not turned into type 1. The load
    // leaves the stored number in the file and raises no error, and the bytes change only when the
    // installer picks something.
    void unknownTypeShowsTheDisabledEditor()
    {
        QFETCH(int, edited);
        QFETCH(int, device);
        FileSlot s(record(uint16_t(edited)).bytes(), record(uint16_t(device)).bytes());
        QSignalSpy reports(&s.slot, &widget_action_settings::FileChanged);
        s.load(17);
        QVERIFY(qobject_cast<widget_action__disabled_settings*>(s.slot.actionEditor()));
        QCOMPARE(reports.count(), 1);
        QCOMPARE(int(s.files.Get_AtLeastOneFileLocal_ContainsErrors()), 0);
        QCOMPARE(s.local(), record(uint16_t(edited)).bytes());
    }

    void imageModeReportsTheEditorsPair_data()
    {
        QTest::addColumn<int>("edited");
        QTest::addColumn<int>("device");
        QTest::addColumn<bool>("changed");
        QTest::newRow("same type") << 1 << 1 << false;
        QTest::newRow("other type") << 1 << 12 << true;
        // Both types lead to the disabled editor, so the difference has to be found in the
        // records, not in the editors shown.
        QTest::newRow("unknown type over another") << 0 << 1 << true;
    }

    void imageModeReportsTheEditorsPair()
    {
        QFETCH(int, edited);
        QFETCH(int, device);
        QFETCH(bool, changed);
        // The two images are built alike and differ at most in the type at offset 4864, so the
        // reported change can come from nothing else.
        QByteArray e = TestImage(20, 1, 3, 0).pokeU16Le(4864, uint16_t(edited));
        QByteArray d = TestImage(20, 1, 3, 0).pokeU16Le(4864, uint16_t(device));
        widget_action_settings slot;
        QSignalSpy spy(&slot, &widget_action_settings::EepromSection__ActionParametersChanged);
        // No device list is passed and the chooser was not filled. Binding the record and
        // reporting it must work without either.
        slot.SetWidgetParameters_FromEeprom(100, kOwnIp, reinterpret_cast<unsigned char*>(e.data()),
                                            reinterpret_cast<unsigned char*>(d.data()), 8192, 4864, false,
                                            nullptr);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), changed);
        QCOMPARE(spy.at(0).at(1).toBool(), true);
    }

    void invalidEditorMarksTheFileUntilValid()
    {
        FileSlot s(record(8).bytes());
        // Model 18 is used because its standby list offers type 13, which model 17 does not have.
        s.load(18);
        QVERIFY(showEditor(&s.slot));
        QVERIFY(GuiTest::pickComboItem(s.chooser(), s.rowOf(13)));
        QCOMPARE(int(s.files.Get_AtLeastOneFileLocal_ContainsErrors()), 1);
        GUITEST_CHILD(QLineEdit, apartment, &s.slot, "txtAptID_ToCall");
        // Typing into the editor writes through to the record at offset 4 and checks it again,
        // which takes the error flag off the file without another pick in the chooser.
        GuiTest::typeInto(apartment, "12");
        QCOMPARE(int(s.files.Get_AtLeastOneFileLocal_ContainsErrors()), 0);
        QCOMPARE(s.localRecord(), bytes(record(13).pokeText(0, 4, "12")));
        QCOMPARE(s.fileChanged.last().at(0).toString(), kActionFile);
    }

    // Locks the chooser on a list of its own with two rows, a caption and Disabled. The list does
    // not open on a press, and the stored record is kept although the chooser reads Disabled.
    void notSupportedSlotRefusesEveryPress()
    {
        const QString kLocked(
            "To edit this setting please update the firmware on the device to the latest version "
            "(This feature is not available with the current firmware)");
        ScriptedPrompts prompts;
        FileSlot s(record(2).bytes());
        s.load(28);
        s.slot.ClearWidget();
        s.slot.SetActionNotSupported();
        QVERIFY(!s.slot.actionEditor());
        QCOMPARE(s.chooser()->count(), 2);
        QCOMPARE(s.chooser()->currentIndex(), 1);
        QCOMPARE(s.chooser()->currentText(), QString("Disabled"));
        QVERIFY(showEditor(&s.slot));
        GuiTest::click(s.chooser());
        // The second click shows that the message comes with every press and is not limited to the
        // first one.
        GuiTest::click(s.chooser());
        QCOMPARE(prompts.texts(), QStringList() << kLocked << kLocked);
        QCOMPARE(prompts.shown().at(0).icon, Prompts::Icon::Warning);
        QVERIFY(!s.chooser()->view()->isVisible());
        QCOMPARE(s.fileChanged.count(), 1); // the load before
        QCOMPARE(s.local(), record(2).bytes());

        // Cleared and filled again, the chooser opens as usual.
        s.load(28);
        prompts.clear();
        QVERIFY(GuiTest::pickComboItem(s.chooser(), s.rowOf(1)));
        QVERIFY(prompts.texts().isEmpty());
        QCOMPARE(s.localRecord(), bytes(record(1)));
    }

    void offlineSettingReadsCandidatesFromImages()
    {
        // Offline, the door panel's ID, address and description come from its stored image.
        AppSettings().SetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), "1");
        {
            // The device copy is a null array here, so the pick also has to work when there is
            // nothing to compare with.
            FileSlot s(record(1).bytes(), QByteArray(), false);
            addDevice(s.devices, 1, 101, 0xBB, 18, {192, 168, 1, 101}, "Gate", "Lock", "Light");
            const QByteArray image =
                TestImage(18, 2, 9, 0).deviceId(105).ip(10, 0, 0, 105).pokeText(304, "Back door");
            const unsigned char mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x01};
            // Images are stored under the device's MAC address as text. It has to be the address
            // under which addDevice registered the panel, otherwise the image would not be found
            // for this candidate.
            s.devices.SetDeviceParameter_DeviceEepromMap(NorvaDevices::ConvertMacAddressToString(mac), image);
            s.load(17);
            QVERIFY(showEditor(&s.slot));
            QVERIFY(GuiTest::pickComboItem(s.chooser(), s.rowOf(5)));
            QCOMPARE(TestBytes::hex(s.localRecord()),
                     TestBytes::hex(bytes(record(5)
                                              .pokeU16Le(0, 2, 105)
                                              .poke(0, 4, TestBytes::of({10, 0, 0, 105}))
                                              .pokeText(0, 8, "Back door")
                                              .pokeU16Le(0, 136, 1002))));
        }
        // The setting is put back after the inner block has ended, so the slot lives entirely in
        // offline mode and is gone before the switch.
        AppSettings().SetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), "0");
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class. The main function creates the application object that the widgets need and runs the
// private slots as tests.
QTEST_MAIN(TestWidgetActionSettings)
#include "tst_widget_action_settings.moc"
