#include "norvafirmwareupdater.h"

NorvaFirmwareUpdater::NorvaFirmwareUpdater(QObject* parent) : QObject(parent)
{
}

QString NorvaFirmwareUpdater::GetNorvaFirmwareUpdater_Version_Str() const
{
    return QStringLiteral("0.0.0");
}
