#include "common/guitest.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_rtsp_server_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// The RTSP section at 15616 (0x3D00) of the 8107 and 8109: enabled +0, listen port +2, RTP port 1 +6,
// RTP port 2 +10 (big-endian), payload type +14, keep-alive +16, its timeout +20.
constexpr int kRtsp = 15616;

struct Fixture
{
    QByteArray work;
    QByteArray device;
    widget_rtsp_server_settings panel;
    QSignalSpy changed{&panel, &widget_rtsp_server_settings::EepromSection__RtspServerParametersChanged};

    Fixture(uint16_t model, uint8_t enabled, uint8_t keepAlive = 1, uint16_t timeout = 30, uint8_t payload = 100)
    {
        work = TestImage(model, 2, 5, 0)
                   .ip(192, 168, 1, 100)
                   .pokeByte(kRtsp, enabled)
                   .pokeU16Be(kRtsp + 2, 554)
                   .pokeU16Be(kRtsp + 6, 12000)
                   .pokeU16Be(kRtsp + 10, 12001)
                   .pokeByte(kRtsp + 14, payload)
                   .pokeByte(kRtsp + 16, keepAlive)
                   .pokeU16Be(kRtsp + 20, timeout);
        device = work;
        load();
        GuiTest::showActive(&panel);
    }
    void load()
    {
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), kRtsp);
    }
    QLineEdit* edit(const char* name) { return panel.findChild<QLineEdit*>(name); }
    QLabel* label(const char* name) { return panel.findChild<QLabel*>(name); }
    QCheckBox* box(const char* name) { return panel.findChild<QCheckBox*>(name); }
};

} // namespace

// The RTSP server page: layouts, ports, timeout, payload, stream address.
class TestWidgetRtspServerSettings : public QObject
{
    Q_OBJECT

private slots:
    void serverOffShowsOnlyTheBox_data()
    {
        QTest::addColumn<int>("serverByte");
        QTest::newRow("0") << 0;
        QTest::newRow("2 reads as off") << 2;
    }

    void serverOffShowsOnlyTheBox()
    {
        QFETCH(int, serverByte);
        Fixture f(16, uint8_t(serverByte));
        QVERIFY(!f.box("chkRtspServerEnabled")->isChecked());
        QVERIFY(f.box("chkRtspServerEnabled")->isVisible());
        for (QWidget* w : f.panel.findChildren<QWidget*>()) {
            if (w != f.box("chkRtspServerEnabled") && w->parentWidget() == f.box("chkRtspServerEnabled")->parentWidget())
                QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        }
        QCOMPARE(f.changed.count(), 0);

        GuiTest::clickIndicator(f.box("chkRtspServerEnabled"));
        QCOMPARE(uint8_t(f.work.at(kRtsp)), uint8_t(1));
        QCOMPARE(uint8_t(f.work.at(kRtsp + 16)), uint8_t(1)); // the keep-alive box as the image had it
        QVERIFY(f.edit("txtRtspListenPort")->isVisible());
        QVERIFY(f.edit("txtRtspKeepAliveTimeoutInSeconds")->isVisible());
        QCOMPARE(lastReport(f.changed), Report(true, true));
    }

    void captionByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("caption");
        QTest::newRow("8109") << 25 << "H264  Payload Type:";
        QTest::newRow("8106V") << 26 << "H264  Payload Type:";
        QTest::newRow("8107") << 16 << "H263+  Payload Type:";
        QTest::newRow("8102V") << 18 << "H263+  Payload Type:";
    }

    void captionByModel()
    {
        QFETCH(int, model);
        QFETCH(QString, caption);
        Fixture f(static_cast<uint16_t>(model), 1);
        QCOMPARE(f.label("lblH263pOrH264_PayloadType")->text(), caption);
        QCOMPARE(f.panel.findChild<QComboBox*>("cmbH263pOrH264_PayloadType")->count(), 32);
    }

    void ports_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Report>("report");
        QTest::newRow("listen 3") << "txtRtspListenPort" << "3" << kRtsp + 2 << QByteArray("\x00\x03", 2) << Report(true, true);
        QTest::newRow("listen 65500") << "txtRtspListenPort" << "65500" << kRtsp + 2 << QByteArray("\xFF\xDC", 2) << Report(true, true);
        QTest::newRow("listen 2") << "txtRtspListenPort" << "2" << kRtsp + 2 << QByteArray("\x02\x2A", 2) << Report(true, false);
        QTest::newRow("listen 65501") << "txtRtspListenPort" << "65501" << kRtsp + 2 << QByteArray("\x02\x2A", 2) << Report(true, false);
        QTest::newRow("listen empty") << "txtRtspListenPort" << "" << kRtsp + 2 << QByteArray("\x02\x2A", 2) << Report(true, false);
        QTest::newRow("listen letter") << "txtRtspListenPort" << "55a" << kRtsp + 2 << QByteArray("\x02\x2A", 2) << Report(true, false);
        QTest::newRow("RTP 12002 and 12003") << "txtRtspRtpLocalPort" << "12002" << kRtsp + 6
                                             << QByteArray("\x2E\xE2\x00\x00\x2E\xE3", 6) << Report(true, true);
        QTest::newRow("RTP 65500 and 65501") << "txtRtspRtpLocalPort" << "65500" << kRtsp + 6
                                             << QByteArray("\xFF\xDC\x00\x00\xFF\xDD", 6) << Report(true, true);
        QTest::newRow("RTP refused") << "txtRtspRtpLocalPort" << "65501" << kRtsp + 6
                                     << QByteArray("\x2E\xE0\x00\x00\x2E\xE1", 6) << Report(true, false);
        QTest::newRow("timeout 10") << "txtRtspKeepAliveTimeoutInSeconds" << "10" << kRtsp + 20 << QByteArray("\x00\x0A", 2) << Report(true, true);
        QTest::newRow("timeout 180") << "txtRtspKeepAliveTimeoutInSeconds" << "180" << kRtsp + 20 << QByteArray("\x00\xB4", 2) << Report(true, true);
        QTest::newRow("timeout 9") << "txtRtspKeepAliveTimeoutInSeconds" << "9" << kRtsp + 20 << QByteArray("\x00\x1E", 2) << Report(true, false);
        QTest::newRow("timeout 181") << "txtRtspKeepAliveTimeoutInSeconds" << "181" << kRtsp + 20 << QByteArray("\x00\x1E", 2) << Report(true, false);
        QTest::newRow("timeout 70000") << "txtRtspKeepAliveTimeoutInSeconds" << "70000" << kRtsp + 20 << QByteArray("\x00\x1E", 2) << Report(true, false);
        QTest::newRow("timeout back to 30") << "txtRtspKeepAliveTimeoutInSeconds" << "30" << kRtsp + 20 << QByteArray("\x00\x1E", 2) << Report(false, true);
    }

    void ports()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        QFETCH(Report, report);
        Fixture f(16, 1);
        const QByteArray before = f.work;
        GuiTest::pasteInto(f.edit(qPrintable(field)), text);
        QCOMPARE(f.work.mid(offset, stored.size()), stored);
        for (int changedAt : changedOffsets(before, f.work))
            QVERIFY2(changedAt >= offset && changedAt < offset + stored.size(), qPrintable(QString::number(changedAt)));
        QCOMPARE(lastReport(f.changed), report);
        const QString warning = field.replace(QLatin1String("txt"), QLatin1String("lbl")) + QStringLiteral("__Warnings");
        QCOMPARE(f.label(qPrintable(warning))->isVisible(), !report.second);
    }

    void streamAddressFollowsTheListenPort()
    {
        Fixture f(16, 1);
        QLabel* url = f.label("txtRtspStreamUrl");
        QCOMPARE(url->text(), QString("rtsp://192.168.1.100:554"));
        GuiTest::pasteInto(f.edit("txtRtspListenPort"), "8554");
        QCOMPARE(url->text(), QString("rtsp://192.168.1.100:8554"));
        GuiTest::pasteInto(f.edit("txtRtspListenPort"), "70000");
        QCOMPARE(url->text(), QString("rtsp://192.168.1.100:8554"));
        QCOMPARE(GuiTest::markOf(f.edit("txtRtspListenPort")), QString("changed"));
    }

    void hiddenTimeoutIsNotChecked()
    {
        // A stored timeout of 5 with keep-alive off: its row is hidden and holds nothing back.
        Fixture f(16, 1, 0, 5);
        QVERIFY(!f.edit("txtRtspKeepAliveTimeoutInSeconds")->isVisible());
        GuiTest::pasteInto(f.edit("txtRtspListenPort"), "556");
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QVERIFY(!f.label("lblRtspKeepAliveTimeoutInSeconds__Warnings")->isVisible());
        // Shown again with keep-alive on, the timeout is checked and refused.
        GuiTest::clickIndicator(f.box("chkRtspServerKeepAliveEnabled"));
        QVERIFY(f.edit("txtRtspKeepAliveTimeoutInSeconds")->isVisible());
        QCOMPARE(uint8_t(f.work.at(kRtsp + 16)), uint8_t(1));
        QCOMPARE(lastReport(f.changed), Report(true, false));
        QVERIFY(f.label("lblRtspKeepAliveTimeoutInSeconds__Warnings")->isVisible());
        GuiTest::clickIndicator(f.box("chkRtspServerKeepAliveEnabled"));
        QCOMPARE(lastReport(f.changed), Report(true, true));
    }

    void switchingTheServerOffDropsTheRefusal()
    {
        Fixture f(16, 1);
        GuiTest::pasteInto(f.edit("txtRtspListenPort"), "1");
        QCOMPARE(lastReport(f.changed), Report(true, false));
        GuiTest::clickIndicator(f.box("chkRtspServerEnabled"));
        QCOMPARE(uint8_t(f.work.at(kRtsp)), uint8_t(0));
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QVERIFY(!f.edit("txtRtspListenPort")->isVisible());
    }

    void payloadType_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shownIndex");
        QTest::newRow("100") << 100 << 4;
        QTest::newRow("127") << 127 << 31;
        QTest::newRow("0 shows nothing") << 0 << -1;
        QTest::newRow("200 shows nothing") << 200 << -1;
    }

    void payloadType()
    {
        QFETCH(int, stored);
        QFETCH(int, shownIndex);
        Fixture f(25, 1, 1, 30, uint8_t(stored));
        QComboBox* combo = f.panel.findChild<QComboBox*>("cmbH263pOrH264_PayloadType");
        QCOMPARE(combo->currentIndex(), shownIndex);
        // A click on a box writes no payload on the combo's behalf.
        GuiTest::clickIndicator(f.box("chkRtspServerKeepAliveEnabled"));
        GuiTest::clickIndicator(f.box("chkRtspServerKeepAliveEnabled"));
        QCOMPARE(uint8_t(f.work.at(kRtsp + 14)), uint8_t(stored));
        QVERIFY(GuiTest::pickComboItem(combo, 10));
        QCOMPARE(uint8_t(f.work.at(kRtsp + 14)), uint8_t(106));
        QCOMPARE(changedOffsets(f.device, f.work), QVector<int>{kRtsp + 14});
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(GuiTest::markOf(combo), QString("changed"));
    }

    void reloadAfterAWrite()
    {
        Fixture f(16, 1);
        GuiTest::pasteInto(f.edit("txtRtspListenPort"), "600");
        f.device = f.work;
        const int reports = f.changed.count();
        f.load();
        QCOMPARE(f.changed.count(), reports);
        QCOMPARE(GuiTest::markOf(f.edit("txtRtspListenPort")), QString("plain"));
        QCOMPARE(f.edit("txtRtspListenPort")->text(), QString("600"));
    }
};

QTEST_MAIN(TestWidgetRtspServerSettings)
#include "tst_widget_rtsp_server_settings.moc"
