// The main window's part of the cloud link: the installer's login and logout, the wizard opened
// after the checks before the link, and the link started when the wizard finished.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "cloud/form_login.h"
#include "cloud/norvacloudclient.h"
#include "cloud/wizard__linksitetonorvacloud.h"
#include "platform/prompts.h"

#include <QDebug>

// Keeps the installer's cloud session and the link wizard in step with the window. The login
// result arrives as a signal from the dialog and sets m_bLoggedIn, which decides whether the login
// action opens the dialog or logs out. The wizard is built from the device tables its start slot
// receives; when it finishes, its list is stored and, on success, sent on to start the link.
// setUpCloudLogin has to run before the login action is used, because it creates the dialog that
// action shows.
void MainWindow::setUpCloudLogin()
{
    m_loginDialog = new form_login(this);
    connect(m_loginDialog, &form_login::NorvaCloud_LoginEsit, this, &MainWindow::OnNorvaCloud_LoginEsit,
            Qt::AutoConnection);
    // The user name is the installer's typing, shown as typed.
    ui->lblVeVododConnectionStatus->setTextFormat(Qt::PlainText);
}

void MainWindow::OnActionLoginNorvaCloudTriggered(bool)
{
    // While logged out the action only opens the dialog; m_bLoggedIn changes later, when the
    // dialog's result reaches OnNorvaCloud_LoginEsit.
    if (!m_bLoggedIn) {
        m_loginDialog->show();
        return;
    }
    Prompts::instance().message(this, Prompts::Icon::Information, tr("Lumaq Revura"),
                                tr("Disconnected From Norva Cloud!"));
    ui->actionLoginLogout_Norva_Cloud->setText(tr("Login"));
    ui->actionLoginLogout_Norva_Cloud->setVisible(false);
    NorvaCloudClient::Logout();
    m_bLoggedIn = false;
    ui->lblVeVododConnectionStatus->setText(QString());
}

void MainWindow::OnNorvaCloud_LoginEsit(bool ok)
{
    qDebug() << "MainWindow::OnNorvaCloud_LoginEsit";
    m_bLoggedIn = ok;
    if (!ok) {
        ui->lblVeVododConnectionStatus->setText(QString());
        ui->actionLoginLogout_Norva_Cloud->setText(tr("Login"));
        ui->actionLoginLogout_Norva_Cloud->setVisible(false);
        return;
    }
    const QString user = NorvaCloudClient::GetLoggedUserName();
    ui->lblVeVododConnectionStatus->setText(user + QStringLiteral("  ") + tr("Connected To Norva Cloud!"));
    ui->actionLoginLogout_Norva_Cloud->setText(tr("Logout") + QStringLiteral("  '") + user +
                                               QStringLiteral("'"));
}

void MainWindow::OnStartLinkDevicesToNorvaCloudWizard(QVector<wizard_upload_to_cloud_dev_tables> devices)
{
    qDebug() << "MainWindow::OnStartLinkDevicesToNorvaCloudWizard";
    m_linkWizard = new Wizard__LinkSiteToNorvaCloud(this, devices);
    connect(m_linkWizard, &Wizard__LinkSiteToNorvaCloud::Wizard__LinkSiteToNorvaCloud__Finished, this,
            &MainWindow::OnWizard__LinkSiteToNorvaCloudCompleted);
    m_linkWizard->show();
}

void MainWindow::OnWizard__LinkSiteToNorvaCloudCompleted(bool ok, QStringList list)
{
    m_linkList = list;
    if (m_linkWizard) {
        // Once disconnected, a second finished signal from this wizard cannot start the link
        // again. The deletion is deferred because this slot can be running inside the wizard's own
        // signal.
        disconnect(m_linkWizard, &Wizard__LinkSiteToNorvaCloud::Wizard__LinkSiteToNorvaCloud__Finished, this,
                   &MainWindow::OnWizard__LinkSiteToNorvaCloudCompleted);
        m_linkWizard->deleteLater();
    }
    // The list is kept even after a failed run; only the link depends on ok.
    if (ok)
        emit StartLinkDevicesToNorvaCloud(list);
}

Wizard__LinkSiteToNorvaCloud* MainWindow::LinkWizard() const
{
    return m_linkWizard;
}
