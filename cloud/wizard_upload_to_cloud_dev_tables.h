#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One device offered to the cloud link wizard, as the checks before the link found it.
struct wizard_upload_to_cloud_dev_tables
{
    unsigned short device_id = 0;
    QString description;
    unsigned short model_id = 0;
    quint32 linked_site_id = 0; // 0: not linked
};

Q_DECLARE_METATYPE(wizard_upload_to_cloud_dev_tables)
Q_DECLARE_METATYPE(QVector<wizard_upload_to_cloud_dev_tables>)
