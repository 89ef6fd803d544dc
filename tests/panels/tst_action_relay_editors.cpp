/*
 * Drives the action editors without text entries over raw record bytes and checks what they show,
 * store and report. A test pokes two records, the edited one and the device's copy, hands both to
 * an editor through a bench, then compares the bytes, the chooser's mark and the reports caught by
 * a signal spy. In the reports expected here, "tt" goes with a difference from the device and "ft"
 * with none. The spy has to be attached before the load, because the load itself reports.
 */
#include "actioneditortest.h"

#include "common/guitest.h"
#include "common/testbytes.h"
#include "common/testimage.h"

#include "panels/widget_action__accept_incoming_call_close_conversation_settings.h"
#include "panels/widget_action__disabled_settings.h"
#include "panels/widget_action__enable_disable_privacy_settings.h"
#include "panels/widget_action__reject_incoming_call_close_conversation_settings.h"
#include "panels/widget_action__start_camera_recall_tz8135_settings.h"
#include "panels/widget_action__trig_current_door_panel_relay_settings.h"
#include "panels/widget_action__trig_current_door_panel_relay_tz8135_settings.h"
#include "panels/widget_action__trig_local_relay_settings.h"
#include "panels/widget_action__trig_remote_relay_tz8135_settings.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace ActionTest;

namespace {

// Loads the editor of a type whose record holds nothing but its type; gives its reports.
template <class Editor>
QStringList loadTypeOnly(const TestTableFile& edited, const TestTableFile& device, QStringList* labels)
{
    EditorBench<Editor, action_settings__no_parameters_typedef> b(edited, device);
    b.load();
    // Loading must leave both records alone. QCOMPARE returns without a value on failure and so
    // can't be used in a function that returns a list; a failure travels back as a one-item text
    // instead, which the caller's comparison with "ft" or "tt" then rejects and prints.
    if (b.edited != bytes(edited) || b.device != bytes(device))
        return {"record written"};
    auto* dummy = b.editor.template findChild<QComboBox*>(QStringLiteral("cmbActionDummy"));
    if (!dummy || dummy->isVisibleTo(&b.editor))
        return {"placeholder shown"};
    // Labels are gathered in the order of this list, not of the layout, and names an editor lacks
    // are skipped. The expected lists in the data must follow the same order; an editor with none
    // of these names leaves the list empty.
    for (const char* name : {"lbl_1", "lbl_2", "lbl_3", "lbl_4", "label", "label_2", "label_3", "label_4"}) {
        if (auto* label = b.editor.template findChild<QLabel*>(name))
            *labels << label->text();
    }
    return reports(b.spy);
}

// The editor of type 2, 4, 16 or 17 (one chooser over one field) over two records.
struct ChoiceBench
{
    int type;
    // Both buffers are declared ahead of the editor, so they are destroyed after it. load() hands
    // the editor pointers into them, and later picks write through those pointers, so the edited
    // record may not be resized or replaced while the editor is in use.
    QByteArray edited;
    QByteArray device;
    std::unique_ptr<ActionEditorBase> editor;
    QComboBox* chooser = nullptr;
    std::unique_ptr<QSignalSpy> spy;

    ChoiceBench(int t, const TestTableFile& e, const TestTableFile& d)
        : type(t), edited(bytes(e)), device(bytes(d))
    {
        switch (type) {
        case 2:
            editor.reset(new widget_action__trig_local_relay_settings);
            break;
        case 4:
            editor.reset(new widget_action__trig_current_door_panel_relay_settings);
            break;
        case 16:
            editor.reset(new widget_action__start_camera_recall_tz8135_settings);
            break;
        default:
            editor.reset(new widget_action__trig_remote_relay_tz8135_settings);
            break;
        }
        chooser = editor->findChild<QComboBox*>(type == 16 ? "cmbChooseDoorPanel" : "cmbChooseRelay");
        spy.reset(new QSignalSpy(editor.get(), &ActionEditorBase::ActionParameters_Changed));
    }

    template <class Layout> Layout* as(QByteArray& record)
    {
        return reinterpret_cast<Layout*>(record.data());
    }

    void load()
    {
        // The calls differ by class, so the editor's real class picks the branch: types 2 and 4
        // share RelayOutputActionEditor and one layout, 16 and 17 have their own. qobject_cast
        // gives null for another class, which passes control on to the next test.
        if (auto* relay = qobject_cast<RelayOutputActionEditor*>(editor.get())) {
            using Layout = action_settings__trig_relay_typedef;
            relay->SetWidgetParameters(as<Layout>(edited), as<Layout>(device));
        } else if (auto* panel =
                       qobject_cast<widget_action__start_camera_recall_tz8135_settings*>(editor.get())) {
            using Layout = action_settings__start_camera_recall_tz8135_typedef;
            panel->SetWidgetParmeters(as<Layout>(edited), as<Layout>(device));
        } else {
            using Layout = action_settings__trig_remote_relay_tz8135_typedef;
            // No run-time check is made here: the static_cast holds because the constructor builds
            // just this class for types other than 2, 4 and 16.
            static_cast<widget_action__trig_remote_relay_tz8135_settings*>(editor.get())
                ->SetWidgetParmeters(as<Layout>(edited), as<Layout>(device));
        }
    }
};

} // namespace

// The editors of the relay types (2, 4, 16, 17, 18) and of the types without fields (1, 8, 10, 11).
class TestActionRelayEditors : public QObject
{
    Q_OBJECT

private slots:
    void typeOnlyEditorsReportTheTypeDifference_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("edited");
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("labels");
        const QStringList accept{"INCOMING CALL:", "CONVERSATION IN PROGRESS:", "PRESS THIS BUTTON TO ACCEPT",
                                 "PRESS THIS BUTTON TO CLOSE"};
        const QStringList reject{"INCOMING CALL:", "CONVERSATION IN PROGRESS:", "PRESS THIS BUTTON TO REJECT",
                                 "PRESS THIS BUTTON TO CLOSE"};
        QTest::newRow("1 over 1") << 1 << 1 << 1 << "ft" << QStringList();
        QTest::newRow("1 over 12") << 1 << 1 << 12 << "tt" << QStringList();
        // A record of type 0 goes to the type 1 editor too. The two stored types are compared with
        // each other, not with the editor's own number, so 0 over 0 is no difference.
        QTest::newRow("type 0 over 0 (disabled editor)") << 1 << 0 << 0 << "ft" << QStringList();
        QTest::newRow("8 over 8") << 8 << 8 << 8 << "ft" << QStringList();
        QTest::newRow("8 over 1") << 8 << 8 << 1 << "tt" << QStringList();
        QTest::newRow("10 over 10") << 10 << 10 << 10 << "ft" << accept;
        QTest::newRow("10 over 11") << 10 << 10 << 11 << "tt" << accept;
        QTest::newRow("11 over 11") << 11 << 11 << 11 << "ft" << reject;
        QTest::newRow("11 over 10") << 11 << 11 << 10 << "tt" << reject;
        QTest::newRow("18 over 18") << 18 << 18 << 18 << "ft" << QStringList();
        QTest::newRow("18 over 17") << 18 << 18 << 17 << "tt" << QStringList();
        // Both types have the low byte 1 and differ in the high byte alone, 0x0101 against 0x0001.
        // A comparison of one byte would call them equal and report "ft".
        QTest::newRow("type high byte differs") << 1 << 0x0101 << 0x0001 << "tt" << QStringList();
    }

    void typeOnlyEditorsReportTheTypeDifference()
    {
        QFETCH(int, editor);
        QFETCH(int, edited);
        QFETCH(int, device);
        QFETCH(QString, report);
        QFETCH(QStringList, labels);
        // Bytes behind the type differ too: these editors compare the type alone.
        const TestTableFile e = record(uint16_t(edited)).pokeByte(0, 3, 1).pokeText(0, 100, "left as is");
        const TestTableFile d = record(uint16_t(device)).pokeByte(0, 3, 0x7F);
        QStringList shown;
        QStringList got;
        switch (editor) {
        case 1:
            got = loadTypeOnly<widget_action__disabled_settings>(e, d, &shown);
            break;
        case 8:
            got = loadTypeOnly<widget_action__enable_disable_privacy_settings>(e, d, &shown);
            break;
        case 10:
            got = loadTypeOnly<widget_action__accept_incoming_call_close_conversation_settings>(e, d, &shown);
            break;
        case 11:
            got = loadTypeOnly<widget_action__reject_incoming_call_close_conversation_settings>(e, d, &shown);
            break;
        // Type 18 has a layout of its own, so it can't go through loadTypeOnly(), which fixes the
        // layout without parameters. Its label is checked here and the list of shown labels stays
        // empty, as its rows expect.
        default: {
            EditorBench<widget_action__trig_current_door_panel_relay_tz8135_settings,
                        action_settings__trig_current_door_panel_relay_tz8135_typedef>
                b(e, d);
            b.load();
            QCOMPARE(b.edited, bytes(e));
            GUITEST_CHILD(QLabel, label, &b.editor, "labelDoorPanel_2");
            QCOMPARE(label->text(), QString("Trig the relay of the current door panel."));
            got = reports(b.spy);
        }
        }
        QCOMPARE(got, QStringList{report});
        QCOMPARE(shown, labels);
    }

    // Types 2 and 4: output 1 or 2 in the u32 at offset 4.
    void relayOutputLoad_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<quint32>("deviceStored");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("report");
        // The mark and the report answer different questions: the mark compares the stored number
        // alone, the report also the type. Output 1 over a type 12 record holding 1 is therefore
        // "plain" yet "tt". A number n is shown at index n - 1 if it is 1 or 2, otherwise nothing
        // is selected and the index is -1.
        for (int type : {2, 4}) {
            QTest::addRow("%d: output 2 as on the device", type) << type << 2u << type << 2u << 1 << "plain"
                                                                 << "ft";
            QTest::addRow("%d: output 1 over 2", type) << type << 1u << type << 2u << 0 << "changed"
                                                       << "tt";
            QTest::addRow("%d: new type, same output", type) << type << 1u << 12 << 1u << 0 << "plain"
                                                             << "tt";
            QTest::addRow("%d: new type, other output", type) << type << 1u << 1 << 0u << 0 << "changed"
                                                              << "tt";
            QTest::addRow("%d: stored 0 as on the device", type) << type << 0u << type << 0u << -1 << "plain"
                                                                 << "ft";
            QTest::addRow("%d: stored 3 over 1", type) << type << 3u << type << 1u << -1 << "changed"
                                                       << "tt";
            // The low byte and the low 16 bits of 0x80000001 both read as 1. An editor that
            // narrowed the u32 would select output 1; the expected index -1 demands that the whole
            // number is looked at.
            QTest::addRow("%d: stored 0x80000001", type)
                << type << 0x80000001u << type << 0x80000001u << -1 << "plain"
                << "ft";
        }
    }

    void relayOutputLoad()
    {
        QFETCH(int, type);
        QFETCH(quint32, stored);
        QFETCH(int, deviceType);
        QFETCH(quint32, deviceStored);
        QFETCH(int, index);
        QFETCH(QString, mark);
        QFETCH(QString, report);
        const TestTableFile e = record(uint16_t(type)).pokeU32Le(0, 4, stored);
        ChoiceBench b(type, e, record(uint16_t(deviceType)).pokeU32Le(0, 4, deviceStored));
        b.load();
        QVERIFY(b.chooser);
        QCOMPARE(b.chooser->count(), 2);
        QCOMPARE(b.chooser->itemText(0), QString("1"));
        QCOMPARE(b.chooser->itemText(1), QString("2"));
        QCOMPARE(b.chooser->currentIndex(), index);
        QCOMPARE(GuiTest::markOf(b.chooser), mark);
        QCOMPARE(reports(*b.spy), QStringList{report});
        // Loading writes nothing even for 0 or 3, which the chooser can't show. The editors of
        // types 16 and 17 differ here: they repair such a number at load.
        QCOMPARE(b.edited, bytes(e));
    }

    void relayOutputPick_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("trailer");
        QTest::newRow("local output") << 2 << "Output:"
                                      << "of this device.";
        QTest::newRow("current door panel relay") << 4 << "Relay:"
                                                  << "of the current door panel.";
    }

    void relayOutputPick()
    {
        QFETCH(int, type);
        QFETCH(QString, label);
        QFETCH(QString, trailer);
        // 3 matches neither entry, so the chooser starts without a selection and the first pick is
        // a real change. The text at offset 20 would betray a write past the field.
        const TestTableFile start = record(uint16_t(type)).pokeU32Le(0, 4, 3).pokeText(0, 20, "kept");
        ChoiceBench b(type, start, record(uint16_t(type)).pokeU32Le(0, 4, 2));
        b.load();
        QVERIFY(showEditor(b.editor.get()));
        QStringList texts;
        for (QLabel* l : b.editor->findChildren<QLabel*>())
            texts << l->text();
        QVERIFY(texts.contains(label));
        QVERIFY(texts.contains(trailer));
        QVERIFY(GuiTest::pickComboItem(b.chooser, 0));
        QCOMPARE(TestBytes::hex(b.edited.mid(4, 4)), TestBytes::hex(TestBytes::u32Le(1)));
        // From 3 to 1 the little-endian bytes go from 03 00 00 00 to 01 00 00 00, so offset 4 is
        // the single one that differs.
        QCOMPARE(changedOffsets(bytes(start), b.edited), QVector<int>{4});
        QCOMPARE(GuiTest::markOf(b.chooser), QString("changed"));
        QCOMPARE(lastReport(*b.spy), QString("tt"));
        QVERIFY(GuiTest::pickComboItem(b.chooser, 1));
        QCOMPARE(TestBytes::hex(b.edited.mid(4, 4)), TestBytes::hex(TestBytes::u32Le(2)));
        QCOMPARE(GuiTest::markOf(b.chooser), QString("plain"));
        QCOMPARE(lastReport(*b.spy), QString("ft"));
        // Picking the shown output again stores it again and reports the same.
        QVERIFY(GuiTest::pickComboItem(b.chooser, 1));
        QCOMPARE(lastReport(*b.spy), QString("ft"));
        // One report from the load and three from the picks. The last pick leaves the index as it
        // was, so currentIndexChanged alone would not bring the fourth report.
        QCOMPARE(reports(*b.spy).size(), 4);
    }

    // Types 16 and 17: a number in the byte at offset 2, 1 to 15 (door panel) or 1 to 8 (relay). A
    // number outside the list is repaired to 1 at load and reported at once, then once more.
    void numberChoiceLoad_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("deviceStored");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<int>("held"); // byte 2 of the edited record after the load
        QTest::newRow("16: 15 is the last entry")
            << 16 << 15 << 15 << 14 << "plain" << QStringList{"ft"} << 15;
        QTest::newRow("16: 1 over 7") << 16 << 1 << 7 << 0 << "changed" << QStringList{"tt"} << 1;
        // Mark and reports are judged after the repair: the record now holds 1 and the device
        // still 16, hence "changed" and "tt" even though the two numbers were equal before.
        QTest::newRow("16: 16 is repaired to 1")
            << 16 << 16 << 16 << 0 << "changed" << QStringList{"tt", "tt"} << 1;
        QTest::newRow("16: 0 is repaired to 1")
            << 16 << 0 << 0 << 0 << "changed" << QStringList{"tt", "tt"} << 1;
        QTest::newRow("17: 8 is the last entry") << 17 << 8 << 8 << 7 << "plain" << QStringList{"ft"} << 8;
        QTest::newRow("17: 0 is repaired to 1")
            << 17 << 0 << 0 << 0 << "changed" << QStringList{"tt", "tt"} << 1;
        // The repaired 1 meets the device's 1, so both reports are "ft" and the mark is "plain",
        // although the record came in with 9.
        QTest::newRow("17: 9 over 1, repaired to the device's 1")
            << 17 << 9 << 1 << 0 << "plain" << QStringList{"ft", "ft"} << 1;
        QTest::newRow("17: 255 is repaired to 1")
            << 17 << 255 << 255 << 0 << "changed" << QStringList{"tt", "tt"} << 1;
    }

    void numberChoiceLoad()
    {
        QFETCH(int, type);
        QFETCH(int, stored);
        QFETCH(int, deviceStored);
        QFETCH(int, index);
        QFETCH(QString, mark);
        // This local list hides the helper of the same name, which is why the call further down is
        // written as ActionTest::reports.
        QFETCH(QStringList, reports);
        QFETCH(int, held);
        // 0x33 right behind the number is a guard: a store wider than one byte would change offset
        // 3 and show up in the list of changed offsets.
        const TestTableFile e = record(uint16_t(type)).pokeByte(0, 2, uint8_t(stored)).pokeByte(0, 3, 0x33);
        const TestTableFile d = record(uint16_t(type)).pokeByte(0, 2, uint8_t(deviceStored));
        ChoiceBench b(type, e, d);
        const QString className = type == 16 ? "widget_action__start_camera_recall_tz8135_settings"
                                             : "widget_action__trig_remote_relay_tz8135_settings";
        // ignoreMessage() does more than silence the text: the test fails if the message doesn't
        // come. It is therefore set just for rows where the repair runs, and before the load that
        // prints it.
        if (held != stored)
            QTest::ignoreMessage(QtDebugMsg, qPrintable("ERROR IN " + className + "::SetWidgetParmeters"));
        b.load();
        QVERIFY(b.chooser);
        QCOMPARE(b.chooser->count(), type == 16 ? 15 : 8);
        QCOMPARE(b.chooser->itemText(0), QString("1"));
        QCOMPARE(b.chooser->itemText(b.chooser->count() - 1), QString::number(b.chooser->count()));
        QCOMPARE(b.chooser->currentIndex(), index);
        QCOMPARE(GuiTest::markOf(b.chooser), mark);
        QCOMPARE(ActionTest::reports(*b.spy), reports);
        QCOMPARE(int(uint8_t(b.edited.at(2))), held);
        QCOMPARE(changedOffsets(bytes(e), b.edited), held == stored ? QVector<int>{} : QVector<int>{2});
        QCOMPARE(b.device, bytes(d));
    }

    void numberChoicePick_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("16") << 16;
        QTest::newRow("17") << 17;
    }

    void numberChoicePick()
    {
        QFETCH(int, type);
        // The record holds 1 here; the device's copy holds 5.
        const TestTableFile start = record(uint16_t(type)).pokeByte(0, 2, 1).pokeByte(0, 3, 0x33);
        // 5 on the device makes the first load report "tt" and gives the second pick a value to
        // return to: index 4 stores 5, which clears the mark, while index 2 stores 3 and keeps it.
        ChoiceBench b(type, start, record(uint16_t(type)).pokeByte(0, 2, 5));
        b.load();
        QCOMPARE(lastReport(*b.spy), QString("tt"));
        QVERIFY(showEditor(b.editor.get()));
        QVERIFY(GuiTest::pickComboItem(b.chooser, 2));
        QCOMPARE(uint8_t(b.edited.at(2)), uint8_t(3));
        QCOMPARE(changedOffsets(bytes(start), b.edited), QVector<int>{2});
        QCOMPARE(GuiTest::markOf(b.chooser), QString("changed"));
        QCOMPARE(lastReport(*b.spy), QString("tt"));
        QVERIFY(GuiTest::pickComboItem(b.chooser, 4));
        QCOMPARE(uint8_t(b.edited.at(2)), uint8_t(5));
        QCOMPARE(GuiTest::markOf(b.chooser), QString("plain"));
        QCOMPARE(lastReport(*b.spy), QString("ft"));
    }
};

QTEST_MAIN(TestActionRelayEditors)
#include "tst_action_relay_editors.moc"
