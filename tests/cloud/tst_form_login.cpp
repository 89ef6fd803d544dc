#include "common/cloudpeerprocess.h"
#include "common/scriptedprompts.h"

#include "cloud/form_login.h"
#include "cloud/norvacloudclient.h"

#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The cloud login dialog with real clicks and typing, against the HTTPS stand-in of the service.
class tst_form_login : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void form();
    void loginEnabling_data();
    void loginEnabling();
    void everyShowStartsEmpty();
    void successfulLogin();
    void refusedLogin();
    void cancelAndEscape();
    void closingTwice();
    void closeWaitsForTheAttempt();
    void untrustedCertificateIsSaidSo();

private:
    void typeCredentials(const QString& user, const QString& password);
    QPushButton* button(const char* name) const;

    CloudPeerProcess m_cloud;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<form_login> m_dialog;
};

void tst_form_login::initTestCase()
{
    QVERIFY2(m_cloud.start(), qPrintable(m_cloud.errorString()));
}

void tst_form_login::cleanupTestCase()
{
    m_cloud.stop();
}

void tst_form_login::init()
{
    NorvaCloudClient::setTimeLimitScale(1.0);
    NorvaCloudClient::Logout();
    QVERIFY(m_cloud.setBehaviour(QJsonObject()));
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_dialog = std::make_unique<form_login>(nullptr);
}

void tst_form_login::cleanup()
{
    m_dialog.reset();
    m_prompts.reset();
}

QPushButton* tst_form_login::button(const char* name) const
{
    return m_dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

void tst_form_login::typeCredentials(const QString& user, const QString& password)
{
    auto* userEdit = m_dialog->findChild<QLineEdit*>(QStringLiteral("txtUsername"));
    auto* passwordEdit = m_dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    userEdit->clear();
    passwordEdit->clear();
    QTest::keyClicks(userEdit, user);
    QTest::keyClicks(passwordEdit, password);
}

void tst_form_login::form()
{
    m_dialog->show();
    QCOMPARE(m_dialog->size(), QSize(242, 191));
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("NorvaCloud Login"));
    QCOMPARE(m_dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(m_dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->echoMode(), QLineEdit::Password);
    QCOMPARE(button("btnLogin")->text(), QStringLiteral("Login"));
    QCOMPARE(button("btnCancel")->text(), QStringLiteral("Cancel"));
    QCOMPARE(m_dialog->findChild<QGroupBox*>(QStringLiteral("groupBox"))->title(),
             QStringLiteral("LOGIN INTO NORVA CLOUD"));
}

void tst_form_login::loginEnabling_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both") << "installer" << "pw" << true;
    QTest::newRow("no user") << "" << "pw" << false;
    QTest::newRow("no password") << "installer" << "" << false;
    QTest::newRow("blank user") << "   " << "pw" << false;
    QTest::newRow("blank password") << "installer" << "  " << false;
    QTest::newRow("blank and a letter") << " x" << "pw" << true;
    QTest::newRow("a tab counts") << "\t" << "pw" << true;
}

void tst_form_login::loginEnabling()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    m_dialog->show();
    QVERIFY(!button("btnLogin")->isEnabled());
    m_dialog->findChild<QLineEdit*>(QStringLiteral("txtUsername"))->setText(user);
    m_dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
    QCOMPARE(button("btnLogin")->isEnabled(), enabled);
}

void tst_form_login::everyShowStartsEmpty()
{
    m_cloud.setBehaviour({{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ko")}}}});
    m_dialog->show();
    typeCredentials(QStringLiteral("u"), QStringLiteral("p"));
    QTest::mouseClick(button("btnLogin"), Qt::LeftButton);
    QCOMPARE(m_dialog->findChild<QLabel*>(QStringLiteral("lblLoginStatus"))->text(),
             QStringLiteral("Wrong Username Or Password!"));
    m_dialog->close();
    m_dialog->show();
    QCOMPARE(m_dialog->findChild<QLineEdit*>(QStringLiteral("txtUsername"))->text(), QString());
    QCOMPARE(m_dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->text(), QString());
    QCOMPARE(m_dialog->findChild<QLabel*>(QStringLiteral("lblLoginStatus"))->text(), QString());
    QVERIFY(!button("btnLogin")->isEnabled());
}

void tst_form_login::successfulLogin()
{
    m_cloud.setBehaviour({{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}}}});
    QStringList order;
    connect(m_dialog.get(), &form_login::NorvaCloud_LoginEsit, this,
            [&](bool ok) { order << (ok ? QStringLiteral("esit true") : QStringLiteral("esit false")); });
    connect(m_dialog.get(), &form_login::FormClosed, this, [&]() {
        order << QStringLiteral("closed");
        // The box was shown before.
        QCOMPARE(m_prompts->texts(), QStringList{QStringLiteral("Verified Credentials!")});
    });
    m_dialog->show();
    typeCredentials(QStringLiteral("installer"), QStringLiteral("pw"));
    QTest::mouseClick(button("btnLogin"), Qt::LeftButton);
    QCOMPARE(order, (QStringList{QStringLiteral("esit true"), QStringLiteral("closed")}));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Lumaq Revura"));
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Information);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(NorvaCloudClient::GetLoggedUserName(), QStringLiteral("installer"));
    const CloudPeerProcess::Request r = m_cloud.requests(QStringLiteral("login")).last();
    QCOMPARE(r.part(QStringLiteral("username")), QStringLiteral("installer"));
    QCOMPARE(r.part(QStringLiteral("password")), QStringLiteral("pw"));
}

void tst_form_login::refusedLogin()
{
    m_cloud.setBehaviour({{QStringLiteral("login"),
                           QJsonObject{{QStringLiteral("body"), QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD")}}}});
    QSignalSpy esit(m_dialog.get(), &form_login::NorvaCloud_LoginEsit);
    QSignalSpy closed(m_dialog.get(), &form_login::FormClosed);
    m_dialog->show();
    typeCredentials(QStringLiteral("installer"), QStringLiteral("wrong"));
    QTest::mouseClick(button("btnLogin"), Qt::LeftButton);
    QCOMPARE(esit.size(), 1);
    QCOMPARE(esit.first().at(0).toBool(), false);
    QCOMPARE(closed.size(), 0);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->findChild<QLabel*>(QStringLiteral("lblLoginStatus"))->text(),
             QStringLiteral("Wrong Username Or Password!"));
    QCOMPARE(m_dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->text(), QStringLiteral("wrong"));
    QVERIFY(button("btnLogin")->isEnabled());
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
}

void tst_form_login::cancelAndEscape()
{
    QSignalSpy esit(m_dialog.get(), &form_login::NorvaCloud_LoginEsit);
    QSignalSpy closed(m_dialog.get(), &form_login::FormClosed);
    m_dialog->show();
    QTest::mouseClick(button("btnCancel"), Qt::LeftButton);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!m_dialog->isVisible());
    m_dialog->show();
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    QCOMPARE(closed.size(), 2);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(esit.size(), 0);
}

void tst_form_login::closingTwice()
{
    QSignalSpy closed(m_dialog.get(), &form_login::FormClosed);
    m_dialog->show();
    m_dialog->close();
    m_dialog->close();
    QCOMPARE(closed.size(), 2);
}

void tst_form_login::closeWaitsForTheAttempt()
{
    // The service stays silent; a close during the attempt is held back until it has returned.
    m_cloud.setBehaviour({{QStringLiteral("login"), QJsonObject{{QStringLiteral("silent"), true}}}});
    NorvaCloudClient::setTimeLimitScale(0.1);
    QStringList order;
    connect(m_dialog.get(), &form_login::NorvaCloud_LoginEsit, this,
            [&](bool ok) { order << (ok ? QStringLiteral("esit true") : QStringLiteral("esit false")); });
    connect(m_dialog.get(), &form_login::FormClosed, this, [&]() { order << QStringLiteral("closed"); });
    m_dialog->show();
    typeCredentials(QStringLiteral("installer"), QStringLiteral("pw"));
    bool cancelEnabledDuringAttempt = true;
    bool loginEnabledDuringAttempt = true;
    QTimer::singleShot(200, m_dialog.get(), [&]() {
        cancelEnabledDuringAttempt = button("btnCancel")->isEnabled();
        loginEnabledDuringAttempt = button("btnLogin")->isEnabled();
        m_dialog->close();
    });
    QTest::mouseClick(button("btnLogin"), Qt::LeftButton);
    QVERIFY(m_dialog->isAttempting() == false);
    QVERIFY(!cancelEnabledDuringAttempt);
    QVERIFY(!loginEnabledDuringAttempt);
    QCOMPARE(order, (QStringList{QStringLiteral("esit false"), QStringLiteral("closed")}));
    QVERIFY(!m_dialog->isVisible());
}

void tst_form_login::untrustedCertificateIsSaidSo()
{
    // The service presents a certificate of a CA nobody trusts: the installer is told that, not
    // that there is no internet, and nothing reaches the service.
    m_cloud.setBehaviour(
        {{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}}}});
    QVERIFY2(m_cloud.restartWithUntrustedCertificate(), qPrintable(m_cloud.errorString()));
    m_cloud.clearRequests();
    QSignalSpy esit(m_dialog.get(), &form_login::NorvaCloud_LoginEsit);
    m_dialog->show();
    typeCredentials(QStringLiteral("installer"), QStringLiteral("pw"));
    QTest::mouseClick(button("btnLogin"), Qt::LeftButton);
    const QString status = m_dialog->findChild<QLabel*>(QStringLiteral("lblLoginStatus"))->text();
    const int requests = m_cloud.requests().size();
    QVERIFY2(m_cloud.restartWithTrustedCertificate(), qPrintable(m_cloud.errorString()));
    QCOMPARE(status, QStringLiteral("Certificate Not Verified!"));
    QCOMPARE(esit.size(), 1);
    QCOMPARE(esit.first().at(0).toBool(), false);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(requests, 0);
}

QTEST_MAIN(tst_form_login)
#include "tst_form_login.moc"
