#pragma once

#include <QHash>
#include <QMetaType>

// What the simulated bridge gets wrong on purpose. Packet types are the one-letter wire codes.
struct BridgeSimKnobs
{
    QHash<char, int> dropIncoming;   // lose the first k received packets of a type
    QHash<char, int> dropOutgoing;   // lose the first k packets of a type that the bridge sends
    QHash<char, int> damageOutgoing; // send the first k packets of a type with a broken CRC
    int repeatOutgoing = 0;          // send every packet this many extra times
    int lateMs = 0;                  // hold every packet the bridge sends this long
    bool silent = false;             // send nothing at all

    char finalType = 'S';            // final response to a request: 'S', 'F', 'B', or 0 for none
    QHash<int, char> finalTypeByCmd; // per command code, before finalType
    int responseDelayMs = 20;        // from the requester's ';' to the final response
    bool skipConfirmation = false;   // answer a request with its final response at once
    bool confirmAckRequests = true;  // answer the library's ',' with ';' (bridge-opened requests)
    bool ackPackets = true;          // '.' for the library's notifications and responses

    int rmsPeriodMs = 0; // after a started calibration, an RMS notification this often (0: none)
};
Q_DECLARE_METATYPE(BridgeSimKnobs)
