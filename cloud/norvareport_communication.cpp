// The communication sections of a device in the site report: its own SIP client, DTMF, codecs,
// network keep-alive, onboard camera, RTSP and HTTP servers, and the cloud SIP client.
#include "norvareport.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_camera_advanced_settings.h"
#include "devicemodel/eeprom__section_http_server_settings.h"
#include "devicemodel/eeprom__section_network_advanced_settings.h"
#include "devicemodel/eeprom__section_norva_cloud_settings.h"
#include "devicemodel/eeprom__section_norva_cloud_sip_settings.h"
#include "devicemodel/eeprom__section_rtsp_server_settings.h"
#include "devicemodel/eeprom__section_sip_settings.h"
#include "devicemodel/eeprom__section_sip_settings_codec.h"
#include "devicemodel/eeprom__section_sip_settings_dtmf.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>

namespace {

enum Model : quint16
{
    M8107 = 16,
    M8113 = 17,
    M8102 = 18,
    M8114 = 19,
    M8127 = 20,
    M8115 = 21,
    M8118 = 22,
    M8109 = 25,
    M8106 = 26,
    M8101 = 28,
};

unsigned char* bytes(const unsigned char* image)
{
    // The section views take a mutable pointer; the writers only read through them.
    return const_cast<unsigned char*>(image);
}

} // namespace

NorvaReport::DeviceHeader NorvaReport::headerOf(const unsigned char* image, quint32 size)
{
    eeprom__base base(bytes(image), size);
    DeviceHeader h;
    h.modelId = base.Get_BaseSettings__ModelId();
    unsigned char version[3] = {0, 0, 0};
    base.Get_BaseSettings__FirmwareVersion(version);
    h.major = version[2];
    h.minor = version[1];
    h.patch = version[0];
    return h;
}

bool NorvaReport::DeviceHeader::atLeast(int a, int b, int c) const
{
    return GENLIB__FirmwareVersionAtLeast(major, minor, patch, quint8(a), quint8(b), quint8(c), true);
}

bool NorvaReport::DeviceHeader::atLeast(int a, int b) const
{
    return GENLIB__FirmwareVersionAtLeast(major, minor, patch, quint8(a), quint8(b), 0, false);
}

bool NorvaReport::DeviceHeader::is(std::initializer_list<quint16> models) const
{
    return std::find(models.begin(), models.end(), modelId) != models.end();
}

void NorvaReport::Write_SipClientSettings(const unsigned char* image, quint32 size, quint32 offset, bool mediaPreview)
{
    const DeviceHeader h = headerOf(image, size);
    const bool has = (h.is({M8107, M8102}) && h.atLeast(2, 1, 2)) || (h.is({M8113, M8114}) && h.atLeast(2, 0)) ||
                     h.is({M8115, M8118, M8109, M8106, M8101});
    if (!has || !writesElements())
        return;
    eeprom__section_sip_settings sip(bytes(image), size, offset);
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("SipClientSettings"));
    w.writeComment(QStringLiteral("SETTAGGI DEL CLIENT SIP DI TERZE PARTI"));
    w.writeTextElement(QStringLiteral("ClientIsEnabled"), BoolToYesNo(sip.Get_SipSettings__ClientIsEnabled()));
    w.writeTextElement(QStringLiteral("UserId"), sip.Get_SipSettings__UserId());
    w.writeTextElement(QStringLiteral("UserPassword"), sip.Get_SipSettings__UserPassword());
    w.writeTextElement(QStringLiteral("AuthorizationName"), sip.Get_SipSettings__AuthorizationName());
    w.writeTextElement(QStringLiteral("Domain"), sip.Get_SipSettings__Domain());
    w.writeTextElement(QStringLiteral("LocalSipPort"), sip.Get_SipSettings__LocalSipPort());
    w.writeTextElement(QStringLiteral("LocalRtpAudioPort"), sip.Get_SipSettings__LocalRtpAudioPort());
    w.writeTextElement(QStringLiteral("LocalRtpVideoPort"), sip.Get_SipSettings__LocalRtpVideoPort());
    w.writeTextElement(QStringLiteral("RegisterExpireTimeInMinutes"), sip.Get_SipSettings__RegisterExpireTimeInMinutes());
    w.writeTextElement(QStringLiteral("ServerIpAddress"), sip.Get_SipSettings__ServerIpAddress());
    w.writeTextElement(QStringLiteral("ServerUrl"), sip.Get_SipSettings__ServerUrl());
    w.writeComment(QStringLiteral("IL SERVER SIP SI IMPOSTA PER IP O PER URL, QUINDI SOLO UNO DEI 2 CAMPI "
                                  "ServerIpAddress O ServerUrl E' POPOLATO"));
    w.writeTextElement(QStringLiteral("ServerListenPort"), sip.Get_SipSettings__ServerListenPort());
    w.writeTextElement(QStringLiteral("ProxyUrl"), sip.Get_SipSettings__ProxyUrl());
    if (mediaPreview)
        w.writeTextElement(QStringLiteral("MediaPreviewIsEnabled"),
                           BoolToYesNo(sip.Get_SipSettings__MediaPreviewIsEnabled()));
    else
        w.writeComment(QStringLiteral("CAMPO MediaPreviewIsEnabled NON PRESENTE IN QUESTA VERSIONE FIRMWARE"));
    w.writeEndElement();
}

void NorvaReport::Write_SipDtmfSettings(const unsigned char* image, quint32 size, quint32 offset)
{
    const DeviceHeader h = headerOf(image, size);
    const bool has = (h.is({M8107, M8102}) && h.atLeast(2, 0, 1)) || (h.is({M8113, M8114}) && h.atLeast(2, 0)) ||
                     h.is({M8115, M8118, M8109, M8106, M8101});
    if (!has || !writesElements())
        return;
    eeprom__section_sip_settings_dtmf dtmf(bytes(image), size, offset);
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("SipDtmfSettings"));
    w.writeTextElement(QStringLiteral("RFC2833_Enabled"), BoolToYesNo(dtmf.Get_SipSettingsDtmf__RFC2833_Enabled()));
    w.writeTextElement(QStringLiteral("SIPINFO_Enabled"), BoolToYesNo(dtmf.Get_SipSettingsDtmf__SIPINFO_Enabled()));
    w.writeTextElement(QStringLiteral("Dtmf_Relay_1"), dtmf.Get_SipSettingsDtmf__Dtmf_Relay_1());
    w.writeTextElement(QStringLiteral("Dtmf_Relay_2"), dtmf.Get_SipSettingsDtmf__Dtmf_Relay_2());
    w.writeTextElement(QStringLiteral("Dtmf_SwitchCamera"), dtmf.Get_SipSettingsDtmf__Dtmf_SwitchCamera());
    w.writeEndElement();
}

void NorvaReport::Write_SipCodecSettings(const unsigned char* image, quint32 size, quint32 offset)
{
    eeprom__section_sip_settings_codec codec(bytes(image), size, offset);
    QXmlStreamWriter& w = *m_writer;
    if (!codec.Get_SipSettingsCodec__SectionAvailable()) {
        w.writeComment(QStringLiteral("EEPROM SECTION SIP CODEC SETTINGS NON PRESENTE IN QUESTO MODELLO O VERSIONE FW"));
        return;
    }
    if (!writesElements())
        return;
    w.writeStartElement(QStringLiteral("SipCodecSettings"));
    w.writeStartElement(QStringLiteral("EnabledVideoCodecs"));
    unsigned char codecSlots[4] = {0, 0, 0, 0};
    unsigned char enabled = 0;
    codec.Get_SipSettingsCodec__EnabledVideoCodecs(codecSlots, &enabled);
    static const char* const videoNames[] = {nullptr, "H263", "H263+", "H264"};
    for (int i = 0; i < enabled && i < 4; ++i) {
        w.writeStartElement(QStringLiteral("VideoCodec"));
        w.writeTextElement(QStringLiteral("Index"), QString::number(i));
        w.writeTextElement(QStringLiteral("Name"),
                           codecSlots[i] >= 1 && codecSlots[i] <= 3 ? QLatin1String(videoNames[codecSlots[i]]) : QLatin1String("-"));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("EnabledAudioCodecs"));
    const char* const audioNames[] = {"PCMU", "PCMA"};
    for (int i = 0; i < 2; ++i) {
        w.writeStartElement(QStringLiteral("AudioCodec"));
        w.writeTextElement(QStringLiteral("Index"), QString::number(i));
        w.writeTextElement(QStringLiteral("Name"), QLatin1String(audioNames[i]));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("H263PPayloadType"), QString::number(codec.Get_SipSettingsCodec__H263P_Payload_Type()));
    const unsigned char h263 = codec.Get_SipSettingsCodec__H263VideoFrameSize();
    w.writeTextElement(QStringLiteral("H263VideoFrameSize"), h263 == 1   ? QStringLiteral("176x144 (QCIF)")
                                                              : h263 == 2 ? QStringLiteral("352x288 (CIF)")
                                                                          : QStringLiteral("-"));
    if (codec.Get_SipSettingsCodec__H264Available()) {
        w.writeTextElement(QStringLiteral("H264PayloadType"), QString::number(codec.Get_SipSettingsCodec__H264_Payload_Type()));
        const unsigned char h264 = codec.Get_SipSettingsCodec__H264VideoFrameSize();
        w.writeTextElement(QStringLiteral("H264VideoFrameSize"), h264 == 3   ? QStringLiteral("320x240 (QVGA)")
                                                                  : h264 == 4 ? QStringLiteral("640x480 (VGA)")
                                                                  : h264 == 5 ? QStringLiteral("1280x720 (720p)")
                                                                              : QStringLiteral("-"));
    }
    w.writeEndElement();
}

void NorvaReport::Write_AdvancedNetworkSettings(const unsigned char* image, quint32 size, quint32 offset)
{
    if (!writesElements())
        return;
    eeprom__section_network_advanced_settings net(bytes(image), size, offset);
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("AdvancedNetworkSettings"));
    w.writeTextElement(QStringLiteral("KeepAliveMode"), QString::number(net.Get_NetworkAdvancedSettings__KeepAliveMode()));
    writeEnumComments("POSSIBILI VALORI DI KeepAliveMode: ",
                      {"NETWORK_KEEP_ALIVE_MODE__DISABLED", "NETWORK_KEEP_ALIVE_MODE__USING_BROADCAST_TO_TZ_DEVICE",
                       "NETWORK_KEEP_ALIVE_MODE__USING_SEND_PING_TO_DEVICE"},
                      0);
    w.writeTextElement(QStringLiteral("KeepAliveDeviceToPingIp"),
                       net.Get_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str());
    w.writeTextElement(QStringLiteral("CheckDevicesConnection"),
                       BoolToYesNo(net.Get_NetworkAdvancedSettings__EsdProtectionForPhyEnabled() == 1));
    w.writeTextElement(QStringLiteral("TimeOut1Value"), QString::number(net.Get_NetworkAdvancedSettings__TimeOut1Value()));
    w.writeTextElement(QStringLiteral("TimeOut2Value"), QString::number(net.Get_NetworkAdvancedSettings__TimeOut2Value()));
    w.writeTextElement(QStringLiteral("TimeOut3Value"), QString::number(net.Get_NetworkAdvancedSettings__TimeOut3Value()));
    w.writeEndElement();
}

void NorvaReport::Write_AdvancedCameraSettings(const unsigned char* image, quint32 size, quint32 offset)
{
    if (!writesElements())
        return;
    eeprom__section_camera_advanced_settings camera(bytes(image), size, offset);
    QXmlStreamWriter& w = *m_writer;
    auto level = [](unsigned char value) { return QString::number(int(value) - 5); };
    w.writeStartElement(QStringLiteral("AdvancedCameraSettings"));
    w.writeTextElement(QStringLiteral("Brigtness"), level(camera.Get_AdvancedCameraSettings_OnboardCameraBrightnessLevel()));
    w.writeTextElement(QStringLiteral("Contrast"), level(camera.Get_AdvancedCameraSettings_OnboardCameraContrastLevel()));
    w.writeTextElement(QStringLiteral("SatV"), level(camera.Get_AdvancedCameraSettings_OnboardCameraSaturationVLevel()));
    w.writeTextElement(QStringLiteral("SatU"), level(camera.Get_AdvancedCameraSettings_OnboardCameraSaturationULevel()));
    w.writeEndElement();
}

void NorvaReport::Write_RtspServerSettings(const unsigned char* image, quint32 size, quint32 offset)
{
    const DeviceHeader h = headerOf(image, size);
    QXmlStreamWriter& w = *m_writer;
    if (!(h.is({M8109, M8106}) || (h.is({M8107, M8102}) && h.atLeast(2, 2, 0)))) {
        w.writeComment(QStringLiteral("SERVER RTSP NON PRESENTE IN QUESTA VERSIONE FIRMWARE"));
        return;
    }
    if (!writesElements())
        return;
    eeprom__section_rtsp_server_settings rtsp(bytes(image), size, offset);
    w.writeStartElement(QStringLiteral("RtspServerSettings"));
    w.writeTextElement(QStringLiteral("Enabled"), BoolToYesNo(rtsp.Get_RtspServerSettings__Enabled()));
    if (rtsp.Get_RtspServerSettings__Enabled()) {
        w.writeTextElement(QStringLiteral("ListenPort"), rtsp.Get_RtspServerSettings__ListenPort());
        w.writeTextElement(QStringLiteral("LocalRtpPort1"), rtsp.Get_RtspServerSettings__LocalRtpPort1());
        w.writeTextElement(QStringLiteral("LocalRtpPort2"), rtsp.Get_RtspServerSettings__LocalRtpPort2());
        w.writeComment(QStringLiteral("LocalRtpPort2 IN REALTA' NON VIENE USATA"));
        w.writeTextElement(rtsp.Get_RtspServerSettings__ModelIs8109Or8106() ? QStringLiteral("H263PPayloadType")
                                                                            : QStringLiteral("H264PayloadType"),
                           rtsp.Get_RtspServerSettings__VideoPayloadType());
        w.writeTextElement(QStringLiteral("KeepAliveIsEnabled"),
                           BoolToYesNo(rtsp.Get_RtspServerSettings__KeepAliveIsEnabled()));
        if (rtsp.Get_RtspServerSettings__KeepAliveIsEnabled())
            w.writeTextElement(QStringLiteral("KeepAliveTimeout"), rtsp.Get_RtspServerSettings__KeepAliveTimeout());
        w.writeTextElement(QStringLiteral("StreamUrl"), rtsp.Get_RtspServerSettings__StreamUrl());
    }
    w.writeEndElement();
}

void NorvaReport::Write_HttpServerSettings(const unsigned char* image, quint32 size, quint32 offset)
{
    const DeviceHeader h = headerOf(image, size);
    QXmlStreamWriter& w = *m_writer;
    if (!((h.is({M8107, M8102}) && h.atLeast(2, 2, 0)) || (h.is({M8127}) && h.atLeast(1, 1, 0)) ||
          h.is({M8109, M8106, M8101}))) {
        w.writeComment(QStringLiteral("SERVER HTTP NON PRESENTE IN QUESTA VERSIONE FIRMWARE"));
        return;
    }
    if (!writesElements())
        return;
    eeprom__section_http_server_settings http(bytes(image), size, offset);
    w.writeStartElement(QStringLiteral("HttpServerSettings"));
    w.writeTextElement(QStringLiteral("Enabled"), BoolToYesNo(http.Get_HttpServerSettings__Enabled()));
    if (http.Get_HttpServerSettings__Enabled()) {
        w.writeTextElement(QStringLiteral("ListenPort"), http.Get_HttpServerSettings__ListenPort());
        w.writeStartElement(QStringLiteral("Authentication"));
        w.writeTextElement(QStringLiteral("Enabled"), BoolToYesNo(http.Get_HttpServerSettings__AuthenticationEnabled()));
        if (http.Get_HttpServerSettings__AuthenticationEnabled()) {
            w.writeTextElement(QStringLiteral("Username"), http.Get_HttpServerSettings__Username());
            w.writeTextElement(QStringLiteral("Password"), http.Get_HttpServerSettings__Password());
        }
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("RelaysControlPage"));
        w.writeTextElement(QStringLiteral("Enabled"), BoolToYesNo(http.Get_HttpServerSettings__RelaysControlPageEnabled()));
        if (http.Get_HttpServerSettings__RelaysControlPageEnabled()) {
            w.writeStartElement(QStringLiteral("AutoRefresh"));
            w.writeTextElement(QStringLiteral("Enabled"), BoolToYesNo(http.Get_HttpServerSettings__AutoRefreshEnabled()));
            if (http.Get_HttpServerSettings__AutoRefreshEnabled())
                w.writeTextElement(QStringLiteral("AutoRefreshTimeoutInSeconds"),
                                   QString::number(http.Get_HttpServerSettings__AutoRefreshTimeoutInSeconds()));
            w.writeEndElement();
        }
        w.writeEndElement();
        struct Url
        {
            const char* name;
            bool enabled;
            QString value;
        };
        const Url urls[] = {
            {"Relay1Trig", http.Get_HttpServerSettings__Relay1TrigUrlEnabled(), http.Get_HttpServerSettings__Relay1TrigUrl()},
            {"Relay2Trig", http.Get_HttpServerSettings__Relay2TrigUrlEnabled(), http.Get_HttpServerSettings__Relay2TrigUrl()},
            {"Relay1GetStatus", http.Get_HttpServerSettings__Relay1GetStatusUrlEnabled(),
             http.Get_HttpServerSettings__Relay1GetStatusUrl()},
            {"Relay2GetStatus", http.Get_HttpServerSettings__Relay2GetStatusUrlEnabled(),
             http.Get_HttpServerSettings__Relay2GetStatusUrl()},
            {"Input1GetStatus", http.Get_HttpServerSettings__Input1GetStatusUrlEnabled(),
             http.Get_HttpServerSettings__Input1GetStatusUrl()},
            {"Input2GetStatus", http.Get_HttpServerSettings__Input2GetStatusUrlEnabled(),
             http.Get_HttpServerSettings__Input2GetStatusUrl()},
        };
        w.writeStartElement(QStringLiteral("Urls"));
        for (const Url& u : urls) {
            w.writeStartElement(QStringLiteral("Url"));
            w.writeTextElement(QStringLiteral("Name"), QLatin1String(u.name));
            w.writeTextElement(QStringLiteral("Enabled"), BoolToYesNo(u.enabled));
            if (u.enabled)
                w.writeTextElement(QStringLiteral("Value"), u.value);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

namespace {

// Whether the panel of this image is linked, read through its model's own class.
template <class Model> bool linkedPanel(const unsigned char* image, quint32 size)
{
    auto model = std::make_unique<Model>();
    // A copy of the model's image size: never more than the caller's image holds.
    if (size < model->Get_EepromMapSize())
        return false;
    model->Set_EepromMapData(image);
    return model->Get_NorvaCloudSettings__Linked();
}

} // namespace

void NorvaReport::Write_Sip(const unsigned char* image, quint32 size, quint32 offset)
{
    const DeviceHeader h = headerOf(image, size);
    const bool ports = (h.is({M8107, M8102}) && h.atLeast(1, 2, 0)) || h.is({M8109, M8106, M8101});
    bool linked = false;
    if (ports) {
        switch (h.modelId) {
        case M8107:
            linked = linkedPanel<Eeprom_OutdoorPanel__8107>(image, size);
            break;
        case M8102:
            linked = linkedPanel<Eeprom_OutdoorPanel__8102>(image, size);
            break;
        case M8109:
            linked = linkedPanel<Eeprom_OutdoorPanel__8109>(image, size);
            break;
        case M8106:
            linked = linkedPanel<Eeprom_OutdoorPanel__8106>(image, size);
            break;
        default:
            linked = linkedPanel<Eeprom_OutdoorPanel__8101>(image, size);
            break;
        }
    }
    eeprom__section_norva_cloud_sip_settings sip(bytes(image), size, offset);
    QXmlStreamWriter& w = *m_writer;
    const QString open = QString::fromLatin1(GiveMeParameterValue);
    if (isCloud()) {
        w.writeStartElement(QStringLiteral("Sip"));
        w.writeComment(QStringLiteral("    SETTAGGI DEL CLIENT SIP VEVODOD, USATO PER LE CHIAMATE VERSO L'APP"));
        for (const char* name : {"ClientIsEnabled", "UserId", "UserPassword", "AuthorizationName", "Domain"})
            w.writeTextElement(QLatin1String(name), open);
        if (ports) {
            QString local[3];
            if (linked) {
                local[0] = sip.Get_NorvaCloudSipSettings__LocalSipPort();
                local[1] = sip.Get_NorvaCloudSipSettings__LocalRtpAudioPort();
                local[2] = sip.Get_NorvaCloudSipSettings__LocalRtpVideoPort();
            } else {
                for (int i = 0; i < 3; ++i)
                    local[i] = QString::number(m_nextLocalPort + i);
                m_nextLocalPort = quint16(m_nextLocalPort + 3);
                if (m_nextLocalPort > 20000)
                    m_nextLocalPort = 5000;
            }
            w.writeTextElement(QStringLiteral("LocalSipPort"), local[0]);
            w.writeTextElement(QStringLiteral("LocalRtpAudioPort"), local[1]);
            w.writeTextElement(QStringLiteral("LocalRtpVideoPort"), local[2]);
        }
        for (const char* name : {"RegisterExpireTimeInMinutes", "ServerIpAddress", "ServerListenPort"})
            w.writeTextElement(QLatin1String(name), open);
        w.writeEndElement();
    } else if (m_type == REPORT_TYPE__DEVICE_VALUES) {
        w.writeStartElement(QStringLiteral("Sip"));
        const bool enabled = sip.Get_NorvaCloudSipSettings__ClientIsEnabled();
        w.writeTextElement(QStringLiteral("ClientIsEnabled"), BoolToYesNo(enabled));
        if (enabled) {
            w.writeTextElement(QStringLiteral("UserId"), sip.Get_NorvaCloudSipSettings__UserId());
            w.writeTextElement(QStringLiteral("UserPassword"), sip.Get_NorvaCloudSipSettings__UserPassword());
            w.writeTextElement(QStringLiteral("AuthorizationName"), sip.Get_NorvaCloudSipSettings__AuthorizationName());
            w.writeTextElement(QStringLiteral("Domain"), sip.Get_NorvaCloudSipSettings__Domain());
        }
        if (ports) {
            w.writeTextElement(QStringLiteral("LocalSipPort"), sip.Get_NorvaCloudSipSettings__LocalSipPort());
            w.writeTextElement(QStringLiteral("LocalRtpAudioPort"), sip.Get_NorvaCloudSipSettings__LocalRtpAudioPort());
            w.writeTextElement(QStringLiteral("LocalRtpVideoPort"), sip.Get_NorvaCloudSipSettings__LocalRtpVideoPort());
            w.writeTextElement(QStringLiteral("RegisterExpireTimeInMinutes"),
                               sip.Get_NorvaCloudSipSettings__RegisterExpireTimeInMinutes());
        }
        w.writeTextElement(QStringLiteral("ServerIpAddress"), sip.Get_NorvaCloudSipSettings__ServerIpAddress());
        w.writeTextElement(QStringLiteral("ServerListenPort"), sip.Get_NorvaCloudSipSettings__ServerListenPort());
        w.writeEndElement();
    } else if (m_type == REPORT_TYPE__PARAMETERS_TEMPLATE) {
        Write_TemplateLine(QStringLiteral("SIP SETTINGS"));
        Write_Parameter(QStringLiteral("    SIP_CLIENT_IS_ENABLED"), BoolToYesNo(sip.Get_NorvaCloudSipSettings__ClientIsEnabled()));
        Write_Parameter(QStringLiteral("    SIP_USER_ID"), sip.Get_NorvaCloudSipSettings__UserId());
        Write_Parameter(QStringLiteral("    SIP_USER_PASSWORD"), sip.Get_NorvaCloudSipSettings__UserPassword());
        Write_Parameter(QStringLiteral("    SIP_USER_AUTHENTICATION_NAME"), sip.Get_NorvaCloudSipSettings__AuthorizationName());
        Write_Parameter(QStringLiteral("    SIP_DOMAIN"), sip.Get_NorvaCloudSipSettings__Domain());
        Write_Parameter(QStringLiteral("    SIP_SERVER_IP"), sip.Get_NorvaCloudSipSettings__ServerIpAddress());
        Write_Parameter(QStringLiteral("    SIP_SERVER_LISTEN_PORT"), sip.Get_NorvaCloudSipSettings__ServerListenPort());
    }
}
