#include "sitedossier.h"

SiteDossier::SiteDossier(QObject* parent) : QObject(parent)
{
}

QString SiteDossier::GetSiteDossierVersion() const
{
    return QStringLiteral("0.0.0");
}
