#pragma once

#include "sdk8129protocol_global.h"
#include "sdk8129protocolfunctions.h"

// One outcome of an exchange, or one unsolicited packet. Made by the library with `new`; whoever
// pops a record owns it and releases it with `delete`.
struct SDK8129Evt
{
    unsigned char payload[SDK8129_MAX_PAYLOAD];
    quint32 type;
    quint32 cmd;
    unsigned char ip[4];
    quint16 port;
    quint16 timestamp;
    quint16 length;
    quint8 handled;
};

enum SDK8129EvtType : unsigned int
{
    SDK8129Evt_NoOp = 0,
    SDK8129Evt_AckMissed = 16,
    SDK8129Evt_Notification = 33,
    SDK8129Evt_Request = 63,
    SDK8129Evt_AckBusy = 66,
    SDK8129Evt_AckKO = 70,
    SDK8129Evt_AckOK = 83
};

// The identity of one exchange as a client keeps it.
struct SDK8129OperationId
{
    quint16 timestamp;
    unsigned char ip[4];
    quint16 port;
    quint8 cmd;
};

extern "C" {
SDK8129PROTOCOL_EXPORT void SDK8129EvtInit(SDK8129Evt* evt);
SDK8129PROTOCOL_EXPORT void SDK8129EvtCopy(SDK8129Evt* dst, const SDK8129Evt* src);
SDK8129PROTOCOL_EXPORT void SDK8129EvtFromOperationId(SDK8129Evt* evt, const SDK8129OperationId* id);
SDK8129PROTOCOL_EXPORT void SDK8129EvtTypeToString(quint32 evtType, char* text);
// Appends at most 92 characters.
SDK8129PROTOCOL_EXPORT void SDK8129EvtToString(const SDK8129Evt* evt, char* text);

SDK8129PROTOCOL_EXPORT quint16 SDK8129_AddEp_GetId(const unsigned char* payload);
SDK8129PROTOCOL_EXPORT void SDK8129_AddEp_GetPublicIP(const unsigned char* payload, unsigned char* out);
SDK8129PROTOCOL_EXPORT quint16 SDK8129_AddEp_GetPort(const unsigned char* payload);
SDK8129PROTOCOL_EXPORT void SDK8129_AddEp_GetLANIP(const unsigned char* payload, unsigned char* out);
SDK8129PROTOCOL_EXPORT void SDK8129_AddEp_GetSubnet(const unsigned char* payload, unsigned char* out);
SDK8129PROTOCOL_EXPORT void SDK8129_AddEp_GetDescription(const unsigned char* payload, unsigned char* out);
SDK8129PROTOCOL_EXPORT void SDK8129SetLogger_GetIP(const unsigned char* payload, unsigned char* out);
SDK8129PROTOCOL_EXPORT quint16 SDK8129SetLogger_GetPort(const unsigned char* payload);
SDK8129PROTOCOL_EXPORT quint16 SDK8129_Log_GetId(const unsigned char* payload);
SDK8129PROTOCOL_EXPORT void SDK8129_Log_GetTag(const unsigned char* payload, unsigned char* out);
// Copies length - 8 message bytes (none when length is 8 or less; at most 1412).
SDK8129PROTOCOL_EXPORT void SDK8129_Log_GetMsg(const SDK8129Evt* evt, unsigned char* out);
SDK8129PROTOCOL_EXPORT quint8 SDK8129StartCalibration_GetChannel(const unsigned char* payload);
SDK8129PROTOCOL_EXPORT quint8 SDK8129StartCalibration_GetTZ8130_Id1(const unsigned char* payload);
SDK8129PROTOCOL_EXPORT quint8 SDK8129StartCalibration_GetTZ8130_Id2(const unsigned char* payload);
SDK8129PROTOCOL_EXPORT quint8 SDK8129GetRms_GetChannel(const unsigned char* payload);
SDK8129PROTOCOL_EXPORT quint16 SDK8129GetRms_GetValue(const unsigned char* payload);
}
