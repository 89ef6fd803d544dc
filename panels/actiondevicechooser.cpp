#include "actiondevicechooser.h"

#include "richtext.h"

#include "common/devicetextcodec.h"
#include "common/genlib_address.h"
#include "registry/devicefieldtext.h"

#include <QComboBox>

#include <cstring>

ActionTargetRow ActionDeviceChooser::candidate(const address_book_device_info_typedef& device)
{
    return ActionTargetRow{device, DeviceTextCodec::toDevice(device.Description)};
}

ActionTargetRow ActionDeviceChooser::stored(uint16_t id, const unsigned char ip[4], const char* description,
                                            uint32_t width)
{
    ActionTargetRow row;
    row.device.DeviceID = id;
    std::memcpy(row.device.IpAddress, ip, 4);
    row.descriptionBytes =
        DeviceFieldText::readBytes(reinterpret_cast<const unsigned char*>(description), width);
    row.device.Description = DeviceTextCodec::fromDevice(row.descriptionBytes);
    return row;
}

bool ActionDeviceChooser::matches(const ActionTargetRow& row, uint16_t id, const unsigned char ip[4],
                                  const char* description, uint32_t width)
{
    return row.device.DeviceID == id && std::memcmp(row.device.IpAddress, ip, 4) == 0 &&
           row.descriptionBytes ==
               DeviceFieldText::readBytes(reinterpret_cast<const unsigned char*>(description), width);
}

void ActionDeviceChooser::addEntry(QComboBox* chooser, const ActionTargetRow& row, bool found)
{
    const QString& description = row.device.Description;
    chooser->addItem(found ? description : notFoundText(description));
    chooser->setItemData(chooser->count() - 1, toolTip(row.device, found), Qt::ToolTipRole);
}

QString ActionDeviceChooser::notFoundText(const QString& description)
{
    return description + tr("  (Not Found)");
}

QString ActionDeviceChooser::toolTip(const address_book_device_info_typedef& device, bool found)
{
    return (found ? tr("<b>NORVA DEVICE PARAMETERS</b><br>") : tr("<b>DEVICE NOT FOUND ON NETWORK</b><br>")) +
           QStringLiteral("ID:  ") + QString::number(device.DeviceID) + QStringLiteral("<br>") +
           QStringLiteral("IP:  ") + GENLIB__IpAddressToString(device.IpAddress) + QStringLiteral("<br>") +
           tr("DESCRIPTION:  ") + RichText::escaped(device.Description);
}
