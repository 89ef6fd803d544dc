// The intercoms' own settings in the site report: call and ring settings, the actions of their
// buttons and inputs and, for the video intercoms, their address books.
#include "norvareport.h"

#include "devicemodel/eeprom_audio_intercom.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8117.h"
#include "registry/norvadevice_filemanager.h"

#include <QXmlStreamWriter>

#include <memory>

namespace {

const quint32 ActionRecordBytes = 512;
const quint32 VideoAdminPasswordOffset = 11828;
const quint32 AudioAdminPasswordOffset = 1344;

// "action_settings__" + source + "__" + trigger + "__" + state, the conversation state first.
QStringList actionFiles(std::initializer_list<const char*> buttons)
{
    QStringList out;
    auto add = [&](const QString& source, const char* trigger) {
        for (const char* state : {"conversation_and_ringing_state", "standby_state"})
            out << QStringLiteral("action_settings__%1__%2__%3").arg(source, QLatin1String(trigger), QLatin1String(state));
    };
    for (const char* button : buttons)
        add(QStringLiteral("button_") + QLatin1String(button), "short_pressure");
    for (const char* input : {"in1", "in2"})
        add(QLatin1String(input), "status_changed_to_on");
    return out;
}

} // namespace

NorvaReport::TableRows NorvaReport::tableRows(NorvaDevice_FileManager& files, const QString& name)
{
    TableRows t;
    unsigned char* local = nullptr;
    uint32_t length = 0;
    files.Get_FileTable_Rows(name, true, false, &local, nullptr, &length);
    if (local) {
        t.rows = local;
        t.length = length;
    }
    return t;
}

QStringList NorvaReport::VideoIntercomActionFiles()
{
    return actionFiles({"answer", "key", "privacy", "service"});
}

QStringList NorvaReport::AudioIntercomActionFiles()
{
    return actionFiles({"key", "s1", "s2", "s3", "s4"});
}

void NorvaReport::writeActionFiles(NorvaDevice_FileManager& files, const QStringList& names)
{
    m_writer->writeStartElement(QStringLiteral("Actions"));
    for (const QString& name : names)
        writeActionFile(files, name);
    m_writer->writeEndElement();
}

void NorvaReport::writeActionFile(NorvaDevice_FileManager& files, const QString& name)
{
    // A missing or short file gives no action, never a record read past its end.
    const TableRows t = tableRows(files, name);
    if (t.rows && t.length >= ActionRecordBytes)
        Write_Action(t.rows, name);
}

void NorvaReport::writeAddressBook(NorvaDevice_FileManager& files, const QString& file, const QString& element)
{
    const TableRows t = tableRows(files, file);
    Write_AddressBookItems(t.rows, t.length, element);
}

template <class Model> void NorvaReport::writeVideoIntercom(const unsigned char* image, NorvaDevice_FileManager& files,
                                                            bool integrations)
{
    auto model = std::make_unique<Model>();
    model->Set_EepromMapData(image);
    const DeviceHeader h = headerOf(image, model->Get_EepromMapSize());
    QXmlStreamWriter& w = *m_writer;
    w.writeTextElement(QStringLiteral("PrivacyModeTime"), QString::number(model->Get_PrivacyModeTime()));
    w.writeTextElement(QStringLiteral("StartMuteAudioFromMeInCameraRecall"),
                       BoolToYesNo(model->Get_StartMuteAudioFromMeInCameraRecall()));
    w.writeTextElement(QStringLiteral("RingingMaxTime"), QString::number(model->Get_RingingMaxTime()));
    w.writeTextElement(QStringLiteral("CallingMaxTime"), QString::number(model->Get_CallingMaxTime()));
    w.writeTextElement(QStringLiteral("NumberOfRings"), QString::number(model->Get_NumberOfRings()));
    w.writeTextElement(QStringLiteral("RingMelodyIndex"), QString::number(model->Get_RingMelodyIndex()));
    w.writeTextElement(QStringLiteral("DeviceLanguageIdx"), QString::number(model->Get_DeviceLanguageIdx()));
    w.writeTextElement(QStringLiteral("UiStyle"), QString::number(model->Get_UiStyle()));
    w.writeComment(QStringLiteral("(ID UI STYLE NERO = 1, ID UI STYLE BIANCO = 2)"));
    w.writeTextElement(QStringLiteral("AdminPassword"), model->Get_StringFromEEPROM(VideoAdminPasswordOffset));
    w.writeTextElement(QStringLiteral("NoiseAttenuation"), BoolToYesNo(model->Get_NoiseAttenuation()));
    writeActionFiles(files, VideoIntercomActionFiles());
    w.writeStartElement(QStringLiteral("AddressBooks"));
    writeAddressBook(files, QStringLiteral("address_book__intercoms"), QStringLiteral("Intercoms"));
    writeAddressBook(files, QStringLiteral("address_book__cameras"), QStringLiteral("DoorPanels"));
    writeAddressBook(files, QStringLiteral("address_book__outputs"), QStringLiteral("RemoteOutputs"));
    if (integrations) {
        writeAddressBook(files, QStringLiteral("address_book__integrations"), QStringLiteral("Integrations"));
        if (h.atLeast(1, 4, 0)) {
            writeAddressBook(files, QStringLiteral("address_book__thermostat_cold"), QStringLiteral("ThermostatCold"));
            writeAddressBook(files, QStringLiteral("address_book__thermostat_heat"), QStringLiteral("ThermostatHeat"));
        } else {
            w.writeComment(QStringLiteral("VERSIONE FW < 1.4.0  NON SONO PRESENTI LE RUBRICHE TERMOSTATO"));
        }
    }
    w.writeEndElement();
}

void NorvaReport::Write_SpecificSettings__Intercom(const unsigned char* image, NorvaDevice_FileManager& files)
{
    writeVideoIntercom<Eeprom_Intercom>(image, files, false);
}

void NorvaReport::Write_SpecificSettings__8117(const unsigned char* image, NorvaDevice_FileManager& files)
{
    writeVideoIntercom<Eeprom_Intercom_8117>(image, files, true);
}

void NorvaReport::Write_SpecificSettings__8118(const unsigned char* image, NorvaDevice_FileManager& files)
{
    if (!isCloud())
        return;
    auto model = std::make_unique<Eeprom_Audio_Intercom>();
    model->Set_EepromMapData(image);
    writeActionFiles(files, AudioIntercomActionFiles());
    QXmlStreamWriter& w = *m_writer;
    w.writeTextElement(QStringLiteral("PrivacyModeTime"), QString::number(model->Get_PrivacyModeTime()));
    w.writeTextElement(QStringLiteral("RingingMaxTime"), QString::number(model->Get_RingingMaxTime()));
    w.writeTextElement(QStringLiteral("CallingMaxTime"), QString::number(model->Get_CallingMaxTime()));
    w.writeTextElement(QStringLiteral("NumberOfRings"), QString::number(model->Get_NumberOfRings()));
    w.writeTextElement(QStringLiteral("RingMelodyIndex"), QString::number(model->Get_RingMelodyIndex()));
    w.writeTextElement(QStringLiteral("AdminPassword"), model->Get_StringFromEEPROM(AudioAdminPasswordOffset));
    w.writeTextElement(QStringLiteral("NoiseAttenuation"), BoolToYesNo(model->Get_NoiseAttenuation()));
}
