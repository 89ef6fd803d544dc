// The outdoor panels that call apartments by ID (8102, 8106): apartments with their SIP call
// and devices, users with their access codes and RFID tags, relays, inputs, languages, the enter
// (and bell) button, Wiegand, HTTP, SIP, RTSP and the outgoing call.
#include "sitedossier.h"

#include "dossierpictures.h"

#include "common/devicetextcodec.h"
#include "common/genlib_firmware.h"
#include "common/genlib_tablerows.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"

#include <QtEndian>

namespace {

const QString Green = QStringLiteral("rgba(226,236,217,255)");
const QString UserColor = QStringLiteral("rgba(255,210,210,255)");
const QString Heading = QStringLiteral("rgba(255,233,233,255)");
const QString Grid = QStringLiteral("rgba(230,230,230,255)");
const QString White = QStringLiteral("rgba(255,255,255,255)");
// Sizes in bytes of one table record. An apartment takes 172: 44 bytes of fixed fields plus 16
// device entries of 8 bytes (44 + 128), so ApartmentRow and MaxApartmentDevices belong together.
// Row counts come from an integer division by these sizes, which drops an incomplete record at the
// end of a table.
constexpr int ApartmentRow = 172;
constexpr int MaxApartmentDevices = 16;
constexpr int UserRow = 44;
constexpr int CodeRow = 32;
constexpr int TagRow = 32;
constexpr int SipElement = 48;

// A stored string ends at its first zero byte or at the end of its slot, whichever comes first. An
// ID that fills all 8 bytes has no terminator, so a plain C string read would run on into the
// field behind it.
QString text(const unsigned char* bytes, int slot)
{
    const char* start = reinterpret_cast<const char*>(bytes);
    return DeviceTextCodec::fromDevice(start, int(qstrnlen(start, uint(slot))));
}

// Lowest firmware that has a feature. A gate left at its default of 0.0.0 asks for nothing, which
// is how the 8106 shows its relay pulses, inputs, languages, buttons and Wiegand without a version
// limit.
struct Gate
{
    unsigned char major = 0;
    unsigned char minor = 0;
    unsigned char patch = 0;
};

} // namespace

// What differs between the two models, so that one writer serves both. The pointers are borrowed
// from the caller and have to stay valid until writeKeypadPanel returns.
struct SiteDossier::KeypadPanel
{
    // The first three pointers are views of one panel object through its different base classes;
    // data is the separate raw buffer from which tableRows cuts the apartment, user, code and tag
    // tables.
    eeprom__base* image = nullptr;
    eeprom__section_outputs_settings* outputs = nullptr;
    eeprom__section_wiegand_settings* wiegand = nullptr;
    unsigned char* data = nullptr;
    uint16_t modelId = 0;
    // Option bytes: apartments, users, codes, RFID, I/O, other, Wiegand, outgoing.
    int apt = -1, users = -1, codes = -1, rfid = -1, io = -1, other = -1, wiegandOption = -1, outgoing = -1;
    Gate pulses, inputs, language, enterButton, wiegandGate, outgoingGate;
    QString systemLanguage;
    QString voiceLanguage;
    // Labels and values are parallel lists: entry i of one belongs to entry i of the other, so a
    // button has to be added to both.
    QStringList buttonLabels;
    QStringList buttonValues;
    QString buttonCaption;
    NetworkBlocks network;

    // The two groups of options keep one order from their first byte (10 for the 8102, 22 for
    // the 8106), with a spare byte after RTSP.
    void setOptions(int first)
    {
        // With first = 10 the bytes run from apartments 10 to SIP 15, HTTP 16, RTSP 17, then other
        // 19, Wiegand 20 and outgoing 21. With first = 22 the same places are 22 to 33, so the two
        // groups adjoin without overlapping.
        apt = first;
        users = first + 1;
        codes = first + 2;
        rfid = first + 3;
        io = first + 4;
        network.sipOption = first + 5;
        network.httpOption = first + 6;
        network.rtspOption = first + 7;
        other = first + 9;
        wiegandOption = first + 10;
        outgoing = first + 11;
    }
};

unsigned int SiteDossier::writeSpecificSettingOf8102ToReport(Eeprom_OutdoorPanel__8102* panel, unsigned char* data,
                                                             unsigned int row, QFile* file, QTextStream* stream)
{
    Q_UNUSED(file)
    KeypadPanel p;
    p.image = panel;
    p.outputs = panel;
    p.wiegand = panel;
    p.data = data;
    // The model number selects the table windows in tableRows and has to agree with the 18 given
    // to the voice language lookup below.
    p.modelId = 18;
    p.setOptions(10);
    // Each feature has its own minimum. A panel on 2.5.0 gets its inputs, languages, enter button
    // and Wiegand in the report, but neither the pulse wording of the relays nor the outgoing
    // call, which start at 2.6.0.
    p.pulses = {2, 6, 0};
    p.inputs = {2, 4, 0};
    p.language = {2, 3, 0};
    p.enterButton = {2, 4, 0};
    p.wiegandGate = {2, 4, 0};
    p.outgoingGate = {2, 6, 0};
    // The language names stay as the lookups return them, because languageList passes them through
    // ReinterpretateCharacters. The button values below are converted here instead, since
    // writeKeypadPanel hands them on unchanged; either way the conversion runs once.
    p.systemLanguage = GENLIB__GetApplicationLanguageName(panel->Get_DeviceLanguageIdx());
    p.voiceLanguage = GENLIB__GetDeviceLanguageName(18, panel->Get_VoiceAnnunciations_LanguageIdx());
    p.buttonLabels = QStringList{QStringLiteral(" Enter Button Call Apt: ")};
    p.buttonValues = QStringList{ReinterpretateCharacters(panel->Get_EnterButtonSettings__AptIdToCall())};
    p.buttonCaption = QStringLiteral("ENTER\n BUTTON");
    const NetworkBlocks& n = p.network;
    // n refers to p.network itself, so the right-hand side reads back the three option bytes that
    // setOptions stored. The braces build a whole new value before the assignment replaces the old
    // one; without carrying the options over, the assignment would wipe them.
    p.network = {n.httpOption, n.sipOption, n.rtspOption, {2, 2, 0}, {2, 1, 2}, {2, 2, 0}, 12672, 10752, 10272, 9808, 12288};
    return writeKeypadPanel(p, row, stream);
}

unsigned int SiteDossier::writeSpecificSettingOf8106ToReport(Eeprom_OutdoorPanel__8106* panel, unsigned char* data,
                                                             unsigned int row, QFile* file, QTextStream* stream)
{
    Q_UNUSED(file)
    KeypadPanel p;
    p.image = panel;
    p.outputs = panel;
    p.wiegand = panel;
    p.data = data;
    p.modelId = 26;
    p.setOptions(22);
    // The one gate set for this model; the others keep 0.0.0 and depend on their option bytes
    // alone.
    p.outgoingGate = {1, 0, 0};
    p.systemLanguage =
        GENLIB__GetApplicationLanguageName(panel->Get_DoorPanelCommonSettings__DeviceLanguageIdx());
    p.voiceLanguage =
        GENLIB__GetDeviceLanguageName(26, panel->Get_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx());
    // Two buttons here against one on the 8102; the lists carry the difference, so the shared
    // writer needs no test of the model.
    p.buttonLabels = QStringList{QStringLiteral(" Enter Button Call Apt: "), QStringLiteral(" Bell Button Call Apt: ")};
    p.buttonValues = QStringList{ReinterpretateCharacters(panel->Get_EnterButtonSettings__AptIdToCall()),
                      ReinterpretateCharacters(panel->Get_BellButtonSettings__AptIdToCall())};
    p.buttonCaption = QStringLiteral("Enter Button");
    const NetworkBlocks& n = p.network;
    p.network = {n.httpOption, n.sipOption, n.rtspOption, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 14720, 9472, 13568, 12544, 14080};
    return writeKeypadPanel(p, row, stream);
}

// Both models end here. Each section takes the current row and returns the next free one, so every
// result has to be stored back in row or the following section would be drawn over it. A section
// appears when its option byte is set and, where it has a gate, the firmware passes too.
unsigned int SiteDossier::writeKeypadPanel(const KeypadPanel& p, unsigned int row, QTextStream* stream)
{
    unsigned char firmware[3] = {};
    p.image->Get_BaseSettings__FirmwareVersion(firmware);
    // The gate is written major first while the firmware bytes are stored patch first;
    // firmwareAtLeast reconciles the two orders.
    const auto passes = [&firmware](const Gate& g) { return firmwareAtLeast(firmware, g.major, g.minor, g.patch, true); };
    const bool anything = anyOption({p.apt, p.users, p.codes, p.rfid, p.io, p.network.sipOption, p.network.httpOption,
                                     p.network.rtspOption, p.other, p.wiegandOption, p.outgoing});
    // The identity row was written just before this call, hence row - 1, and row must be at least
    // 1 because it is unsigned. The bottom line of its description cell is drawn here when no
    // section is chosen to follow.
    frameDescriptionCell(stream, row - 1, 28, !anything);
    if (!anything)
        return row;
    // The first section may fall at the end of a page, so the row is checked before anything is
    // drawn on it.
    row = checkIfNeedToCreateAnotherPage(row, stream);
    const unsigned short id = p.image->Get_BaseSettings__Id();
    if (option(p.apt))
        row = apartments(p, row, stream);
    // Access codes and tags are printed beneath their user, so their own option bytes have an
    // effect only when the users option is set as well.
    if (option(p.users))
        row = keypadUsers(p, row, stream);
    if (option(p.io)) {
        // Old firmware does not hide the relays: the gate goes in as a flag and affects only how
        // pulse mode is worded. The inputs, in contrast, are left out entirely when their gate
        // fails. The null image turns off the local bell check, so the two zero offsets are not
        // read.
        row = relayLists(stream, row, *p.outputs, passes(p.pulses), Green);
        if (passes(p.inputs))
            row = inputBlocks(stream, row, id, Green, nullptr, 0, 0);
    }
    if (option(p.other) && passes(p.language))
        row = languageList(stream, row, {QStringLiteral(" System Language : "), QStringLiteral(" Voice Language : ")},
                           p.systemLanguage, p.voiceLanguage, Green);
    if (option(p.other) && passes(p.enterButton))
        row = DrawListObj(stream, row, 139, 35, 620, Green, 20, 20, p.buttonLabels, p.buttonValues, p.buttonCaption,
                          QString());
    if (option(p.wiegandOption) && passes(p.wiegandGate))
        row = wiegandList(stream, row, *p.wiegand, Green);
    // No option test is needed around this call, because networkBlocks tests its three option
    // bytes itself.
    row = networkBlocks(p.network, firmware, p.image, row, stream, Green);
    if (option(p.outgoing) && passes(p.outgoingGate))
        row = outgoingCallBlock(stream, row, id, Green);
    return row;
}

// Row i of the apartments table and row i of the SIP address book describe the same apartment;
// nothing but the index links them. Each apartment gives one coloured row, followed by one white
// row for each of its devices.
unsigned int SiteDossier::apartments(const KeypadPanel& p, unsigned int row, QTextStream* stream)
{
    const QByteArray table = tableRows(p.modelId, QStringLiteral("apartments_table"), p.data);
    const QByteArray book = tableRows(p.modelId, QStringLiteral("sip_address_book_table"), p.data);
    // These pointers reach into the two byte arrays above, which therefore have to live until the
    // loop is done.
    const auto* rows = reinterpret_cast<const unsigned char*>(table.constData());
    const auto* sipRows = reinterpret_cast<const unsigned char*>(book.constData());
    const int count = table.size() / ApartmentRow;
    const int sipCount = book.size() / SipElement;
    const QString medium = QString::number(fontSizeMedium);
    const QString small = QString::number(fontSizeSmall);
    for (int i = 0; i < count; ++i) {
        // Fields of a record: ID in bytes 0 to 7, name in 8 to 39, device count in 40, enabled
        // flag in 41, device entries from 44 on.
        const unsigned char* apartment = rows + i * ApartmentRow;
        // An ID that starts with 0 marks an unused row. The signed comparison also drops first
        // bytes from 0x80 up, for example 0xFF, which reads as -1. Skipping leaves i in step with
        // the SIP book.
        if (static_cast<signed char>(apartment[0]) <= 0)
            continue;
        QString sipText; // no SIP book in the report: nothing to say
        // The book can be shorter than the apartments table or empty. The lookups get a bare
        // pointer and an index without a length, so this test is what keeps them inside the book.
        if (i < sipCount) {
            const QString call = GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(sipRows, uint32_t(i));
            // Type 0 ignores the call text and type 1 shows it as a SIP ID; any other value is
            // shown as a direct call to an address.
            switch (GENLIB__Get_TableSipAddressBookElement__Type(sipRows, uint32_t(i))) {
            case 0:
                sipText = QStringLiteral("SIP Call Disabled");
                break;
            case 1:
                sipText = QStringLiteral("SIP Call Id: ") + ReinterpretateCharacters(call);
                break;
            default:
                sipText = QStringLiteral("SIP Direct Call:\n ") + ReinterpretateCharacters(call);
                break;
            }
        }
        const QString name = ReinterpretateCharacters(text(apartment + 8, 32));
        DrawHorizontalLine(stream, row, 139, 32, 618, true, 2);
        DrawLabel(stream, row, 139, 33, 206, QString(), 27, Green, Green, false, false, QString(), QStringLiteral("hLeft"),
                  medium);
        // Up to 23 characters the name is set in the medium font; from 24 on it drops to the small
        // one to fit its 315 wide cell. The length is taken after conversion, as that is the text
        // that gets printed.
        DrawLabel(stream, row, 343, 33, 315, name, 27, Green, Green, false, false, QString(), QStringLiteral("hCenter"),
                  name.size() <= 23 ? medium : small);
        DrawLabel(stream, row, 199, 33, 206,
                  QStringLiteral(" Apartment Id:  ") + ReinterpretateCharacters(text(apartment, 8)), 27, Green, Green,
                  false, false, QString(), QStringLiteral("hLeft"), medium);
        DrawLabel(stream, row, 314, 33, 123, sipText, 27, Green, Green, false, false, QString(), QStringLiteral("hLeft"),
                  small);
        DrawLabel(stream, row, 654, 33, 103,
                  QStringLiteral(" Enabled: ") + (apartment[41] != 0 ? QStringLiteral("YES") : QStringLiteral("NO")), 27,
                  Green, Green, false, false, QString(), QStringLiteral("hLeft"), medium);
        DrawImage(stream, row, 187, 41, 12, 12, DossierPictures::apartment(),
                  QStringLiteral("rgba(226,236,217,0) transparent"), QString());
        row = closeRow(stream, row);
        // The count is a stored byte and may say up to 255. Entry 16 would start at 44 + 128 =
        // 172, which is already the next apartment, so the cap keeps the reads inside this record.
        const int devices = qMin<int>(apartment[40], MaxApartmentDevices);
        for (int k = 0; k < devices; ++k) {
            // Each entry holds the device ID in bytes 0 and 1, low byte first, and the four
            // address parts in bytes 2 to 5 in printing order. The last one, k = 15, covers 164 to
            // 171.
            const unsigned char* entry = apartment + 44 + 8 * k;
            const unsigned short deviceId = qFromLittleEndian<quint16>(entry);
            const QString address = QStringLiteral("%1.%2.%3.%4").arg(entry[2]).arg(entry[3]).arg(entry[4]).arg(entry[5]);
            QString description = deviceDescription(deviceId);
            // A device without a description keeps its row, with the ID and address in place of
            // the name, so that a stale link stays visible in the report.
            if (description.isEmpty())
                description = QStringLiteral("Device not found  ( ") + QString::number(deviceId) +
                              QStringLiteral(" - ") + address + QStringLiteral(" )");
            DrawLabel(stream, row, 139, 33, 154, QString(), 27, White, White, false, false, QString(),
                      QStringLiteral("hLeft"), medium);
            DrawLabel(stream, row, 249, 33, 126, QStringLiteral(" ") + QString::number(deviceId), 27, White, White, false,
                      false, QString(), QStringLiteral("hLeft"), medium);
            DrawLabel(stream, row, 293, 33, 312, QStringLiteral("|       ") + ReinterpretateCharacters(description), 27,
                      White, White, false, false, QString(), QStringLiteral("hLeft"), medium);
            DrawLabel(stream, row, 601, 33, 154, QStringLiteral("IP: ") + address, 27, White, White, false, false,
                      QString(), QStringLiteral("hLeft"), medium);
            DrawImage(stream, row, 232, 41, 12, 12, DossierPictures::apartmentDevice(),
                      QStringLiteral("rgba(255,255,255,0) transparent"), QString());
            row = closeRow(stream, row);
        }
    }
    return row;
}

// Goes through the users and, for each, scans the whole code and tag tables for rows that carry
// the user's ID. A code or tag whose owner is not in the users table therefore does not appear.
unsigned int SiteDossier::keypadUsers(const KeypadPanel& p, unsigned int row, QTextStream* stream)
{
    const QByteArray users = tableRows(p.modelId, QStringLiteral("users_table"), p.data);
    const QByteArray codes = tableRows(p.modelId, QStringLiteral("access_codes_table"), p.data);
    const QByteArray tags = tableRows(p.modelId, QStringLiteral("rfid_tags_table"), p.data);
    const auto* u = reinterpret_cast<const unsigned char*>(users.constData());
    const auto* c = reinterpret_cast<const unsigned char*>(codes.constData());
    const auto* t = reinterpret_cast<const unsigned char*>(tags.constData());
    const int userRows = users.size() / UserRow;
    const int codeRows = codes.size() / CodeRow;
    const int tagRows = tags.size() / TagRow;
    const bool codesChosen = option(p.codes);
    const bool tagsChosen = option(p.rfid);
    const QString medium = QString::number(fontSizeMedium);
    const QString relay1 = ReinterpretateCharacters(p.outputs->Get_OutputsSettings__Relay1_Name());
    const QString relay2 = ReinterpretateCharacters(p.outputs->Get_OutputsSettings__Relay2_Name());
    // Both lambdas capture row by reference and move it on, so calls to them advance the
    // function's own row. Each cell is a pair of left edge and width, and texts needs at least as
    // many entries as cells.
    const auto heading = [&](const QVector<QPair<int, int>>& cells, const QStringList& texts) {
        DrawLabel(stream, row, 139, 33, 618, QString(), 27, Heading, White, false, true, QString(),
                  QStringLiteral("hLeft"), medium);
        for (int i = 0; i < cells.size(); ++i)
            DrawLabel(stream, row, cells.at(i).first, 33, cells.at(i).second, texts.at(i), 27, Heading, Heading, false,
                      true, QString(), QStringLiteral("hLeft"), medium);
        row = closeRow(stream, row);
    };
    const auto gridRow = [&](const QVector<QPair<int, int>>& cells, const QStringList& texts) {
        for (int i = 0; i < cells.size(); ++i)
            DrawLabel(stream, row, cells.at(i).first, 32, cells.at(i).second, texts.at(i), 28, White, Grid, false, true,
                      QStringLiteral("2"), QStringLiteral("hLeft"), medium);
        row = closeRow(stream, row);
    };
    for (int r = 0; r < userRows; ++r) {
        const unsigned char* user = u + r * UserRow;
        // The ID is in bytes 2 and 3, the name in the 37 bytes from 4 to 40, and the enabled flag
        // in 41. ID 0 marks an unused row.
        const uint16_t userId = qFromLittleEndian<quint16>(user + 2);
        if (userId == 0)
            continue;
        DrawHorizontalLine(stream, row, 139, 32, 618, true, 2);
        DrawLabel(stream, row, 139, 33, 206, ReinterpretateCharacters(text(user + 4, 37)), 27, UserColor, UserColor,
                  false, false, QString(), QStringLiteral("hLeft"), medium);
        DrawLabel(stream, row, 343, 33, 315, QStringLiteral("User ID: ") + QString::number(userId), 27, UserColor,
                  UserColor, false, false, QString(), QStringLiteral("hCenter"), medium);
        DrawLabel(stream, row, 654, 33, 103,
                  QStringLiteral(" Enabled: ") + (user[41] != 0 ? QStringLiteral("YES") : QStringLiteral("NO")), 27,
                  UserColor, UserColor, false, false, QString(), QStringLiteral("hLeft"), medium);
        row = closeRow(stream, row);

        // Collected first, so that the heading is drawn only for a user who has codes. The
        // pointers lead into the codes array and keep the order of the table.
        QVector<const unsigned char*> ownCodes;
        for (int k = 0; codesChosen && k < codeRows; ++k) {
            const unsigned char* code = c + k * CodeRow;
            // A first byte of 0 is an empty code slot. The owner's ID is in bytes 14 and 15; bytes
            // 12 and 13 hold the enabled flag and the relay, where 1 means relay 1 and any other
            // value relay 2.
            if (code[0] != 0 && qFromLittleEndian<quint16>(code + 14) == userId)
                ownCodes << code;
        }
        if (!ownCodes.isEmpty()) {
            DrawHorizontalLine(stream, row, 139, 32, 618, true, 2);
            heading({{139, 94}, {233, 94}, {324, 367}, {689, 68}},
                    {QStringLiteral("ACCESS CODE"), QStringLiteral(" Code"), QStringLiteral(" Trig relay"),
                     QStringLiteral(" Enabled")});
            for (const unsigned char* code : qAsConst(ownCodes)) {
                // The code opens the door: never printed, a stored one shows as asterisks.
                gridRow({{233, 94}, {324, 367}, {689, 68}},
                        {QStringLiteral("********"), QStringLiteral("   ") + (code[13] == 1 ? relay1 : relay2),
                         code[12] != 0 ? QStringLiteral("YES") : QStringLiteral("NO")});
            }
        }
        QVector<const unsigned char*> ownTags;
        for (int k = 0; tagsChosen && k < tagRows; ++k) {
            const unsigned char* tag = t + k * TagRow;
            // No test for an empty slot is needed for owner 0: user ID 0 was skipped above, so
            // such a tag matches nobody.
            if (qFromLittleEndian<quint16>(tag + 6) == userId)
                ownTags << tag;
        }
        // An empty list returns row unchanged, so a user without tags, or a report without the
        // RFID option, gets no tag heading.
        row = tagTable(stream, row, ownTags, relay1, relay2, Heading, Grid, 618);
    }
    return row;
}
