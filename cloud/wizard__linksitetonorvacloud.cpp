#include "cloud/wizard__linksitetonorvacloud.h"

#include "cloud/autenticateuserpage.h"
#include "cloud/finalpage.h"
#include "cloud/insertsiteinfopage.h"
#include "cloud/intropage.h"
#include "cloud/manageconflictspage.h"
#include "registry/genlib_text.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QVariant>

Wizard__LinkSiteToNorvaCloud::Wizard__LinkSiteToNorvaCloud(
    QWidget* parent, const QVector<wizard_upload_to_cloud_dev_tables>& devices)
    : QWizard(parent)
{
    setPage(IntroPageId, new IntroPage(this));
    setPage(LoginPageId, new AutenticateUserPage(this, devices, &m_sites));
    setPage(SiteChoicePageId, new ManageConflictsPage(this, devices, &m_sites));
    setPage(SiteDataPageId, new InsertSiteInfoPage(this));
    setPage(FinalPageId, new FinalPage(this));
    setStartId(IntroPageId);
    setFixedSize(800, 640);
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/images/logo.jpg")));
    setWizardStyle(QWizard::ModernStyle);
    setWindowTitle(tr("Link Site To Norva Cloud"));
    connect(this, &QWizard::finished, this, &Wizard__LinkSiteToNorvaCloud::OnWizardCompleted);
    connect(this, &QWizard::rejected, this, &Wizard__LinkSiteToNorvaCloud::OnWizardCanceled);
    setWindowModality(Qt::WindowModal);
}

Wizard__LinkSiteToNorvaCloud::~Wizard__LinkSiteToNorvaCloud() = default;

void Wizard__LinkSiteToNorvaCloud::setCallRunning(bool running)
{
    m_callRunning = running;
    if (QAbstractButton* cancel = button(QWizard::CancelButton))
        cancel->setEnabled(!running);
    if (QAbstractButton* back = button(QWizard::BackButton))
        back->setEnabled(!running && visitedIds().size() > 1);
}

void Wizard__LinkSiteToNorvaCloud::reject()
{
    if (m_callRunning)
        return;
    QWizard::reject();
}

void Wizard__LinkSiteToNorvaCloud::OnWizardCanceled()
{
    emitFinished(false, QStringList());
}

void Wizard__LinkSiteToNorvaCloud::OnWizardCompleted(int result)
{
    if (result != QDialog::Accepted)
        return;
    const QStringList countries = GENLIB__GetCountryNamesSorted();
    const int country = field(QStringLiteral("siteinfo.country")).toInt();
    const QStringList list{field(QStringLiteral("siteinfo.id")).toString(),
                           field(QStringLiteral("siteinfo.name")).toString(),
                           field(QStringLiteral("siteinfo.description")).toString(),
                           countries.value(country),
                           field(QStringLiteral("siteinfo.city")).toString(),
                           field(QStringLiteral("siteinfo.postalcode")).toString(),
                           field(QStringLiteral("siteinfo.street")).toString(),
                           field(QStringLiteral("installer.username")).toString(),
                           field(QStringLiteral("installer.password")).toString()};
    emitFinished(true, list);
}

void Wizard__LinkSiteToNorvaCloud::emitFinished(bool ok, const QStringList& list)
{
    if (m_finishedEmitted)
        return;
    m_finishedEmitted = true;
    emit Wizard__LinkSiteToNorvaCloud__Finished(ok, list);
}
