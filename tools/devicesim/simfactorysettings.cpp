#include "simfactorysettings.h"

#include "devicemodel/eeprom_audio_intercom.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_ip_interface_8128.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "devicemodel/eeprom_section_ip_interface_8128_settings.h"
#include "devicemodel/eeprom_section_ip_interface_8128_video_quality.h"

#include <QHostAddress>

#include <cstring>
#include <memory>

namespace {

const unsigned char kNoAddress[4] = {0, 0, 0, 0};

// Works on `image` through an object of the model's image class (held on the heap: the larger
// classes carry 128 KiB inline).
template <class Image, class Fill> void through(QByteArray* image, Fill fill)
{
    auto view = std::make_unique<Image>();
    if (int(view->Get_EepromMapSize()) != image->size())
        return;
    view->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image->constData()));
    fill(*view);
    std::memcpy(image->data(), view->Get_EepromMapPointer(), size_t(image->size()));
}

// Not linked to the cloud: the placeholder codes of an unlinked device.
void cloud(eeprom__section_norva_cloud_settings& c)
{
    c.Reset_NorvaCloudSettings__UniqueCode();
    c.Reset_NorvaCloudSettings__BindingCode();
}

// The cloud's SIP client off, with the ports of the SIP client's form.
void cloudSip(eeprom__section_norva_cloud_sip_settings& c)
{
    c.Set_NorvaCloudSipSettings__ClientIsEnabled(false);
    c.Set_NorvaCloudSipSettings__LocalSipPort(5060);
    c.Set_NorvaCloudSipSettings__LocalRtpAudioPort(5004);
    c.Set_NorvaCloudSipSettings__LocalRtpVideoPort(5006);
}

// Both inputs run their actions, named after themselves.
template <class Image> void inputs(Image& i)
{
    i.IN1->Set_InputSettings__Mode(2);
    i.IN1->Set_InputSettings__Name(QStringLiteral("IN1"));
    i.IN2->Set_InputSettings__Mode(2);
    i.IN2->Set_InputSettings__Name(QStringLiteral("IN2"));
}

// Disabled: no relay, no device, relay 1.
void ringtoneRepeater(eeprom__section_ringtone_repeater_settings& r)
{
    r.Set_RingtoneRepeaterSettings__Mode(3);
    r.Set_RingtoneRepeaterSettings__OutputId(1);
    r.Set_RingtoneRepeaterSettings__DeviceId(0);
    r.Set_RingtoneRepeaterSettings__DeviceIpAddress(kNoAddress);
}

// An intercom's or the module's relay output: normal mode, one second, one pulse, not remotized.
void output(eeprom__section_output_settings* o, const QString& name)
{
    o->Set_OutputSettings__Name(name);
    o->Set_OutputSettings__Mode(0);
    o->Set_OutputSettings__ClosingTime(1);
    o->Set_OutputSettings__RingToneRepeaterModeNumberOfPulses(1);
    o->Set_OutputSettings__IsRemotized(false);
    o->Set_OutputSettings__RemoteDeviceToTrigId(0);
    o->Set_OutputSettings__RemoteDeviceToTrigIp(kNoAddress);
    o->Set_OutputSettings__RemoteDeviceToTrigRelayId(1);
}

// A door panel's two relays: normal mode, one second, one pulse, not remotized, no call ending.
void relays(eeprom__section_outputs_settings& o)
{
    o.Set_OutputsSettings__Relay1_Name(QStringLiteral("Relay 1"));
    o.Set_OutputsSettings__Relay2_Name(QStringLiteral("Relay 2"));
    o.Set_OutputsSettings__Relay1_Mode(0);
    o.Set_OutputsSettings__Relay2_Mode(0);
    o.Set_OutputsSettings__Relay1_ClosingTime(1);
    o.Set_OutputsSettings__Relay2_ClosingTime(1);
    o.Set_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses(1);
    o.Set_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses(1);
    o.Set_OutputsSettings__Relay1_IsRemotized(false);
    o.Set_OutputsSettings__Relay2_IsRemotized(false);
    o.Set_OutputsSettings__Relay1_RemoteDeviceToTrigId(0);
    o.Set_OutputsSettings__Relay2_RemoteDeviceToTrigId(0);
    o.Set_OutputsSettings__Relay1_RemoteDeviceToTrigIp(kNoAddress);
    o.Set_OutputsSettings__Relay2_RemoteDeviceToTrigIp(kNoAddress);
    o.Set_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId(1);
    o.Set_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId(1);
    o.Set_OutputsSettings__CloseCallingAfterRelayActivationTime(0);
}

// Off, with the choices the page lists first: 26 bits, 2-byte keys, 20 us pulses 800 us apart,
// relay 1.
void wiegand(eeprom__section_wiegand_settings& w)
{
    w.Set_WiegandSettings__Enabled(false);
    w.Set_WiegandSettings__BitsToSend(1);
    w.Set_WiegandSettings__KeyLength(1);
    w.Set_WiegandSettings__PulseLength(20);
    w.Set_WiegandSettings__DistanceBetweenPulses(800);
    w.Set_WiegandSettings__LocalRelayToTrigID(1);
}

// The middle of the camera's levels (0 to 10), stored as the model stores them.
void camera(eeprom__section_camera_advanced_settings& c)
{
    c.Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(5);
    c.Set_AdvancedCameraSettings_OnboardCameraContrastLevel(5);
    c.Set_AdvancedCameraSettings_OnboardCameraSaturationVLevel(5);
    c.Set_AdvancedCameraSettings_OnboardCameraSaturationULevel(5);
}

// The client off, with the ports of its form and registration every minute.
void sip(eeprom__section_sip_settings& s)
{
    s.Set_SipSettings__ClientIsEnabled(false);
    s.Set_SipSettings__ServerListenPort(5060);
    s.Set_SipSettings__LocalSipPort(5060);
    s.Set_SipSettings__LocalRtpAudioPort(5004);
    s.Set_SipSettings__LocalRtpVideoPort(5006);
    s.Set_SipSettings__RegisterExpireTimeInMinutes(1);
}

// H263+ offered, CIF; H264 (where the model has it) at VGA; payload types the first two of the
// dynamic range.
void codecs(eeprom__section_sip_settings_codec& c)
{
    const unsigned char offered[1] = {2};
    c.Set_SipSettingsCodec__EnabledVideoCodecs(offered, 1);
    c.Set_SipSettingsCodec__H263P_Payload_Type(96);
    c.Set_SipSettingsCodec__H263VideoFrameSize(2);
    c.Set_SipSettingsCodec__H264_Payload_Type(97);
    c.Set_SipSettingsCodec__H264VideoFrameSize(4);
}

// Off, with the values of the page's form: port 554, RTP port 12000 (and the one after it),
// keep-alive every 30 s, payload type 96.
void rtsp(eeprom__section_rtsp_server_settings& r)
{
    r.Set_RtspServerSettings__Enabled(false);
    r.Set_RtspServerSettings__ListenPort(554);
    r.Set_RtspServerSettings__LocalRtpPort1(12000);
    r.Set_RtspServerSettings__LocalRtpPort2(12001);
    r.Set_RtspServerSettings__VideoPayloadType(96);
    r.Set_RtspServerSettings__KeepAliveIsEnabled(false);
    r.Set_RtspServerSettings__KeepAliveTimeout(30);
}

// Off, with what the page's "Defaults" writes (port 80, user "admin" and the default password, the
// control page and the six URLs at their default paths).
void http(eeprom__section_http_server_settings& h)
{
    h.Set_HttpServerSettings__Enabled(false);
    h.Set_HttpServerSettings__ListenPort(80);
    h.Set_HttpServerSettings__AuthenticationEnabled(false);
    h.Set_HttpServerSettings__Username(QStringLiteral("admin"));
    h.Set_HttpServerSettings__Password(QStringLiteral("kqzvtlem"));
    h.Set_HttpServerSettings__Flags(0xFD);
    h.Set_HttpServerSettings__AutoRefreshTimeoutInSeconds(0);
    h.Set_HttpServerSettings__Relay1TrigUrl(QStringLiteral("/RELAY/1/TRIG"));
    h.Set_HttpServerSettings__Relay2TrigUrl(QStringLiteral("/RELAY/2/TRIG"));
    h.Set_HttpServerSettings__Relay1GetStatusUrl(QStringLiteral("/RELAY/1/GETSTATUS"));
    h.Set_HttpServerSettings__Relay2GetStatusUrl(QStringLiteral("/RELAY/2/GETSTATUS"));
    h.Set_HttpServerSettings__Input1GetStatusUrl(QStringLiteral("/INPUT/1/GETSTATUS"));
    h.Set_HttpServerSettings__Input2GetStatusUrl(QStringLiteral("/INPUT/2/GETSTATUS"));
}

// What the 8107 and 8102 show for firmware without camera names, as their names.
void cameraNames(Eeprom_OutdoorPanel& p)
{
    p.Set_InternalCameraName(QStringLiteral("BUILTIN CAM"));
    p.Set_ExternalCameraName(QStringLiteral("EXT. CAM"));
}

// The video intercoms' own fields: one ring, the first melodies, English, white screen, no
// privacy limit, an administrator password of four digits.
template <class Intercom> void videoIntercom(Intercom& i)
{
    i.Set_NumberOfRings(1);
    i.Set_RingMelodyIndex(0);
    i.Set_DeviceLanguageIdx(0);
    i.Set_UiStyle(2);
    i.Set_PrivacyModeTime_CmbIdx(0);
    i.Set_AdminPassword(QStringLiteral("1234"));
    ringtoneRepeater(i);
    cloud(i);
    output(i.OUT1, QStringLiteral("OUT1"));
    output(i.OUT2, QStringLiteral("OUT2"));
    inputs(i);
}

// What every panel with a camera holds besides its relays and camera.
template <class Panel> void panelServices(Panel& p)
{
    sip(p);
    codecs(p);
    rtsp(p);
    http(p);
    cloud(p);
    cloudSip(p);
    inputs(p);
}

} // namespace

void SimFactorySettings::apply(const SimModel& model, QByteArray* image)
{
    switch (model.modelId) {
    case 16:
        through<Eeprom_OutdoorPanel__8107>(image, [](Eeprom_OutdoorPanel__8107& p) {
            relays(p);
            camera(p);
            cameraNames(p);
            panelServices(p);
        });
        break;
    case 18:
        through<Eeprom_OutdoorPanel__8102>(image, [](Eeprom_OutdoorPanel__8102& p) {
            relays(p);
            camera(p);
            cameraNames(p);
            wiegand(p);
            panelServices(p);
        });
        break;
    case 25:
        through<Eeprom_OutdoorPanel__8109>(image, [](Eeprom_OutdoorPanel__8109& p) {
            relays(p);
            camera(p);
            wiegand(p);
            panelServices(p);
        });
        break;
    case 26:
        through<Eeprom_OutdoorPanel__8106>(image, [](Eeprom_OutdoorPanel__8106& p) {
            relays(p);
            camera(p);
            wiegand(p);
            panelServices(p);
        });
        break;
    case 28:
        through<Eeprom_OutdoorPanel__8101>(image, [](Eeprom_OutdoorPanel__8101& p) {
            relays(p);
            wiegand(p);
            sip(p);
            http(p);
            cloud(p);
            cloudSip(p);
            inputs(p);
        });
        break;
    case 17:
    case 19:
    case 21:
        through<Eeprom_Intercom>(image, [](Eeprom_Intercom& i) {
            videoIntercom(i);
            sip(i);
            codecs(i);
        });
        break;
    case 24:
        through<Eeprom_Intercom_8117>(image, [](Eeprom_Intercom_8117& i) { videoIntercom(i); });
        break;
    case 27:
        through<Eeprom_Intercom_8116>(image, [](Eeprom_Intercom_8116& i) {
            videoIntercom(i);
            i.Set_TZ8135_VideophoneAddress(1);
            i.Set_TZ8135_ExtensionNumber(1);
        });
        break;
    case 22:
        through<Eeprom_Audio_Intercom>(image, [](Eeprom_Audio_Intercom& i) {
            i.Set_NumberOfRings(1);
            i.Set_RingMelodyIndex(0);
            i.Set_PrivacyModeTime_CmbIdx(0);
            i.Set_AdminPassword(QStringLiteral("1234"));
            ringtoneRepeater(i);
            cloud(i);
            sip(i);
            inputs(i);
        });
        break;
    case 20:
        through<Eeprom_IO_Module_8127>(image, [](Eeprom_IO_Module_8127& m) {
            ringtoneRepeater(m);
            cloud(m);
            output(m.OUT1, QStringLiteral("OUT1"));
            output(m.OUT2, QStringLiteral("OUT2"));
            http(m);
            inputs(m);
        });
        break;
    case 23:
        through<Eeprom_Ip_Interface_8128>(image, [](Eeprom_Ip_Interface_8128& i) {
            // A concierge server on the new devices' default gateway, ports the pages accept
            // (5001 and up), and the qualities the video page takes for a value it does not know.
            eeprom_section_ip_interface_8128_settings block(
                i.Get_EepromMapPointer() + Eeprom_Ip_Interface_8128::IpInterfaceSettingsOffset);
            block.Set_ConciergeServerIpAddress(QHostAddress(QStringLiteral("192.168.1.1")).toIPv4Address());
            block.Set_ConciergeServerPort(50000);
            block.Set_Sdk8129ProtocolUdpPort(50000);
            eeprom_section_ip_interface_8128_video_quality video(
                i.Get_EepromMapPointer() + Eeprom_Ip_Interface_8128::VideoQualityOffset);
            video.Set_WanVideoQuality(3);
            video.Set_LanVideoQuality(5);
        });
        break;
    default:
        break;
    }
}
