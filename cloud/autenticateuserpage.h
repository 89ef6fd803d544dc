#pragma once

#include "cloud/tz_cloud_siteinfo_typedef.h"
#include "cloud/wizard_upload_to_cloud_dev_tables.h"

#include <QVector>
#include <QWizardPage>

class NorvaCloudClient;
class QLabel;
class QLineEdit;
class QPushButton;

// The installer's login in the cloud link wizard, followed by the load of every cloud site a
// device is linked to. Next is enabled only right after a login whose load read every site.
class AutenticateUserPage : public QWizardPage
{
    Q_OBJECT
public:
    AutenticateUserPage(QWidget* parent, const QVector<wizard_upload_to_cloud_dev_tables>& devices,
                        QVector<tz_cloud_siteinfo_typedef>* sites);
    ~AutenticateUserPage() override;

    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override;

    // 0 when every linked site was handled, else the site read's result that stopped it (2, 4, 5, 6, 7).
    unsigned char LoadLinkedSitesInfo();

public slots:
    void OnBtnLoginPressed();
    void OnTextBoxUsernameOrPasswordChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setCredentialWidgetsEnabled(bool enabled);
    void setNextEnabled(bool enabled) const;

    QLabel* m_usernameCaption;
    QLabel* m_passwordCaption;
    QLabel* m_status;
    QLineEdit* m_username;
    QLineEdit* m_password;
    QPushButton* m_login;
    NorvaCloudClient* m_client = nullptr;
    QVector<tz_cloud_siteinfo_typedef>* m_sites;
    QVector<wizard_upload_to_cloud_dev_tables> m_devices;
    unsigned char m_nextPage = 1; // 1: straight to the site data; 2: the site choice first
};
