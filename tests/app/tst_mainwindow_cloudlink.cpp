#include "app/mainwindow.h"
#include "app/shelltestsupport.h"
#include "cloud/norvacloudclient.h"
#include "cloud/wizard__linksitetonorvacloud.h"
#include "common/appsettings.h"
#include "common/cloudpeerprocess.h"
#include "common/scriptedprompts.h"
#include "platform/programfolder.h"
#include "registry/norvadevices.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The main window's part of the cloud link: the link command, the wizard it opens after the
// checks, and the link it starts only when the wizard finished.
class tst_mainwindow_cloudlink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void linkCommandLogsOutAndStartsTheChecks();
    void wizardRoad_data();
    void wizardRoad();

private:
    CloudPeerProcess m_cloud;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<MainWindow> m_window;
};

void tst_mainwindow_cloudlink::initTestCase()
{
    qRegisterMetaType<QVector<wizard_upload_to_cloud_dev_tables>>(
        "QVector<wizard_upload_to_cloud_dev_tables>");
    QFile::remove(AppSettings::filePath());
    QVERIFY2(m_cloud.start(), qPrintable(m_cloud.errorString()));
    QVERIFY(m_cloud.setBehaviour(
        {{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}}}}));
}

void tst_mainwindow_cloudlink::cleanupTestCase()
{
    m_cloud.stop();
}

void tst_mainwindow_cloudlink::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_devices = std::make_unique<NorvaDevices>();
    m_window = std::make_unique<MainWindow>(nullptr, m_devices.get());
    m_window->setNorvaDeviceList(m_devices.get());
    m_window->OnResetMainWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_mainwindow_cloudlink::cleanup()
{
    m_window.reset();
    m_devices.reset();
    m_prompts.reset();
}

void tst_mainwindow_cloudlink::linkCommandLogsOutAndStartsTheChecks()
{
    {
        NorvaCloudClient client;
        QCOMPARE(client.LoginToServer(QStringLiteral("installer"), QStringLiteral("pw")), 1);
    }
    QVERIFY(NorvaCloudClient::IsUserLoggedIn());
    QSignalSpy checks(m_window.get(), &MainWindow::StartDevicesChecksBeforeLinkToVeVodod);
    QAction* link = m_window->Form()->actionLink_Devices_To_Norva_Cloud;
    link->setEnabled(true);
    QVERIFY(ShellTest::clickMenuAction(link));
    QTRY_COMPARE(checks.size(), 1);
    // The wizard asks for the credentials again.
    QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(m_prompts->texts(), QStringList());
}

void tst_mainwindow_cloudlink::wizardRoad_data()
{
    QTest::addColumn<bool>("finish");
    QTest::newRow("finished") << true;
    QTest::newRow("cancelled") << false;
}

void tst_mainwindow_cloudlink::wizardRoad()
{
    QFETCH(bool, finish);
    QSignalSpy link(m_window.get(), &MainWindow::StartLinkDevicesToNorvaCloud);
    wizard_upload_to_cloud_dev_tables device;
    device.device_id = 11;
    device.model_id = 17;
    m_window->OnStartLinkDevicesToNorvaCloudWizard({device});
    QPointer<Wizard__LinkSiteToNorvaCloud> wizard = m_window->LinkWizard();
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    QCOMPARE(wizard->parent(), m_window.get());
    QCOMPARE(wizard->windowModality(), Qt::WindowModal);
    if (finish) {
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("loginUsername")),
                         QStringLiteral("inst"));
        QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("loginPassword")),
                         QStringLiteral("pw"));
        QTest::mouseClick(wizard->findChild<QPushButton*>(QStringLiteral("loginButton")), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("siteName")), QStringLiteral("N"));
        QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("siteCity")), QStringLiteral("C"));
        QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("siteZip")), QStringLiteral("Z"));
        QTest::keyClicks(wizard->findChild<QLineEdit*>(QStringLiteral("siteStreet")), QStringLiteral("S"));
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
    } else {
        QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
    }
    const QStringList expected =
        finish ? QStringList{"0", "N", "", "Afghanistan", "C", "Z", "S", "inst", "pw"} : QStringList();
    QCOMPARE(link.size(), finish ? 1 : 0);
    if (finish)
        QCOMPARE(link.first().at(0).toStringList(), expected);
    QCOMPARE(m_window->LinkList(), expected);
    // The wizard is deleted once its signal has been handled.
    QTRY_VERIFY(wizard.isNull());
}

QTEST_MAIN(tst_mainwindow_cloudlink)
#include "tst_mainwindow_cloudlink.moc"
