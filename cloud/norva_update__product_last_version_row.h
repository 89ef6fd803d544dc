#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One product of the software-version list that the cloud service publishes: the product's name
// ("Lumaq Revura" for this program, the model name for a device) and its latest version.
struct norva_update__product_last_version_row
{
    QString product_name;
    unsigned char version_patch = 0;
    unsigned char version_minor = 0;
    unsigned char version_major = 0;
};

Q_DECLARE_METATYPE(norva_update__product_last_version_row)
