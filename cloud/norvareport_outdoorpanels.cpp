// The outdoor panels' own settings in the site report: call times, audio and video, the model's
// buttons and cameras, the actions of the inputs and of an outgoing call, the call map with its
// cascades and the cloud MQTT values the service assigns. The five models share one spine; what
// differs is read into PanelValues and decided by model and firmware below.
#include "norvareport.h"

#include "common/devicetablefile.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "registry/norvadevice_filemanager.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>
#include <type_traits>

const char* const NorvaReport::OutgoingCallActionFile = "action_settings__outcoming_call_started";

QStringList NorvaReport::OutdoorPanelInputActionFiles()
{
    return {QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
            QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
            QStringLiteral("action_settings__in2__status_changed_to_on__standby_state"),
            QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state")};
}

namespace {

// The image's call-button tables: 44 records of 97 bytes (16 devices of 6 bytes, then the count)
// and 44 cascade rows.
const int CallButtons = 44;
const int ButtonRecordBytes = 97;
const int ButtonDeviceBytes = 6;
const int ButtonCountOffset = 96;
// "apartments_table" rows: code, description, device count, enabled flag, 16 devices of 8 bytes.
const quint32 ApartmentRowBytes = 172;
const quint32 ApartmentCodeBytes = 8;
const quint32 ApartmentDescriptionOffset = 8;
const quint32 ApartmentDescriptionBytes = 32;
const quint32 ApartmentCountOffset = 40;
const quint32 ApartmentEnabledOffset = 41;
const quint32 ApartmentDevicesOffset = 44;
const quint32 ApartmentDeviceBytes = 8;
// Cascade rows (image table and "cascade_settings_table"): mode, then 16 stages of monitor mask,
// flags and ringing time.
const quint32 CascadeRowBytes = 68;
const int CascadeModeOffset = 3;
const int CascadeMaskOffset = 4;
const int CascadeFlagsOffset = 36;
const int CascadeTimeOffset = 52;
const int Stages = 16;
const int MaxDevicesToCall = 16;

const char* const NoOutgoingCallAction =
    "SETTAGGI AZIONE OUTCOMING_CALL_STARTED NON PRESENTI IN QUESTA VERSIONE FW";

quint16 le16(const unsigned char* p)
{
    return quint16(p[0] | (p[1] << 8));
}

QString hex(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

} // namespace

// What the writers read of one panel, whatever its model keeps it in.
struct NorvaReport::PanelValues
{
    int model = 0; // 8101, 8102, 8106, 8107 or 8109
    DeviceHeader header;
    quint16 ringing = 0, calling = 0;
    quint32 video[3] = {};
    quint8 ringtone = 0, microphone = 0, loudspeaker = 0;
    bool noise = false;
    quint8 deviceLanguage = 0;
    bool voice = false;
    quint8 relay1Message = 0, relay2Message = 0, voiceLanguage = 0;
    // Apartment panels
    quint8 submodel = 0;
    QString bellApartment, enterApartment;
    QString rowText[3];
    quint8 rowSize[3] = {};
    // 8102 and 8107
    bool externalCamera = false;
    quint8 defaultCamera = 0;
    QString internalCameraName, externalCameraName;
    // Call-button panels: tables inside the model object's image copy
    int buttons = 0;
    const unsigned char* buttonMap = nullptr;
    const unsigned char* cascades = nullptr;
    // Template kind: the outputs section
    quint16 relay1Time = 0, relay2Time = 0, closeCallingAfter = 0;
    QString relay1Name, relay2Name;

    bool callButtons() const { return model == 8101 || model == 8107 || model == 8109; }
    bool apartments() const { return model == 8102 || model == 8106; }
    bool from(int a, int b, int c) const { return header.atLeast(a, b, c); }
};

template <class Panel>
void NorvaReport::writePanelSettings(int model, const unsigned char* image, NorvaDevice_FileManager& files)
{
    // A copy of its own: the caller's image is never written.
    auto panel = std::make_unique<Panel>();
    panel->Set_EepromMapData(image);
    PanelValues v;
    v.model = model;
    v.header = headerOf(panel->Get_EepromMapPointer(), panel->Get_EepromMapSize());
    v.ringing = panel->Get_RingingMaxTime();
    v.calling = panel->Get_CallingMaxTime();
    if constexpr (std::is_base_of<eeprom__section_door_panel_common_settings, Panel>::value) {
        v.video[0] = panel->Get_DoorPanelCommonSettings__VideoQuality_ToTzMonitor();
        v.video[1] = panel->Get_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient();
        v.video[2] = panel->Get_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient();
        v.ringtone = panel->Get_DoorPanelCommonSettings__RingtoneVolume();
        v.microphone = panel->Get_DoorPanelCommonSettings__MicrophoneGain();
        v.loudspeaker = panel->Get_DoorPanelCommonSettings__LoudspeakerGain();
        v.noise = panel->Get_DoorPanelCommonSettings__NoiseAttenuation();
        v.deviceLanguage = panel->Get_DoorPanelCommonSettings__DeviceLanguageIdx();
        v.voice = panel->Get_DoorPanelCommonSettings__VoiceAnnunciations();
        v.relay1Message = panel->Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx();
        v.relay2Message = panel->Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx();
        v.voiceLanguage = panel->Get_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx();
    } else {
        v.video[0] = panel->Get_VideoQuality__ToTzMonitor();
        v.video[1] = panel->Get_VideoQuality__ToLanVoipClient();
        v.video[2] = panel->Get_VideoQuality__ToWanVoipClient();
        v.ringtone = panel->Get_RingtoneVolume();
        v.microphone = panel->Get_MicrophoneGain();
        v.loudspeaker = panel->Get_LoudspeakerGain();
        v.noise = panel->Get_NoiseAttenuation();
        v.deviceLanguage = panel->Get_DeviceLanguageIdx();
        v.voice = panel->Get_VoiceAnnunciations();
        v.relay1Message = panel->Get_VoiceAnnunciations_Relay1_MessageIdx();
        v.relay2Message = panel->Get_VoiceAnnunciations_Relay2_MessageIdx();
        v.voiceLanguage = panel->Get_VoiceAnnunciations_LanguageIdx();
        v.externalCamera = panel->Get_ExternalCameraIsConnected();
        v.defaultCamera = panel->Get_DefaultCameraId();
        v.internalCameraName = panel->Get_InternalCameraName();
        v.externalCameraName = panel->Get_ExternalCameraName();
    }
    if constexpr (std::is_base_of<OutdoorPanelApartmentCalls, Panel>::value) {
        v.submodel = panel->Get_BaseSettings__Submodel();
        v.bellApartment = panel->Get_BellButtonSettings__AptIdToCall();
        v.enterApartment = panel->Get_EnterButtonSettings__AptIdToCall();
        v.rowText[0] = panel->Get_HomeScreenSettings__Row0_Text();
        v.rowText[1] = panel->Get_HomeScreenSettings__Row1_Text();
        v.rowText[2] = panel->Get_HomeScreenSettings__Row2_Text();
        v.rowSize[0] = panel->Get_HomeScreenSettings__Row0_TextSize();
        v.rowSize[1] = panel->Get_HomeScreenSettings__Row1_TextSize();
        v.rowSize[2] = panel->Get_HomeScreenSettings__Row2_TextSize();
    }
    if constexpr (std::is_base_of<OutdoorPanelCallButtons, Panel>::value) {
        v.buttons = panel->Get_NumberOfButtons();
        v.buttonMap = panel->Get_ButtonsIntercomsMap_Ptr();
        v.cascades = panel->Get_CascadeSettings_Ptr();
    }
    v.relay1Time = panel->Get_OutputsSettings__Relay1_ClosingTime();
    v.relay2Time = panel->Get_OutputsSettings__Relay2_ClosingTime();
    v.closeCallingAfter = panel->Get_OutputsSettings__CloseCallingAfterRelayActivationTime();
    v.relay1Name = panel->Get_OutputsSettings__Relay1_Name();
    v.relay2Name = panel->Get_OutputsSettings__Relay2_Name();

    if (m_type == REPORT_TYPE__PARAMETERS_TEMPLATE)
        writePanelTemplate(v, files);
    else if (isCloud())
        writePanelElements(v, files);
}

void NorvaReport::Write_SpecificSettings__8101(const unsigned char* image, NorvaDevice_FileManager& files)
{
    writePanelSettings<Eeprom_OutdoorPanel__8101>(8101, image, files);
}

void NorvaReport::Write_SpecificSettings__8102(const unsigned char* image, NorvaDevice_FileManager& files)
{
    writePanelSettings<Eeprom_OutdoorPanel__8102>(8102, image, files);
}

void NorvaReport::Write_SpecificSettings__8106(const unsigned char* image, NorvaDevice_FileManager& files)
{
    writePanelSettings<Eeprom_OutdoorPanel__8106>(8106, image, files);
}

void NorvaReport::Write_SpecificSettings__8107(const unsigned char* image, NorvaDevice_FileManager& files)
{
    writePanelSettings<Eeprom_OutdoorPanel__8107>(8107, image, files);
}

void NorvaReport::Write_SpecificSettings__8109(const unsigned char* image, NorvaDevice_FileManager& files)
{
    writePanelSettings<Eeprom_OutdoorPanel__8109>(8109, image, files);
}

void NorvaReport::writePanelElements(const PanelValues& v, NorvaDevice_FileManager& files)
{
    QXmlStreamWriter& w = *m_writer;
    auto number = [&](const char* name, quint32 value) {
        w.writeTextElement(QLatin1String(name), QString::number(value));
    };
    auto flag = [&](const char* name, bool value) {
        w.writeTextElement(QLatin1String(name), BoolToYesNo(value));
    };
    auto comment = [&](const char* text) { w.writeComment(QLatin1String(text)); };
    const QString modelNumber = QString::number(v.model);

    number("RingingMaxTime", v.ringing);
    number("CallingMaxTime", v.calling);
    comment("RingingMaxTime E CallingMaxTime SONO ESPRESSI IN SECONDI");
    if (v.model != 8101) {
        number("VideoQuality__ToTzMonitor", v.video[0]);
        number("VideoQuality__ToLanVoipClient", v.video[1]);
        number("VideoQuality__ToWanVoipClient", v.video[2]);
    }
    number("RingtoneVolume", v.ringtone);
    number("MicrophoneGain", v.microphone);
    number("LoudspeakerGain", v.loudspeaker);
    flag("NoiseAttenuation", v.noise);
    if (v.model == 8106 || (v.model == 8102 && v.from(2, 3, 0)))
        number("DeviceLanguageIdx", v.deviceLanguage);
    else if (v.model == 8102)
        comment("(LA VERSIONE CORRENTE FW DEL 8102 NON SUPPORTA L'IMPOSTAZIONE LINGUA STRINGHE DISPLAY')");

    // The voice group: the 8107 has it from 2.2.0 on, the 8102 its relay messages from 2.2.0 and
    // both their language from 2.3.0.
    const bool gatedVoice = v.model == 8102 || v.model == 8107;
    if (v.model == 8107 && !v.from(2, 2, 0)) {
        comment("ANNUNCI VOCALI NON PRESENTI IN QUESTA VERSIONE FW DEL 8107)");
    } else {
        flag("VoiceAnnunciations", v.voice);
        if (!gatedVoice || v.from(2, 2, 0)) {
            number("VoiceAnnunciations_Relay1_MessageIdx", v.relay1Message);
            number("VoiceAnnunciations_Relay2_MessageIdx", v.relay2Message);
        } else {
            comment(
                "(SETTAGGI ANNUNCI VOCALI APERTURA RELAY 1 E 2 NON PRESENTI IN QUESTA VERSIONE FW DEL 8102)");
        }
        if (!gatedVoice || v.from(2, 3, 0))
            number("VoiceAnnunciations_LanguageIdx", v.voiceLanguage);
        else
            w.writeComment(
                QStringLiteral("(SETTAGGIO LINGUA ANNUNCI VOCALI NON PRESENTE IN QUESTA VERSIONE FW DEL %1)")
                    .arg(modelNumber));
    }

    // The model block.
    if (v.apartments()) {
        auto apartmentButton = [&](const char* element, const QString& apartment) {
            w.writeStartElement(QLatin1String(element));
            flag("Enabled", !apartment.isEmpty());
            w.writeTextElement(QStringLiteral("AptIdToCall"), apartment);
            w.writeEndElement();
        };
        if (v.submodel == 0)
            w.writeComment(QStringLiteral("  NOTA: BELL BUTTON NON PRESENTE SUL %1V, MA SOLO SUL %1RV")
                               .arg(modelNumber));
        else if (v.submodel == 1)
            apartmentButton("BellButtonSettings", v.bellApartment);
        if (v.model == 8106 || v.from(2, 4, 0))
            apartmentButton("EnterButtonSettings", v.enterApartment);
        else
            comment("  NOTA: FUNZIONE PULSANTE ENTER NON PRESENTE SU FW < 2.4.0");
        w.writeStartElement(QStringLiteral("HomeScreenSettings"));
        number("SwitchScreenTime", 0);
        comment("NOTA: PER ORA CAMBIO SCHERMATA HOME CON IMMAGINE NON IMPLEMENTATA");
        w.writeStartElement(QStringLiteral("Rows"));
        writeEnumComments("POSSIBILI VALORI PER IL TAG TextSize: ",
                          {"HOME_SCREEN_FONT_SIZE_SMALL", "HOME_SCREEN_FONT_SIZE_MEDIUM"}, 0);
        for (int r = 0; r < 3; ++r) {
            w.writeStartElement(QStringLiteral("Row"));
            number("Idx", quint32(r));
            w.writeTextElement(QStringLiteral("Text"), v.rowText[r]);
            number("TextSize", v.rowSize[r]);
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    }
    if (v.model == 8109 || v.model == 8101) {
        number("DefaultCameraId", 0);
        w.writeStartElement(QStringLiteral("Cameras"));
        w.writeStartElement(QStringLiteral("Camera"));
        number("Id", 0);
        w.writeTextElement(QStringLiteral("Name"), QStringLiteral("INTERNAL"));
        w.writeEndElement();
        w.writeEndElement();
    } else if (v.model == 8102 || v.model == 8107) {
        writePanelCameras(v);
    }

    // Actions.
    w.writeStartElement(QStringLiteral("Actions"));
    if (!gatedVoice || v.from(2, 4, 0)) {
        for (const QString& name : OutdoorPanelInputActionFiles())
            writeActionFile(files, name);
    } else {
        comment("SETTAGGI AZIONI INGRESSI NON PRESENTI IN QUESTA VERSIONE FW");
    }
    const bool outgoing = v.model == 8106 || (gatedVoice ? v.from(2, 6, 0) : v.from(1, 2, 0));
    if (outgoing)
        writeActionFile(files, QString::fromLatin1(OutgoingCallActionFile));
    else
        comment(NoOutgoingCallAction);
    w.writeEndElement();

    if (v.callButtons())
        number("NumberOfButtons", quint32(v.buttons));
    w.writeStartElement(QStringLiteral("ButtonsIntercomsMap"));
    if (v.callButtons())
        writeCallButtonMap(v);
    else
        writeApartmentMap(v, files);
    w.writeEndElement();

    writeMqttPlaceholders();
}

void NorvaReport::writePanelCameras(const PanelValues& v)
{
    QXmlStreamWriter& w = *m_writer;
    auto camera = [&](const QString& id, const QString& name, bool defaultCamera) {
        w.writeStartElement(QStringLiteral("Camera"));
        w.writeTextElement(QStringLiteral("Id"), id);
        w.writeTextElement(QStringLiteral("Name"), name);
        if (defaultCamera)
            w.writeTextElement(QStringLiteral("DefaultCamera"), QStringLiteral("YES"));
        w.writeEndElement();
    };
    if (!v.from(1, 2, 0)) {
        // One camera only, the one in use.
        w.writeStartElement(QStringLiteral("Cameras"));
        if (v.externalCamera && v.defaultCamera == 1)
            camera(QStringLiteral("1"), QStringLiteral("EXT. CAM"), true);
        else
            camera(QStringLiteral("0"), QStringLiteral("BUILTIN CAM"), true);
        w.writeEndElement();
        return;
    }
    w.writeTextElement(QStringLiteral("DefaultCameraId"),
                       v.defaultCamera <= 1 ? QString::number(v.defaultCamera) : QStringLiteral("ERROR"));
    w.writeStartElement(QStringLiteral("Cameras"));
    camera(QStringLiteral("0"), v.internalCameraName, false);
    if (v.externalCamera)
        camera(QStringLiteral("1"), v.externalCameraName, false);
    w.writeEndElement();
}

void NorvaReport::writeCascade(const unsigned char* row)
{
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("Cascade"));
    const quint8 mode = row[CascadeModeOffset];
    static const char* const Modes[] = {"Disabled", "Standard", "Advanced"};
    if (mode < 3)
        w.writeTextElement(QStringLiteral("Mode"), QLatin1String(Modes[mode]));
    if (mode == 1 || mode == 2) {
        w.writeStartElement(QStringLiteral("Stages"));
        for (int s = 0; s < Stages; ++s) {
            const quint16 mask = le16(row + CascadeMaskOffset + 2 * s);
            const quint8 flags = row[CascadeFlagsOffset + s];
            if (mask == 0 && flags == 0)
                continue; // the other stages keep their numbers
            w.writeStartElement(QStringLiteral("Stage"));
            w.writeTextElement(QStringLiteral("Idx"), QString::number(s));
            w.writeTextElement(QStringLiteral("TzDevices"), hex(mask));
            w.writeTextElement(QStringLiteral("Details"), hex(flags));
            w.writeTextElement(QStringLiteral("RingingMaxTime"), QString::number(row[CascadeTimeOffset + s]));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

void NorvaReport::writeCallButtonMap(const PanelValues& v)
{
    QXmlStreamWriter& w = *m_writer;
    // The 8107 has cascades from 2.1.2; below, the device IDs stand alone.
    const bool cascades = v.model != 8107 || v.from(2, 1, 2);
    const int buttons = std::min(v.buttons, CallButtons);
    for (int b = 0; b < buttons; ++b) {
        const unsigned char* record = v.buttonMap + b * ButtonRecordBytes;
        const int devices = std::min(int(record[ButtonCountOffset]), MaxDevicesToCall);
        if (devices == 0)
            continue;
        w.writeStartElement(QStringLiteral("ButtonInfo"));
        w.writeTextElement(QStringLiteral("Id"), QString::number(b));
        w.writeStartElement(QStringLiteral("DevicesToCall"));
        for (int d = 0; d < devices; ++d) {
            w.writeTextElement(QStringLiteral("Id"), QString::number(le16(record + d * ButtonDeviceBytes)));
            if (cascades)
                writeCascade(v.cascades + b * int(CascadeRowBytes));
        }
        w.writeEndElement();
        w.writeEndElement();
    }
}

// The rows of a table file, whole rows only; no rows when the file is missing or too short.
namespace {

DeviceTableFile wholeRows(NorvaDevice_FileManager& files, const QString& name, quint32 rowSize,
                          QByteArray* holder)
{
    unsigned char* rows = nullptr;
    uint32_t length = 0;
    files.Get_FileTable_Rows(name, true, false, &rows, nullptr, &length);
    *holder = QByteArray(int(DeviceTableFile::HeaderSize), '\0');
    if (rows)
        holder->append(reinterpret_cast<const char*>(rows), int(length / rowSize * rowSize));
    holder->append(int(DeviceTableFile::TrailerSize), '\0');
    return DeviceTableFile::over(*holder, rowSize);
}

} // namespace

void NorvaReport::writeApartmentMap(const PanelValues& v, NorvaDevice_FileManager& files)
{
    QXmlStreamWriter& w = *m_writer;
    QByteArray apartmentFile;
    QByteArray cascadeFile;
    const DeviceTableFile apartments =
        wholeRows(files, QStringLiteral("apartments_table"), ApartmentRowBytes, &apartmentFile);
    const DeviceTableFile cascades =
        wholeRows(files, QStringLiteral("cascade_settings_table"), CascadeRowBytes, &cascadeFile);
    // Apartment row i pairs with cascade row i: walked to the shorter table when cascades are written.
    const bool withCascade = v.model == 8106 || v.from(2, 2, 0);
    const quint32 rows =
        withCascade ? std::min(apartments.rowCount(), cascades.rowCount()) : apartments.rowCount();
    const QString note =
        QStringLiteral("L'ID rappresenta il codice appartamento e puo' essere alfanumerico per il %1 "
                       "(se serve chiedere a Orsanio)")
            .arg(v.model);
    for (quint32 i = 0; i < rows; ++i) {
        const QByteArray code = apartments.textAt(i, 0, ApartmentCodeBytes);
        if (code.isEmpty())
            continue;
        w.writeStartElement(QStringLiteral("ButtonInfo"));
        w.writeComment(note);
        w.writeTextElement(QStringLiteral("Id"), QString::fromLatin1(code));
        w.writeTextElement(QStringLiteral("Description"),
                           apartments.deviceTextAt(i, ApartmentDescriptionOffset, ApartmentDescriptionBytes));
        w.writeTextElement(QStringLiteral("IsEnabled"),
                           QString::number(apartments.byteAt(i, ApartmentEnabledOffset)));
        w.writeStartElement(QStringLiteral("DevicesToCall"));
        const quint32 devices =
            std::min<quint32>(apartments.byteAt(i, ApartmentCountOffset), MaxDevicesToCall);
        for (quint32 d = 0; d < devices; ++d)
            w.writeTextElement(
                QStringLiteral("Id"),
                QString::number(apartments.uint16LeAt(i, ApartmentDevicesOffset + d * ApartmentDeviceBytes)));
        if (withCascade)
            writeCascade(cascades.rowData(i));
        else
            w.writeComment(QStringLiteral("CASCADE NON SUPPORTATO DA QUESTA VERSIONE FW DEL 8102"));
        w.writeEndElement();
        w.writeEndElement();
    }
}

void NorvaReport::writePanelTemplate(const PanelValues& v, NorvaDevice_FileManager& files)
{
    auto parameter = [&](const char* name, const QString& value) {
        Write_Parameter(QLatin1String(name), value);
    };
    auto number = [&](const char* name, quint32 value) { parameter(name, QString::number(value)); };
    number("DEVICE_RINGING_MAX_TIME_(s)", v.ringing);
    number("DEVICE_CALLING_MAX_TIME_(s)", v.calling);
    number("VIDEO QUALITY", v.video[0]);
    number("RING_TONE_VOLUME", v.ringtone);
    number("MICROPHONE_GAIN", v.microphone);
    number("LOUDSPEAKER_GAIN", v.loudspeaker);
    if (v.model == 8109 || v.model == 8101) {
        parameter("EXTERNAL_CAMERA_IS_CONNECTED", QStringLiteral("NO"));
        parameter("DEFAULT_CAMERA", QStringLiteral("BUILTIN"));
    } else if (v.model == 8102 || v.model == 8107) {
        parameter("EXTERNAL_CAMERA_IS_CONNECTED", BoolToYesNo(v.externalCamera));
        parameter("DEFAULT_CAMERA", v.defaultCamera == 0   ? QStringLiteral("BUILTIN")
                                    : v.defaultCamera == 1 ? QStringLiteral("EXTERNAL")
                                                           : QStringLiteral("ERROR"));
    }
    if (v.callButtons()) {
        Write_TemplateLine(QStringLiteral("INPUTS"));
        Write_TemplateLine(QStringLiteral("OUTPUTS"));
        number("    RELAY_1_CLOSING_TIME", v.relay1Time);
        parameter("    RELAY_1_NAME", v.relay1Name);
        number("    RELAY_2_CLOSING_TIME", v.relay2Time);
        parameter("    RELAY_2_NAME", v.relay2Name);
        number("    CLOSE_CALLING_AFTER", v.closeCallingAfter);
        number("NUMBER_OF_BUTTONS", quint32(v.buttons));
    }
    Write_TemplateLine(QStringLiteral("BUTTONS_INTERCOMS_MAP"));
    auto button = [&](quint32 index, const QVector<quint16>& devices) {
        Write_TemplateLine(QStringLiteral("    BUTTON ") + QString::number(index));
        for (quint16 id : devices)
            number("        DEVICE ID", id);
    };
    if (v.callButtons()) {
        for (int b = 0; b < std::min(v.buttons, CallButtons); ++b) {
            const unsigned char* record = v.buttonMap + b * ButtonRecordBytes;
            QVector<quint16> devices;
            for (int d = 0; d < std::min(int(record[ButtonCountOffset]), MaxDevicesToCall); ++d)
                devices << le16(record + d * ButtonDeviceBytes);
            if (!devices.isEmpty())
                button(quint32(b), devices);
        }
        return;
    }
    QByteArray apartmentFile;
    const DeviceTableFile apartments =
        wholeRows(files, QStringLiteral("apartments_table"), ApartmentRowBytes, &apartmentFile);
    for (quint32 i = 0; i < apartments.rowCount(); ++i) {
        if (apartments.byteAt(i, 0) == 0)
            continue;
        QVector<quint16> devices;
        const quint32 count = std::min<quint32>(apartments.byteAt(i, ApartmentCountOffset), MaxDevicesToCall);
        for (quint32 d = 0; d < count; ++d)
            devices << apartments.uint16LeAt(i, ApartmentDevicesOffset + d * ApartmentDeviceBytes);
        button(i, devices);
    }
}
