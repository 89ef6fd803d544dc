#pragma once

#include "cloud/tz_cloud_siteinfo_typedef.h"
#include "cloud/wizard_upload_to_cloud_dev_tables.h"

#include <QStringList>
#include <QVector>
#include <QWizard>

// The cloud link wizard: introduction, installer login with the load of the sites the devices are
// linked to, site choice, site data, ready. Hands back the link list of nine texts (site ID, "0"
// for a new site; name; description; country name; city; ZIP code; address; the installer's user
// name and password) through one Finished signal, emitted once.
class Wizard__LinkSiteToNorvaCloud : public QWizard
{
    Q_OBJECT
public:
    enum PageId
    {
        IntroPageId = 0,
        LoginPageId = 1,
        SiteChoicePageId = 2,
        SiteDataPageId = 3,
        FinalPageId = 4,
    };

    Wizard__LinkSiteToNorvaCloud(QWidget* parent, const QVector<wizard_upload_to_cloud_dev_tables>& devices);
    ~Wizard__LinkSiteToNorvaCloud() override;

    // While a call to the service waits, Back and Cancel are disabled and a close (Esc, the
    // window's close) is held back: the page and its client must outlive the call.
    void setCallRunning(bool running);
    bool isCallRunning() const { return m_callRunning; }

    void reject() override;

signals:
    void Wizard__LinkSiteToNorvaCloud__Finished(bool ok, QStringList list);

public slots:
    void OnWizardCanceled();
    void OnWizardCompleted(int result);

private:
    void emitFinished(bool ok, const QStringList& list);

    QVector<tz_cloud_siteinfo_typedef> m_sites;
    bool m_callRunning = false;
    bool m_finishedEmitted = false;
};
