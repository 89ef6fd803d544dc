// The Device elements of every model: base settings, the model's own settings and its sections at
// the model's offsets.
#include "norvareport.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "registry/norvadevice_filemanager.h"

#include <QXmlStreamWriter>

#include <functional>
#include <memory>
#include <type_traits>

namespace {

const quint32 IntercomImageBytes = 32768;
const quint32 Intercom8117ImageBytes = 131072;
const quint32 ModuleImageBytes = 8192;

} // namespace

void NorvaReport::writeInputs(const unsigned char* image, quint32 size, quint32 input1, quint32 input2)
{
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("Inputs"));
    const quint32 offsets[] = {input1, input2};
    for (int i = 0; i < 2; ++i) {
        w.writeStartElement(QStringLiteral("Input"));
        w.writeTextElement(QStringLiteral("Id"), QString::number(i + 1));
        Write_Input(image, size, offsets[i]);
        w.writeEndElement();
    }
    w.writeEndElement();
}

void NorvaReport::writeSipAccount(const std::function<void()>& content)
{
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("SipAccounts"));
    w.writeStartElement(QStringLiteral("SipAccount"));
    w.writeTextElement(QStringLiteral("Id"), QStringLiteral("1"));
    content();
    w.writeEndElement();
    w.writeEndElement();
}

void NorvaReport::writeDevice(const unsigned char* image, quint32 size, const std::function<void()>& specific)
{
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("Device"));
    Write_BaseSettings(image, size);
    w.writeStartElement(QStringLiteral("SpecificSettings"));
    specific();
    w.writeEndElement();
    w.writeEndElement();
}

void NorvaReport::Write_Device__Intercom(const unsigned char* image, NorvaDevice_FileManager& files)
{
    const quint32 size = IntercomImageBytes;
    const DeviceHeader h = headerOf(image, size);
    writeDevice(image, size, [&] {
        Write_SpecificSettings__Intercom(image, files);
        Write_RingtoneRepeaterSettings(image, size, 12288);
        writeInputs(image, size, 13312, 13392);
        Write_Outputs(image, size, 0);
        if (h.atLeast(2, 0, 0)) {
            const bool mediaPreview = h.atLeast(2, 2, 0);
            writeSipAccount([&] {
                Write_SipClientSettings(image, size, 1280, mediaPreview);
                Write_SipDtmfSettings(image, size, 2560);
                Write_SipCodecSettings(image, size, 3024);
            });
        } else {
            m_writer->writeComment(QStringLiteral("CLIENT SIP NON PRESENTE IN QUESTA VEERSIONE FW"));
        }
        Write_AdvancedNetworkSettings(image, size, 12032);
    });
}

void NorvaReport::Write_Device__8117(const unsigned char* image, NorvaDevice_FileManager& files)
{
    const quint32 size = Intercom8117ImageBytes;
    writeDevice(image, size, [&] {
        Write_SpecificSettings__8117(image, files);
        Write_RingtoneRepeaterSettings(image, size, 12288);
        writeInputs(image, size, 13312, 13392);
        Write_Outputs(image, size, 0);
        Write_AdvancedNetworkSettings(image, size, 12032);
    });
}

void NorvaReport::Write_Device__8118(const unsigned char* image, NorvaDevice_FileManager& files)
{
    const quint32 size = IntercomImageBytes;
    const bool mediaPreview = headerOf(image, size).atLeast(1, 3, 0);
    writeDevice(image, size, [&] {
        Write_SpecificSettings__8118(image, files);
        Write_RingtoneRepeaterSettings(image, size, 2432);
        writeInputs(image, size, 2816, 2880);
        writeSipAccount([&] {
            Write_SipClientSettings(image, size, 4608, mediaPreview);
            Write_SipDtmfSettings(image, size, 6144);
        });
        Write_AdvancedNetworkSettings(image, size, 2304);
    });
}

void NorvaReport::Write_Device__8127(const unsigned char* image)
{
    const quint32 size = ModuleImageBytes;
    const DeviceHeader h = headerOf(image, size);
    writeDevice(image, size, [&] {
        Write_SpecificSettings__8127(image);
        if (h.atLeast(1, 2, 0))
            writeInputs(image, size, 4608, 4736);
        else
            m_writer->writeComment(QStringLiteral(
                "NUOVI SETTAGGI INGRESSI INTRODOTTI IN VERSIONE 1.2.0 NON SUPPORTATI IN QUESTA VERSIONE FW"));
        Write_Outputs(image, size, 0);
        Write_AdvancedNetworkSettings(image, size, 2816);
        if (h.atLeast(1, 1, 0))
            Write_RingtoneRepeaterSettings(image, size, 2880);
        else
            m_writer->writeComment(QStringLiteral("SETTAGGI RINGTONE_REPEATER NON PRESENTI"));
        Write_HttpServerSettings(image, size, 2944);
    });
}

// --- Outdoor panels ------------------------------------------------------------------------------

namespace {

// A firmware gate, major, minor and patch compared; {0, 0, 0} always holds.
struct Gate
{
    int major = 0;
    int minor = 0;
    int patch = 0;
};

enum class RfidBlock
{
    WhenReaderFitted, // users and keys when the panel has a reader
    AlwaysWithCodes,  // users, keys and access codes on every panel
};

const quint32 UserRowBytes = 44;
const quint32 KeyRowBytes = 32;
const quint32 ApartmentRowBytes = 172;
const quint32 SipBookRowBytes = 48;

} // namespace

// Offsets 0 mark a section the model does not write.
struct NorvaReport::PanelLayout
{
    quint32 size;
    Gate mediaPreview;
    Gate inputs;
    const char* noInputs; // comment in place of Inputs below the gate
    quint32 input1, input2, outputs, sip;
    Gate sipAccounts;
    const char* noSipAccounts;
    quint32 sipClient, dtmf, codec;
    std::function<void(NorvaReport&, const unsigned char*, NorvaDevice_FileManager&)> sipAddressBook;
    quint32 camera, network;
    RfidBlock rfid;
    Gate rfidFrom;
    quint32 rtsp, http, wiegand;
    void (NorvaReport::*specific)(const unsigned char*, NorvaDevice_FileManager&);
};

namespace {

const char* const NoNewInputs =
    "NUOVI SETTAGGI INGRESSI INTRODOTTI IN VERSIONE 2.4.0 NON SUPPORTATI IN QUESTA VERSIONE FW";

template <class Panel> bool hasRfidReader(const Panel& panel)
{
    if constexpr (std::is_base_of<OutdoorPanelCallButtons, Panel>::value)
        return panel.Has_RfidReader();
    else
        return true;
}

// The 8106 and 8102 address book: apartment row i calls SIP address book row i.
template <void (NorvaReport::*Write)(const unsigned char*, const unsigned char*, quint32,
                                     const unsigned char*, quint32)>
void apartmentSipAddressBook(NorvaReport& report, const unsigned char* image, NorvaDevice_FileManager& files)
{
    unsigned char* apartments = nullptr;
    uint32_t apartmentBytes = 0;
    unsigned char* sip = nullptr;
    uint32_t sipBytes = 0;
    files.Get_FileTable_Rows(QStringLiteral("apartments_table"), true, false, &apartments, nullptr,
                             &apartmentBytes);
    files.Get_FileTable_Rows(QStringLiteral("sip_address_book_table"), true, false, &sip, nullptr, &sipBytes);
    (report.*Write)(image, apartments, apartments ? apartmentBytes / ApartmentRowBytes : 0, sip,
                    sip ? sipBytes / SipBookRowBytes : 0);
}

} // namespace

template <class Panel>
void NorvaReport::writePanelDevice(const unsigned char* image, NorvaDevice_FileManager& files,
                                   const PanelLayout& l)
{
    // The panel object only reads, over the caller's image.
    auto panel = std::make_unique<Panel>();
    panel->Set_EepromMapPointer(const_cast<unsigned char*>(image), l.size);
    const DeviceHeader h = headerOf(image, l.size);
    auto holds = [&](const Gate& g) { return h.atLeast(g.major, g.minor, g.patch); };
    const bool mediaPreview = holds(l.mediaPreview);
    const TableRows users = tableRows(files, QStringLiteral("users_table"));
    const TableRows keys = tableRows(files, QStringLiteral("rfid_tags_table"));
    const TableRows codes = tableRows(files, QStringLiteral("access_codes_table"));
    QXmlStreamWriter& w = *m_writer;
    writeDevice(image, l.size, [&] {
        (this->*l.specific)(image, files);
        if (holds(l.inputs))
            writeInputs(image, l.size, l.input1, l.input2);
        else
            w.writeComment(QLatin1String(l.noInputs));
        Write_Outputs(image, l.size, l.outputs);
        Write_Sip(image, l.size, l.sip);
        if (holds(l.sipAccounts)) {
            writeSipAccount([&] {
                Write_SipClientSettings(image, l.size, l.sipClient, mediaPreview);
                Write_SipDtmfSettings(image, l.size, l.dtmf);
                if (l.codec)
                    Write_SipCodecSettings(image, l.size, l.codec);
                l.sipAddressBook(*this, image, files);
            });
        } else {
            w.writeComment(QLatin1String(l.noSipAccounts));
        }
        if (l.camera)
            Write_AdvancedCameraSettings(image, l.size, l.camera);
        Write_AdvancedNetworkSettings(image, l.size, l.network);
        auto rfidBlock = [&](bool codesToo) {
            Write_Users(users.rows, users.length / UserRowBytes);
            w.writeStartElement(QStringLiteral("Rfid"));
            w.writeStartElement(QStringLiteral("ReaderSettings"));
            w.writeTextElement(QStringLiteral("Enabled"),
                               BoolToYesNo(panel->Get_RfidReaderSettings__Enabled()));
            w.writeTextElement(QStringLiteral("NumberOfBytesPerKey"),
                               QString::number(panel->Get_RfidReaderSettings__NumberOfBytesPerKey()));
            w.writeEndElement();
            Write_RfidKeys(keys.rows, keys.length / KeyRowBytes);
            w.writeEndElement();
            if (codesToo)
                Write_AccessCodes(codes.rows, codes.length / KeyRowBytes);
        };
        // The call-button panels write the block when a reader is fitted, before their servers;
        // the apartment panels always, with the access codes, at the end.
        const bool last = l.rfid == RfidBlock::AlwaysWithCodes;
        if (!last && holds(l.rfidFrom) && hasRfidReader(*panel))
            rfidBlock(false);
        if (l.rtsp)
            Write_RtspServerSettings(image, l.size, l.rtsp);
        Write_HttpServerSettings(image, l.size, l.http);
        if (l.wiegand)
            Write_WiegandSettings(image, l.size, l.wiegand);
        if (last)
            rfidBlock(true);
    });
}

// clang-format off
// Per model: image size; gates of media preview, inputs (with the comment below them); offsets of the
// inputs, outputs and cloud SIP; gate of the SIP accounts (with its comment); offsets of the SIP
// client, DTMF and codecs (0: none); the SIP address book; camera (0: none) and network; the RFID
// block and its gate; RTSP (0: none), HTTP, Wiegand (0: none); the model's own settings.
void NorvaReport::Write_Device__8109(const unsigned char* image, NorvaDevice_FileManager& files)
{
    static const PanelLayout layout{131072, {1, 3, 0}, {}, nullptr, 16640, 16768, 17408, 6064, {}, nullptr,
                                    14080, 9808, 10272,
                                    [](NorvaReport& r, const unsigned char* i, NorvaDevice_FileManager&) {
                                        r.Write_SipAddressBook__8109(i);
                                    },
                                    6016, 10496, RfidBlock::WhenReaderFitted, {}, 15616, 16000, 19712,
                                    &NorvaReport::Write_SpecificSettings__8109};
    writePanelDevice<Eeprom_OutdoorPanel__8109>(image, files, layout);
}

void NorvaReport::Write_Device__8101(const unsigned char* image, NorvaDevice_FileManager& files)
{
    static const PanelLayout layout{131072, {1, 3, 0}, {}, nullptr, 16640, 16768, 17408, 6064, {}, nullptr,
                                    14080, 9808, 0,
                                    [](NorvaReport& r, const unsigned char* i, NorvaDevice_FileManager&) {
                                        r.Write_SipAddressBook__8101(i);
                                    },
                                    0, 10496, RfidBlock::WhenReaderFitted, {}, 0, 16000, 19712,
                                    &NorvaReport::Write_SpecificSettings__8101};
    writePanelDevice<Eeprom_OutdoorPanel__8101>(image, files, layout);
}

void NorvaReport::Write_Device__8106(const unsigned char* image, NorvaDevice_FileManager& files)
{
    static const PanelLayout layout{131072, {1, 1, 0}, {}, nullptr, 17152, 17280, 4608, 6576, {}, nullptr,
                                    9472, 12544, 13568,
                                    &apartmentSipAddressBook<&NorvaReport::Write_SipAddressBook__8106>,
                                    6016, 17808, RfidBlock::AlwaysWithCodes, {}, 14080, 14720, 16640,
                                    &NorvaReport::Write_SpecificSettings__8106};
    writePanelDevice<Eeprom_OutdoorPanel__8106>(image, files, layout);
}

void NorvaReport::Write_Device__8102(const unsigned char* image, NorvaDevice_FileManager& files)
{
    static const PanelLayout layout{32768, {2, 7, 0}, {2, 4, 0}, NoNewInputs, 13568, 13696, 5632, 6064,
                                    {2, 1, 2}, "DOPPIO CLIENT SIP NON PRESENTE IN QUESTA VERSIONE FW",
                                    10752, 9808, 10272,
                                    &apartmentSipAddressBook<&NorvaReport::Write_SipAddressBook__8102>,
                                    6016, 1168, RfidBlock::AlwaysWithCodes, {}, 12288, 12672, 13312,
                                    &NorvaReport::Write_SpecificSettings__8102};
    writePanelDevice<Eeprom_OutdoorPanel__8102>(image, files, layout);
}

void NorvaReport::Write_Device__8107(const unsigned char* image, NorvaDevice_FileManager& files)
{
    static const PanelLayout layout{32768, {2, 7, 0}, {2, 4, 0}, NoNewInputs, 16640, 16768, 5632, 6064,
                                    {2, 1, 2}, "DOPPIO CLIENT SIP NON PRESENTE IN QUESTA VEERSIONE FW",
                                    14080, 9808, 10272,
                                    [](NorvaReport& r, const unsigned char* i, NorvaDevice_FileManager&) {
                                        r.Write_SipAddressBook__8107(i);
                                    },
                                    6016, 10496, RfidBlock::WhenReaderFitted, {2, 2, 0}, 15616, 16000, 0,
                                    &NorvaReport::Write_SpecificSettings__8107};
    writePanelDevice<Eeprom_OutdoorPanel__8107>(image, files, layout);
}
// clang-format on
