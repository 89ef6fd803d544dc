// The Device elements of the intercoms and of the input/output module: base settings, the model's
// own settings and its sections at the model's offsets.
#include "norvareport.h"

#include "registry/genlib_firmware.h"
#include "registry/norvadevice_filemanager.h"

#include <QXmlStreamWriter>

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
