#include "sdk8129protocolfunctions.h"

#include <cstring>

extern "C" {

unsigned short SDK8129ProtocolCalculateCRC(const unsigned char* data, unsigned short length)
{
    unsigned int crc = 0;
    for (unsigned int i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned int>(data[i]) << 8;
        for (int bit = 0; bit < 8; ++bit) {
            if (crc & 0x8000)
                crc = ((crc << 1) ^ 0x1021) & 0xFFFF;
            else
                crc = (crc << 1) & 0xFFFF;
        }
    }
    return static_cast<unsigned short>(crc);
}

void SDK8129ProtocolAppendCRC(unsigned char* packet, unsigned short packetLength)
{
    if (packetLength < 2)
        return;
    const unsigned short crc = SDK8129ProtocolCalculateCRC(packet, packetLength - 2);
    packet[packetLength - 2] = static_cast<unsigned char>(crc >> 8);
    packet[packetLength - 1] = static_cast<unsigned char>(crc & 0xFF);
}

unsigned short SDK8129ProtocolGetCRC(const unsigned char* packet, unsigned short packetLength)
{
    if (packetLength < 2)
        return 0;
    return static_cast<unsigned short>((packet[packetLength - 2] << 8) | packet[packetLength - 1]);
}

void SDK8129ProtocolSetHeader(unsigned char* packet, SDK8129ProtocolHeaderEnum header)
{
    switch (header) {
    case SDK8129Header_AU:
        packet[0] = 'A';
        packet[1] = 'U';
        break;
    case SDK8129Header_VI:
        packet[0] = 'V';
        packet[1] = 'I';
        break;
    default:
        packet[0] = 'C';
        packet[1] = 'M';
        break;
    }
}

SDK8129ProtocolHeaderEnum SDK8129ProtocolGetPacketType(const unsigned char* packet)
{
    if (packet[0] == 'A' && packet[1] == 'U')
        return SDK8129Header_AU;
    if (packet[0] == 'V' && packet[1] == 'I')
        return SDK8129Header_VI;
    if (packet[0] == 'C' && packet[1] == 'M')
        return SDK8129Header_CM;
    return SDK8129Header_None;
}

unsigned char* SDK8129GetCmdHeader(unsigned char* packet)
{
    return packet + 2;
}

unsigned char* SDK8129GetCmdPayload(unsigned char* cmdHeader)
{
    return cmdHeader + 6;
}

unsigned int SDK8129ProtocolCmdGetPacketLength(const unsigned char* packet)
{
    return static_cast<unsigned int>((packet[6] << 8) | packet[7]) + 10;
}

void SDK8129ProtocolCmdSetTimestamp(unsigned char* cmdHeader, unsigned short timestamp)
{
    cmdHeader[0] = static_cast<unsigned char>(timestamp >> 8);
    cmdHeader[1] = static_cast<unsigned char>(timestamp & 0xFF);
}

unsigned short SDK8129ProtocolCmdGetTimestamp(const unsigned char* cmdHeader)
{
    return static_cast<unsigned short>((cmdHeader[0] << 8) | cmdHeader[1]);
}

void SDK8129ProtocolCmdSetPayloadLength(unsigned char* cmdHeader, unsigned short length)
{
    cmdHeader[4] = static_cast<unsigned char>(length >> 8);
    cmdHeader[5] = static_cast<unsigned char>(length & 0xFF);
}

unsigned short SDK8129ProtocolCmdGetPayloadLength(const unsigned char* cmdHeader)
{
    return static_cast<unsigned short>((cmdHeader[4] << 8) | cmdHeader[5]);
}

void SDK8129CmdHeaderClear(void) {}

static const char* cmdText(unsigned int cmd)
{
    switch (cmd) {
    case SDK8129Cmd_DeviceDetected:
        return " Device detected!!! ";
    case SDK8129Cmd_GetEndpointList:
        return " Get Endpoint list ";
    case SDK8129Cmd_Log:
        return " Log ";
    case SDK8129Cmd_SetLogger:
        return " Set Logger ";
    case SDK8129Cmd_AddEndpoint:
        return " Add endpoint ro Syslogger";
    case SDK8129Cmd_BypassCall:
        return "Bypass call";
    case SDK8129Cmd_ClearAptChannel:
        return " Clear apt channel ";
    case SDK8129Cmd_WriteDevsMap:
        return "Write devs map";
    case SDK8129Cmd_UpdateDevsMapItem:
        return "Update devs map item";
    case SDK8129Cmd_WriteDatFile:
        return "Write dat file";
    case SDK8129Cmd_C6FromServer:
        return "C6 from server";
    case SDK8129Cmd_AuxAlarmCall:
        return " Aux Alarm Call ";
    case SDK8129Cmd_C6From812x:
        return "C6 from 812x";
    case SDK8129Cmd_AlarmCall:
        return " Alarm Call ";
    case SDK8129Cmd_BookingCall:
        return " Booking call ";
    case SDK8129Cmd_AptStartsConversation:
        return "Apt starts conversation";
    case SDK8129Cmd_AptEndsConversation:
        return "Apt ends conversation";
    case SDK8129Cmd_AptRecallsDoor:
        return " Apt recalls Door ";
    case SDK8129Cmd_OpenStreamToDoor:
        return "Open Stream to door";
    case SDK8129Cmd_OpenStreamToApt:
        return "Open Stream to apt";
    case SDK8129Cmd_IntercomToApt:
        return "Intercom to apt ";
    case SDK8129Cmd_ConnectToWaitingDoor:
        return "Connect to waiting door ";
    case SDK8129Cmd_CloseStreamToDoor:
        return "Close Stream to door";
    case SDK8129Cmd_CloseStreamToApt:
        return "Close Stream to apt";
    case SDK8129Cmd_OpenDoor:
        return "Open door";
    case SDK8129Cmd_MuteDoor:
        return " Mute Door ";
    case SDK8129Cmd_UnmuteDoor:
        return " Unmute Door ";
    case SDK8129Cmd_CloseStreamFromDoor:
        return "Close Stream from door";
    case SDK8129Cmd_CloseStreamFromApt:
        return "Close Stream from apt";
    case SDK8129Cmd_OpenStreamFromApt:
        return "Open Stream from apt";
    case SDK8129Cmd_ConnectStreamToDoor:
        return "Connect Stream to door";
    case SDK8129Cmd_ConnectToWaitingApt:
        return "Connect to waiting apt ";
    case SDK8129Cmd_SetDoorToWaiting:
        return "Set door to waiting";
    case SDK8129Cmd_OpenVideoPreview:
        return "Open video preview ";
    case SDK8129Cmd_CloseVideoPreview:
        return "Close video preview ";
    case SDK8129Cmd_InterceptDoorCall:
        return " Intercept Door Call ";
    case SDK8129Cmd_StopVideoPreview:
        return "Stop video preview ";
    case SDK8129Cmd_StartCalibration:
        return " Start calibration ";
    case SDK8129Cmd_StopCalibration:
        return " Stop calibration ";
    case SDK8129Cmd_SetVolume:
        return " Set Volume ";
    default:
        return "*** Unknown !!! ***"; // 153 (door call to an apartment) included
    }
}

static const char* typeText(unsigned int type)
{
    switch (type & 0xFF) {
    case SDK8129Type_Notification:
        return " Notification ";
    case SDK8129Type_Pulse:
        return " Pulse ";
    case SDK8129Type_Confirmation:
        return " Confirmation ";
    case SDK8129Type_Ack:
        return " Ack ";
    case SDK8129Type_Request:
        return " Request ";
    case SDK8129Type_PushFileRequest_C:
        return " Push file request ";
    case SDK8129Type_FailureResponse:
        return " Failure Response ";
    case SDK8129Type_PushFileFailure:
        return " Push file failure ";
    case SDK8129Type_PushFileSuccessful:
        return " Push file successful ";
    case SDK8129Type_PushFileRequest_P:
        return " Push file request ";
    case SDK8129Type_SuccessfulResponse:
        return " Successful Response ";
    case SDK8129Type_f:
        return "  ";
    default:
        return " +++ Invalid +++ "; // ';' and 'B' included
    }
}

void SDK8129ProtocolCmdToString(SDK8129ProtocolCmdEnum cmd, const unsigned char* payload,
                                unsigned short payloadLength, char* text)
{
    Q_UNUSED(payload)
    Q_UNUSED(payloadLength)
    std::strcat(text, cmdText(cmd));
}

void SDK8129ProtocolTypeToString(SDK8129ProtocolTypeEnum type, char* text)
{
    std::strcat(text, typeText(type));
}

} // extern "C"
