#pragma once

#include "norvafirmwareupdater_global.h"

#include <QObject>
#include <QString>

// Facade of the firmware update library.
class NORVAFIRMWAREUPDATER_EXPORT NorvaFirmwareUpdater : public QObject
{
    Q_OBJECT
public:
    explicit NorvaFirmwareUpdater(QObject* parent = nullptr);
    QString GetNorvaFirmwareUpdater_Version_Str() const;
};
