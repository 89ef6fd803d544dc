// The input and output sections of a device in the site report: Wiegand output, ringtone
// repeater, one input, and the relays or outputs.
#include "norvareport.h"

#include "devicemodel/eeprom__section_input_settings.h"
#include "devicemodel/eeprom__section_output_settings.h"
#include "devicemodel/eeprom__section_outputs_settings.h"
#include "devicemodel/eeprom__section_ringtone_repeater_settings.h"
#include "devicemodel/eeprom__section_wiegand_settings.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"
#include "devicemodel/eeprom_io_module_8127.h"

#include <QXmlStreamWriter>

#include <memory>

namespace {

unsigned char* bytes(const unsigned char* image)
{
    return const_cast<unsigned char*>(image);
}

// The image copied into an object of the model's class, whose output sections give the values.
template <class Model> std::shared_ptr<Model> modelCopy(const unsigned char* image, quint32 size)
{
    auto model = std::make_shared<Model>();
    if (size < model->Get_EepromMapSize())
        return nullptr; // never read past the caller's image
    model->Set_EepromMapData(image);
    return model;
}

} // namespace

void NorvaReport::writeEnumComments(const char* title, std::initializer_list<const char*> values, int first)
{
    m_writer->writeComment(QLatin1String(title));
    int value = first;
    for (const char* name : values)
        m_writer->writeComment(QString::number(value++) + QStringLiteral("   = ") + QLatin1String(name));
}

void NorvaReport::Write_WiegandSettings(const unsigned char* image, quint32 size, quint32 offset)
{
    const DeviceHeader h = headerOf(image, size);
    const bool has = (h.is({18}) && h.atLeast(2, 4, 0)) || (h.is({25, 28}) && h.atLeast(1, 2, 0)) || h.is({26});
    QXmlStreamWriter& w = *m_writer;
    if (!has) {
        w.writeComment(QStringLiteral("SUPPORTO WIEGAND NON PRESENTE IN QUESTA VERSIONE FIRMWARE"));
        return;
    }
    if (!writesElements())
        return;
    eeprom__section_wiegand_settings wiegand(bytes(image), size, offset);
    w.writeStartElement(QStringLiteral("WiegandSettings"));
    w.writeTextElement(QStringLiteral("Enabled"), BoolToYesNo(wiegand.Get_WiegandSettings__Enabled()));
    if (wiegand.Get_WiegandSettings__Enabled()) {
        const unsigned char bits = wiegand.Get_WiegandSettings__BitsToSend();
        if (bits == 1 || bits == 2)
            w.writeTextElement(QStringLiteral("BitsToSend"), bits == 1 ? QStringLiteral("26") : QStringLiteral("34"));
        const unsigned char key = wiegand.Get_WiegandSettings__KeyLength();
        if (key >= 1 && key <= 3)
            w.writeTextElement(QStringLiteral("KeyLength"), QStringLiteral("%1 BYTES").arg(key + 1));
        w.writeTextElement(QStringLiteral("PulseLength"), QString::number(wiegand.Get_WiegandSettings__PulseLength()));
        w.writeTextElement(QStringLiteral("DistanceBetweenPulses"),
                           QString::number(wiegand.Get_WiegandSettings__DistanceBetweenPulses()));
        w.writeComment(QStringLiteral("PulseLength E DistanceBetweenPulses ESPRESSI IN MICROSECONDI"));
        const unsigned char relay = wiegand.Get_WiegandSettings__LocalRelayToTrigID();
        if (relay == 1 || relay == 2)
            w.writeTextElement(QStringLiteral("LocalRelayToTrigID"), QString::number(relay));
    }
    w.writeEndElement();
}

void NorvaReport::Write_RingtoneRepeaterSettings(const unsigned char* image, quint32 size, quint32 offset)
{
    if (!writesElements())
        return;
    eeprom__section_ringtone_repeater_settings repeater(bytes(image), size, offset);
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("RingtoneRepeaterSettings"));
    w.writeTextElement(QStringLiteral("Mode"), QString::number(repeater.Get_RingtoneRepeaterSettings__Mode()));
    writeEnumComments("POSSIBILI VALORI DI Mode: ",
                      {"RINGTONE_REPEATER__MODE1__TRIG_LOCAL_RELAY", "RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY",
                       "RINGTONE_REPEATER__MODE3__DISABLED"},
                      1);
    w.writeTextElement(QStringLiteral("OutputId"), QString::number(repeater.Get_RingtoneRepeaterSettings__OutputId()));
    w.writeTextElement(QStringLiteral("DeviceId"), QString::number(repeater.Get_RingtoneRepeaterSettings__DeviceId()));
    w.writeTextElement(QStringLiteral("DeviceIpAddress"), repeater.Get_RingtoneRepeaterSettings__DeviceIpAddress_Str());
    w.writeEndElement();
}

void NorvaReport::Write_Input(const unsigned char* image, quint32 size, quint32 offset)
{
    if (!writesElements())
        return;
    eeprom__section_input_settings input(bytes(image), size, offset);
    QXmlStreamWriter& w = *m_writer;
    const unsigned char mode = input.Get_InputSettings__Mode();
    w.writeTextElement(QStringLiteral("Mode"), QString::number(mode));
    writeEnumComments("POSSIBILI VALORI DI IN Mode: ", {"IN_MODE__LOCAL_BELL", "IN_MODE__DO_ACTION"}, 1);
    w.writeTextElement(QStringLiteral("Name"), input.Get_InputSettings__Name());
    w.writeComment(mode == 2 ? QStringLiteral("VEDI SETTAGGI AZIONI RELATIVE AGLI EVENTI INGRESSO")
                             : QStringLiteral("MODO INGRESSO IMPOSTATO SU LOCAL BELL"));
}

void NorvaReport::Write_Outputs(const unsigned char* image, quint32 size, quint32 offset)
{
    if (!isCloud())
        return;
    const DeviceHeader h = headerOf(image, size);
    QXmlStreamWriter& w = *m_writer;
    if (h.is({17, 19, 20, 21, 24, 27})) {
        if (h.is({17}) && !h.atLeast(1, 2))
            return;
        std::shared_ptr<void> owner;
        eeprom__section_output_settings* outputs[2] = {nullptr, nullptr};
        auto take = [&](auto model) {
            if (model) {
                owner = model;
                outputs[0] = model->OUT1;
                outputs[1] = model->OUT2;
            }
        };
        if (h.is({20}))
            take(modelCopy<Eeprom_IO_Module_8127>(image, size));
        else if (h.is({24}))
            take(modelCopy<Eeprom_Intercom_8117>(image, size));
        else if (h.is({27}))
            take(modelCopy<Eeprom_Intercom_8116>(image, size));
        else
            take(modelCopy<Eeprom_Intercom>(image, size));
        if (!owner)
            return;
        w.writeStartElement(QStringLiteral("Outputs"));
        writeEnumComments("POSSIBILI VALORI DI Output->Mode: ",
                          {"OUTPUT_MODE_TIMED", "OUTPUT_MODE_LATCH", "OUTPUT_MODE_RINGTONE_REPEATER"}, 0);
        for (int i = 0; i < 2; ++i) {
            const eeprom__section_output_settings& o = *outputs[i];
            w.writeStartElement(QStringLiteral("Output"));
            w.writeTextElement(QStringLiteral("Type"), QStringLiteral("Relay"));
            w.writeTextElement(QStringLiteral("Id"), QString::number(i + 1));
            w.writeTextElement(QStringLiteral("Mode"), QString::number(o.Get_OutputSettings__Mode()));
            w.writeTextElement(QStringLiteral("ClosingTime"), QString::number(o.Get_OutputSettings__ClosingTime()));
            w.writeTextElement(QStringLiteral("RingToneRepeaterModeNumberOfPulses"),
                               QString::number(o.Get_OutputSettings__RingToneRepeaterModeNumberOfPulses()));
            w.writeTextElement(QStringLiteral("Name"), o.Get_OutputSettings__Name());
            w.writeTextElement(QStringLiteral("IsRemotized"), BoolToYesNo(o.Get_OutputSettings__IsRemotized()));
            if (o.Get_OutputSettings__IsRemotized()) {
                w.writeTextElement(QStringLiteral("RemoteDeviceToTrigId"),
                                   QString::number(o.Get_OutputSettings__RemoteDeviceToTrigId()));
                w.writeTextElement(QStringLiteral("RemoteDeviceToTrigIp"), o.Get_OutputSettings__RemoteDeviceToTrigIp_Str());
                w.writeTextElement(QStringLiteral("RemoteDeviceToTrigRelayId"),
                                   QString::number(o.Get_OutputSettings__RemoteDeviceToTrigRelayId()));
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        return;
    }

    eeprom__section_outputs_settings relays(bytes(image), size, offset);
    const bool remoteBlock = (h.is({16, 18}) && h.atLeast(2, 1)) || h.is({25, 26, 28});
    struct Relay
    {
        unsigned char mode;
        quint16 closingTime;
        QString name;
        bool remotized;
        quint16 remoteId;
        QString remoteIp;
        unsigned char remoteRelay;
    };
    const Relay relay[2] = {
        {relays.Get_OutputsSettings__Relay1_Mode(), relays.Get_OutputsSettings__Relay1_ClosingTime(),
         relays.Get_OutputsSettings__Relay1_Name(), relays.Get_OutputsSettings__Relay1_IsRemotized(),
         relays.Get_OutputsSettings__Relay1_RemoteDeviceToTrigId(), relays.Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp_Str(),
         relays.Get_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId()},
        {relays.Get_OutputsSettings__Relay2_Mode(), relays.Get_OutputsSettings__Relay2_ClosingTime(),
         relays.Get_OutputsSettings__Relay2_Name(), relays.Get_OutputsSettings__Relay2_IsRemotized(),
         relays.Get_OutputsSettings__Relay2_RemoteDeviceToTrigId(), relays.Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp_Str(),
         relays.Get_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId()},
    };
    const QString stars(99, QLatin1Char('*'));
    w.writeStartElement(QStringLiteral("Outputs"));
    writeEnumComments("POSSIBILI VALORI DI Output->Mode: ",
                      {"RELAY_MODE_TIMED", "RELAY_MODE_LATCH", "RELAY_MODE_RINGTONE_REPEATER"}, 0);
    for (int i = 0; i < 2; ++i) {
        const Relay& r = relay[i];
        w.writeStartElement(QStringLiteral("Output"));
        w.writeTextElement(QStringLiteral("Type"), QStringLiteral("Relay"));
        w.writeTextElement(QStringLiteral("Id"), QString::number(i + 1));
        w.writeTextElement(QStringLiteral("Mode"), QString::number(r.mode));
        w.writeTextElement(QStringLiteral("ClosingTime"), QString::number(r.closingTime));
        w.writeTextElement(QStringLiteral("Name"), r.name);
        if (remoteBlock) {
            w.writeComment(stars);
            w.writeComment(QStringLiteral("ELEMENTI DI TIPO IsRemotized, RemoteDeviceToTrigId, RemoteDeviceToTrigIp, "
                                          "RemoteDeviceToTrigRelayId"));
            w.writeComment(QStringLiteral("PRESENTI A PARTIRE DA VERSIONE FW 2.1.0 DEL 8107/8102 E 1.0.0 DEL 8127"));
            w.writeTextElement(QStringLiteral("IsRemotized"), BoolToYesNo(r.remotized));
            if (r.remotized) {
                w.writeTextElement(QStringLiteral("RemoteDeviceToTrigId"), QString::number(r.remoteId));
                w.writeTextElement(QStringLiteral("RemoteDeviceToTrigIp"), r.remoteIp);
                w.writeTextElement(QStringLiteral("RemoteDeviceToTrigRelayId"), QString::number(r.remoteRelay));
            }
            w.writeComment(stars);
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("CloseCallingAfterRelayActivationTime"),
                       QString::number(relays.Get_OutputsSettings__CloseCallingAfterRelayActivationTime()));
    w.writeComment(QStringLiteral("CloseCallingAfterRelayActivationTime E' ESPRESSO IN SECONDI"));
}
