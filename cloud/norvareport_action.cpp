// One action record (512 bytes) of a device as an Action element of the site report.
#include "norvareport.h"

#include "common/devicetablefile.h"
#include "common/genlib_address.h"

#include <QXmlStreamWriter>

namespace {

const quint32 ActionRecordBytes = 512;

const char* const ActionTypeNames[] = {
    nullptr,
    "Disabled",
    "TrigLocalOutput",
    "TrigRemoteOutput",
    "TrigCurrentDoorPanelOutput",
    "StartCameraRecall",
    "StartIntercomCall",
    "StartSipCall",
    "EnableOrDisablePrivacy",
    "SendDtmf",
    "AcceptIncomingCallOrCloseConversation",
    "RejectIncomingCallOrCloseConversation",
    "SendMessageToLumaqLogger",
    "CallAptId",
    "CallAptIdx",
    "StartSipDirectCall",
    "StartCameraRecallTz8135",
    "TrigRemoteOutputTz8135",
    "TrigCurrentDoorPanelOutputTz8135",
    "SendHttpRequest",
};

const char* const SipClientComment =
    "(SipClientToUseId SPECIFICA L'ID DEL CLIENT CHE DEVO UTILIZZARE PER FARE LA CHIAMATA SIP)";

} // namespace

void NorvaReport::Write_Action(const unsigned char* record, const QString& eventName)
{
    if (!writesElements())
        return;
    const QByteArray file = framedRows(record, record ? 1 : 0, ActionRecordBytes);
    const DeviceTableFile a = DeviceTableFile::over(file, ActionRecordBytes);
    QXmlStreamWriter& w = *m_writer;
    auto text = [&](const QString& name, const QString& value) { w.writeTextElement(name, value); };
    auto number = [](quint32 value) { return QString::number(value); };
    auto local = [&](quint32 offset, quint32 width) { return a.deviceTextAt(0, offset, width); };
    auto latin1 = [&](quint32 offset, quint32 width) { return QString::fromLatin1(a.textAt(0, offset, width)); };
    auto ip = [&](quint32 offset) {
        const QByteArray b = a.bytesAt(0, offset, 4);
        return GENLIB__IpAddressToString(reinterpret_cast<const unsigned char*>(b.constData()));
    };
    auto ipAndPort = [&](quint32 offset, quint32 portOffset) {
        const QByteArray b = a.bytesAt(0, offset, 4);
        return QString::asprintf("%d.%d.%d.%d:%d", quint8(b.at(0)), quint8(b.at(1)), quint8(b.at(2)), quint8(b.at(3)),
                                 a.uint16LeAt(0, portOffset));
    };
    auto device = [&](const char* prefix) {
        const QString p = QLatin1String(prefix);
        text(p + QStringLiteral("Id"), number(a.uint16LeAt(0, 2)));
        text(p + QStringLiteral("Ip"), ip(4));
        text(p + QStringLiteral("Description"), local(8, 128));
        text(p + QStringLiteral("ListenPort"), number(a.uint16LeAt(0, 136)));
    };

    w.writeStartElement(QStringLiteral("Action"));
    text(QStringLiteral("RelatedEvent"), eventName);
    const quint16 type = a.uint16LeAt(0, 0);
    if (type >= 1 && type <= 19) {
        text(QStringLiteral("TypeId"), QLatin1String(ActionTypeNames[type]));
        if (type != 1 && type != 8 && type != 10 && type != 11) {
            w.writeStartElement(QStringLiteral("SpecificSettings"));
            switch (type) {
            case 2:
            case 4:
                text(QStringLiteral("OutputId"), number(a.uint32LeAt(0, 4)));
                break;
            case 3:
                text(QStringLiteral("RemoteDeviceId"), number(a.uint16LeAt(0, 2)));
                text(QStringLiteral("RemoteDeviceIp"), ip(8));
                text(QStringLiteral("RemoteDeviceDescription"), local(12, 128));
                text(QStringLiteral("RemoteDeviceListenPort"), number(a.uint16LeAt(0, 268)));
                text(QStringLiteral("OutputId"), number(a.uint32LeAt(0, 4)));
                text(QStringLiteral("OutputName"), local(140, 128));
                break;
            case 5:
                device("DoorPanel");
                break;
            case 6:
                device("Intercom");
                break;
            case 7:
                w.writeComment(QLatin1String(SipClientComment));
                text(QStringLiteral("ClientToUseId"), number(a.byteAt(0, 258)));
                text(QStringLiteral("IdToCall"), latin1(2, 128));
                text(QStringLiteral("Description"), local(130, 128));
                text(QStringLiteral("EnableVideo"), ByteToYesNoErr(a.byteAt(0, 259)));
                break;
            case 9:
                text(QStringLiteral("DtmfString"), latin1(2, 128));
                break;
            case 12:
                text(QStringLiteral("MessageToSend"), local(4, 128));
                for (quint32 d = 0; d < 4; ++d) {
                    const QString p = QStringLiteral("LumaqLoggerSw%1").arg(d + 1);
                    text(p + QStringLiteral("Enabled"), ByteToYesNoErr(a.byteAt(0, 132 + d)));
                    text(p + QStringLiteral("IpAddress"), ip(144 + 4 * d));
                    text(p + QStringLiteral("ListenPort"), number(a.uint16LeAt(0, 136 + 2 * d)));
                }
                break;
            case 13:
                text(QStringLiteral("AptId"), local(4, 508));
                break;
            case 14:
                text(QStringLiteral("AptIdx"), number(a.uint16LeAt(0, 2)));
                break;
            case 15:
                w.writeComment(QLatin1String(SipClientComment));
                text(QStringLiteral("ClientToUseId"), number(a.byteAt(0, 136)));
                text(QStringLiteral("DirectIpAndPortToCall"), ipAndPort(2, 6));
                text(QStringLiteral("Description"), local(8, 128));
                text(QStringLiteral("EnableVideo"), ByteToYesNoErr(a.byteAt(0, 137)));
                break;
            case 16:
                text(QStringLiteral("DoorPanelId"), number(a.byteAt(0, 2)));
                break;
            case 17:
                text(QStringLiteral("OutputId"), number(a.byteAt(0, 2)));
                break;
            case 18:
                text(QStringLiteral("OutputId"), number(a.byteAt(0, 3)));
                break;
            case 19: {
                const quint8 method = a.byteAt(0, 2);
                text(QStringLiteral("Method"), method == 1   ? QStringLiteral("GET")
                                               : method == 2 ? QStringLiteral("POST")
                                               : method == 3 ? QStringLiteral("PUT")
                                                             : QStringLiteral("ERROR"));
                text(QStringLiteral("Url"), latin1(164, 128));
                if (method == 2 || method == 3)
                    text(QStringLiteral("Body"), latin1(292, 220));
                text(QStringLiteral("Description"), latin1(132, 32));
                text(QStringLiteral("AuthParam1"), latin1(4, 64));
                text(QStringLiteral("AuthParam2"), latin1(68, 64));
                break;
            }
            default:
                break;
            }
            w.writeEndElement();
        }
    }
    w.writeEndElement();
}
