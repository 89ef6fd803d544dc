/*
 * Drives a real MainWindow against a cloud peer process and checks login, logout, the link command
 * and the wizard by what the window shows, emits and sends. One peer serves the whole run, while
 * the prompts, the device list and the window are made anew by init() and torn down by cleanup().
 * The login state is reached through static NorvaCloudClient calls and so outlives a window, which
 * is why init() logs out first. Message boxes go to ScriptedPrompts, unless a test drops that
 * object and lets a timer close the real ones.
 */
#include "app/mainwindow.h"
#include "app/shelltestsupport.h"
#include "cloud/form_login.h"
#include "cloud/norvacloudclient.h"
#include "cloud/wizard__linksitetonorvacloud.h"
#include "common/cloudpeerprocess.h"
#include "common/scriptedprompts.h"
#include "platform/programfolder.h"
#include "registry/appsettings.h"
#include "registry/norvadevices.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The main window's part of the cloud link: the installer's login and logout, the link command,
// the wizard it opens after the checks, and the link it starts only when the wizard finished.
class tst_mainwindow_cloudlink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void loginAndLogout();
    void refusedLogin();
    void loginAskedByTheNetworkManager_data();
    void loginAskedByTheNetworkManager();
    void linkCommandLogsOutAndStartsTheChecks();
    void wizardRoad_data();
    void wizardRoad();

private:
    // Types the credentials into the window's login dialog and clicks Login.
    void logInWithTheDialog(const QString& user);
    // Real message boxes from here on: each one that opens is closed with Esc and its text kept.
    void escapeRealMessageBoxes();

    // Started once for the run. A test may change its answers, so init() sets the accepting login
    // answer again each time.
    CloudPeerProcess m_cloud;
    QStringList m_escapedBoxes;
    // Runs only after escapeRealMessageBoxes(). cleanup() stops it and also drops its connection,
    // since a later call would otherwise connect the handler a second time.
    QTimer m_boxWatch;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<NorvaDevices> m_devices;
    // Declared after the device list it points to, so that even without cleanup() the window is
    // destroyed first.
    std::unique_ptr<MainWindow> m_window;
};

void tst_mainwindow_cloudlink::initTestCase()
{
    // A queued connection can carry only argument types that the meta-object system knows by name.
    qRegisterMetaType<QVector<wizard_upload_to_cloud_dev_tables>>(
        "QVector<wizard_upload_to_cloud_dev_tables>");
    // Settings stored by an earlier run would otherwise reach the windows made here.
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
    // A test can end logged in, as the "logged in" row of loginAskedByTheNetworkManager() does.
    // Without this call the next window's login action would log out instead of opening the
    // dialog.
    NorvaCloudClient::Logout();
    // refusedLogin() leaves the peer answering "ko", so the accepting answer is set again.
    QVERIFY(m_cloud.setBehaviour(
        {{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}}}}));
    m_escapedBoxes.clear();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_devices = std::make_unique<NorvaDevices>();
    // The window gets a bare pointer: m_devices stays the owner and has to outlive it, which the
    // order of the resets in cleanup() respects.
    m_window = std::make_unique<MainWindow>(nullptr, m_devices.get());
    m_window->setNorvaDeviceList(m_devices.get());
    m_window->OnResetMainWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_mainwindow_cloudlink::cleanup()
{
    m_boxWatch.stop();
    m_boxWatch.disconnect();
    m_window.reset();
    m_devices.reset();
    m_prompts.reset();
}

// The dialog must already be on its way to the screen when this is called. A failed check returns
// from this helper only, not from the test, so callers check the outcome themselves.
void tst_mainwindow_cloudlink::logInWithTheDialog(const QString& user)
{
    form_login* dialog = m_window->LoginDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtUsername")), user);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword")), QStringLiteral("pw"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnLogin")), Qt::LeftButton);
}

void tst_mainwindow_cloudlink::escapeRealMessageBoxes()
{
    // Without the scripted prompts the program opens real QMessageBox windows, which the timer
    // below can find.
    m_prompts.reset();
    m_boxWatch.setInterval(20);
    // A modal box runs its own event loop and holds up the code that opened it. The timer still
    // fires in that loop, so the box can be closed from here.
    connect(&m_boxWatch, &QTimer::timeout, this, [this]() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (!box->isVisible())
                return;
            // The text is taken before the key is sent, since the box may be gone once Esc has
            // been handled.
            m_escapedBoxes << box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    m_boxWatch.start();
}

// The login action logs in with the window's login dialog while nobody is logged in, and logs out
// afterwards; the window shows who is connected.
void tst_mainwindow_cloudlink::loginAndLogout()
{
    escapeRealMessageBoxes();
    Ui::MainWindow* ui = m_window->Form();
    QAction* action = ui->actionLoginLogout_Norva_Cloud;
    QCOMPARE(action->text(), QStringLiteral("Login"));
    // Hidden and disabled as the window starts; enabled once devices are held.
    action->setEnabled(true);
    // The trigger returns with the dialog still open, so the test can fill it in directly.
    // OnMakeLogin() blocks instead and needs a timer for the same job.
    action->trigger();
    logInWithTheDialog(QStringLiteral("installer"));
    QTRY_VERIFY(!m_window->LoginDialog()->isVisible());
    QCOMPARE(m_escapedBoxes, QStringList{QStringLiteral("Verified Credentials!")});
    QVERIFY(NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(ui->lblVeVododConnectionStatus->text(), QStringLiteral("installer  Connected To Norva Cloud!"));
    QCOMPARE(action->text(), QStringLiteral("Logout  'installer'"));
    QCOMPARE(m_cloud.requests(QStringLiteral("login")).size(), 1);

    // Logged in: the action logs out, with its box.
    action->trigger();
    QTRY_COMPARE(m_escapedBoxes.size(), 2);
    QCOMPARE(m_escapedBoxes.last(), QStringLiteral("Disconnected From Norva Cloud!"));
    QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
    // Logging out keeps the last user name, so only IsUserLoggedIn() tells whether somebody is
    // connected.
    QCOMPARE(NorvaCloudClient::GetLoggedUserName(), QStringLiteral("installer"));
    QCOMPARE(ui->lblVeVododConnectionStatus->text(), QString());
    QCOMPARE(action->text(), QStringLiteral("Login"));
    // The action is hidden after the logout but can still be triggered, which the next step relies
    // on.
    QVERIFY(!action->isVisible());
    QVERIFY(!m_window->LoginDialog()->isVisible());

    // Logged out: the action shows the login dialog again, empty.
    action->trigger();
    QTRY_VERIFY(m_window->LoginDialog()->isVisible());
    QCOMPARE(m_window->LoginDialog()->findChild<QLineEdit*>(QStringLiteral("txtUsername"))->text(),
             QString());
    QTest::keyClick(m_window->LoginDialog(), Qt::Key_Escape);
    QTRY_VERIFY(!m_window->LoginDialog()->isVisible());
    // Still the one request of the first login: closing the empty dialog with Esc asks the cloud
    // nothing.
    QCOMPARE(m_cloud.requests(QStringLiteral("login")).size(), 1);
}

// A refused login leaves the window showing nobody.
void tst_mainwindow_cloudlink::refusedLogin()
{
    // The first login is accepted on purpose: it puts a name in the window, so the refusal that
    // follows has something to clear.
    Ui::MainWindow* ui = m_window->Form();
    QAction* action = ui->actionLoginLogout_Norva_Cloud;
    action->setEnabled(true);
    action->trigger();
    logInWithTheDialog(QStringLiteral("installer"));
    QTRY_VERIFY(!m_window->LoginDialog()->isVisible());
    QCOMPARE(ui->lblVeVododConnectionStatus->text(), QStringLiteral("installer  Connected To Norva Cloud!"));
    QVERIFY(m_cloud.setBehaviour(
        {{QStringLiteral("login"),
          QJsonObject{{QStringLiteral("body"), QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD")}}}}));
    // The network manager asks for a login while the window still shows the last one.
    QTimer::singleShot(0, this, [&]() {
        // Both steps run inside the wait of OnMakeLogin(). Esc closes the dialog after the
        // refusal, so that the call can return.
        logInWithTheDialog(QStringLiteral("other"));
        QTest::keyClick(m_window->LoginDialog(), Qt::Key_Escape);
    });
    QVERIFY(!m_window->OnMakeLogin());
    QCOMPARE(ui->lblVeVododConnectionStatus->text(), QString());
    QCOMPARE(action->text(), QStringLiteral("Login"));
    QVERIFY(!action->isVisible());
    // This one text comes from the accepted login; the refusal raises no prompt of its own.
    QCOMPARE(m_prompts->texts(), QStringList{QStringLiteral("Verified Credentials!")});
}

void tst_mainwindow_cloudlink::loginAskedByTheNetworkManager_data()
{
    // The column decides what is done in the dialog and is also the answer expected from
    // OnMakeLogin().
    QTest::addColumn<bool>("logIn");
    QTest::newRow("logged in") << true;
    QTest::newRow("closed") << false;
}

// The network manager's login request waits until the dialog closes and answers whether somebody
// is logged in then.
void tst_mainwindow_cloudlink::loginAskedByTheNetworkManager()
{
    QFETCH(bool, logIn);
    // Queued before the call, because OnMakeLogin() returns only when the dialog is closed. The
    // zero timer fires in the event loop it waits in.
    QTimer::singleShot(0, this, [&]() {
        if (logIn)
            logInWithTheDialog(QStringLiteral("installer"));
        else
            QTest::mouseClick(m_window->LoginDialog()->findChild<QPushButton*>(QStringLiteral("btnCancel")),
                              Qt::LeftButton);
    });
    QCOMPARE(m_window->OnMakeLogin(), logIn);
    QVERIFY(!m_window->LoginDialog()->isVisible());
    QCOMPARE(m_window->Form()->lblVeVododConnectionStatus->text(),
             logIn ? QStringLiteral("installer  Connected To Norva Cloud!") : QString());
}

void tst_mainwindow_cloudlink::linkCommandLogsOutAndStartsTheChecks()
{
    {
        // Logs in without the dialog. The client is gone at the end of this block, yet the login
        // stays, as the check after it shows.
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
    // Unlike the logout by the login action, this one is not announced with a box.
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
    // A QPointer turns null when the wizard is deleted, which the last check waits for; a plain
    // pointer would dangle.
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
        // The login is made within the page; the Next after it leads on to the site's data.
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
    // The typed values come back as name, city, zip, street, user and password, at places 1 and 4
    // to 8. The country was never chosen, so it is the entry the wizard shows first. Cancelling
    // must leave the list empty and send no signal.
    const QStringList expected =
        finish ? QStringList{"0", "N", "", "Afghanistan", "C", "Z", "S", "inst", "pw"} : QStringList();
    QCOMPARE(link.size(), finish ? 1 : 0);
    if (finish)
        QCOMPARE(link.first().at(0).toStringList(), expected);
    QCOMPARE(m_window->LinkList(), expected);
    // The wizard is deleted once its signal has been handled.
    QTRY_VERIFY(wizard.isNull());
}

// The class is declared in this source file, so its moc output has to be included below it.
QTEST_MAIN(tst_mainwindow_cloudlink)
#include "tst_mainwindow_cloudlink.moc"
