// Blocks that several model sections print: HTTP server, RTSP server, ringtone repeater and
// SIP settings.
#include "sitedossier.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_http_server_settings.h"
#include "devicemodel/eeprom__section_ringtone_repeater_settings.h"
#include "devicemodel/eeprom__section_rtsp_server_settings.h"
#include "devicemodel/eeprom__section_sip_settings.h"
#include "devicemodel/eeprom__section_sip_settings_codec.h"
#include "devicemodel/eeprom__section_sip_settings_dtmf.h"

namespace {

// Secrets are never printed: a stored one shows as eight asterisks.
QString masked(const QString& secret)
{
    // Only an empty secret stays empty, so a reader can tell "not set" from "set"; secrets of 3
    // and of 12 characters print alike.
    return secret.isEmpty() ? QString() : QStringLiteral("********");
}

// A null firmware fails the gate, and the null test must come first so that the indexing never
// touches a missing array. The bytes are passed on from the last to the first, so {0, 3, 1} is
// compared as version 1.3.0.
bool gatePasses(const unsigned char* firmware, unsigned char major, unsigned char minor, unsigned char patch)
{
    return firmware != nullptr &&
           GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], major, minor, patch, true);
}

// One row pairs a model name with the lowest firmware for which the SIP block prints its "Media
// Preview: " line.
struct MediaPreview
{
    const char* model;
    unsigned char major;
    unsigned char minor;
    unsigned char patch;
};

// Each model stands here once and names are compared in full, so "8102V" matches but "8102" does
// not. A model without a row gets no line, whatever its firmware.
constexpr MediaPreview MediaPreviewFirmware[] = {
    {"8101", 1, 3, 0},  {"8107", 2, 7, 0}, {"8102V", 2, 7, 0}, {"8109", 1, 3, 0},
    {"8106V", 1, 1, 0}, {"8113", 2, 2, 0}, {"8114", 2, 2, 0},  {"8118", 1, 3, 0},
};

// Builds the codec list in stored order and skips codes it has no name for. Entries {3, 9, 1} with
// a count of 3 give "H264 | H263": the 9 adds neither a name nor a separator.
QString videoCodecs(eeprom__section_sip_settings_codec& codec)
{
    unsigned char entries[4] = {};
    unsigned char count = 0;
    codec.Get_SipSettingsCodec__EnabledVideoCodecs(entries, &count);
    QString text;
    // The reported count is capped at the array's size; a count of 7 still reads four entries.
    for (int i = 0; i < qMin<int>(count, 4); ++i) {
        QString name;
        QString separator;
        switch (entries[i]) {
        case 2:
            name = QStringLiteral("H263+");
            separator = QStringLiteral(",  ");
            break;
        case 3:
            name = QStringLiteral("H264");
            separator = QStringLiteral(",  ");
            break;
        case 1:
            name = QStringLiteral("H263");
            separator = QStringLiteral(" | ");
            break;
        default:
            continue;
        }
        // Testing the text rather than the index keeps a separator from leading the list when the
        // first entries were skipped.
        if (!text.isEmpty())
            text += separator;
        text += name;
    }
    return text;
}

} // namespace

// Returns the row it was given when the block is not printed, so the caller can go on from the
// same place; otherwise the drawing helper supplies the row. The other block methods here do the
// same.
unsigned int SiteDossier::DrawGeneralHttpObj(unsigned char* firmware, unsigned char major, unsigned char minor,
                                             unsigned char patch, unsigned char* image, unsigned int imageSize,
                                             unsigned int offset, QTextStream* stream, unsigned int row, int left,
                                             int top, int width, QString markerColor, int iconWidth, int iconHeight,
                                             QString caption, QString icon)
{
    eeprom__section_http_server_settings http(image, imageSize, offset);
    if (!gatePasses(firmware, major, minor, patch) || !http.Get_HttpServerSettings__Enabled())
        return row;
    const QString port = http.Get_HttpServerSettings__ListenPort();
    QString base = QStringLiteral("http://") + http.Get_HttpServerSettings__DeviceIpAddress();
    // 80 is the default port of HTTP, so the links leave it out; with port 8080 the base ends in
    // ":8080".
    if (port != QLatin1String("80"))
        base += QLatin1Char(':') + port;
    // With authentication off, user name and password both print "None", whatever is stored. With
    // it on, an empty password prints as an empty value, so the two cases stay distinct.
    const bool login = http.Get_HttpServerSettings__AuthenticationEnabled();
    const bool controlPage = http.Get_HttpServerSettings__RelaysControlPageEnabled();
    const QString none = QStringLiteral("None");
    // Captures base by reference, so base must be complete, port included, before the first call.
    // A disabled URL prints "None" even when a path is still stored.
    const auto url = [&](bool enabled, const QString& path) {
        return enabled ? base + ReinterpretateCharacters(path) : none;
    };
    // Labels and values are matched by position, twelve of each. A line added or moved here needs
    // the same change in values, or later values print under the wrong labels.
    const QStringList labels = {
        QStringLiteral("HTTP Listen Port: "),        QStringLiteral("Auth. Username: "),
        QStringLiteral("Auth. Password: "),          QStringLiteral("Control Page: "),
        QStringLiteral("Refresh Timeout(s): "),      QStringLiteral("Relays Site: "),
        QStringLiteral("Output 1 Trig URL: "),       QStringLiteral("Output 2 Trig URL: "),
        QStringLiteral("Output 1 Read Status URL: "), QStringLiteral("Output 2 Read Status URL: "),
        QStringLiteral("Input 1 Read Status URL: "),  QStringLiteral("Input 2 Read Status URL: ")};
    // "Control Page: " and "Relays Site: " depend on the same flag, so "True" goes with an address
    // and "False" with "Not Enabled". The Output lines are filled from the Relay getters.
    const QStringList values = {
        ReinterpretateCharacters(port),
        login ? ReinterpretateCharacters(http.Get_HttpServerSettings__Username()) : none,
        login ? masked(http.Get_HttpServerSettings__Password()) : none,
        controlPage ? QStringLiteral("True") : QStringLiteral("False"),
        http.Get_HttpServerSettings__AutoRefreshEnabled()
            ? QString::number(http.Get_HttpServerSettings__AutoRefreshTimeoutInSeconds())
            : QStringLiteral("Disable"),
        controlPage ? base + QStringLiteral("/RELAYS.html ") : QStringLiteral("Not Enabled"),
        url(http.Get_HttpServerSettings__Relay1TrigUrlEnabled(), http.Get_HttpServerSettings__Relay1TrigUrl()),
        url(http.Get_HttpServerSettings__Relay2TrigUrlEnabled(), http.Get_HttpServerSettings__Relay2TrigUrl()),
        url(http.Get_HttpServerSettings__Relay1GetStatusUrlEnabled(),
            http.Get_HttpServerSettings__Relay1GetStatusUrl()),
        url(http.Get_HttpServerSettings__Relay2GetStatusUrlEnabled(),
            http.Get_HttpServerSettings__Relay2GetStatusUrl()),
        url(http.Get_HttpServerSettings__Input1GetStatusUrlEnabled(),
            http.Get_HttpServerSettings__Input1GetStatusUrl()),
        url(http.Get_HttpServerSettings__Input2GetStatusUrlEnabled(),
            http.Get_HttpServerSettings__Input2GetStatusUrl())};
    return DrawListObj(stream, row, left, top, width, markerColor, iconWidth, iconHeight, labels, values, caption,
                       icon);
}

unsigned int SiteDossier::DrawGeneralRtspSettingsObj(unsigned char* firmware, unsigned char major,
                                                     unsigned char minor, unsigned char patch, unsigned char* image,
                                                     unsigned int imageSize, unsigned int offset,
                                                     QTextStream* stream, unsigned int row, int left, int top,
                                                     int width, QString markerColor, int iconWidth, int iconHeight,
                                                     QString caption, QString icon)
{
    eeprom__section_rtsp_server_settings rtsp(image, imageSize, offset);
    if (!gatePasses(firmware, major, minor, patch) || !rtsp.Get_RtspServerSettings__Enabled())
        return row;
    // These lists pair by position too, six of each. Only the label of the payload line varies
    // with the model; its value comes from the same getter either way.
    const QStringList labels = {QStringLiteral("RTSP Listen Port: "),
                                QStringLiteral("RTP Video Port: "),
                                QStringLiteral("Enable RTSP Keep Alive: "),
                                QStringLiteral("RTSP Keep Alive Timeout(s): "),
                                rtsp.Get_RtspServerSettings__ModelIs8109Or8106()
                                    ? QStringLiteral("H264 Payload Type: ")
                                    : QStringLiteral("H263+ Payload Type: "),
                                QStringLiteral("Stream URL: ")};
    // Numbers and an address made of numbers; escaped all the same.
    const QStringList values = {
        ReinterpretateCharacters(rtsp.Get_RtspServerSettings__ListenPort()),
        ReinterpretateCharacters(rtsp.Get_RtspServerSettings__LocalRtpPort1()),
        rtsp.Get_RtspServerSettings__KeepAliveIsEnabled() ? QStringLiteral("Yes") : QStringLiteral("No"),
        ReinterpretateCharacters(rtsp.Get_RtspServerSettings__KeepAliveTimeout()),
        ReinterpretateCharacters(rtsp.Get_RtspServerSettings__VideoPayloadType()),
        ReinterpretateCharacters(rtsp.Get_RtspServerSettings__StreamUrl())};
    return DrawListObj(stream, row, left, top, width, markerColor, iconWidth, iconHeight, labels, values, caption,
                       icon);
}

// Unlike the other three blocks, this one tests no enabled flag: once the firmware passes, it is
// drawn for every mode, the disabled one included, and carries the caller's second label and
// value.
unsigned int SiteDossier::DrawGeneralRingtoneRepeaterObj(unsigned char* firmware, unsigned char major,
                                                         unsigned char minor, unsigned char patch,
                                                         unsigned char* image, unsigned int imageSize,
                                                         unsigned int offset, QTextStream* stream, unsigned int row,
                                                         int left, int top, int width, QString markerColor,
                                                         int iconWidth, int iconHeight, QString secondLabel,
                                                         QString secondValue, QString caption, QString icon)
{
    if (!gatePasses(firmware, major, minor, patch))
        return row;
    eeprom__section_ringtone_repeater_settings repeater(image, imageSize, offset);
    QString label;
    QString value;
    const QString output = QString::number(repeater.Get_RingtoneRepeaterSettings__OutputId());
    // With output 2, mode 1 prints "2 of this intercom", and mode 2 prints "Device: Lobby  Relay:
    // 2" for a device described as Lobby.
    switch (repeater.Get_RingtoneRepeaterSettings__Mode()) {
    case 1:
        label = QStringLiteral("Relay Activation: ");
        value = output + QStringLiteral(" of this intercom");
        break;
    // The braces are needed: this case initialises local variables, and C++ does not let the jump
    // to a later case pass over them.
    case 2: {
        label = QStringLiteral("Relay Activation: ");
        // The settings give only a device id, so the text is looked up; an empty result is
        // reported as a device that was not found.
        const QString description = deviceDescription(repeater.Get_RingtoneRepeaterSettings__DeviceId());
        const QString name =
            description.isEmpty() ? QStringLiteral(" (Device not found)") : ReinterpretateCharacters(description);
        value = QStringLiteral("Device: ") + name + QStringLiteral("  Relay: ") + output;
        break;
    }
    case 3:
        label = QStringLiteral("Ringtone Repeater Disabled");
        break;
    // An unlisted mode leaves label and value empty, yet the block is still drawn with the second
    // pair.
    default:
        break;
    }
    return DrawButtonsObj(stream, row, left, top, width, markerColor, iconWidth, iconHeight, label, value,
                          secondLabel, secondValue, caption, icon);
}

// Which lines appear depends on the codec section, the model and the firmware, so the lists are
// built step by step. The model name is read from the same image.
unsigned int SiteDossier::DrawGeneralSipSettingsObj(unsigned char* firmware, unsigned char major,
                                                    unsigned char minor, unsigned char patch, unsigned char* image,
                                                    unsigned int imageSize, unsigned int sipOffset,
                                                    unsigned int codecOffset, unsigned int dtmfOffset,
                                                    QTextStream* stream, unsigned int row, int left, int top,
                                                    int width, QString markerColor, int iconWidth, int iconHeight,
                                                    QString caption, QString icon)
{
    eeprom__section_sip_settings sip(image, imageSize, sipOffset);
    // Offsets 0 and 0xFFFFFFFF both stand for "no codec section". sipOffset and dtmfOffset get no
    // such test, so the caller must pass real ones.
    const bool hasCodec = codecOffset != 0 && codecOffset != 0xFFFFFFFFu;
    // The object is built in either case, with offset 0 as a filler when there is no section.
    // Every codec getter below therefore has to stay behind hasCodec, or it would be asked about
    // settings that are not there.
    eeprom__section_sip_settings_codec codec(image, imageSize, hasCodec ? codecOffset : 0);
    eeprom__section_sip_settings_dtmf dtmf(image, imageSize, dtmfOffset);
    eeprom__base base(image, imageSize);
    const QString model = base.Get_BaseSettings__ModelName();
    if (!gatePasses(firmware, major, minor, patch) || !sip.Get_SipSettings__ClientIsEnabled())
        return row;

    QStringList labels;
    QStringList values;
    // Appends label and value together, so the two lists stay in step when a line is left out. The
    // order of the calls is the order of the lines.
    const auto add = [&](const char* label, const QString& value) {
        labels << QString::fromLatin1(label);
        values << value;
    };
    add("User ID: ", ReinterpretateCharacters(sip.Get_SipSettings__UserId()));
    add("Password: ", masked(sip.Get_SipSettings__UserPassword()));
    add("Auth. Name: ", ReinterpretateCharacters(sip.Get_SipSettings__AuthorizationName()));
    add("Domain: ", ReinterpretateCharacters(sip.Get_SipSettings__Domain()));
    // A stored URL wins; the IP address is printed only when there is none.
    const QString serverUrl = sip.Get_SipSettings__ServerUrl();
    add("Server: ", serverUrl.isEmpty() ? sip.Get_SipSettings__ServerIpAddress() : ReinterpretateCharacters(serverUrl));
    add("Local SIP Port: ", sip.Get_SipSettings__LocalSipPort());
    add("RTP Audio Port: ", sip.Get_SipSettings__LocalRtpAudioPort());
    add("RTP Video Port: ", sip.Get_SipSettings__LocalRtpVideoPort());
    add("Server SIP Port: ", sip.Get_SipSettings__ServerListenPort());
    const QString expiry = sip.Get_SipSettings__RegisterExpireTimeInMinutes();
    add("Reg. Expiry Time (m): ", expiry);
    // Both protocols can be on at once, which prints both names; with neither on, the line stays
    // with an empty value.
    add("DTMF PROTOCOL: ",
        (dtmf.Get_SipSettingsDtmf__RFC2833_Enabled() ? QStringLiteral("RFC2833  ") : QString()) +
            (dtmf.Get_SipSettingsDtmf__SIPINFO_Enabled() ? QStringLiteral("  SIP INFO") : QString()));
    // Models in this list get none of the three DTMF lines; any other name, an unknown one
    // included, gets them.
    static const QStringList noDtmf = {QStringLiteral("8118"), QStringLiteral("8113"), QStringLiteral("8114"),
                                       QStringLiteral("8109"), QStringLiteral("8101")};
    if (!noDtmf.contains(model)) {
        // The two relay codes are treated as secrets and masked, while the camera code is printed.
        add("DTMF Open Relay 1: ", masked(dtmf.Get_SipSettingsDtmf__Dtmf_Relay_1()));
        add("DTMF Open Relay 2: ", masked(dtmf.Get_SipSettingsDtmf__Dtmf_Relay_2()));
        add("DTMF Switch Camera: ", ReinterpretateCharacters(dtmf.Get_SipSettingsDtmf__Dtmf_SwitchCamera()));
    }
    if (hasCodec) {
        add("Video Codec Selected: ", videoCodecs(codec));
        // Only 2 prints as CIF; every other value, 0 included, prints as QCIF.
        add("Video Encoder H263+ Res.: ", codec.Get_SipSettingsCodec__H263VideoFrameSize() == 2
                                              ? QStringLiteral("352x288 (CIF)")
                                              : QStringLiteral("176x144 (QCIF)"));
        add("Video H263+ Payload Type: ", QString::number(codec.Get_SipSettingsCodec__H263P_Payload_Type()));
    }
    // Fixed text: it is not read from the image and appears even without a codec section.
    add("Audio Codec Selected: ", QStringLiteral("PCMU | PCMA"));
    if (hasCodec && codec.Get_SipSettingsCodec__H264Available()) {
        const unsigned char size = codec.Get_SipSettingsCodec__H264VideoFrameSize();
        // Sizes 3 and 4 have their own names; every other value prints as 720p.
        add("Video Encoder H264 Res.: ", size == 3   ? QStringLiteral("320x240 (QVGA)")
                                         : size == 4 ? QStringLiteral("640x480 (VGA)")
                                                     : QStringLiteral("1280x720 (720p)"));
        add("Video H264 Payload Type: ", QString::number(codec.Get_SipSettingsCodec__H264_Payload_Type()));
    }
    // This gate uses the version of the table row, not the one passed to the method: an 8107 needs
    // 2.7.0 for the line, an 8106V only 1.1.0.
    for (const MediaPreview& m : MediaPreviewFirmware) {
        if (model == QLatin1String(m.model) && gatePasses(firmware, m.major, m.minor, m.patch)) {
            add("Media Preview: ",
                sip.Get_SipSettings__MediaPreviewIsEnabled() ? QStringLiteral("Yes") : QStringLiteral("No"));
            break;
        }
    }
    // An expiry of 0 is shown as "no registration" in the caption as well. caption is a by-value
    // parameter, so the caller's string does not change.
    if (expiry == QLatin1String("0"))
        caption += QStringLiteral("\n(No SIP reg.)");
    return DrawListObj(stream, row, left, top, width, markerColor, iconWidth, iconHeight, labels, values, caption,
                       icon);
}
