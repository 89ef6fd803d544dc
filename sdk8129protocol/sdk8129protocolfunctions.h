#pragma once

#include "sdk8129protocol_global.h"

// Calibration-bridge datagram: "CM", timestamp (u16), type (u8), command (u8), payload length N
// (u16), N payload bytes, CRC-16/XMODEM over everything before it. Big-endian throughout.

// Largest payload the library sends or keeps.
#define SDK8129_MAX_PAYLOAD 1420
// Magic, command header and CRC: the smallest complete packet.
#define SDK8129_MIN_PACKET 10

enum SDK8129ProtocolHeaderEnum : unsigned int
{
    SDK8129Header_None = 0,
    SDK8129Header_AU = 1,
    SDK8129Header_VI = 2,
    SDK8129Header_CM = 3
};

// Fixed underlying type: any 32-bit value is a valid enumerator value (the text functions accept
// codes outside the table).
enum SDK8129ProtocolTypeEnum : unsigned int
{
    SDK8129Type_Notification = '!',
    SDK8129Type_Pulse = '*',
    SDK8129Type_Confirmation = ',',
    SDK8129Type_Ack = '.',
    SDK8129Type_ConfirmationAck = ';',
    SDK8129Type_Request = '?',
    SDK8129Type_BusyResponse = 'B',
    SDK8129Type_PushFileRequest_C = 'C',
    SDK8129Type_FailureResponse = 'F',
    SDK8129Type_PushFileFailure = 'K',
    SDK8129Type_PushFileSuccessful = 'O',
    SDK8129Type_PushFileRequest_P = 'P',
    SDK8129Type_SuccessfulResponse = 'S',
    SDK8129Type_f = 'f'
};

enum SDK8129ProtocolCmdEnum : unsigned int
{
    SDK8129Cmd_DeviceDetected = 39,
    SDK8129Cmd_GetEndpointList = 48,
    SDK8129Cmd_Log = 49,
    SDK8129Cmd_SetLogger = 50,
    SDK8129Cmd_AddEndpoint = 51,
    SDK8129Cmd_BypassCall = 54,
    SDK8129Cmd_ClearAptChannel = 55,
    SDK8129Cmd_WriteDevsMap = 64,
    SDK8129Cmd_UpdateDevsMapItem = 65,
    SDK8129Cmd_WriteDatFile = 66,
    SDK8129Cmd_C6FromServer = 100,
    SDK8129Cmd_AuxAlarmCall = 149,
    SDK8129Cmd_C6From812x = 150,
    SDK8129Cmd_AlarmCall = 151,
    SDK8129Cmd_BookingCall = 152,
    SDK8129Cmd_DoorCallApt = 153,
    SDK8129Cmd_AptStartsConversation = 154,
    SDK8129Cmd_AptEndsConversation = 155,
    SDK8129Cmd_AptRecallsDoor = 169,
    SDK8129Cmd_OpenStreamToDoor = 200,
    SDK8129Cmd_OpenStreamToApt = 202,
    SDK8129Cmd_IntercomToApt = 203,
    SDK8129Cmd_ConnectToWaitingDoor = 204,
    SDK8129Cmd_CloseStreamToDoor = 206,
    SDK8129Cmd_CloseStreamToApt = 208,
    SDK8129Cmd_OpenDoor = 209,
    SDK8129Cmd_MuteDoor = 211,
    SDK8129Cmd_UnmuteDoor = 212,
    SDK8129Cmd_CloseStreamFromDoor = 217,
    SDK8129Cmd_CloseStreamFromApt = 219,
    SDK8129Cmd_OpenStreamFromApt = 220,
    SDK8129Cmd_ConnectStreamToDoor = 221,
    SDK8129Cmd_ConnectToWaitingApt = 222,
    SDK8129Cmd_SetDoorToWaiting = 224,
    SDK8129Cmd_OpenVideoPreview = 227,
    SDK8129Cmd_CloseVideoPreview = 228,
    SDK8129Cmd_InterceptDoorCall = 229,
    SDK8129Cmd_StopVideoPreview = 230,
    SDK8129Cmd_StartCalibration = 231,
    SDK8129Cmd_StopCalibration = 232,
    SDK8129Cmd_SetVolume = 234
};

// Stateless helpers over caller-owned buffers; the caller guarantees the sizes.
extern "C" {
SDK8129PROTOCOL_EXPORT unsigned short SDK8129ProtocolCalculateCRC(const unsigned char* data,
                                                                  unsigned short length);
SDK8129PROTOCOL_EXPORT void SDK8129ProtocolAppendCRC(unsigned char* packet, unsigned short packetLength);
SDK8129PROTOCOL_EXPORT unsigned short SDK8129ProtocolGetCRC(const unsigned char* packet,
                                                            unsigned short packetLength);
SDK8129PROTOCOL_EXPORT void SDK8129ProtocolSetHeader(unsigned char* packet, SDK8129ProtocolHeaderEnum header);
SDK8129PROTOCOL_EXPORT SDK8129ProtocolHeaderEnum SDK8129ProtocolGetPacketType(const unsigned char* packet);
SDK8129PROTOCOL_EXPORT unsigned char* SDK8129GetCmdHeader(unsigned char* packet);
SDK8129PROTOCOL_EXPORT unsigned char* SDK8129GetCmdPayload(unsigned char* cmdHeader);
SDK8129PROTOCOL_EXPORT unsigned int SDK8129ProtocolCmdGetPacketLength(const unsigned char* packet);
SDK8129PROTOCOL_EXPORT void SDK8129ProtocolCmdSetTimestamp(unsigned char* cmdHeader,
                                                           unsigned short timestamp);
SDK8129PROTOCOL_EXPORT unsigned short SDK8129ProtocolCmdGetTimestamp(const unsigned char* cmdHeader);
SDK8129PROTOCOL_EXPORT void SDK8129ProtocolCmdSetPayloadLength(unsigned char* cmdHeader,
                                                               unsigned short length);
SDK8129PROTOCOL_EXPORT unsigned short SDK8129ProtocolCmdGetPayloadLength(const unsigned char* cmdHeader);
SDK8129PROTOCOL_EXPORT void SDK8129CmdHeaderClear(void);
// Append the display text; `text` must hold a terminated string and room for 26 (27) more characters.
SDK8129PROTOCOL_EXPORT void SDK8129ProtocolCmdToString(SDK8129ProtocolCmdEnum cmd,
                                                       const unsigned char* payload,
                                                       unsigned short payloadLength, char* text);
SDK8129PROTOCOL_EXPORT void SDK8129ProtocolTypeToString(SDK8129ProtocolTypeEnum type, char* text);
}
