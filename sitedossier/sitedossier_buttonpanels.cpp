// The outdoor panels with call buttons (8107, 8101, 8109): call buttons and the devices they
// call, users and their RFID tags, relays and inputs, languages, Wiegand, HTTP, SIP, RTSP and
// the outgoing call.
#include "sitedossier.h"

#include "dossierpictures.h"

#include "common/devicetextcodec.h"
#include "common/genlib_firmware.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"

#include <QtEndian>

namespace {

const QString Blue = QStringLiteral("rgba(163,218,246,255)");
const QString Pale = QStringLiteral("rgba(230,255,255,255)");
const QString White = QStringLiteral("rgba(255,255,255,255)");
// Indexes 0 to 39 are printed as EXT 1 to EXT 40 and 40 to 43 as plain 1 to 4; callButtons derives
// the names from this split.
constexpr int Buttons = 44;
// One record is MaxCalled entries of 6 bytes followed by a count byte: 16 * 6 = 96, so the count
// sits at offset 96 and the next record starts at 97.
constexpr int ButtonRecord = 97;
constexpr int MaxCalled = 16;
// Within a row, usersAndTags reads the user id at offset 2, the name in bytes 4 to 40 and the
// enabled flag at 41.
constexpr int UserRow = 44;
// The owner's user id is read at offset 6 of each row.
constexpr int TagRow = 32;
// Marks an option byte that a model lacks. It is still handed on, for example to anyOption as the
// RTSP option of the 8101, so code receiving option numbers has to accept a negative one.
constexpr int NoOption = -1;

// The lowest firmware that shows a section. A gate left at its defaults asks for 0.0.0, which is
// how largePanel leaves users, inputs and languages.
struct Version
{
    unsigned char major = 0;
    unsigned char minor = 0;
    unsigned char patch = 0;
    bool comparePatch = true;
};

} // namespace

// Everything in which the three models differ, so that writeButtonPanel needs no branch on the
// model. The 8107 function and largePanel fill it, and the writers only read it. The pointers are
// views of the caller's panel and bytes, not owned, so a ButtonPanel must not outlive the call
// that built it.
struct SiteDossier::ButtonPanel
{
    eeprom__base* image = nullptr;
    OutdoorPanelCallButtons* buttons = nullptr;
    eeprom__section_outputs_settings* outputs = nullptr;
    eeprom__section_wiegand_settings* wiegand = nullptr; // none on the 8107
    unsigned char* data = nullptr;
    uint16_t modelId = 0;
    // Selects how usersAndTags decodes names: UTF-8 when true, DeviceTextCodec otherwise.
    bool utf8UserNames = false;
    QString sipDirectCall;
    // Option bytes.
    int buttonsOption = NoOption, ioOption = NoOption, usersOption = NoOption, rfidOption = NoOption,
        otherOption = NoOption, wiegandOption = NoOption, outgoingOption = NoOption;
    // Firmware gates.
    Version users, inputs, languages, wiegandGate, outgoing, pulses;
    // Swaps the Wiegand and language sections in the report; true for the 8109 only.
    bool wiegandBeforeLanguages = false;
    QString systemLanguage;
    QString voiceLanguage;
    NetworkBlocks network;
};

namespace {

// The 8101 and the 8109: the same layout, option bytes in the same order from `first` (the
// 8109 has an RTSP server after its HTTP server), a Wiegand output and SIP without DTMF codes.
template <class Panel>
SiteDossier::ButtonPanel largePanel(Panel* panel, unsigned char* data, uint16_t modelId, int first, bool rtsp)
{
    SiteDossier::ButtonPanel p;
    p.image = panel;
    p.buttons = panel;
    p.outputs = panel;
    p.wiegand = panel;
    p.data = data;
    p.modelId = modelId;
    p.sipDirectCall = QStringLiteral("        |  SIP Direct Call : ");
    // The RTSP option byte pushes all later ones up by one. With first = 34 and RTSP, users is 34
    // + 4 + 1 = 39 and outgoing 43; with first = 44 and no RTSP they are 48 and 52.
    const int shift = rtsp ? 1 : 0;
    p.buttonsOption = first;
    p.ioOption = first + 1;
    p.usersOption = first + 4 + shift;
    p.rfidOption = first + 5 + shift;
    p.otherOption = first + 6 + shift;
    p.wiegandOption = first + 7 + shift;
    p.outgoingOption = first + 8 + shift;
    p.wiegandGate = {1, 2, 0, false};
    p.outgoing = {1, 2, 0, true};
    p.pulses = {1, 2, 0, true};
    p.wiegandBeforeLanguages = rtsp;
    p.systemLanguage = GENLIB__GetApplicationLanguageName(panel->Get_DeviceLanguageIdx());
    p.voiceLanguage =
        GENLIB__GetDeviceLanguageName(modelId, panel->Get_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx());
    // Filled by position, so the values must follow the field order of NetworkBlocks; note that
    // the option first + 3 stands before first + 2. Without RTSP both its option and the value
    // 10272 are replaced, by NoOption and 0xFFFFFFFF.
    p.network = {first + 3, first + 2, rtsp ? first + 4 : NoOption, {1, 0, 0}, {1, 0, 0}, {1, 0, 0},
                 16000,     14080,     rtsp ? 10272u : 0xFFFFFFFFu, 9808,      15616};
    return p;
}

} // namespace

// Fills the ButtonPanel by hand instead of through largePanel, because option numbers, firmware
// gates and name decoding differ. The Wiegand pointer and option keep their defaults, which makes
// writeButtonPanel leave that section out.
unsigned int SiteDossier::writeSpecificSettingOf8107ToReport(Eeprom_OutdoorPanel__8107* panel, unsigned char* data,
                                                             unsigned int row, QFile* file, QTextStream* stream)
{
    Q_UNUSED(file)
    ButtonPanel p;
    p.image = panel;
    p.buttons = panel;
    p.outputs = panel;
    p.data = data;
    p.modelId = 16;
    p.utf8UserNames = true;
    p.sipDirectCall = QStringLiteral("        |  SIP Direct Call: ");
    p.buttonsOption = 0;
    p.ioOption = 1;
    p.usersOption = 5;
    p.rfidOption = 6;
    p.otherOption = 7;
    // The numbering is not contiguous here: 8 is skipped, so the offsets used in largePanel cannot
    // be applied to this model.
    p.outgoingOption = 9;
    p.users = {2, 2, 0, true};
    p.inputs = {2, 4, 0, true};
    p.languages = {2, 3, 0, false};
    p.outgoing = {2, 6, 0, true};
    p.pulses = {2, 6, 0, true};
    p.systemLanguage = GENLIB__GetApplicationLanguageName(panel->Get_DeviceLanguageIdx());
    p.voiceLanguage = GENLIB__GetDeviceLanguageName(16, panel->Get_VoiceAnnunciations_LanguageIdx());
    p.network = {3, 2, 4, {2, 2, 0}, {2, 1, 2}, {2, 2, 0}, 16000, 14080, 10272, 9808, 15616};
    return writeButtonPanel(p, row, stream);
}

// Its option bytes run without a gap from 44 (buttons) to 52 (outgoing call).
unsigned int SiteDossier::writeSpecificSettingOf8101ToReport(Eeprom_OutdoorPanel__8101* panel, unsigned char* data,
                                                             unsigned int row, QFile* file, QTextStream* stream)
{
    Q_UNUSED(file)
    return writeButtonPanel(largePanel(panel, data, 28, 44, false), row, stream);
}

// Its option bytes run from 34 (buttons) to 43 (outgoing call), with RTSP at 38.
unsigned int SiteDossier::writeSpecificSettingOf8109ToReport(Eeprom_OutdoorPanel__8109* panel, unsigned char* data,
                                                             unsigned int row, QFile* file, QTextStream* stream)
{
    Q_UNUSED(file)
    return writeButtonPanel(largePanel(panel, data, 25, 34, true), row, stream);
}

// Writes the sections in report order. Each writer takes the first free row and returns the next
// one, possibly on a new page, so its result must replace row before anything else is drawn.
unsigned int SiteDossier::writeButtonPanel(const ButtonPanel& p, unsigned int row, QTextStream* stream)
{
    unsigned char firmware[3] = {};
    p.image->Get_BaseSettings__FirmwareVersion(firmware);
    const auto passes = [&firmware](const Version& v) {
        return firmwareAtLeast(firmware, v.major, v.minor, v.patch, v.comparePatch);
    };
    // Has to list each option that can produce output below. One left out here would suppress its
    // section whenever it is the only one chosen.
    const bool anything =
        anyOption({p.buttonsOption, p.ioOption, p.network.sipOption, p.network.httpOption, p.network.rtspOption,
                   p.usersOption, p.rfidOption, p.otherOption, p.wiegandOption, p.outgoingOption});
    // The identity row's frame goes on its own page, before any page break.
    frameDescriptionCell(stream, row - 1, 28, !anything);
    if (!anything)
        return row;
    // Comes after the frame: a page break returns row 0, and row - 1 would then no longer point at
    // the identity row.
    row = checkIfNeedToCreateAnotherPage(row, stream);
    const unsigned short id = p.image->Get_BaseSettings__Id();
    if (option(p.buttonsOption))
        row = callButtons(p, row, stream);
    // The options are not tested here because this section depends on two of them; usersAndTags
    // checks both itself.
    if (p.buttons->Has_RfidReader() && passes(p.users))
        row = usersAndTags(p, row, stream);
    if (option(p.ioOption)) {
        // The pulses gate does not hide the relay lists; it is passed on as a flag, whereas the
        // inputs gate below drops its blocks altogether.
        row = relayLists(stream, row, *p.outputs, passes(p.pulses), Blue);
        if (passes(p.inputs))
            row = inputBlocks(stream, row, id, Blue, nullptr, 0, 0);
    }
    // Both lambdas capture row by reference and advance it, so they can run in either order
    // without passing it around.
    const auto languages = [&] {
        if (option(p.otherOption) && passes(p.languages))
            row = languageList(stream, row, {QStringLiteral(" System Language : "), QStringLiteral(" Voice Language : ")},
                               p.systemLanguage, p.voiceLanguage, Blue);
    };
    const auto wiegand = [&] {
        // The null test must stay first, since the pointer is dereferenced in the call.
        if (p.wiegand != nullptr && option(p.wiegandOption) && passes(p.wiegandGate))
            row = wiegandList(stream, row, *p.wiegand, Blue);
    };
    if (p.wiegandBeforeLanguages) {
        wiegand();
        languages();
    } else {
        languages();
        wiegand();
    }
    // Called unconditionally: the SIP, HTTP and RTSP options and their firmware gates travel
    // inside p.network.
    row = networkBlocks(p.network, firmware, p.image, row, stream, Blue);
    if (option(p.outgoingOption) && passes(p.outgoing))
        row = outgoingCallBlock(stream, row, id, Blue);
    return row;
}

// Writes a blue heading row per button in use, then a white row per indoor station it calls.
unsigned int SiteDossier::callButtons(const ButtonPanel& p, unsigned int row, QTextStream* stream)
{
    const QString medium = QString::number(fontSizeMedium);
    const unsigned char* table = p.buttons->Get_ButtonsIntercomsMap_Ptr();
    if (table == nullptr)
        return row;
    for (int i = 0; i < Buttons; ++i) {
        const unsigned char* record = table + i * ButtonRecord;
        // The count comes from the device's memory, so it is capped: a byte of 200 would otherwise
        // lead the loop below far past the 96 bytes of entries.
        const int called = qMin<int>(record[96], MaxCalled);
        const unsigned char type = p.buttons->Get_SipAddressBookElement__Type(uint16_t(i));
        // A button is left out only if it has neither a SIP call nor a device. With devices but
        // type 0 it is printed as SIP Call Disabled.
        if (type == 0 && called == 0)
            continue;
        // Index 39 gives EXT 40, index 40 gives 1.
        const QString name = i < 40 ? QStringLiteral("EXT ") + QString::number(i + 1) : QString::number(i - 39);
        const QString call =
            ReinterpretateCharacters(p.buttons->Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(uint16_t(i)));
        // A type above 2 adds no SIP text, but the button's row is still written.
        const QString sipText = type == 0   ? QStringLiteral("        |  SIP Call Disabled")
                                : type == 1 ? QStringLiteral("        |  SIP Call Id: ") + call
                                : type == 2 ? p.sipDirectCall + call
                                            : QString();
        DrawHorizontalLine(stream, row, 139, 32, 619, true, 2);
        DrawLabel(stream, row, 139, 33, 619, QString(), 27, Blue, Blue, false, false, QString(), QStringLiteral("hLeft"),
                  medium);
        DrawLabel(stream, row, 199, 33, 559,
                  QStringLiteral("Button No: ") + name + QStringLiteral(" Call indoor station") + sipText, 27, Blue, Blue,
                  false, false, QString(), QStringLiteral("hLeft"), medium);
        DrawImage(stream, row, 187, 41, 12, 12, DossierPictures::callButton(),
                  QStringLiteral("rgba(163,218,246,0) transparent"), QString());
        row = closeRow(stream, row);
        for (int k = 0; k < called; ++k) {
            // An entry is a little-endian device id in two bytes, then the four parts of the IP
            // address in reading order. Bytes 5, 1, 192, 168, 1, 20 mean device 261 at
            // 192.168.1.20.
            const unsigned char* entry = record + 6 * k;
            const unsigned short deviceId = qFromLittleEndian<quint16>(entry);
            const QString address = QStringLiteral("%1.%2.%3.%4").arg(entry[2]).arg(entry[3]).arg(entry[4]).arg(entry[5]);
            QString description = ReinterpretateCharacters(deviceDescription(deviceId));
            // The words Device not found are also a signal: labelLine looks for them and prints
            // the label in red. Changing them here alone loses the colour.
            if (description.isEmpty())
                description = QStringLiteral("Device not found  ( ") + QString::number(deviceId) +
                              QStringLiteral(" - ") + address + QStringLiteral(" )");
            DrawLabel(stream, row, 249, 33, 126, QString::number(deviceId), 27, White, White, false, false, QString(),
                      QStringLiteral("hLeft"), medium);
            DrawLabel(stream, row, 293, 33, 312, QStringLiteral("|       ") + description, 27, White, White, false,
                      false, QString(), QStringLiteral("hLeft"), medium);
            DrawLabel(stream, row, 601, 33, 154, QStringLiteral("IP: ") + address, 27, White, White, false, false,
                      QString(), QStringLiteral("hLeft"), medium);
            DrawImage(stream, row, 232, 41, 12, 12, DossierPictures::calledDevice(),
                      QStringLiteral("rgba(255,255,255,0) transparent"), QString());
            row = closeRow(stream, row);
        }
    }
    return row;
}

// Lists users, their tags, or both, depending on the two options. Tags are reached only through
// their user, so a tag whose user id matches no row is not printed.
unsigned int SiteDossier::usersAndTags(const ButtonPanel& p, unsigned int row, QTextStream* stream)
{
    const bool usersChosen = option(p.usersOption);
    const bool tagsChosen = option(p.rfidOption);
    if (!usersChosen && !tagsChosen)
        return row;
    // These two arrays own the bytes that u, t and the pointers in own refer to, so they must stay
    // alive and unchanged until the loop ends.
    const QByteArray users = tableRows(p.modelId, QStringLiteral("users_table"), p.data);
    const QByteArray tags = tableRows(p.modelId, QStringLiteral("rfid_tags_table"), p.data);
    const auto* u = reinterpret_cast<const unsigned char*>(users.constData());
    const auto* t = reinterpret_cast<const unsigned char*>(tags.constData());
    // Integer division ignores an incomplete row at the end: 100 bytes give two user rows of 44.
    const int userRows = users.size() / UserRow;
    const int tagRows = tags.size() / TagRow;
    const QString medium = QString::number(fontSizeMedium);
    const QString relay1 = ReinterpretateCharacters(p.outputs->Get_OutputsSettings__Relay1_Name());
    const QString relay2 = ReinterpretateCharacters(p.outputs->Get_OutputsSettings__Relay2_Name());
    for (int r = 0; r < userRows; ++r) {
        const unsigned char* user = u + r * UserRow;
        // Id 0 marks an unused row. Skipping it also keeps tags with owner 0 out of the report.
        const uint16_t userId = qFromLittleEndian<quint16>(user + 2);
        if (userId == 0)
            continue;
        if (usersChosen) {
            const char* nameBytes = reinterpret_cast<const char*>(user + 4);
            // A name may fill all 37 bytes without a terminating zero; the limit stops the scan
            // before the enabled flag at offset 41.
            const int nameLength = int(qstrnlen(nameBytes, 37));
            const QString name = p.utf8UserNames ? QString::fromUtf8(nameBytes, nameLength)
                                                 : DeviceTextCodec::fromDevice(nameBytes, nameLength);
            DrawHorizontalLine(stream, row, 139, 32, 619, true, 2);
            DrawLabel(stream, row, 139, 33, 206, ReinterpretateCharacters(name), 27, Pale, Pale, false, false,
                      QString(), QStringLiteral("hLeft"), medium);
            DrawLabel(stream, row, 343, 33, 315, QStringLiteral("User ID: ") + QString::number(userId), 27, Pale, Pale,
                      false, false, QString(), QStringLiteral("hCenter"), medium);
            DrawLabel(stream, row, 654, 33, 103,
                      QStringLiteral(" Enabled: ") + (user[41] != 0 ? QStringLiteral("YES") : QStringLiteral("NO")),
                      27, Pale, Pale, false, false, QString(), QStringLiteral("hLeft"), medium);
            row = closeRow(stream, row);
        }
        // Tested after the user row, so tags can be listed without the users and the other way
        // round.
        if (!tagsChosen)
            continue;
        QVector<const unsigned char*> own;
        for (int k = 0; k < tagRows; ++k) {
            if (qFromLittleEndian<quint16>(t + k * TagRow + 6) == userId)
                own << t + k * TagRow;
        }
        row = tagTable(stream, row, own, relay1, relay2, Pale, Pale, 619);
    }
    return row;
}
