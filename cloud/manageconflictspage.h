#pragma once

#include "cloud/tz_cloud_siteinfo_typedef.h"
#include "cloud/wizard_upload_to_cloud_dev_tables.h"

#include <QVector>
#include <QWizardPage>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QRadioButton;
class QTableWidget;

// The site choice of the cloud link wizard: every device with the site it is linked to, the loaded
// sites' details, and the choice between one existing site for all devices and a new site.
class ManageConflictsPage : public QWizardPage
{
    Q_OBJECT
public:
    ManageConflictsPage(QWidget* parent, const QVector<wizard_upload_to_cloud_dev_tables>& devices,
                        const QVector<tz_cloud_siteinfo_typedef>* sites);

    void initializePage() override;
    int nextId() const override;

public slots:
    void OnListSites_CurrentSelectedItemChanged(int row);
    void OnRadioButtonToggled(bool checked);
    void OnComboBox_Sites_CurrentIndexChanged(int index);

private:
    void appendRow(const wizard_upload_to_cloud_dev_tables& device, const QString& site);
    void connectOptions(bool on);

    QLabel* m_devicesCaption;
    QTableWidget* m_devicesTable;
    QLabel* m_optionsCaption;
    QRadioButton* m_keepOrMove;
    QRadioButton* m_newSite;
    QComboBox* m_sitesCombo;
    QFrame* m_separator;
    QLabel* m_detailsCaption;
    QListWidget* m_sitesList;
    QLabel* m_captions[5];
    QLabel* m_values[5];
    const QVector<tz_cloud_siteinfo_typedef>* m_sites;
    QVector<wizard_upload_to_cloud_dev_tables> m_devices;
};
