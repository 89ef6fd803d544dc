#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "cloud/norvacloudclient.h"
#include "cloud/wizard__linksitetonorvacloud.h"
#include "common/cloudpeerprocess.h"
#include "common/queuedsignalspy.h"
#include "common/siteprogram.h"
#include "network/norvanetwork.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Literal places of the cloud settings in each model's image.
const int kGateway = 360;
const int kPanelCloud = 9984;      // 8107, 8102V, 8109
const int kPanelSip = 6064;        // 8107, 8102V, 8109
const int kPanelMqtt = 9392;       // 8107, 8102V, 8109
const int kModuleCloud = 2368;     // 8127
const int kIntercomCloud = 0x2E50; // 8113

QByteArray text(const char* s)
{
    return QByteArray(s) + '\0';
}

struct SiteDevice
{
    const char* model;
    int id;
    const char* address;
    int cloud; // offset of the cloud section; 0: none
};

const SiteDevice kSite[] = {
    {"8107", 100, "172.20.1.10", kPanelCloud},    {"8102", 101, "172.20.1.11", kPanelCloud},
    {"8109", 102, "172.20.1.12", kPanelCloud},    {"8127", 103, "172.20.1.13", kModuleCloud},
    {"8113", 104, "172.20.1.14", kIntercomCloud}, {"8128", 105, "172.20.1.15", 0}};

} // namespace

// The whole cloud link of a mixed site, with the program and its simulated site
// on the site tier and the HTTPS stand-in of the service on the PC's side: the
// link command, the wizard, the report, the upload and every device's image
// afterwards; then the unlink of one device and of the site.
class tst_cloud_link_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void linkThenUnlink();

private:
    void runWizard();
    QByteArray image(int device) { return m_site->sim.image(device); }

    std::unique_ptr<SiteProgram> m_site;
    std::unique_ptr<CloudPeerProcess> m_cloud;
};

void tst_cloud_link_site::init()
{
    m_site = std::make_unique<SiteProgram>();
    m_cloud = std::make_unique<CloudPeerProcess>();
}

void tst_cloud_link_site::cleanup()
{
    m_cloud.reset();
    m_site.reset();
}

void tst_cloud_link_site::runWizard()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_site->window()->LinkWizard() && m_site->window()->LinkWizard()->isVisible(),
                             120000);
    Wizard__LinkSiteToNorvaCloud* wizard = m_site->window()->LinkWizard();
    QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
    QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("loginUsername")),
                     QStringLiteral("installer"));
    QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("loginPassword")), QStringLiteral("pw"));
    QTest::mouseClick(wizard->findChild<QPushButton*>(QStringLiteral("loginButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->button(QWizard::NextButton)->isEnabled(), 30000);
    QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
    QCOMPARE(wizard->currentId(), 3);
    QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("siteName")), QStringLiteral("Condominio"));
    QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("siteCity")), QStringLiteral("Torino"));
    QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("siteZip")), QStringLiteral("10100"));
    QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("siteStreet")), QStringLiteral("Via Po 1"));
    QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
    QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
}

void tst_cloud_link_site::linkThenUnlink()
{
    QStringList devices;
    for (const SiteDevice& d : kSite)
        devices << DeviceSimProcess::device(
            QString::fromLatin1(d.model), d.id, QString::fromLatin1(d.address),
            d.cloud == kPanelCloud && d.id != 102 ? QStringList{"fw=2.8.0"} : QStringList());
    QString error;
    QVERIFY2(m_site->start(devices, &error), qPrintable(error));
    QVERIFY2(
        m_site->discover(6),
        qPrintable(QStringLiteral("rows %1; ").arg(m_site->window()->Form()->tableNorvaDevices->rowCount()) +
                   m_site->prompts.texts().join(QLatin1Char('\n'))));
    // The service stand-in listens on the PC namespace's own loopback.
    QVERIFY2(m_cloud->start(), qPrintable(m_cloud->errorString()));
    QVERIFY(m_cloud->setBehaviour(
        {{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}}},
         {QStringLiteral("upload"), QJsonObject{{QStringLiteral("site_id"), QStringLiteral("7001")}}},
         {QStringLiteral("delete_device"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}}}}));
    QVector<QByteArray> before;
    for (int i = 0; i < 6; ++i)
        before << image(i);

    QVERIFY(ShellTest::clickMenuAction(m_site->window()->Form()->actionLink_Devices_To_Norva_Cloud));
    runWizard();
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("Site is now linked to the Norva Cloud!"), 240000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('\n'))));
    const QList<CloudPeerProcess::Request> uploads = m_cloud->requests(QStringLiteral("upload"));
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.first().partFileNames.value(1), QStringLiteral("Report.xml"));

    for (int i = 0; i < 5; ++i) {
        const SiteDevice& d = kSite[i];
        const QByteArray bytes = image(i);
        const QByteArray id = QByteArray::number(d.id).rightJustified(8, '0');
        QCOMPARE(bytes.mid(d.cloud, 4), QByteArray::fromHex("00001B59"));
        QCOMPARE(bytes.mid(d.cloud + 16, 17), "UC007001" + id + '\0');
        QCOMPARE(bytes.mid(d.cloud + 64, 33), "BC007001" + id + "KKKKKKKKKKKKKKKK" + '\0');
        if (d.cloud == kPanelCloud) {
            QCOMPARE(bytes.at(kGateway), char(1));
            QCOMPARE(bytes.at(kPanelMqtt), char(1));
            QCOMPARE(bytes.mid(kPanelMqtt + 32, 19), "site7001/device" + QByteArray::number(d.id) + '\0');
            QCOMPARE(bytes.mid(kPanelSip, 9),
                     "7001" + QByteArray::number(d.id).rightJustified(4, '0') + '\0');
            QCOMPARE(bytes.at(kPanelSip + 352), char(1));
        }
        if (d.cloud == kModuleCloud)
            QCOMPARE(bytes.at(kGateway), char(1));
    }
    QCOMPARE(image(5), before.at(5));

    // Unlink of the 8109, as its option dialog asks for it.
    NorvaNetwork* network = m_site->objects().network;
    QueuedSignalSpy finished(network, &NorvaNetwork::Operation__UnlinkDeviceFromNorvaCloud__Finished);
    QVERIFY(QMetaObject::invokeMethod(
        network, [network] { network->OnStartUnlinkDeviceFromNorvaCloud(102); }, Qt::QueuedConnection));
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().at(1).toBool(), true);
    QCOMPARE(image(2).mid(kPanelCloud, 4), QByteArray(4, '\0'));
    QCOMPARE(image(2).mid(kPanelCloud + 16, 17), text("DEV_UNIQUE_CODE_"));
    QCOMPARE(m_cloud->requests(QStringLiteral("delete_device")).size(), 1);
    QCOMPARE(m_cloud->requests(QStringLiteral("delete_device")).first().part(QStringLiteral("unique_code")),
             QStringLiteral("UC00700100000102"));

    // Unlink of the whole site: the four devices still linked.
    m_site->prompts.answerChoice(0);
    QVERIFY(ShellTest::clickMenuAction(m_site->window()->Form()->actionUnlink_Devices_From_Norva_Cloud));
    QVERIFY2(
        m_site->waitForPrompt(QStringLiteral("Devices Correctly Unlinked From the Norva Cloud"), 240000) >= 0,
        qPrintable(m_site->prompts.texts().join(QLatin1Char('\n'))));
    QCOMPARE(m_cloud->requests(QStringLiteral("delete_device")).size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QByteArray bytes = image(i);
        QCOMPARE(bytes.mid(kSite[i].cloud, 4), QByteArray(4, '\0'));
        QCOMPARE(bytes.mid(kSite[i].cloud + 16, 17), text("DEV_UNIQUE_CODE_"));
        QCOMPARE(bytes.mid(kSite[i].cloud + 64, 33), text("DEV_BINDING_CODE________________"));
    }
    QCOMPARE(image(5), before.at(5));
}

QTEST_MAIN(tst_cloud_link_site)
#include "tst_cloud_link_site.moc"
