// The main window's part of the cloud link: the wizard opened after the checks before the link,
// and the link started when the wizard finished.
#include "mainwindow.h"

#include "cloud/wizard__linksitetonorvacloud.h"

#include <QDebug>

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
        disconnect(m_linkWizard, &Wizard__LinkSiteToNorvaCloud::Wizard__LinkSiteToNorvaCloud__Finished, this,
                   &MainWindow::OnWizard__LinkSiteToNorvaCloudCompleted);
        m_linkWizard->deleteLater();
    }
    if (ok)
        emit StartLinkDevicesToNorvaCloud(list);
}

Wizard__LinkSiteToNorvaCloud* MainWindow::LinkWizard() const
{
    return m_linkWizard;
}
