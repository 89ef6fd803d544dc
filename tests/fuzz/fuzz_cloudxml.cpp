// The cloud service's XML answers: the filled site report the link reads back (site ID, devices,
// their base, MQTT and SIP values, SIP address-book buttons), and the product list of the software
// version check.
//
// Input: byte 0 the address-book button index and byte 1 the device index the caller asks for (as
// signed bytes: the indexes come from the caller, so a negative one must be harmless), then the
// document.
//
// Invariants: no read goes outside what the document holds; a button always reads as three texts;
// an answer that carries a document type declaration is not read at all (no devices, no site ID, no
// values); the product list gives one model and one version per entry it counts.
#include "fuzzsupport.h"

#include "cloud/cloudxml.h"
#include "cloud/norvareport.h"
#include "cloud/norvaupdate.h"

using FuzzSupport::Input;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureCoreApplication();
    Input in(data, size);
    const int buttonIndex = qint8(in.u8());
    const int deviceIndex = qint8(in.u8());
    const QByteArray document = in.rest();

    const bool doctype = CloudXml::carriesDocumentType(document);
    NorvaReport answer;
    answer.SetXmlToParse(document);
    const quint32 devices = answer.Read_NumberOfDevices();
    const QString site = answer.Read_SiteId();
    if (doctype) {
        FUZZ_CHECK(devices == 0 && site.isEmpty(), "an answer with a document type declaration was read");
    }
    // Every device the answer lists, and the one the caller names (possibly none or negative).
    QList<int> indexes{deviceIndex};
    for (int i = 0; i < int(qMin<quint32>(devices, 4)); ++i)
        indexes << i;
    for (int i : qAsConst(indexes)) {
        for (const char* section : {"BASE", "SPECIFIC", "OTHER"}) {
            const QString v =
                answer.Read_DeviceParameter(QString::fromLatin1(section), QStringLiteral("Id"), i);
            if (doctype)
                FUZZ_CHECK(v.isEmpty(), "a value read from an answer with a document type declaration");
        }
        answer.Read_DeviceMqttParameter(QStringLiteral("BrokerIp"), i);
        answer.Read_DeviceSipParameter(QStringLiteral("UserId"), i);
        const quint32 buttons = answer.Read_DeviceSipAddressBookButtonsCount(i);
        for (int b : {buttonIndex, 0, int(qMin<quint32>(buttons, 8))}) {
            const QStringList button = answer.Read_SipAddressBookButton(b, i);
            FUZZ_CHECK(button.size() == 3, "a button reads as three texts");
            if (doctype)
                FUZZ_CHECK(button.join(QString()).isEmpty(),
                           "a button read from an answer with a document type");
        }
    }

    QStringList models;
    QStringList versions;
    quint32 count = 0;
    NorvaUpdate::ParseProductList(document, models, versions, count);
    FUZZ_CHECK(quint32(models.size()) == count && quint32(versions.size()) == count,
               QStringLiteral("%1 products counted, %2 models and %3 versions")
                   .arg(count)
                   .arg(models.size())
                   .arg(versions.size()));
    return 0;
}
