// The input/output module's own settings in the site report: call times, the two address books
// of the cloud relay feature with names from the site's device list, MQTT and input actions.
#include "norvareport.h"

#include "common/address_book_device_info_typedef.h"
#include "common/genlib_address.h"
#include "common/genlib_firmware.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "registry/norvadevices.h"

#include <QXmlStreamWriter>

#include <cstring>
#include <memory>

namespace {

const quint32 Input1ActionOffset = 4864;
const quint32 Input2ActionOffset = 5376;

} // namespace

void NorvaReport::writeMqttPlaceholders()
{
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("Mqtt"));
    for (const char* name : {"ClientIsEnabled", "BrokerIp", "BrokerListenPort", "Topic"})
        w.writeTextElement(QLatin1String(name), QString::fromLatin1(GiveMeParameterValue));
    w.writeEndElement();
}

void NorvaReport::Write_SpecificSettings__8127(const unsigned char* image)
{
    if (!isCloud())
        return;
    auto module = std::make_unique<Eeprom_IO_Module_8127>();
    module->Set_EepromMapData(image);
    const DeviceHeader h = headerOf(image, module->Get_EepromMapSize());
    QXmlStreamWriter& w = *m_writer;
    w.writeTextElement(QStringLiteral("RingingMaxTime"), QString::number(module->Get_RingingMaxTime()));
    w.writeTextElement(QStringLiteral("CallingMaxTime"), QString::number(module->Get_CallingMaxTime()));

    w.writeStartElement(QStringLiteral("AddressBooks"));
    if (!h.atLeast(1, 1, 0)) {
        w.writeComment(QStringLiteral("RUBRICHE SKYHOLD NON SUPPORTATE DA FIRMWARE VERSION < 1.1.0"));
        for (const char* book : {"DoorPanels", "RemoteOutputs"}) {
            w.writeStartElement(QLatin1String(book));
            w.writeTextElement(QStringLiteral("NumberOfItems"), QStringLiteral("0"));
            w.writeEndElement();
        }
    } else {
        const unsigned char anyIp[4] = {0, 0, 0, 0};
        const QVector<address_book_device_info_typedef> site =
            m_devices ? m_devices->GetDeviceList_DoorPanelsAndIoModules(0, anyIp, false)
                      : QVector<address_book_device_info_typedef>();
        const int panels = module->Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements();
        w.writeStartElement(QStringLiteral("DoorPanels"));
        w.writeTextElement(QStringLiteral("NumberOfItems"), QString::number(panels));
        if (panels > 0) {
            w.writeStartElement(QStringLiteral("Items"));
            w.writeTextElement(QStringLiteral("DefaultIdToCall"),
                               QString::number(module->Get_SkyholdSettings__OutdoorPanels_Element(0).deviceId));
            for (int i = 0; i < panels; ++i) {
                const SkyholdElement e = module->Get_SkyholdSettings__OutdoorPanels_Element(uint32_t(i));
                w.writeStartElement(QStringLiteral("Item"));
                w.writeTextElement(QStringLiteral("Index"), QString::number(i));
                w.writeTextElement(QStringLiteral("Id"), QString::number(e.deviceId));
                w.writeTextElement(QStringLiteral("IpAddress"), GENLIB__IpAddressToString(e.ipAddress));
                w.writeTextElement(QStringLiteral("Description"),
                                   m_devices ? m_devices->GetDeviceParameter_DeviceDescription_Str(e.deviceId)
                                             : QString());
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        const int outputs = module->Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements();
        w.writeStartElement(QStringLiteral("RemoteOutputs"));
        w.writeTextElement(QStringLiteral("NumberOfItems"), QString::number(outputs));
        if (outputs > 0) {
            w.writeStartElement(QStringLiteral("Items"));
            for (int i = 0; i < outputs; ++i) {
                const SkyholdElement e = module->Get_SkyholdSettings__Outputs_Element(uint32_t(i));
                QString description = QStringLiteral("No Descr ") + QString::number(i);
                for (const address_book_device_info_typedef& d : site) {
                    if (d.DeviceID == e.deviceId && std::memcmp(d.IpAddress, e.ipAddress, 4) == 0 &&
                        e.outputNumber <= d.NumOfOutputs && e.outputNumber <= 16)
                        description = e.outputNumber == 0 ? d.Description : d.OutputNames[e.outputNumber - 1];
                }
                w.writeStartElement(QStringLiteral("Item"));
                w.writeTextElement(QStringLiteral("Index"), QString::number(i));
                w.writeTextElement(QStringLiteral("Id"), QString::number(e.outputNumber));
                w.writeTextElement(QStringLiteral("Description"), description);
                w.writeTextElement(QStringLiteral("RemoteDeviceId"), QString::number(e.deviceId));
                w.writeTextElement(QStringLiteral("RemoteDeviceIp"), GENLIB__IpAddressToString(e.ipAddress));
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();

    writeMqttPlaceholders();

    if (h.atLeast(1, 2, 0)) {
        w.writeStartElement(QStringLiteral("Actions"));
        Write_Action(image + Input1ActionOffset, QStringLiteral("action_settings__in1__status_changed_to_on__all_state"));
        Write_Action(image + Input2ActionOffset, QStringLiteral("action_settings__in2__status_changed_to_on__all_state"));
        w.writeEndElement();
    } else {
        w.writeComment(QStringLiteral("SETTAGGI AZIONI INGRESSI NON PRESENTI IN QUESTA VERSIONE FW"));
    }
}
