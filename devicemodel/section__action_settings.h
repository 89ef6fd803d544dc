#pragma once

#include "packedlittleendian.h"

#include <QString>

#include <cstdint>

// Layouts of the 512-byte action record, one per action type. The devices store the record
// little-endian; the packed _le integer types keep that byte order whatever the host's. Every layout
// is packed, of alignment 1 (its integers too) and exactly as long as the record, so a pointer to
// one can be laid over any byte.
#pragma pack(push, 1)

struct action_settings__no_parameters_typedef
{
    packed_quint16_le ActionType;
    unsigned char Unused[510];
};
using action_settings__disabled_typedef = action_settings__no_parameters_typedef;
using action_settings__enable_disable_privacy_typedef = action_settings__no_parameters_typedef;
using action_settings__accept_incoming_call_close_conversation_typedef =
    action_settings__no_parameters_typedef;
using action_settings__reject_incoming_call_close_conversation_typedef =
    action_settings__no_parameters_typedef;

// Types 2 and 4.
struct action_settings__trig_relay_typedef
{
    packed_quint16_le ActionType;
    unsigned char Reserved[2];
    packed_quint32_le OutputId;
    unsigned char Unused[504];
};
using action_settings__trig_local_relay_typedef = action_settings__trig_relay_typedef;
using action_settings__trig_current_door_panel_relay_typedef = action_settings__trig_relay_typedef;

struct action_settings__trig_remote_relay_typedef
{
    packed_quint16_le ActionType;
    packed_quint16_le RemoteDeviceId;
    packed_quint32_le OutputId;
    unsigned char RemoteDeviceIp[4];
    char RemoteDeviceDescription[128];
    char OutputName[128];
    packed_quint16_le RemoteDeviceListenPort;
    unsigned char Unused[242];
};

struct action_settings__start_camera_recall_typedef
{
    packed_quint16_le ActionType;
    packed_quint16_le DoorPanelId;
    unsigned char DoorPanelIp[4];
    char DoorPanelDescription[128];
    packed_quint16_le DoorPanelListenPort;
    unsigned char Unused[374];
};

struct action_settings__start_intercom_call_typedef
{
    packed_quint16_le ActionType;
    packed_quint16_le IntercomId;
    unsigned char IntercomIp[4];
    char IntercomDescription[128];
    packed_quint16_le IntercomListenPort;
    unsigned char Unused[374];
};

struct action_settings__start_sip_call_typedef
{
    packed_quint16_le ActionType;
    char IdToCall[128];
    char Description[128];
    unsigned char ClientToUseId;
    unsigned char EnableVideo;
    unsigned char Unused[252];
};

struct action_settings__send_dtmf_typedef
{
    packed_quint16_le ActionType;
    char DtmfString[128];
    char Description[128];
    unsigned char Unused[254];
};

// Index 0 to 3 are loggers 1 to 4.
struct action_settings__send_message_to_lumaq_logger_typedef
{
    packed_quint16_le ActionType;
    unsigned char Reserved[2];
    char MessageToSend[128];
    unsigned char LumaqLoggerEnabled[4];
    packed_quint16_le LumaqLoggerListenPort[4];
    unsigned char LumaqLoggerIpAddress[4][4];
    unsigned char Unused[352];
};

struct action_settings__call_apt_id_typedef
{
    packed_quint16_le ActionType;
    unsigned char Reserved[2];
    char AptId[508];
};

struct action_settings__call_apt_idx_typedef
{
    packed_quint16_le ActionType;
    packed_quint16_le AptIdx;
    unsigned char Unused[508];
};

struct action_settings__start_sip_direct_call_typedef
{
    packed_quint16_le ActionType;
    unsigned char IpAddressToCall[4];
    packed_quint16_le PortToCall;
    char Description[128];
    unsigned char ClientToUseId;
    unsigned char EnableVideo;
    unsigned char Unused[374];
};

struct action_settings__start_camera_recall_tz8135_typedef
{
    packed_quint16_le ActionType;
    unsigned char DoorPanelId;
    unsigned char Unused[509];
};

struct action_settings__trig_remote_relay_tz8135_typedef
{
    packed_quint16_le ActionType;
    unsigned char OutputId;
    unsigned char Unused[509];
};

struct action_settings__trig_current_door_panel_relay_tz8135_typedef
{
    packed_quint16_le ActionType;
    unsigned char Reserved;
    unsigned char OutputId;
    unsigned char Unused[508];
};

struct action_settings__send_http_request_typedef
{
    packed_quint16_le ActionType;
    unsigned char Method;
    unsigned char Reserved;
    char AuthParam1[64];
    char AuthParam2[64];
    char Description[32];
    char Url[128];
    char Body[192];
    unsigned char Unused[28];
};

#pragma pack(pop)

// View over one 512-byte action record inside a buffer that somebody else owns (an image, the
// rows of an action file, a record handed over). Every writer replaces the whole record.
class section__action_settings
{
public:
    static constexpr uint32_t RecordSize = 512;

    enum ActionType : uint16_t
    {
        ACTION_TYPE__DISABLED = 1,
        ACTION_TYPE__TRIG_LOCAL_RELAY = 2,
        ACTION_TYPE__TRIG_REMOTE_RELAY = 3,
        ACTION_TYPE__TRIG_CURRENT_DOOR_PANEL_RELAY = 4,
        ACTION_TYPE__START_CAMERA_RECALL = 5,
        ACTION_TYPE__START_INTERCOM_CALL = 6,
        ACTION_TYPE__START_SIP_CALL = 7,
        ACTION_TYPE__ENABLE_DISABLE_PRIVACY = 8,
        ACTION_TYPE__SEND_DTMF = 9,
        ACTION_TYPE__ACCEPT_INCOMING_CALL_CLOSE_CONVERSATION = 10,
        ACTION_TYPE__REJECT_INCOMING_CALL_CLOSE_CONVERSATION = 11,
        ACTION_TYPE__SEND_MESSAGE_TO_LUMAQ_LOGGER = 12,
        ACTION_TYPE__CALL_APT_ID = 13,
        ACTION_TYPE__CALL_APT_IDX = 14,
        ACTION_TYPE__START_SIP_DIRECT_CALL = 15,
        ACTION_TYPE__START_CAMERA_RECALL_TZ8135 = 16,
        ACTION_TYPE__TRIG_REMOTE_RELAY_TZ8135 = 17,
        ACTION_TYPE__TRIG_CURRENT_DOOR_PANEL_RELAY_TZ8135 = 18,
        ACTION_TYPE__SEND_HTTP_REQUEST = 19,
    };

    section__action_settings() = default;

    void Init(unsigned char* buffer, uint32_t bufferSize, uint32_t recordOffset);

    uint16_t Get_ActionType() const;

    // Each returns the bound record as the layout of its type (nullptr while unbound); none
    // looks at the stored type.
    action_settings__disabled_typedef* Get_Action__Disabled_Settings() const;
    action_settings__trig_local_relay_typedef* Get_Action__TrigLocalRelay_Settings() const;
    action_settings__trig_remote_relay_typedef* Get_Action__TrigRemoteRelay_Settings() const;
    action_settings__trig_current_door_panel_relay_typedef*
    Get_Action__TrigCurrentDoorPanelRelay_Settings() const;
    action_settings__start_camera_recall_typedef* Get_Action__StartCameraRecall_Settings() const;
    action_settings__start_intercom_call_typedef* Get_Action__StartIntercomCall_Settings() const;
    action_settings__start_sip_call_typedef* Get_Action__StartSipCall_Settings() const;
    action_settings__enable_disable_privacy_typedef* Get_Action__EnableDisablePrivacy_Settings() const;
    action_settings__send_dtmf_typedef* Get_Action__SendDtmf_Settings() const;
    action_settings__accept_incoming_call_close_conversation_typedef*
    Get_Action__AcceptIncomingCallCloseConversation_Settings() const;
    action_settings__reject_incoming_call_close_conversation_typedef*
    Get_Action__RejectIncomingCallCloseConversation_Settings() const;
    action_settings__send_message_to_lumaq_logger_typedef*
    Get_Action__SendMessageToLumaqLogger_Settings() const;
    action_settings__call_apt_id_typedef* Get_Action__CallAptId_Settings() const;
    action_settings__call_apt_idx_typedef* Get_Action__CallAptIdx_Settings() const;
    action_settings__start_sip_direct_call_typedef* Get_Action__StartSipDirectCall_Settings() const;
    action_settings__start_camera_recall_tz8135_typedef*
    Get_Action__StartCameraRecall_TZ8135_Settings() const;
    action_settings__trig_remote_relay_tz8135_typedef* Get_Action__TrigRemoteRelay_TZ8135_Settings() const;
    action_settings__trig_current_door_panel_relay_tz8135_typedef*
    Get_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings() const;
    action_settings__send_http_request_typedef* Get_Action__SendHttpRequest_Settings() const;

    void Set_ActionType(uint16_t actionType);
    void Set_Action__Disabled_Settings();
    void Set_Action__TrigLocalRelay_Settings(uint32_t outputId);
    void Set_Action__TrigRemoteRelay_Settings(uint16_t remoteDeviceId, const unsigned char remoteDeviceIp[4],
                                              const QString& remoteDeviceDescription,
                                              const QString& outputName, uint32_t outputId);
    void Set_Action__TrigCurrentDoorPanelRelay_Settings(uint32_t outputId);
    void Set_Action__StartCameraRecall_Settings(uint16_t doorPanelId, const unsigned char doorPanelIp[4],
                                                const QString& doorPanelDescription);
    void Set_Action__StartIntercomCall_Settings(uint16_t intercomId, const unsigned char intercomIp[4],
                                                const QString& intercomDescription);
    void Set_Action__StartSipCall_Settings(QString& idToCall, QString& description, bool enableVideo);
    void Set_Action__EnableDisablePrivacy_Settings();
    void Set_Action__SendDtmf_Settings(QString& dtmfString, QString& description);
    void Set_Action__AcceptIncomingCallCloseConversation_Settings();
    void Set_Action__RejectIncomingCallCloseConversation_Settings();
    void Set_Action__SendMessageToLumaqLogger_Settings(const QString& messageToSend, bool logger1Enabled,
                                                       uint16_t logger1Port, const unsigned char logger1Ip[4],
                                                       bool logger2Enabled, uint16_t logger2Port,
                                                       const unsigned char logger2Ip[4], bool logger3Enabled,
                                                       uint16_t logger3Port, const unsigned char logger3Ip[4],
                                                       bool logger4Enabled, uint16_t logger4Port,
                                                       const unsigned char logger4Ip[4]);
    void Set_Action__CallAptId_Settings(const QString& aptId);
    void Set_Action__CallAptIdx_Settings(uint16_t aptIdx);
    void Set_Action__StartSipDirectCall_Settings(const unsigned char ipAddressToCall[4], uint16_t portToCall,
                                                 QString& description, bool enableVideo);
    void Set_Action__StartCameraRecall_TZ8135_Settings(unsigned char doorPanelId);
    void Set_Action__TrigRemoteRelay_TZ8135_Settings(unsigned char outputId);
    void Set_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings();
    void Set_Action__SendHttpRequest_Settings(unsigned char method, unsigned char reserved,
                                              QString& authParam1, QString& authParam2, QString& description,
                                              QString& url, QString& body);

private:
    unsigned char* record(const char* caller) const;
    bool writeRecord(const unsigned char* newRecord, const char* caller);

    uint32_t m_recordOffset = 0;
    unsigned char* m_buffer = nullptr;
    uint32_t m_bufferSize = 0;
};
