#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One site of the installer's cloud account, as the service describes it.
struct tz_cloud_siteinfo_typedef
{
    quint32 site_id = 0; // the Id text as a decimal number; 0 when it is not one
    QString id;
    QString name;
    QString description;
    QString country;
    QString city;
    QString zipcode;
    QString street;
};

Q_DECLARE_METATYPE(tz_cloud_siteinfo_typedef)
Q_DECLARE_METATYPE(QVector<tz_cloud_siteinfo_typedef>)
