#include "section__action_settings.h"

#include "common/devicetextcodec.h"
#include "platform/lumaqlog.h"

#include <QDebug>

#include <cstddef>
#include <cstring>

namespace {

static_assert(sizeof(action_settings__no_parameters_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__trig_relay_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__trig_remote_relay_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__start_camera_recall_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__start_intercom_call_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__start_sip_call_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__send_dtmf_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__send_message_to_lumaq_logger_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__call_apt_id_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__call_apt_idx_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__start_sip_direct_call_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__start_camera_recall_tz8135_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__trig_remote_relay_tz8135_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__trig_current_door_panel_relay_tz8135_typedef) == 512, "record layout");
static_assert(sizeof(action_settings__send_http_request_typedef) == 512, "record layout");
static_assert(alignof(action_settings__send_message_to_lumaq_logger_typedef) == 1, "packed layout");

static_assert(offsetof(action_settings__trig_relay_typedef, OutputId) == 4, "record layout");
static_assert(offsetof(action_settings__trig_remote_relay_typedef, RemoteDeviceIp) == 8, "record layout");
static_assert(offsetof(action_settings__trig_remote_relay_typedef, OutputName) == 140, "record layout");
static_assert(offsetof(action_settings__trig_remote_relay_typedef, RemoteDeviceListenPort) == 268,
              "record layout");
static_assert(offsetof(action_settings__start_camera_recall_typedef, DoorPanelListenPort) == 136,
              "record layout");
static_assert(offsetof(action_settings__start_intercom_call_typedef, IntercomListenPort) == 136,
              "record layout");
static_assert(offsetof(action_settings__start_sip_call_typedef, ClientToUseId) == 258, "record layout");
static_assert(offsetof(action_settings__send_dtmf_typedef, Description) == 130, "record layout");
static_assert(offsetof(action_settings__send_message_to_lumaq_logger_typedef, LumaqLoggerEnabled) == 132,
              "record layout");
static_assert(offsetof(action_settings__send_message_to_lumaq_logger_typedef, LumaqLoggerListenPort) == 136,
              "record layout");
static_assert(offsetof(action_settings__send_message_to_lumaq_logger_typedef, LumaqLoggerIpAddress) == 144,
              "record layout");
static_assert(offsetof(action_settings__call_apt_id_typedef, AptId) == 4, "record layout");
static_assert(offsetof(action_settings__start_sip_direct_call_typedef, Description) == 8, "record layout");
static_assert(offsetof(action_settings__start_sip_direct_call_typedef, EnableVideo) == 137, "record layout");
static_assert(offsetof(action_settings__trig_current_door_panel_relay_tz8135_typedef, OutputId) == 3,
              "record layout");
static_assert(offsetof(action_settings__send_http_request_typedef, Url) == 164, "record layout");
static_assert(offsetof(action_settings__send_http_request_typedef, Body) == 292, "record layout");
static_assert(offsetof(action_settings__send_http_request_typedef, Unused) == 484, "record layout");

constexpr uint16_t DeviceListenPort = 1002;

// One record under construction; starts all zero, like every writer's result.
struct NewRecord
{
    unsigned char bytes[section__action_settings::RecordSize] = {};

    template <typename Layout> Layout* as() { return reinterpret_cast<Layout*>(bytes); }
};

// Local 8-bit text with its NUL, never longer than the field minus its NUL.
void putText(char* field, int fieldSize, const QString& text)
{
    const QByteArray bytes = DeviceTextCodec::toDevice(text);
    const int n = qMin(bytes.size(), fieldSize - 1);
    std::memcpy(field, bytes.constData(), size_t(n));
    field[n] = '\0';
}

void putIp(unsigned char* field, const unsigned char ip[4])
{
    if (ip)
        std::memcpy(field, ip, 4);
}

} // namespace

void section__action_settings::Init(unsigned char* buffer, uint32_t bufferSize, uint32_t recordOffset)
{
    m_buffer = buffer;
    m_bufferSize = bufferSize;
    m_recordOffset = recordOffset;
}

// The record, or nullptr while the view has no buffer that can hold a record.
unsigned char* section__action_settings::record(const char* caller) const
{
    if (!m_buffer || m_bufferSize < RecordSize || m_recordOffset > m_bufferSize - RecordSize) {
        qDebug("ERROR IN section__action_settings::%s: no action record bound", caller);
        return nullptr;
    }
    return m_buffer + m_recordOffset;
}

bool section__action_settings::writeRecord(const unsigned char* newRecord, const char* caller)
{
    unsigned char* target = record(caller);
    if (!target)
        return false;
    std::memcpy(target, newRecord, RecordSize);
    return true;
}

uint16_t section__action_settings::Get_ActionType() const
{
    const unsigned char* rec = record("Get_ActionType");
    return rec ? qFromLittleEndian<quint16>(rec) : 0;
}

action_settings__disabled_typedef* section__action_settings::Get_Action__Disabled_Settings() const
{
    return reinterpret_cast<action_settings__disabled_typedef*>(record("Get_Action__Disabled_Settings"));
}

action_settings__trig_local_relay_typedef*
section__action_settings::Get_Action__TrigLocalRelay_Settings() const
{
    return reinterpret_cast<action_settings__trig_local_relay_typedef*>(
        record("Get_Action__TrigLocalRelay_Settings"));
}

action_settings__trig_remote_relay_typedef*
section__action_settings::Get_Action__TrigRemoteRelay_Settings() const
{
    return reinterpret_cast<action_settings__trig_remote_relay_typedef*>(
        record("Get_Action__TrigRemoteRelay_Settings"));
}

action_settings__trig_current_door_panel_relay_typedef*
section__action_settings::Get_Action__TrigCurrentDoorPanelRelay_Settings() const
{
    return reinterpret_cast<action_settings__trig_current_door_panel_relay_typedef*>(
        record("Get_Action__TrigCurrentDoorPanelRelay_Settings"));
}

action_settings__start_camera_recall_typedef*
section__action_settings::Get_Action__StartCameraRecall_Settings() const
{
    return reinterpret_cast<action_settings__start_camera_recall_typedef*>(
        record("Get_Action__StartCameraRecall_Settings"));
}

action_settings__start_intercom_call_typedef*
section__action_settings::Get_Action__StartIntercomCall_Settings() const
{
    return reinterpret_cast<action_settings__start_intercom_call_typedef*>(
        record("Get_Action__StartIntercomCall_Settings"));
}

action_settings__start_sip_call_typedef* section__action_settings::Get_Action__StartSipCall_Settings() const
{
    return reinterpret_cast<action_settings__start_sip_call_typedef*>(
        record("Get_Action__StartSipCall_Settings"));
}

action_settings__enable_disable_privacy_typedef*
section__action_settings::Get_Action__EnableDisablePrivacy_Settings() const
{
    return reinterpret_cast<action_settings__enable_disable_privacy_typedef*>(
        record("Get_Action__EnableDisablePrivacy_Settings"));
}

action_settings__send_dtmf_typedef* section__action_settings::Get_Action__SendDtmf_Settings() const
{
    return reinterpret_cast<action_settings__send_dtmf_typedef*>(record("Get_Action__SendDtmf_Settings"));
}

action_settings__accept_incoming_call_close_conversation_typedef*
section__action_settings::Get_Action__AcceptIncomingCallCloseConversation_Settings() const
{
    return reinterpret_cast<action_settings__accept_incoming_call_close_conversation_typedef*>(
        record("Get_Action__AcceptIncomingCallCloseConversation_Settings"));
}

action_settings__reject_incoming_call_close_conversation_typedef*
section__action_settings::Get_Action__RejectIncomingCallCloseConversation_Settings() const
{
    return reinterpret_cast<action_settings__reject_incoming_call_close_conversation_typedef*>(
        record("Get_Action__RejectIncomingCallCloseConversation_Settings"));
}

action_settings__send_message_to_lumaq_logger_typedef*
section__action_settings::Get_Action__SendMessageToLumaqLogger_Settings() const
{
    return reinterpret_cast<action_settings__send_message_to_lumaq_logger_typedef*>(
        record("Get_Action__SendMessageToLumaqLogger_Settings"));
}

action_settings__call_apt_id_typedef* section__action_settings::Get_Action__CallAptId_Settings() const
{
    return reinterpret_cast<action_settings__call_apt_id_typedef*>(record("Get_Action__CallAptId_Settings"));
}

action_settings__call_apt_idx_typedef* section__action_settings::Get_Action__CallAptIdx_Settings() const
{
    return reinterpret_cast<action_settings__call_apt_idx_typedef*>(
        record("Get_Action__CallAptIdx_Settings"));
}

action_settings__start_sip_direct_call_typedef*
section__action_settings::Get_Action__StartSipDirectCall_Settings() const
{
    return reinterpret_cast<action_settings__start_sip_direct_call_typedef*>(
        record("Get_Action__StartSipDirectCall_Settings"));
}

action_settings__start_camera_recall_tz8135_typedef*
section__action_settings::Get_Action__StartCameraRecall_TZ8135_Settings() const
{
    return reinterpret_cast<action_settings__start_camera_recall_tz8135_typedef*>(
        record("Get_Action__StartCameraRecall_TZ8135_Settings"));
}

action_settings__trig_remote_relay_tz8135_typedef*
section__action_settings::Get_Action__TrigRemoteRelay_TZ8135_Settings() const
{
    return reinterpret_cast<action_settings__trig_remote_relay_tz8135_typedef*>(
        record("Get_Action__TrigRemoteRelay_TZ8135_Settings"));
}

action_settings__trig_current_door_panel_relay_tz8135_typedef*
section__action_settings::Get_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings() const
{
    return reinterpret_cast<action_settings__trig_current_door_panel_relay_tz8135_typedef*>(
        record("Get_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings"));
}

action_settings__send_http_request_typedef*
section__action_settings::Get_Action__SendHttpRequest_Settings() const
{
    return reinterpret_cast<action_settings__send_http_request_typedef*>(
        record("Get_Action__SendHttpRequest_Settings"));
}

void section__action_settings::Set_ActionType(uint16_t actionType)
{
    NewRecord r;
    r.as<action_settings__no_parameters_typedef>()->ActionType = actionType;
    writeRecord(r.bytes, "Set_ActionType");
}

void section__action_settings::Set_Action__Disabled_Settings()
{
    NewRecord r;
    r.as<action_settings__disabled_typedef>()->ActionType = ACTION_TYPE__DISABLED;
    writeRecord(r.bytes, "Set_Action__Disabled_Settings");
}

void section__action_settings::Set_Action__TrigLocalRelay_Settings(uint32_t outputId)
{
    NewRecord r;
    auto* a = r.as<action_settings__trig_local_relay_typedef>();
    a->ActionType = ACTION_TYPE__TRIG_LOCAL_RELAY;
    a->OutputId = outputId;
    writeRecord(r.bytes, "Set_Action__TrigLocalRelay_Settings");
}

void section__action_settings::Set_Action__TrigRemoteRelay_Settings(uint16_t remoteDeviceId,
                                                                    const unsigned char remoteDeviceIp[4],
                                                                    const QString& remoteDeviceDescription,
                                                                    const QString& outputName,
                                                                    uint32_t outputId)
{
    NewRecord r;
    auto* a = r.as<action_settings__trig_remote_relay_typedef>();
    a->ActionType = ACTION_TYPE__TRIG_REMOTE_RELAY;
    a->RemoteDeviceId = remoteDeviceId;
    a->OutputId = outputId;
    putIp(a->RemoteDeviceIp, remoteDeviceIp);
    putText(a->RemoteDeviceDescription, sizeof(a->RemoteDeviceDescription), remoteDeviceDescription);
    putText(a->OutputName, sizeof(a->OutputName), outputName);
    a->RemoteDeviceListenPort = DeviceListenPort;
    writeRecord(r.bytes, "Set_Action__TrigRemoteRelay_Settings");
}

void section__action_settings::Set_Action__TrigCurrentDoorPanelRelay_Settings(uint32_t outputId)
{
    NewRecord r;
    auto* a = r.as<action_settings__trig_current_door_panel_relay_typedef>();
    a->ActionType = ACTION_TYPE__TRIG_CURRENT_DOOR_PANEL_RELAY;
    a->OutputId = outputId;
    writeRecord(r.bytes, "Set_Action__TrigCurrentDoorPanelRelay_Settings");
}

void section__action_settings::Set_Action__StartCameraRecall_Settings(uint16_t doorPanelId,
                                                                      const unsigned char doorPanelIp[4],
                                                                      const QString& doorPanelDescription)
{
    NewRecord r;
    auto* a = r.as<action_settings__start_camera_recall_typedef>();
    a->ActionType = ACTION_TYPE__START_CAMERA_RECALL;
    a->DoorPanelId = doorPanelId;
    putIp(a->DoorPanelIp, doorPanelIp);
    putText(a->DoorPanelDescription, sizeof(a->DoorPanelDescription), doorPanelDescription);
    a->DoorPanelListenPort = DeviceListenPort;
    writeRecord(r.bytes, "Set_Action__StartCameraRecall_Settings");
}

void section__action_settings::Set_Action__StartIntercomCall_Settings(uint16_t intercomId,
                                                                      const unsigned char intercomIp[4],
                                                                      const QString& intercomDescription)
{
    NewRecord r;
    auto* a = r.as<action_settings__start_intercom_call_typedef>();
    a->ActionType = ACTION_TYPE__START_INTERCOM_CALL;
    a->IntercomId = intercomId;
    putIp(a->IntercomIp, intercomIp);
    putText(a->IntercomDescription, sizeof(a->IntercomDescription), intercomDescription);
    a->IntercomListenPort = DeviceListenPort;
    writeRecord(r.bytes, "Set_Action__StartIntercomCall_Settings");
}

void section__action_settings::Set_Action__StartSipCall_Settings(QString& idToCall, QString& description,
                                                                 bool enableVideo)
{
    idToCall.truncate(126);
    description.truncate(126);
    NewRecord r;
    auto* a = r.as<action_settings__start_sip_call_typedef>();
    a->ActionType = ACTION_TYPE__START_SIP_CALL;
    putText(a->IdToCall, sizeof(a->IdToCall), idToCall);
    putText(a->Description, sizeof(a->Description), description);
    a->ClientToUseId = 1;
    a->EnableVideo = enableVideo ? 1 : 0;
    writeRecord(r.bytes, "Set_Action__StartSipCall_Settings");
}

void section__action_settings::Set_Action__EnableDisablePrivacy_Settings()
{
    NewRecord r;
    r.as<action_settings__enable_disable_privacy_typedef>()->ActionType = ACTION_TYPE__ENABLE_DISABLE_PRIVACY;
    writeRecord(r.bytes, "Set_Action__EnableDisablePrivacy_Settings");
}

void section__action_settings::Set_Action__SendDtmf_Settings(QString& dtmfString, QString& description)
{
    dtmfString.truncate(126);
    description.truncate(126);
    NewRecord r;
    auto* a = r.as<action_settings__send_dtmf_typedef>();
    a->ActionType = ACTION_TYPE__SEND_DTMF;
    putText(a->DtmfString, sizeof(a->DtmfString), dtmfString);
    putText(a->Description, sizeof(a->Description), description);
    writeRecord(r.bytes, "Set_Action__SendDtmf_Settings");
}

void section__action_settings::Set_Action__AcceptIncomingCallCloseConversation_Settings()
{
    NewRecord r;
    r.as<action_settings__accept_incoming_call_close_conversation_typedef>()->ActionType =
        ACTION_TYPE__ACCEPT_INCOMING_CALL_CLOSE_CONVERSATION;
    writeRecord(r.bytes, "Set_Action__AcceptIncomingCallCloseConversation_Settings");
}

void section__action_settings::Set_Action__RejectIncomingCallCloseConversation_Settings()
{
    NewRecord r;
    r.as<action_settings__reject_incoming_call_close_conversation_typedef>()->ActionType =
        ACTION_TYPE__REJECT_INCOMING_CALL_CLOSE_CONVERSATION;
    writeRecord(r.bytes, "Set_Action__RejectIncomingCallCloseConversation_Settings");
}

void section__action_settings::Set_Action__SendMessageToLumaqLogger_Settings(
    const QString& messageToSend, bool logger1Enabled, uint16_t logger1Port, const unsigned char logger1Ip[4],
    bool logger2Enabled, uint16_t logger2Port, const unsigned char logger2Ip[4], bool logger3Enabled,
    uint16_t logger3Port, const unsigned char logger3Ip[4], bool logger4Enabled, uint16_t logger4Port,
    const unsigned char logger4Ip[4])
{
    const bool enabled[4] = {logger1Enabled, logger2Enabled, logger3Enabled, logger4Enabled};
    const uint16_t ports[4] = {logger1Port, logger2Port, logger3Port, logger4Port};
    const unsigned char* ips[4] = {logger1Ip, logger2Ip, logger3Ip, logger4Ip};

    NewRecord r;
    auto* a = r.as<action_settings__send_message_to_lumaq_logger_typedef>();
    a->ActionType = ACTION_TYPE__SEND_MESSAGE_TO_LUMAQ_LOGGER;
    putText(a->MessageToSend, sizeof(a->MessageToSend), messageToSend);
    for (int i = 0; i < 4; ++i) {
        // A disabled logger keeps port 0 and 0.0.0.0, whatever was passed for it.
        if (!enabled[i])
            continue;
        a->LumaqLoggerEnabled[i] = 1;
        a->LumaqLoggerListenPort[i] = ports[i];
        putIp(a->LumaqLoggerIpAddress[i], ips[i]);
    }
    writeRecord(r.bytes, "Set_Action__SendMessageToLumaqLogger_Settings");
}

void section__action_settings::Set_Action__CallAptId_Settings(const QString& aptId)
{
    NewRecord r;
    auto* a = r.as<action_settings__call_apt_id_typedef>();
    a->ActionType = ACTION_TYPE__CALL_APT_ID;
    putText(a->AptId, sizeof(a->AptId), aptId);
    writeRecord(r.bytes, "Set_Action__CallAptId_Settings");
}

void section__action_settings::Set_Action__CallAptIdx_Settings(uint16_t aptIdx)
{
    NewRecord r;
    auto* a = r.as<action_settings__call_apt_idx_typedef>();
    a->ActionType = ACTION_TYPE__CALL_APT_IDX;
    a->AptIdx = aptIdx;
    writeRecord(r.bytes, "Set_Action__CallAptIdx_Settings");
}

void section__action_settings::Set_Action__StartSipDirectCall_Settings(const unsigned char ipAddressToCall[4],
                                                                       uint16_t portToCall,
                                                                       QString& description, bool enableVideo)
{
    description.truncate(126);
    NewRecord r;
    auto* a = r.as<action_settings__start_sip_direct_call_typedef>();
    a->ActionType = ACTION_TYPE__START_SIP_DIRECT_CALL;
    putIp(a->IpAddressToCall, ipAddressToCall);
    a->PortToCall = portToCall;
    putText(a->Description, sizeof(a->Description), description);
    a->ClientToUseId = 1;
    a->EnableVideo = enableVideo ? 1 : 0;
    writeRecord(r.bytes, "Set_Action__StartSipDirectCall_Settings");
}

void section__action_settings::Set_Action__StartCameraRecall_TZ8135_Settings(unsigned char doorPanelId)
{
    if (doorPanelId > 15)
        qCDebug(lumaqDebug) << "error in section__action_settings::Set_Action__StartCameraRecall_TZ8135_Settings";
    NewRecord r;
    auto* a = r.as<action_settings__start_camera_recall_tz8135_typedef>();
    a->ActionType = ACTION_TYPE__START_CAMERA_RECALL_TZ8135;
    a->DoorPanelId = doorPanelId;
    writeRecord(r.bytes, "Set_Action__StartCameraRecall_TZ8135_Settings");
}

void section__action_settings::Set_Action__TrigRemoteRelay_TZ8135_Settings(unsigned char outputId)
{
    if (outputId > 8)
        qCDebug(lumaqDebug) << "error in section__action_settings::Set_Action__TrigRemoteRelay_TZ8135_Settings";
    NewRecord r;
    auto* a = r.as<action_settings__trig_remote_relay_tz8135_typedef>();
    a->ActionType = ACTION_TYPE__TRIG_REMOTE_RELAY_TZ8135;
    a->OutputId = outputId;
    writeRecord(r.bytes, "Set_Action__TrigRemoteRelay_TZ8135_Settings");
}

void section__action_settings::Set_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings()
{
    NewRecord r;
    auto* a = r.as<action_settings__trig_current_door_panel_relay_tz8135_typedef>();
    a->ActionType = ACTION_TYPE__TRIG_CURRENT_DOOR_PANEL_RELAY_TZ8135;
    a->OutputId = 1;
    writeRecord(r.bytes, "Set_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings");
}

void section__action_settings::Set_Action__SendHttpRequest_Settings(unsigned char method,
                                                                    unsigned char reserved,
                                                                    QString& authParam1, QString& authParam2,
                                                                    QString& description, QString& url,
                                                                    QString& body)
{
    authParam1.truncate(31);
    authParam2.truncate(31);
    description.truncate(31);
    url.truncate(127);
    body.truncate(191);
    NewRecord r;
    auto* a = r.as<action_settings__send_http_request_typedef>();
    a->ActionType = ACTION_TYPE__SEND_HTTP_REQUEST;
    a->Method = method;
    a->Reserved = reserved;
    putText(a->AuthParam1, sizeof(a->AuthParam1), authParam1);
    putText(a->AuthParam2, sizeof(a->AuthParam2), authParam2);
    putText(a->Description, sizeof(a->Description), description);
    putText(a->Url, sizeof(a->Url), url);
    putText(a->Body, sizeof(a->Body), body);
    writeRecord(r.bytes, "Set_Action__SendHttpRequest_Settings");
}
