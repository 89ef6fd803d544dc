#include "cloud/insertsiteinfopage.h"

#include "common/genlib_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

namespace {

QLineEdit* lineEdit(int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

InsertSiteInfoPage::InsertSiteInfoPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("<b>Enter Site Information</b>"));
    setSubTitle(tr("Please fill both fields."));
    // Carries the site ID; never shown.
    auto* siteId = new QLineEdit(this);
    siteId->hide();
    QLineEdit* name = lineEdit(100);
    QLineEdit* description = lineEdit(200);
    auto* country = new QComboBox;
    country->addItems(GENLIB__GetCountryNamesSorted());
    country->setCurrentText(QStringLiteral("United Kingdom"));
    QLineEdit* city = lineEdit(100);
    QLineEdit* zip = lineEdit(20);
    QLineEdit* street = lineEdit(100);
    name->setObjectName(QStringLiteral("siteName"));
    description->setObjectName(QStringLiteral("siteDescription"));
    country->setObjectName(QStringLiteral("siteCountry"));
    city->setObjectName(QStringLiteral("siteCity"));
    zip->setObjectName(QStringLiteral("siteZip"));
    street->setObjectName(QStringLiteral("siteStreet"));

    auto* grid = new QGridLayout(this);
    const QList<QPair<QString, QWidget*>> rows{
        {tr("Site Name (*):"), name},   {tr("Site Description:"), description},
        {tr("Site Country:"), country}, {tr("City (*):"), city},
        {tr("ZIP Code (*):"), zip},     {tr("Address (*):"), street}};
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(new QLabel(rows.at(r).first), r, 0);
        grid->addWidget(rows.at(r).second, r, 1);
    }
    registerField(QStringLiteral("siteinfo.id"), siteId);
    registerField(QStringLiteral("siteinfo.name*"), name);
    registerField(QStringLiteral("siteinfo.description"), description);
    registerField(QStringLiteral("siteinfo.country"), country);
    registerField(QStringLiteral("siteinfo.city*"), city);
    registerField(QStringLiteral("siteinfo.postalcode*"), zip);
    registerField(QStringLiteral("siteinfo.street*"), street);
}

int InsertSiteInfoPage::nextId() const
{
    return 4;
}

void InsertSiteInfoPage::cleanupPage()
{
    QWizardPage::cleanupPage();
    setField(QStringLiteral("siteinfo.id"), QStringLiteral("0"));
}
