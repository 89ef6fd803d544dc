#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_sip_settings_codec.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// The codec section at 0x2820 (10272) of the 8107 and 8109: video codec IDs +0..+3 (1 H263, 2 H263+,
// 3 H264), H263+ payload +16, H263 frame size +32, H264 payload +48, H264 frame size +64.
constexpr int kCodec = 10272;
const char kLastCodec[] = "Video will be disabled during calls, do you want to continue?";

struct Fixture
{
    QByteArray work;
    QByteArray device;
    widget_sip_settings_codec panel;
    QSignalSpy changed{&panel, &widget_sip_settings_codec::EepromSection__SipCodecParametersChanged};

    Fixture(uint16_t model, const QByteArray& codecs, uint8_t h263pPayload = 100, uint8_t h263Frame = 2,
            uint8_t h264Payload = 110, uint8_t h264Frame = 4)
    {
        work = TestImage(model, 2, 5, 0)
                   .poke(kCodec, codecs)
                   .pokeByte(kCodec + 16, h263pPayload)
                   .pokeByte(kCodec + 32, h263Frame)
                   .pokeByte(kCodec + 48, h264Payload)
                   .pokeByte(kCodec + 64, h264Frame);
        device = work;
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), kCodec);
        GuiTest::showActive(&panel);
    }
    QListWidget* list(const char* name) { return panel.findChild<QListWidget*>(name); }
    QComboBox* combo(const char* name) { return panel.findChild<QComboBox*>(name); }
    QStringList texts(const char* name)
    {
        QStringList out;
        for (int i = 0; i < list(name)->count(); ++i)
            out << list(name)->item(i)->text();
        return out;
    }
    // Selects a codec with a click on its row, then presses the button.
    void move(const char* from, const QString& codec, const char* button)
    {
        QListWidget* l = list(from);
        const QList<QListWidgetItem*> found = l->findItems(codec, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(codec));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(found.first()).center());
        GuiTest::click(panel.findChild<QPushButton*>(button));
    }
};

} // namespace

// The codec panel: lists by model, adding and removing codecs, combos that write their own byte.
class TestWidgetSipSettingsCodec : public QObject
{
    Q_OBJECT

private slots:
    void noCodecSection()
    {
        widget_sip_settings_codec panel;
        QSignalSpy changed(&panel, &widget_sip_settings_codec::EepromSection__SipCodecParametersChanged);
        panel.SetWidgetParameters(nullptr, nullptr, 0x20000, 0);
        panel.show();
        QCOMPARE(panel.findChild<QListWidget*>("listAvailableVideoCodecs")->count(), 0);
        QCOMPARE(panel.findChild<QListWidget*>("listSelectedVideoCodecs")->count(), 0);
        QVERIFY(!panel.findChild<QPushButton*>("btnAddVideoCodec")->isEnabled());
        QVERIFY(!panel.findChild<QPushButton*>("btnRemoveVideoCodec")->isEnabled());
        for (const char* name : {"cmbH263VideoFrameSize", "cmbH263PPayloadType", "cmbH264VideoFrameSize", "cmbH264PayloadType"})
            QVERIFY(!panel.findChild<QComboBox*>(name)->isVisible());
        QListWidget* audio = panel.findChild<QListWidget*>("listSelectedAudioCodecs");
        QCOMPARE(audio->count(), 2);
        QCOMPARE(audio->item(0)->text(), QString("PCMU"));
        QCOMPARE(audio->item(1)->text(), QString("PCMA"));
        QVERIFY(!panel.findChild<QPushButton*>("btnAddAudioCodec")->isEnabled());
        QCOMPARE(changed.count(), 0);
    }

    void loadByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("codecs");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<bool>("h264Combos");
        QTest::newRow("8107 H263, H263+") << 16 << QByteArray("\x01\x02\x00\x00", 4) << QStringList{"H263", "H263+"}
                                          << QStringList() << false;
        QTest::newRow("8107 stored H264 still shown") << 16 << QByteArray("\x03\x00\x00\x00", 4) << QStringList{"H264"}
                                                      << QStringList{"H263", "H263+"} << false;
        QTest::newRow("8109 H264 first") << 25 << QByteArray("\x03\x01\x00\x00", 4) << QStringList{"H264", "H263"}
                                         << QStringList{"H263+"} << true;
        QTest::newRow("an empty slot ends the list") << 16 << QByteArray("\x00\x01\x00\x00", 4) << QStringList()
                                                     << QStringList{"H263", "H263+"} << false;
        QTest::newRow("IDs outside 1 to 3") << 25 << QByteArray("\x02\x07\x00\x00", 4) << QStringList{"H263+"}
                                            << QStringList{"H263", "H264"} << true;
    }

    void loadByModel()
    {
        QFETCH(int, model);
        QFETCH(QByteArray, codecs);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, available);
        QFETCH(bool, h264Combos);
        Fixture f(static_cast<uint16_t>(model), codecs);
        QCOMPARE(f.texts("listSelectedVideoCodecs"), selected);
        QCOMPARE(f.texts("listAvailableVideoCodecs"), available);
        QCOMPARE(f.combo("cmbH264PayloadType")->isVisible(), h264Combos);
        QCOMPARE(f.panel.findChild<QLabel*>("lbl_H264VideoFrameSize")->isVisible(), h264Combos);
        QCOMPARE(f.combo("cmbH263VideoFrameSize")->currentText(), QString("352x288 (CIF)"));
        QCOMPARE(f.combo("cmbH263PPayloadType")->currentText(), QString("100"));
        if (h264Combos) {
            QCOMPARE(f.combo("cmbH264VideoFrameSize")->currentText(), QString("640x480 (VGA)"));
            QCOMPARE(f.combo("cmbH264PayloadType")->currentText(), QString("110"));
        }
        QCOMPARE(f.changed.count(), 0);
    }

    void addingAllThree()
    {
        Fixture f(25, QByteArray(4, '\0'));
        f.move("listAvailableVideoCodecs", "H264", "btnAddVideoCodec");
        f.move("listAvailableVideoCodecs", "H263", "btnAddVideoCodec");
        f.move("listAvailableVideoCodecs", "H263+", "btnAddVideoCodec");
        QCOMPARE(f.texts("listSelectedVideoCodecs"), (QStringList{"H264", "H263", "H263+"}));
        QCOMPARE(f.work.mid(kCodec, 4), QByteArray("\x03\x01\x02\x00", 4));
        QCOMPARE(changedOffsets(f.device, f.work), (QVector<int>{kCodec, kCodec + 1, kCodec + 2}));
        QCOMPARE(lastReport(f.changed), Report(true, true));
    }

    void removingTheLastCodecAsks()
    {
        ScriptedPrompts prompts;
        Fixture f(16, QByteArray("\x01\x00\x00\x00", 4));
        prompts.answerQuestion(false);
        f.move("listSelectedVideoCodecs", "H263", "btnRemoveVideoCodec");
        QCOMPARE(prompts.texts(), QStringList{QString::fromLatin1(kLastCodec)});
        QCOMPARE(f.texts("listSelectedVideoCodecs"), QStringList{"H263"});
        QCOMPARE(f.work, f.device);
        QCOMPARE(f.changed.count(), 0);

        prompts.answerQuestion(true);
        f.move("listSelectedVideoCodecs", "H263", "btnRemoveVideoCodec");
        QCOMPARE(f.texts("listSelectedVideoCodecs"), QStringList());
        // A removed codec goes to the end of the available list.
        QCOMPARE(f.texts("listAvailableVideoCodecs"), (QStringList{"H263+", "H263"}));
        QCOMPARE(f.work.mid(kCodec, 4), QByteArray(4, '\0'));
        QCOMPARE(lastReport(f.changed), Report(true, true));
    }

    void removingOneOfSeveralAsksNothing()
    {
        ScriptedPrompts prompts;
        Fixture f(16, QByteArray("\x01\x02\x00\x00", 4));
        f.move("listSelectedVideoCodecs", "H263", "btnRemoveVideoCodec");
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(f.work.mid(kCodec, 4), QByteArray("\x02\x00\x00\x00", 4));
        f.move("listAvailableVideoCodecs", "H263", "btnAddVideoCodec");
        QCOMPARE(f.work.mid(kCodec, 4), QByteArray("\x02\x01\x00\x00", 4));
        QCOMPARE(lastReport(f.changed), Report(true, true));
    }

    void storedH264OnAModelWithoutIt()
    {
        Fixture f(16, QByteArray("\x03\x01\x00\x00", 4));
        f.move("listSelectedVideoCodecs", "H264", "btnRemoveVideoCodec");
        QCOMPARE(f.texts("listAvailableVideoCodecs"), QStringList{"H263+"});
        QCOMPARE(f.work.mid(kCodec, 4), QByteArray("\x01\x00\x00\x00", 4));
    }

    void combosWriteTheirOwnByte_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::newRow("H263 frame size QCIF") << "cmbH263VideoFrameSize" << 0 << kCodec + 32 << 1;
        QTest::newRow("H263+ payload 127") << "cmbH263PPayloadType" << 31 << kCodec + 16 << 127;
        QTest::newRow("H264 frame size 720p") << "cmbH264VideoFrameSize" << 2 << kCodec + 64 << 5;
        QTest::newRow("H264 payload 96") << "cmbH264PayloadType" << 0 << kCodec + 48 << 96;
    }

    void combosWriteTheirOwnByte()
    {
        QFETCH(QString, combo);
        QFETCH(int, item);
        QFETCH(int, offset);
        QFETCH(int, value);
        // Stored values outside the lists elsewhere: they stay as stored.
        Fixture f(25, QByteArray("\x03\x00\x00\x00", 4), 20, 9, 200, 0);
        QVERIFY(GuiTest::pickComboItem(f.combo(qPrintable(combo)), item));
        QCOMPARE(changedOffsets(f.device, f.work), QVector<int>{offset});
        QCOMPARE(uint8_t(f.work.at(offset)), uint8_t(value));
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(GuiTest::markOf(f.combo(qPrintable(combo))), QString("changed"));
    }

    void storedValuesOutsideTheListsShowNothing()
    {
        Fixture f(25, QByteArray("\x03\x00\x00\x00", 4), 20, 9, 200, 0);
        for (const char* name : {"cmbH263VideoFrameSize", "cmbH263PPayloadType", "cmbH264VideoFrameSize", "cmbH264PayloadType"})
            QCOMPARE(f.combo(name)->currentIndex(), -1);
    }

    void comboBackToTheDeviceValue()
    {
        Fixture f(16, QByteArray("\x01\x00\x00\x00", 4));
        QComboBox* payload = f.combo("cmbH263PPayloadType");
        QVERIFY(GuiTest::pickComboItem(payload, 10));
        QCOMPARE(uint8_t(f.work.at(kCodec + 16)), uint8_t(106));
        QVERIFY(GuiTest::pickComboItem(payload, 4));
        QCOMPARE(lastReport(f.changed), Report(false, true));
        QCOMPARE(GuiTest::markOf(payload), QString("plain"));
        QCOMPARE(f.work, f.device);
    }
};

QTEST_MAIN(TestWidgetSipSettingsCodec)
#include "tst_widget_sip_settings_codec.moc"
