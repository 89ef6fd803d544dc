#pragma once

#include "sitedossier_global.h"

#include <QObject>
#include <QString>

// PDF site report builder.
class SITEDOSSIER_EXPORT SiteDossier : public QObject
{
    Q_OBJECT
public:
    explicit SiteDossier(QObject* parent = nullptr);
    QString GetSiteDossierVersion() const;
};
