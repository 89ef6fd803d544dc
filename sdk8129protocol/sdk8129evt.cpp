#include "sdk8129evt.h"

#include <cstdio>
#include <cstring>

static quint16 readU16(const unsigned char* p)
{
    return static_cast<quint16>((p[0] << 8) | p[1]);
}

// Stored lengths are never trusted beyond the record's payload.
static unsigned int clampedLength(const SDK8129Evt* evt)
{
    return evt->length > SDK8129_MAX_PAYLOAD ? SDK8129_MAX_PAYLOAD : evt->length;
}

extern "C" {

void SDK8129EvtInit(SDK8129Evt* evt)
{
    std::memset(evt, 0, sizeof(SDK8129Evt));
}

void SDK8129EvtCopy(SDK8129Evt* dst, const SDK8129Evt* src)
{
    const unsigned int length = clampedLength(src);
    dst->cmd = src->cmd;
    dst->type = src->type;
    dst->port = src->port;
    dst->timestamp = src->timestamp;
    std::memcpy(dst->ip, src->ip, 4);
    dst->length = static_cast<quint16>(length);
    std::memmove(dst->payload, src->payload, length);
}

void SDK8129EvtFromOperationId(SDK8129Evt* evt, const SDK8129OperationId* id)
{
    std::memcpy(evt->ip, id->ip, 4);
    evt->port = id->port;
    evt->cmd = id->cmd;
    evt->timestamp = id->timestamp;
}

void SDK8129EvtTypeToString(quint32 evtType, char* text)
{
    const char* s = " Invalid ";
    switch (evtType) {
    case SDK8129Evt_NoOp:
        s = " No Op";
        break;
    case SDK8129Evt_AckMissed:
        s = " ACK Missed ";
        break;
    case SDK8129Evt_Notification:
        s = " Notification ";
        break;
    case SDK8129Evt_Request:
        s = " Request ";
        break;
    case SDK8129Evt_AckBusy:
        s = " ACK Busy ";
        break;
    case SDK8129Evt_AckKO:
        s = " ACK KO ";
        break;
    case SDK8129Evt_AckOK:
        s = " ACK OK ";
        break;
    default:
        break;
    }
    std::strcat(text, s);
}

void SDK8129EvtToString(const SDK8129Evt* evt, char* text)
{
    SDK8129ProtocolCmdToString(static_cast<SDK8129ProtocolCmdEnum>(evt->cmd), evt->payload,
                               static_cast<unsigned short>(clampedLength(evt)), text);
    SDK8129EvtTypeToString(evt->type, text);
    char line[64];
    std::snprintf(line, sizeof line, " IP: %u.%u.%u.%u; Port: %u; Timestamp: %u ", evt->ip[0], evt->ip[1],
                  evt->ip[2], evt->ip[3], static_cast<unsigned int>(evt->port),
                  static_cast<unsigned int>(evt->timestamp));
    std::strcat(text, line);
}

quint16 SDK8129_AddEp_GetId(const unsigned char* payload)
{
    return readU16(payload);
}

void SDK8129_AddEp_GetPublicIP(const unsigned char* payload, unsigned char* out)
{
    std::memcpy(out, payload + 2, 4);
}

quint16 SDK8129_AddEp_GetPort(const unsigned char* payload)
{
    return readU16(payload + 6);
}

void SDK8129_AddEp_GetLANIP(const unsigned char* payload, unsigned char* out)
{
    std::memcpy(out, payload + 8, 4);
}

void SDK8129_AddEp_GetSubnet(const unsigned char* payload, unsigned char* out)
{
    std::memcpy(out, payload + 12, 4);
}

void SDK8129_AddEp_GetDescription(const unsigned char* payload, unsigned char* out)
{
    std::memcpy(out, payload + 16, 32);
}

void SDK8129SetLogger_GetIP(const unsigned char* payload, unsigned char* out)
{
    std::memcpy(out, payload, 4);
}

quint16 SDK8129SetLogger_GetPort(const unsigned char* payload)
{
    return readU16(payload + 4);
}

quint16 SDK8129_Log_GetId(const unsigned char* payload)
{
    return readU16(payload);
}

void SDK8129_Log_GetTag(const unsigned char* payload, unsigned char* out)
{
    std::memcpy(out, payload + 2, 6);
}

void SDK8129_Log_GetMsg(const SDK8129Evt* evt, unsigned char* out)
{
    const unsigned int length = clampedLength(evt);
    if (length <= 8)
        return;
    std::memcpy(out, evt->payload + 8, length - 8);
}

quint8 SDK8129StartCalibration_GetChannel(const unsigned char* payload)
{
    return payload[0];
}

quint8 SDK8129StartCalibration_GetTZ8130_Id1(const unsigned char* payload)
{
    return payload[1];
}

quint8 SDK8129StartCalibration_GetTZ8130_Id2(const unsigned char* payload)
{
    return payload[2];
}

quint8 SDK8129GetRms_GetChannel(const unsigned char* payload)
{
    return payload[0];
}

quint16 SDK8129GetRms_GetValue(const unsigned char* payload)
{
    return readU16(payload + 1);
}

} // extern "C"
