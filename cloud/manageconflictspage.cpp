#include "cloud/manageconflictspage.h"

#include "common/genlib_firmware.h"
#include "common/genlib_text.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace {

const int DetailCount = 5;

QString notConnectedText()
{
    return ManageConflictsPage::tr("(Not Connected to VeVodod)");
}

} // namespace

ManageConflictsPage::ManageConflictsPage(QWidget* parent,
                                         const QVector<wizard_upload_to_cloud_dev_tables>& devices,
                                         const QVector<tz_cloud_siteinfo_typedef>* sites)
    : QWizardPage(parent), m_devicesCaption(new QLabel(tr("Devices found:"))),
      m_devicesTable(new QTableWidget), m_optionsCaption(new QLabel(tr("Please, choose an options:"))),
      m_keepOrMove(
          new QRadioButton(tr("Move (or keep if already connected to) all devices to this existing site"))),
      m_newSite(
          new QRadioButton(tr("Remove all devices from the original site/s, and create a new site for all "
                              "devices (this will disconnect any app from devices)"))),
      m_sitesCombo(new QComboBox), m_separator(new QFrame),
      m_detailsCaption(new QLabel(tr("Please select a site to view details:"))), m_sitesList(new QListWidget),
      m_sites(sites), m_devices(devices)
{
    setTitle(tr("<b>Manage Site/s</b>"));
    setSubTitle(tr("Devices coming from one or more sites or not yet connected to the VeVodod founds, please "
                   "choose a unique site for all devices, or create a new one"));
    m_devicesTable->setObjectName(QStringLiteral("devicesTable"));
    m_keepOrMove->setObjectName(QStringLiteral("keepOrMoveOption"));
    m_newSite->setObjectName(QStringLiteral("newSiteOption"));
    m_sitesCombo->setObjectName(QStringLiteral("sitesCombo"));
    m_sitesList->setObjectName(QStringLiteral("sitesList"));

    m_devicesTable->setColumnCount(4);
    m_devicesTable->setHorizontalHeaderLabels(
        {tr("ID"), tr("Device Description"), tr("Type Of Device"), tr("Linked to Site")});
    const int widths[4] = {70, 250, 95, 300};
    for (int c = 0; c < 4; ++c)
        m_devicesTable->setColumnWidth(c, widths[c]);
    m_devicesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_devicesTable->horizontalHeader()->setVisible(true);
    m_devicesTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_devicesTable->setFocusPolicy(Qt::NoFocus);

    m_sitesCombo->setFixedWidth(320);
    m_sitesList->setFixedWidth(300);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    const QStringList captions{tr("Site Description:"), tr("Site Country:"), tr("Site City:"),
                               tr("Site Zip Code:"), tr("Site Street:")};
    auto* details = new QGridLayout;
    for (int i = 0; i < DetailCount; ++i) {
        m_captions[i] = new QLabel(captions.at(i));
        m_values[i] = new QLabel(QStringLiteral("  -  "));
        m_values[i]->setObjectName(QStringLiteral("siteDetail%1").arg(i));
        m_captions[i]->setFixedWidth(200);
        m_values[i]->setFixedWidth(200);
        details->addWidget(m_captions[i], i, 0);
        details->addWidget(m_values[i], i, 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_devicesCaption);
    layout->addWidget(m_devicesTable);
    layout->addWidget(m_optionsCaption);
    layout->addWidget(m_newSite);
    auto* keepRow = new QHBoxLayout;
    keepRow->addWidget(m_keepOrMove);
    keepRow->addWidget(m_sitesCombo);
    layout->addLayout(keepRow);
    layout->addWidget(m_separator);
    layout->addWidget(m_detailsCaption);
    auto* siteRow = new QHBoxLayout;
    siteRow->addWidget(m_sitesList);
    siteRow->addLayout(details);
    layout->addLayout(siteRow);

    connectOptions(true);
    connect(m_sitesList, &QListWidget::currentRowChanged, this,
            &ManageConflictsPage::OnListSites_CurrentSelectedItemChanged);
    connect(m_sitesCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ManageConflictsPage::OnComboBox_Sites_CurrentIndexChanged);
}

int ManageConflictsPage::nextId() const
{
    return 3;
}

void ManageConflictsPage::connectOptions(bool on)
{
    for (QRadioButton* option : {m_keepOrMove, m_newSite}) {
        if (on)
            connect(option, &QRadioButton::toggled, this, &ManageConflictsPage::OnRadioButtonToggled);
        else
            disconnect(option, &QRadioButton::toggled, this, &ManageConflictsPage::OnRadioButtonToggled);
    }
}

void ManageConflictsPage::appendRow(const wizard_upload_to_cloud_dev_tables& device, const QString& site)
{
    qDebug().noquote() << "TABLE ROW=" + device.description;
    const int row = m_devicesTable->rowCount();
    m_devicesTable->insertRow(row);
    m_devicesTable->setRowHeight(row, 18);
    const QStringList texts{QString::number(device.device_id), device.description,
                            QStringLiteral("TZ ") + GENLIB__GetDeviceModelNameFromModelID(device.model_id),
                            site};
    for (int c = 0; c < texts.size(); ++c) {
        auto* item = new QTableWidgetItem(texts.at(c));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_devicesTable->setItem(row, c, item);
    }
}

void ManageConflictsPage::initializePage()
{
    qDebug() << "ManageConflictsPage::initializePage()";
    m_devicesTable->clearContents();
    m_devicesTable->setRowCount(0);
    // Devices of each loaded site, then those of sites the service did not know, then the unlinked.
    for (const tz_cloud_siteinfo_typedef& site : *m_sites) {
        for (const wizard_upload_to_cloud_dev_tables& d : qAsConst(m_devices)) {
            if (d.linked_site_id == site.site_id)
                appendRow(d, site.name);
        }
    }
    for (const wizard_upload_to_cloud_dev_tables& d : qAsConst(m_devices)) {
        if (d.linked_site_id == 0)
            continue;
        const bool known =
            std::any_of(m_sites->cbegin(), m_sites->cend(),
                        [&d](const tz_cloud_siteinfo_typedef& s) { return s.site_id == d.linked_site_id; });
        if (!known)
            appendRow(d, notConnectedText());
    }
    for (const wizard_upload_to_cloud_dev_tables& d : qAsConst(m_devices)) {
        if (d.linked_site_id == 0)
            appendRow(d, notConnectedText());
    }

    {
        const QSignalBlocker blocker(m_sitesList);
        m_sitesList->clear();
        for (const tz_cloud_siteinfo_typedef& site : *m_sites)
            m_sitesList->addItem(site.name);
    }
    m_sitesList->setCurrentRow(0);
    // setCurrentRow does not signal when row 0 was already current before the clear.
    OnListSites_CurrentSelectedItemChanged(m_sitesList->currentRow());

    connectOptions(false);
    m_newSite->setChecked(false);
    m_keepOrMove->setChecked(true);
    m_keepOrMove->setFocus();
    connectOptions(true);
    OnRadioButtonToggled(true);
}

void ManageConflictsPage::OnRadioButtonToggled(bool)
{
    qDebug() << "ManageConflictsPage::OnRadioButtonToggled";
    if (m_keepOrMove->isChecked()) {
        {
            const QSignalBlocker blocker(m_sitesCombo);
            m_sitesCombo->clear();
            for (const tz_cloud_siteinfo_typedef& site : *m_sites)
                m_sitesCombo->addItem(site.name);
        }
        m_sitesCombo->setEnabled(true);
        OnComboBox_Sites_CurrentIndexChanged(0);
    } else if (m_newSite->isChecked()) {
        {
            const QSignalBlocker blocker(m_sitesCombo);
            m_sitesCombo->clear();
            m_sitesCombo->addItem(QStringLiteral("-"));
            m_sitesCombo->setEnabled(false);
        }
        setField(QStringLiteral("siteinfo.id"), QStringLiteral("0"));
        for (const char* name : {"siteinfo.name", "siteinfo.description", "siteinfo.city",
                                 "siteinfo.postalcode", "siteinfo.street"})
            setField(QString::fromLatin1(name), QString());
        setField(QStringLiteral("siteinfo.country"), 0);
    }
}

void ManageConflictsPage::OnComboBox_Sites_CurrentIndexChanged(int index)
{
    // The combo box lists the loaded sites only; no record is read outside the list.
    if (index < 0 || index >= m_sites->size())
        return;
    const tz_cloud_siteinfo_typedef& site = m_sites->at(index);
    qDebug() << "void ManageConflictsPage::OnComboBox_Sites_CurrentIndexChanged";
    qDebug().noquote() << "SITE NAME= " + site.name;
    qDebug().noquote() << "SITE ID= " + site.id;
    const int country = GENLIB__GetCountryNamesSorted().indexOf(site.country);
    setField(QStringLiteral("siteinfo.id"), site.id);
    setField(QStringLiteral("siteinfo.name"), site.name);
    setField(QStringLiteral("siteinfo.description"), site.description);
    setField(QStringLiteral("siteinfo.country"), country < 0 ? 0 : country);
    setField(QStringLiteral("siteinfo.city"), site.city);
    setField(QStringLiteral("siteinfo.postalcode"), site.zipcode);
    setField(QStringLiteral("siteinfo.street"), site.street);
}

void ManageConflictsPage::OnListSites_CurrentSelectedItemChanged(int row)
{
    qDebug() << "ManageConflictsPage::OnListSites_CurrentSelectedItemChanged";
    if (row < 0 || row >= m_sites->size())
        return;
    const tz_cloud_siteinfo_typedef& site = m_sites->at(row);
    const QString texts[DetailCount] = {site.description, site.country, site.city, site.zipcode, site.street};
    for (int i = 0; i < DetailCount; ++i)
        m_values[i]->setText(texts[i]);
}
