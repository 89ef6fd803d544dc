// Pieces that the model sections share: the frame of the identity row's description cell,
// the row frame, relay and output lists, inputs, Wiegand, languages, the outgoing call and the
// table windows of the raw data.
#include "sitedossier.h"

#include "dossierpictures.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_input_settings.h"
#include "devicemodel/eeprom__section_output_settings.h"
#include "devicemodel/eeprom__section_outputs_settings.h"
#include "devicemodel/eeprom__section_wiegand_settings.h"
#include "registry/reportrawdata.h"

#include <QtEndian>

namespace {

// Wording of a relay's mode for relayLists. The closing time serves twice: in mode 0 it is how
// long the relay stays closed, in mode 2 the length of a pulse. Mode 2 with a time of 3 and a
// count of 5 gives a pulse length of 3 seconds with 5 pulses.
QString modeText(unsigned char mode, uint16_t closingTime, unsigned int pulses, bool pulsesAllowed)
{
    switch (mode) {
    case 0:
        return QStringLiteral("NORMAL with relay closing time: ") + QString::number(closingTime) +
               QStringLiteral(" seconds");
    case 1:
        return QStringLiteral("LATCH");
    case 2:
        if (pulsesAllowed)
            return QStringLiteral("PULSES / R.REPEATER with pulse/s lenght: ") + QString::number(closingTime) +
                   QStringLiteral(" seconds with: ") + QString::number(pulses) + QStringLiteral(" pulses");
        // Pulse mode on firmware that does not offer it leaves the switch here and gets the same
        // error text as an unknown mode.
        break;
    default:
        break;
    }
    return QStringLiteral("!! Error !!");
}

} // namespace

// The panel stores its version patch first, so the bytes are turned round here: 1, 4, 2 means
// version 2.4.1. Callers pass the stored bytes as they are and write the minimum major first.
bool SiteDossier::firmwareAtLeast(const unsigned char* firmware, unsigned char major, unsigned char minor,
                                  unsigned char patch, bool comparePatch)
{
    return GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], major, minor, patch, comparePatch);
}

// True as soon as one of the listed option bytes is set; an empty list gives false. A negative
// index stands for an option the model does not have and is tested first, so it is not used to
// index the choice.
bool SiteDossier::anyOption(std::initializer_list<int> bytes) const
{
    for (int byte : bytes) {
        if (byte >= 0 && reportChoice.bytes()[byte] != 0)
            return true;
    }
    return false;
}

// Same rule as anyOption for a single byte: -1 counts as not chosen, and any value other than 0 as
// chosen. The index has to lie within the choice bytes.
bool SiteDossier::option(int byte) const
{
    return byte >= 0 && reportChoice.bytes()[byte] != 0;
}

// Finds where the table's window starts, then takes its rows from the raw data. The start depends
// on the model and on the report choice, so the choice must be the one that belongs to this data,
// and data must be the buffer that m_rawLength measures. Callers divide the size of the result by
// their record size to count rows.
QByteArray SiteDossier::tableRows(uint16_t modelId, const QString& fileName, const unsigned char* data) const
{
    return ReportRawData::windowRows(data, m_rawLength, ReportRawData::windowOffset(modelId, reportChoice, fileName));
}

// Draws the left, right and top lines of the cell; the right one stands at 757 because the cell
// starts at 287 and is 470 wide. The bottom line is optional, so that the cell can stay open
// towards sections that follow.
void SiteDossier::frameDescriptionCell(QTextStream* stream, unsigned int identityRow, int verticalLength, bool close)
{
    DrawVerticalLine(stream, identityRow, 287, 33, verticalLength, false, 2);
    DrawVerticalLine(stream, identityRow, 757, 33, verticalLength, false, 2);
    DrawHorizontalLine(stream, identityRow, 287, 33, 470, false, 2);
    if (close)
        DrawHorizontalLine(stream, identityRow, 287, 60, 470, false, 2);
}

// Ends a row built from separate labels: side lines at 139 and 757, then one row down with the
// page check. It comes after the row's last label, and the caller has to go on with the returned
// value, since the page check may change it.
unsigned int SiteDossier::closeRow(QTextStream* stream, unsigned int row)
{
    DrawVerticalLine(stream, row, 139, 33, 28, false, 2);
    DrawVerticalLine(stream, row, 757, 33, 28, false, 2);
    return checkIfNeedToCreateAnotherPage(row + 1, stream);
}

// Draws one block for each of the two relays. The getters exist once per relay, so every value is
// picked by the same flag; a new field needs both variants.
unsigned int SiteDossier::relayLists(QTextStream* stream, unsigned int row, eeprom__section_outputs_settings& outputs,
                                     bool pulsesAllowed, const QString& color)
{
    for (int relay = 1; relay <= 2; ++relay) {
        const bool first = relay == 1;
        const QString name = first ? outputs.Get_OutputsSettings__Relay1_Name() : outputs.Get_OutputsSettings__Relay2_Name();
        const QString mode = modeText(
            first ? outputs.Get_OutputsSettings__Relay1_Mode() : outputs.Get_OutputsSettings__Relay2_Mode(),
            first ? outputs.Get_OutputsSettings__Relay1_ClosingTime() : outputs.Get_OutputsSettings__Relay2_ClosingTime(),
            first ? outputs.Get_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses()
                  : outputs.Get_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses(),
            pulsesAllowed);
        // The remote device and relay are read only for a remotized relay. Otherwise the text
        // stays empty, but its label is still printed, so the block keeps its three lines.
        const bool remotized =
            first ? outputs.Get_OutputsSettings__Relay1_IsRemotized() : outputs.Get_OutputsSettings__Relay2_IsRemotized();
        const QString remote =
            remotized ? remoteRelayText(first ? outputs.Get_OutputsSettings__Relay1_RemoteDeviceToTrigId()
                                              : outputs.Get_OutputsSettings__Relay2_RemoteDeviceToTrigId(),
                                        first ? outputs.Get_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId()
                                              : outputs.Get_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId())
                      : QString();
        row = DrawListObj(stream, row, 139, 35, 620, color, 20, 20,
                          {QStringLiteral(" Name: "), QStringLiteral(" Relay %1 Mode: ").arg(relay),
                           QStringLiteral(" Remotization: ")},
                          {ReinterpretateCharacters(name), ReinterpretateCharacters(mode), ReinterpretateCharacters(remote)},
                          QStringLiteral("OUTPUT \n  %1").arg(relay), DossierPictures::output());
    }
    return row;
}

// The counterpart of relayLists for a section that holds a single output. The number affects only
// the captions, not which data is read, and moduleStyle switches between two sets of wording for
// the same values. Pulse mode has no firmware condition here.
unsigned int SiteDossier::outputList(QTextStream* stream, unsigned int row, eeprom__section_output_settings& output,
                                     int number, bool moduleStyle, const QString& color, int iconSize)
{
    // In mode 2 this value is printed as the pulse length instead of the closing time, just as in
    // modeText.
    const uint16_t closing = output.Get_OutputSettings__ClosingTime();
    const uint16_t pulses = output.Get_OutputSettings__RingToneRepeaterModeNumberOfPulses();
    QString mode;
    switch (output.Get_OutputSettings__Mode()) {
    case 0:
        mode = moduleStyle ? QStringLiteral("Closing time : ") + QString::number(closing) + QStringLiteral(" seconds")
                           : QStringLiteral("NORMAL with relay closing time: ") + QString::number(closing) +
                                 QStringLiteral(" seconds");
        break;
    case 1:
        mode = moduleStyle ? QStringLiteral("Latch") : QStringLiteral("LATCH");
        break;
    case 2:
        mode = moduleStyle ? QStringLiteral("Pulse/s Lenght : ") + QString::number(closing) +
                                 QStringLiteral(" seconds  Pulses : ") + QString::number(pulses)
                           : QStringLiteral("Pulses / Ringtone Repeater with pulses lenght ") +
                                 QString::number(closing) + QStringLiteral(" seconds") +
                                 QStringLiteral(" and pulses: ") + QString::number(pulses);
        break;
    default:
        mode = QStringLiteral("!! Error !!");
        break;
    }
    // An output that is not remotized shows a dash in the module style and an empty value in the
    // other.
    QString remote = moduleStyle ? QStringLiteral("-") : QString();
    if (output.Get_OutputSettings__IsRemotized())
        remote = remoteRelayText(output.Get_OutputSettings__RemoteDeviceToTrigId(),
                                 output.Get_OutputSettings__RemoteDeviceToTrigRelayId());
    // The module style leaves the number out of the mode label; the block's caption carries it in
    // both styles.
    const QString modeLabel = moduleStyle ? QStringLiteral(" Mode: ") : QStringLiteral(" Relay %1 Mode: ").arg(number);
    return DrawListObj(stream, row, 139, 35, 620, color, iconSize, iconSize,
                       {QStringLiteral(" Name: "), modeLabel, QStringLiteral(" Remotization: ")},
                       {ReinterpretateCharacters(output.Get_OutputSettings__Name()), ReinterpretateCharacters(mode),
                        ReinterpretateCharacters(remote)},
                       QStringLiteral("OUTPUT \n  %1").arg(number), DossierPictures::output());
}

// Shows what each input triggers in standby and during a conversation. The two offsets matter only
// together with localBellImage; a caller without a local bell passes a null image and zeros.
unsigned int SiteDossier::inputBlocks(QTextStream* stream, unsigned int row, unsigned short deviceId,
                                      const QString& color, eeprom__base* localBellImage, uint32_t in1Offset,
                                      uint32_t in2Offset)
{
    for (int input = 1; input <= 2; ++input) {
        // The action is looked up by a name put together here. For input 2 in standby it becomes
        // action_settings__in2__status_changed_to_on__standby_state, so the parts have to match
        // the stored names exactly.
        const QString prefix = QStringLiteral("action_settings__in%1__status_changed_to_on__").arg(input);
        QString conversation = actionText(deviceId, prefix + QStringLiteral("conversation_and_ringing_state"));
        QString standby = actionText(deviceId, prefix + QStringLiteral("standby_state"));
        const QString disabled = QStringLiteral("Disabled");
        // The bell is considered only when neither state has an action. This compares the
        // displayed text, so it depends on actionText returning exactly this word for a disabled
        // action; a change of wording there would silently end the check.
        if (localBellImage != nullptr && conversation == disabled && standby == disabled) {
            // Lays the input section over the panel's own memory image at the offset for this
            // input. Mode 1 means that the input rings the local bell, and this then replaces both
            // texts.
            eeprom__section_input_settings view(localBellImage->Get_EepromMapPointer(),
                                                localBellImage->Get_EepromMapSize(), input == 1 ? in1Offset : in2Offset);
            if (view.Get_InputSettings__Mode() == 1) {
                conversation = QStringLiteral("Local Bell");
                standby = conversation;
            }
        }
        row = DrawButtonsObj(stream, row, 139, 35, 620, color, 20, 20, QStringLiteral(" In standby: "), standby,
                             QStringLiteral(" In conversation: "), conversation, QStringLiteral(" IN%1 ").arg(input),
                             DossierPictures::input());
        // DrawButtonsObj is followed by an explicit page check here and in outgoingCallBlock,
        // whereas the row returned by DrawListObj is used directly in the other blocks.
        row = checkIfNeedToCreateAnotherPage(row, stream);
    }
    return row;
}

// Builds two lists of equal length, label i going with value i. The remaining Wiegand settings are
// read and printed only while the interface is enabled.
unsigned int SiteDossier::wiegandList(QTextStream* stream, unsigned int row, eeprom__section_wiegand_settings& wiegand,
                                      const QString& color)
{
    QStringList labels;
    QStringList values;
    if (wiegand.Get_WiegandSettings__Enabled()) {
        const unsigned char keyLength = wiegand.Get_WiegandSettings__KeyLength();
        labels = QStringList{QStringLiteral(" Enable: "),       QStringLiteral(" Bit to send: "),
                             QStringLiteral(" Key lenght: "),   QStringLiteral(" Pulse lenght: "),
                             QStringLiteral(" Pulse distance: "), QStringLiteral(" Relay to trig: ")};
        // Codes turned into text by their last branch: 1 bit-count code means 26 bit and any other
        // value 34 bit; key length 1 means 2 bytes, 2 means 3 bytes and everything else, 0
        // included, 4 bytes.
        values = QStringList{
            QStringLiteral("Yes"),
            wiegand.Get_WiegandSettings__BitsToSend() == 1 ? QStringLiteral("26 BIT") : QStringLiteral("34 BIT"),
            keyLength == 1   ? QStringLiteral("2 Bytes")
            : keyLength == 2 ? QStringLiteral("3 Bytes")
                             : QStringLiteral("4 Bytes"),
            QString::number(wiegand.Get_WiegandSettings__PulseLength()) + QStringLiteral(" us"),
            QString::number(wiegand.Get_WiegandSettings__DistanceBetweenPulses()) + QStringLiteral(" us"),
            QString::number(wiegand.Get_WiegandSettings__LocalRelayToTrigID())};
    } else {
        // The empty second pair keeps the lists at two entries when there is nothing more to tell.
        labels = QStringList{QStringLiteral(" Enable: "), QString()};
        values = QStringList{QStringLiteral("No"), QString()};
    }
    return DrawListObj(stream, row, 139, 35, 620, color, 20, 20, labels, values, QStringLiteral("WIEGAND"),
                       DossierPictures::wiegand());
}

// Expects exactly two labels, in the order of the two names. The names should arrive unconverted,
// because ReinterpretateCharacters is applied here.
unsigned int SiteDossier::languageList(QTextStream* stream, unsigned int row, const QStringList& labels,
                                       const QString& first, const QString& second, const QString& color)
{
    return DrawListObj(stream, row, 139, 35, 620, color, 20, 20, labels,
                       {ReinterpretateCharacters(first), ReinterpretateCharacters(second)}, QStringLiteral("LANGUAGE"),
                       DossierPictures::language());
}

unsigned int SiteDossier::outgoingCallBlock(QTextStream* stream, unsigned int row, unsigned short deviceId,
                                            const QString& color)
{
    // This text is a lookup key and not a caption, so its spelling has to stay equal to the name
    // under which the action is stored.
    const QString text = actionText(deviceId, QStringLiteral("action_settings__outcoming_call_started"));
    // The drawing call takes two pairs of label and text. There is one action to show, so the
    // second pair is left empty.
    row = DrawButtonsObj(stream, row, 139, 35, 620, color, 20, 20, QStringLiteral(" Outcoming Call: "), text, QString(),
                         QString(), QStringLiteral(" OUTCOMING\n CALL "), DossierPictures::outgoingCall());
    return checkIfNeedToCreateAnotherPage(row, stream);
}

// Draws the chosen blocks in the fixed order HTTP, SIP, RTSP, whatever the order of their option
// bytes. Each block finds its settings at an offset into the panel's memory image, and SIP needs
// three, for the general settings, the codecs and the DTMF part.
unsigned int SiteDossier::networkBlocks(const NetworkBlocks& b, unsigned char* firmware, eeprom__base* image,
                                        unsigned int row, QTextStream* stream, const QString& color)
{
    unsigned char* bytes = image->Get_EepromMapPointer();
    const uint32_t size = image->Get_EepromMapSize();
    // The minimum version is not tested here. Its three numbers, major first, go to the drawing
    // function along with the firmware bytes, and the same holds for the two blocks below.
    if (option(b.httpOption))
        row = DrawGeneralHttpObj(firmware, b.http[0], b.http[1], b.http[2], bytes, size, b.httpOffset, stream, row, 139,
                                 35, 620, color, 20, 20, QStringLiteral(" HTTP "), DossierPictures::http());
    if (option(b.sipOption))
        row = DrawGeneralSipSettingsObj(firmware, b.sip[0], b.sip[1], b.sip[2], bytes, size, b.sipOffset, b.codecOffset,
                                        b.dtmfOffset, stream, row, 139, 35, 620, color, 20, 20,
                                        QStringLiteral("SIP SETTINGS"), DossierPictures::sip());
    if (option(b.rtspOption))
        row = DrawGeneralRtspSettingsObj(firmware, b.rtsp[0], b.rtsp[1], b.rtsp[2], bytes, size, b.rtspOffset, stream,
                                         row, 139, 35, 620, color, 20, 20, QStringLiteral("RTSP SETTINGS"),
                                         DossierPictures::rtsp());
    return row;
}

// The tag pointers lead into the caller's table, which must outlive this call. Relay names are
// printed as given, so the caller converts them beforehand.
unsigned int SiteDossier::tagTable(QTextStream* stream, unsigned int row, const QVector<const unsigned char*>& tags,
                                   const QString& relay1, const QString& relay2, const QString& heading,
                                   const QString& rowBorder, int barWidth)
{
    // Returning before the heading means that an empty list leaves no trace in the report and uses
    // up no row.
    if (tags.isEmpty())
        return row;
    const QString white = QStringLiteral("rgba(255,255,255,255)");
    const QString medium = QString::number(fontSizeMedium);
    // The columns run from 139 to 757, since the last one starts at 688 and is 69 wide. A barWidth
    // of 618 reaches the same right edge.
    const struct
    {
        int left;
        int width;
        const char* text;
    } heads[] = {{139, 94, "TAG "}, {233, 94, "Site Code "}, {324, 94, "User Code "}, {416, 274, "Trigger Relay "},
                 {688, 69, "Enabled "}};
    DrawLabel(stream, row, 139, 33, barWidth, QString(), 27, heading, white, false, true, QString(), QStringLiteral("hLeft"),
              medium);
    for (const auto& h : heads)
        DrawLabel(stream, row, h.left, 33, h.width, QString::fromLatin1(h.text), 27, heading, heading, false, true,
                  QString(), QStringLiteral("hLeft"), medium);
    row = closeRow(stream, row);
    for (const unsigned char* tag : tags) {
        // Site code in the high half of the little-endian tag code, user code in the low half.
        const QString cells[4] = {QString::number(qFromLittleEndian<quint16>(tag + 2)),
                                  QString::number(qFromLittleEndian<quint16>(tag)),
                                  QStringLiteral("   ") + (tag[5] == 1 ? relay1 : relay2),
                                  tag[4] != 0 ? QStringLiteral("YES") : QStringLiteral("NO")};
        // These edges and widths repeat the last four entries of heads and have to be changed with
        // them, or the values would no longer stand under their headings. The first column, headed
        // TAG, has no cell in the rows.
        const int lefts[4] = {233, 324, 416, 688};
        const int widths[4] = {94, 94, 274, 69};
        for (int c = 0; c < 4; ++c)
            DrawLabel(stream, row, lefts[c], 32, widths[c], cells[c], 28, white, rowBorder, false, true,
                      QStringLiteral("2"), QStringLiteral("hLeft"), medium);
        row = closeRow(stream, row);
    }
    return row;
}
