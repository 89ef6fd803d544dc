/*
 * Checks a report object from both sides: documents built by its writers are compared with text
 * written out by hand, and answers in XML are handed to its readers. Writing goes in a fixed
 * order: StartDocument picks the kind of document, the Write_ calls add to it, and EndDocument or
 * SaveToFile finishes it. Reading starts with SetXmlToParse, after which the Read_ calls look
 * values up by name and index and give empty text where nothing is found. Device data comes from
 * memory images built in the tests, and the saving rows plant files, folders and links beforehand
 * and look at owner, mode and contents afterwards.
 */
#include "common/plantedfiles.h"
#include "common/testimage.h"

#include "cloud/norvareport.h"
#include "platform/userfilerights.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The creation date and time change with every run: checked for their form, then masked.
QByteArray masked(QByteArray document)
{
    // The anchors make the whole value count: 10:20:30 passes as a time, while 1:20:30 or a value
    // with trailing text does not.
    const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QRegularExpression time(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$"));
    QString text = QString::fromUtf8(document);
    // One pattern serves both kinds of document. Group 1 is the opening of the field, group 2 its
    // value, which stops at a quote for NAME="value" lines and at < for XML elements.
    const QRegularExpression field(QStringLiteral("(REPORT_DATE=\"|REPORT_TIME=\"|<CreationDate>|<CreationTime>)"
                                                  "([^<\"]*)"));
    QRegularExpressionMatchIterator it = field.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The two spellings cover the two kinds of document: REPORT_DATE holds DATE,
        // <CreationDate> holds Date. The other two openings hold neither, so their values are
        // checked as times.
        const bool isDate = m.captured(1).contains(QLatin1String("DATE")) || m.captured(1).contains(QLatin1String("Date"));
        // qFail is called directly because this helper returns a value, and the QVERIFY macros
        // contain a plain return. It records the failure and the loop goes on, so the masking
        // below still happens.
        if (!(isDate ? date : time).match(m.captured(2)).hasMatch())
            QTest::qFail(qPrintable(QStringLiteral("bad date or time: ") + m.captured(2)), __FILE__, __LINE__);
    }
    // Keeps the opening and swaps the value for X: <CreationTime>10:20:30 becomes <CreationTime>X.
    // The closing quote or tag is not part of the match and stays as it is.
    text.replace(field, QStringLiteral("\\1X"));
    return text.toUtf8();
}

// An 8107 header at firmware 2.8.0 with every base field set (literal offsets).
QByteArray header8107()
{
    return TestImage(16, 2, 8, 0)
        .pokeByte(16, 0xBB)
        .poke(32768 - 128, QByteArray::fromHex("001A2B3C4D5E"))
        .deviceId(1234)
        .pokeText(304, "Ingresso A&B <1>")
        .hardwareVersion(3)
        .ip(192, 168, 1, 50)
        .poke(352, QByteArray::fromHex("FFFFFF00"))
        .poke(356, QByteArray::fromHex("C0A80101"))
        .pokeByte(360, 1)
        .poke(362, QByteArray::fromHex("08080808"))
        .poke(368, QByteArray::fromHex("01010101"));
}

// An answer of the service: three devices, the second with its cloud values.
const char kAnswer[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SiteReport>
    <GeneralInfo>
        <TzLumaqWizardVersion>2.8.2</TzLumaqWizardVersion>
        <Site>
            <Id>7001</Id>
            <Name>Casa &amp; bottega</Name>
        </Site>
    </GeneralInfo>
    <Devices>
        <Device>
            <BaseSettings><ModelId>20</ModelId><Id>3</Id></BaseSettings>
        </Device>
        <!-- between devices -->
        <Device>
            <BaseSettings>
                <ModelId>16</ModelId>
                <Id>12</Id>
                <Nested><Id>99</Id></Nested>
                <UniqueCode>UC00700100000012</UniqueCode>
                <BindingCode>**GIVE_ME_PARAMETER_VALUE**</BindingCode>
            </BaseSettings>
            <SpecificSettings>
                <Language>2</Language>
                <Mqtt><ClientIsEnabled>NO</ClientIsEnabled><BrokerIp>127.0.2.1</BrokerIp><Topic>a&lt;b</Topic></Mqtt>
                <Sip><UserId>first</UserId><Domain>sip.test</Domain><UserId>last</UserId></Sip>
                <Inputs><Language>9</Language></Inputs>
                <SipAddressBook>
                    <Button><Id>1</Id><EnableCallFromThisButton>YES</EnableCallFromThisButton><SipUserIdToCall>101</SipUserIdToCall></Button>
                    <!-- a comment is a node -->
                    <Button><Id>2</Id><EnableCallFromThisButton>NO</EnableCallFromThisButton><SipUserIdToCall>102</SipUserIdToCall></Button>
                </SipAddressBook>
            </SpecificSettings>
        </Device>
        <Device><BaseSettings><ModelId>17</ModelId><Id>40</Id></BaseSettings></Device>
    </Devices>
</SiteReport>
)";

} // namespace

// The site report document: its skeleton, the general information and base settings of every kind,
// against documents written out by hand; and the reading of the service's answer.
class tst_norvareport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a
    // test itself: it fills the table for the slot of the same name, which then runs once per row.
    void cloudDocument();
    void siteIdOfANewSite_data();
    void siteIdOfANewSite();
    void baseSettingsModelName_data();
    void baseSettingsModelName();
    void templateDocument();
    void yesNo_data();
    void yesNo();
    void saveToFile_data();
    void saveToFile();

    void readAnswer();
    void countDevices_data();
    void countDevices();
    void readEdgeCases_data();
    void readEdgeCases();
    void addressBookButtons();
};

// Builds a full cloud document from site data and one device image, then compares it as a whole,
// so a change of order, indentation or escaping anywhere makes it fail.
void tst_norvareport::cloudDocument()
{
    // The site values are matched by position alone: ID, name, description, country, city, CAP,
    // street, then the installer's user ID and password. Swapping two entries would put them under
    // each other's elements.
    NorvaReport report;
    report.StartDocument(NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT);
    report.Write_GeneralInfo({"42", "Casa & bottega", "Due piani", "Italy", "Torino", "10121", "Via <Roma> 1",
                              "inst@example.com", "Pw-1"});
    // The image needs a name of its own: the writer gets a bare pointer into its buffer, which has
    // to outlive the call.
    const QByteArray image = header8107();
    report.Write_BaseSettings(reinterpret_cast<const unsigned char*>(image.constData()), quint32(image.size()));
    // BaseSettings stands directly under Devices because this test writes no enclosing Device
    // element. Hardware version 3 is padded to 003, and the two codes, for which the test supplies
    // nothing, come out as the placeholder.
    const QByteArray expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<SiteReport>
    <GeneralInfo>
        <TzLumaqWizardVersion>2.8.2</TzLumaqWizardVersion>
        <Report>
            <CreationDate>X</CreationDate>
            <CreationTime>X</CreationTime>
            <XmlVersion>3</XmlVersion>
        </Report>
        <Site>
            <Id>42</Id>
            <Name>Casa &amp; bottega</Name>
            <Description>Due piani</Description>
            <Country>Italy</Country>
            <City>Torino</City>
            <CAP>10121</CAP>
            <Street>Via &lt;Roma&gt; 1</Street>
        </Site>
        <Installer>
            <UserID>inst@example.com</UserID>
            <Password>Pw-1</Password>
        </Installer>
    </GeneralInfo>
    <Devices>
        <BaseSettings>
            <ModelId>16</ModelId>
            <ModelName>8107</ModelName>
            <TypeName>VIDEO DOOR PANEL</TypeName>
            <MacAddress>00:1A:2B:3C:4D:5E</MacAddress>
            <Id>1234</Id>
            <Description>Ingresso A&amp;B &lt;1&gt;</Description>
            <FirmwareVersion>2.8.0</FirmwareVersion>
            <HardwareVersion>003</HardwareVersion>
            <IpAddress>192.168.1.50</IpAddress>
            <SubnetMask>255.255.255.0</SubnetMask>
            <GatewayIp>192.168.1.1</GatewayIp>
            <GatewayIpEnabled>YES</GatewayIpEnabled>
            <!--NOTA: il parametro GatewayIpEnabled viene ignorato a partire dalla versione fw 1.1.0 del 8107 e 8102-->
            <Dns1>8.8.8.8</Dns1>
            <Dns2>1.1.1.1</Dns2>
            <!--NOTA: IL PARAMETRO DNS1 E 2 SONO STATI INTRODOTTI NEL FIRMWARE 2.1.1 DEL 8107/8102 E 1.2.1 DEL 8113, IN TUTTI GLI ALTRI DISPOSITIVO E' GIA' PRESENTE DALLA PRIMA VERSIONE FW-->
            <UniqueCode>**GIVE_ME_PARAMETER_VALUE**</UniqueCode>
            <BindingCode>**GIVE_ME_PARAMETER_VALUE**</BindingCode>
        </BaseSettings>
    </Devices>
</SiteReport>
)";
    // Kept unmasked, since the second EndDocument call has to match it byte for byte, date and
    // time included.
    const QByteArray document = report.EndDocument();
    QCOMPARE(masked(document), expected);
    // Ended once: a second call gives the same text.
    QCOMPARE(report.EndDocument(), document);
    // The reader gets the escaped values back as they were.
    NorvaReport reader;
    // A round trip through a second object: what one report writes must be readable by another
    // that shares no state with it.
    reader.SetXmlToParse(document);
    QCOMPARE(reader.Read_SiteId(), QStringLiteral("42"));
}

// Only the exact text 0, or no entry at all, turns the site ID into the placeholder. The
// comparison is on text and not on the number, which the rows 00 and blank-0 pin down.
void tst_norvareport::siteIdOfANewSite_data()
{
    QTest::addColumn<QStringList>("siteInfo");
    QTest::addColumn<QByteArray>("site");
    QTest::addColumn<QByteArray>("installer");
    QTest::newRow("0: the service assigns it")
        << QStringList{"0", "N", "D", "C", "T", "Z", "S", "u", "p"}
        << QByteArray("<Site><Id>**GIVE_ME_PARAMETER_VALUE**</Id><Name>N</Name><Description>D</Description>"
                      "<Country>C</Country><City>T</City><CAP>Z</CAP><Street>S</Street></Site>")
        << QByteArray("<Installer><UserID>u</UserID><Password>p</Password></Installer>");
    // A list shorter than nine entries is accepted: the missing values become empty elements, and
    // none is left out.
    QTest::newRow("00 kept") << QStringList{"00"}
                             << QByteArray("<Site><Id>00</Id><Name></Name><Description></Description><Country>"
                                           "</Country><City></City><CAP></CAP><Street></Street></Site>")
                             << QByteArray("<Installer><UserID></UserID><Password></Password></Installer>");
    QTest::newRow("blank and 0 kept") << QStringList{" 0", "N"}
                                      << QByteArray("<Site><Id> 0</Id><Name>N</Name><Description></Description>"
                                                    "<Country></Country><City></City><CAP></CAP><Street></Street>"
                                                    "</Site>")
                                      << QByteArray("<Installer><UserID></UserID><Password></Password></Installer>");
    // With no first entry the ID is treated like 0, not written as an empty element as the other
    // missing values are.
    QTest::newRow("empty list: a new site")
        << QStringList()
        << QByteArray("<Site><Id>**GIVE_ME_PARAMETER_VALUE**</Id><Name></Name><Description></Description><Country>"
                      "</Country><City></City><CAP></CAP><Street></Street></Site>")
        << QByteArray("<Installer><UserID></UserID><Password></Password></Installer>");
}

// Compares the Site and Installer groups separately, so the changing creation date and time need
// no masking here.
void tst_norvareport::siteIdOfANewSite()
{
    QFETCH(QStringList, siteInfo);
    QFETCH(QByteArray, site);
    QFETCH(QByteArray, installer);
    NorvaReport report;
    report.StartDocument(NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT);
    report.Write_GeneralInfo(siteInfo);
    QByteArray flat = report.EndDocument();
    // Drops line breaks and the four-space indentation so that the rows can be written on one
    // line. The single blank in the " 0" row survives, but a row value with four blanks in a run
    // would lose them.
    flat.replace('\n', "").replace("    ", "");
    QVERIFY2(flat.contains(site), flat.constData());
    // Joining the closing tags to the installer group also proves that nothing follows it, and
    // that a report without devices ends with an empty Devices element.
    QVERIFY2(flat.contains(installer + "</GeneralInfo><Devices/></SiteReport>"), flat.constData());
    QVERIFY(flat.contains("<TzLumaqWizardVersion>2.8.2</TzLumaqWizardVersion>"));
    QVERIFY(flat.contains("<XmlVersion>3</XmlVersion>"));
}

// The same model can carry two names, one for the device-values kind and one for the template.
// Model 26 is the case that differs: 8106 in the first, 8106V in the second.
void tst_norvareport::baseSettingsModelName_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("templateName");
    QTest::newRow("8106 (26) reads 8106") << 26 << QByteArray("8106") << QByteArray("8106V");
    QTest::newRow("8102 (18) keeps 8102V") << 18 << QByteArray("8102V") << QByteArray("8102V");
    QTest::newRow("8127 (20)") << 20 << QByteArray("8127") << QByteArray("8127");
}

void tst_norvareport::baseSettingsModelName()
{
    QFETCH(int, model);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, templateName);
    // Only the model matters here, so the firmware is simply 1.0.0 and no other field is set.
    const QByteArray image = TestImage(uint16_t(model), 1, 0, 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.constData());
    NorvaReport values;
    values.StartDocument(NorvaReport::REPORT_TYPE__DEVICE_VALUES);
    values.Write_BaseSettings(bytes, quint32(image.size()));
    const QByteArray text = values.EndDocument();
    // startsWith works because the device-values kind begins straight with the element: no XML
    // declaration, no root and no line breaks come before it.
    QVERIFY2(text.startsWith("<BaseSettings><ModelId>" + QByteArray::number(model) + "</ModelId><ModelName>" + name +
                             "</ModelName>"),
             text.constData());
    NorvaReport plain;
    plain.StartDocument(NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE);
    plain.Write_BaseSettings(bytes, quint32(image.size()));
    // The line break in front ties the match to the start of a line, and the closing quote makes
    // the name exact: 8106 would not pass for 8106V.
    QVERIFY(plain.EndDocument().contains("\nDEVICE_MODEL_NAME=\"" + templateName + "\"\n"));
}

// The template kind writes NAME="value" lines. Its site and installer part is made of fixed sample
// values, while the device part still comes from the image.
void tst_norvareport::templateDocument()
{
    NorvaReport report;
    report.StartDocument(NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE);
    // Neither value may show up in the result: the expected text has the placeholder for the ID
    // and a fixed sample name.
    report.Write_GeneralInfo({"42", "ignored"});
    const QByteArray image = header8107();
    report.Write_BaseSettings(reinterpret_cast<const unsigned char*>(image.constData()), quint32(image.size()));
    // A free parameter is appended as one more line. The accented letter shows that the output is
    // UTF-8: à must come out as the two bytes c3 a0.
    report.Write_Parameter(QStringLiteral("EXTRA"), QStringLiteral("città"));
    // The description appears with its plain & and <, as this kind escapes nothing here. In a C++
    // literal a hex escape swallows every hex digit after it, so text starting with 0-9 or a-f
    // right after \xa0 would need a split literal. Here a space or a backslash ends it.
    const QByteArray expected =
        "***************************************************************\n"
        "**********   INSTALLATION SITE REPORT GENERAL INFO   **********\n"
        "***************************************************************\n"
        "REPORT_DATE=\"X\"\n"
        "REPORT_TIME=\"X\"\n"
        "INSTALLATION_ID=\"**GIVE_ME_PARAMETER_VALUE**\"\n"
        "INSTALLATION_NAME=\"Installazione di prova\"\n"
        "INSTALLATION_DESCRIPTION=\"Descrizione dell'installazione\"\n"
        "INSTALLATION_COUNTRY=\"Italy\"\n"
        "INSTALLATION_CITY=\"Citt\xc3\xa0 di prova\"\n"
        "INSTALLATION_CAP=\"00000\"\n"
        "INSTALLATION_STREET=\"Via di prova 1\"\n"
        "INSTALLER_USER_ID=\"installer@example.com\"\n"
        "INSTALLER_USER_PASSWORD=\"PASSWORD\"\n"
        "# VEDERE SE E' IL CASO DI AGGIUNGERE ALTRE INFORMAZIONI PER IDENTIFICARE IL SITO DELL'INSTALLAZIONE E "
        "SOPRATTUTTO.. L'INSTALLATORE!!\n"
        "\n\n\n\n\n"
        "************\n"
        "*NEW_DEVICE*\n"
        "************\n"
        "DEVICE_MODEL_ID=\"16\"\n"
        "DEVICE_MODEL_NAME=\"8107\"\n"
        "DEVICE_MAC_ADDRESS=\"00:1A:2B:3C:4D:5E\"\n"
        "DEVICE_TYPE_NAME=\"VIDEO DOOR PANEL\"\n"
        "DEVICE_ID=\"1234\"\n"
        "DEVICE_DESCRIPTION=\"Ingresso A&B <1>\"\n"
        "DEVICE_FW_VERSION=\"2.8.0\"\n"
        "DEVICE_HW_VERSION=\"003\"\n"
        "DEVICE_IP_ADDRESS=\"192.168.1.50\"\n"
        "DEVICE_SUBNET_MASK=\"255.255.255.0\"\n"
        "DEVICE_GATEWAY_IP=\"192.168.1.1\"\n"
        "DEVICE_GATEWAY_IS_ENABLED=\"YES\"\n"
        "EXTRA=\"citt\xc3\xa0\"\n";
    QCOMPARE(masked(report.EndDocument()), expected);
}

// Byte values either side of the valid range 0 to 1, plus the largest one.
void tst_norvareport::yesNo_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "NO";
    QTest::newRow("1") << 1 << "YES";
    QTest::newRow("2") << 2 << "ERR";
    QTest::newRow("255") << 255 << "ERR";
}

void tst_norvareport::yesNo()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    QCOMPARE(NorvaReport::ByteToYesNoErr(quint8(byte)), text);
    // The two helpers part ways above 1: for byte 2 the first gives ERR, while the second gets
    // true and gives YES.
    QCOMPARE(NorvaReport::BoolToYesNo(byte != 0), byte != 0 ? QStringLiteral("YES") : QStringLiteral("NO"));
}

void tst_norvareport::saveToFile_data()
{
    // The cloud report saved under umask 022 in a folder of the test, %base, where other users planted
    // what PlantedFiles makes (rows of other users need root): by the program run as root, or for the
    // user `sudo` started it for (SUDO_UID and SUDO_GID that uid: 65534 nobody, 4321 no user of the
    // system). It holds the installer's login: the user's alone.
    QTest::addColumn<QStringList>("planted");
    // One value stands for both SUDO_UID and SUDO_GID, so a user in these rows has the same number
    // for user and group.
    QTest::addColumn<QByteArray>("sudo"); // empty: not started through sudo
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");   // empty: saved
    QTest::addColumn<QStringList>("after"); // every folder planted; the report shows as "XML"
    QTest::addColumn<QString>("owner");     // "uid:gid mode" of the file's name ("%me": the test's ids)

    // A root-only folder with a root-only file in it, used as the target of planted links. Rows
    // that include it expect the contents to stay "earlier secret/victim", which proves that
    // nothing was written through the link.
    const QStringList secret{"secret/ 0700", "secret/victim 0600"};
    // The one row that plants nothing and uses no sudo, so it runs for any user. Umask 022 alone
    // would leave a file readable by others, so mode 600 has to come from the saving code.
    QTest::newRow("a new file, the user's alone") << QStringList() << QByteArray() << "Report.xml" << QString()
                                                  << QStringList() << "%me 600";
    // The process is root here, yet the file must belong to 65534, the user it was started for.
    // Otherwise that user could not open the report in their own folder.
    QTest::newRow("sudo: the report is the user's")
        << QStringList{"nd/ 0755 65534:65534"} << QByteArray("65534") << "nd/Report.xml" << QString()
        << QStringList{"nd/Report.xml=XML"} << "65534:65534 600";
    // The link's target belongs to the very user the report is for, and saving is still refused,
    // because user 4321 made the link and so chose where the report would land. The expected
    // 4321:4321 777 describes the link itself, not own.xml.
    QTest::newRow("sudo: another user's link in a sticky folder to the user's own file")
        << QStringList{"tmp/ 1777", "nd/ 0755 65534:65534", "nd/own.xml 0644 @65534:65534",
                       "tmp/Report.xml->../nd/own.xml @4321:4321"}
        << QByteArray("65534") << "tmp/Report.xml"
        << "cannot write %base/tmp/Report.xml: %base/tmp/Report.xml is a link of the user 4321 in %base/tmp, a "
           "folder that other users can write"
        << QStringList{"nd/own.xml=earlier nd/own.xml", "tmp/Report.xml->../nd/own.xml"} << "4321:4321 777";
    // With no account for 4321 the save stops before a file appears: the owner column says none
    // and the folder stays empty. Falling back to root as owner would hide the problem.
    QTest::newRow("sudo: the user who started the program is unknown")
        << QStringList{"nd/ 0755 65534:65534"} << QByteArray("4321") << "nd/Report.xml"
        << "cannot write %base/nd/Report.xml: the user who started the program (SUDO_UID 4321) is unknown to "
           "this system"
        << QStringList() << "none";
    // Following this link as root would overwrite a file that its maker cannot even reach. Both
    // the link and the victim must be left as they were.
    QTest::newRow("sticky folder: another user's link to root's file")
        << secret + QStringList{"tmp/ 1777", "tmp/Report.xml->../secret/victim @65534:65534"} << QByteArray()
        << "tmp/Report.xml"
        << "cannot write %base/tmp/Report.xml: %base/tmp/Report.xml is a link of the user nobody in %base/tmp, a "
           "folder that other users can write"
        << QStringList{"secret/victim=earlier secret/victim", "tmp/Report.xml->../secret/victim"}
        << "65534:65534 777";
    // Writing into an existing file keeps its owner and mode, so the installer's login would end
    // up in a file that user nobody owns and everybody can read.
    QTest::newRow("sticky folder: another user's 0666 file")
        << QStringList{"tmp/ 1777", "tmp/Report.xml 0666 @65534:65534"} << QByteArray() << "tmp/Report.xml"
        << "cannot write %base/tmp/Report.xml: it is a file of the user nobody in %base/tmp, a folder that other "
           "users can write"
        << QStringList{"tmp/Report.xml=earlier tmp/Report.xml"} << "65534:65534 666";
    // The same kind of file as in the row above, but in a folder only root can write. Here it is
    // replaced instead of refused, and the new owner and mode, 0:0 600, show that the old file was
    // not merely refilled.
    QTest::newRow("another user's 0666 file in root's folder: replaced by root's own")
        << QStringList{"own/ 0755", "own/Report.xml 0666 65534:65534"} << QByteArray() << "own/Report.xml"
        << QString() << QStringList{"own/Report.xml=XML"} << "0:0 600";
    // The owner check alone would let this through, since the file is root's. The count of 2 names
    // gives it away, and the unchanged text is expected under both names because they are one
    // file.
    QTest::newRow("sticky folder: a member's hard link to root's 0660 file")
        << QStringList{"tmp/ 1777", "shared/ 0755", "shared/file 0660 0:4242",
                       "tmp/Report.xml=>shared/file @4321:4321:4242"}
        << QByteArray() << "tmp/Report.xml"
        << "cannot write %base/tmp/Report.xml: it is a file of the user root with 2 names (hard links) in "
           "%base/tmp, a folder that other users can write"
        << QStringList{"shared/file=earlier shared/file", "tmp/Report.xml=earlier shared/file"} << "0:4242 660";
    // The folder is not sticky and not open to others, but its owner can still change what is in
    // it. A link made by that owner is therefore refused just as in a shared folder.
    QTest::newRow("another user's folder: that user's link to root's file")
        << secret + QStringList{"nd/ 0755 65534:65534", "nd/Report.xml->../secret/victim @65534:65534"}
        << QByteArray() << "nd/Report.xml"
        << "cannot write %base/nd/Report.xml: %base/nd/Report.xml is a link of the user nobody in %base/nd, a "
           "folder of the user nobody"
        << QStringList{"nd/Report.xml->../secret/victim", "secret/victim=earlier secret/victim"}
        << "65534:65534 777";
}

// Runs one save and then checks five things: the message, the result, the written bytes, the state
// of the planted files, and the owner and mode of the name.
void tst_norvareport::saveToFile()
{
    QFETCH(QStringList, planted);
    QFETCH(QByteArray, sudo);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    QFETCH(QString, owner);
    // Giving files to other users takes root, so those rows are skipped for an ordinary user
    // instead of failing. Rows that only set sudo values need it too, as the report has to be
    // handed over to that user.
    if ((!planted.isEmpty() || !sudo.isEmpty()) && ::geteuid() != 0)
        QSKIP("other users' folders, files and links are made by root");
    const PlantedFiles::Folder site(planted);
    // Stops here if the planting itself failed, so that a broken setup is not mistaken for a fault
    // in saving.
    QVERIFY2(site.error().isEmpty(), qPrintable(site.error()));
    const QString base = site.base();
    const QStringList folders = site.folders();

    NorvaReport report;
    report.StartDocument(NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT);
    report.Write_GeneralInfo({"5"});
    const QString path = base + QLatin1Char('/') + file;
    if (!sudo.isEmpty()) {
        // Replaces the lookup of environment variables by a function, so the process's real
        // environment is not touched. Names other than the two get an empty value. The row's value
        // is captured by copy, so the function does not depend on a local variable.
        UserFileRights::setEnvironment([sudo](const char* name) {
            return qstrcmp(name, "SUDO_UID") == 0 || qstrcmp(name, "SUDO_GID") == 0 ? sudo : QByteArray();
        });
    }
    // The umask belongs to the whole process. It is set to a known value just for the save and put
    // back before the first QCOMPARE, which returns from the slot on failure and would otherwise
    // leave it changed for later rows.
    const mode_t umaskBefore = ::umask(022);
    QString problem;
    const bool saved = report.SaveToFile(path, &problem);
    ::umask(umaskBefore);
    // Undone before the checks for the same reason: a failing row must not pass its pretended sudo
    // user on to the next.
    UserFileRights::setEnvironment(nullptr);

    // The base folder is known only at run time, so the rows carry %base and the real path is
    // filled in here.
    message.replace(QStringLiteral("%base"), base);
    QCOMPARE(problem, message);
    // The result and the message must agree: true with an empty message, false with a text.
    QCOMPARE(saved, message.isEmpty());
    // Asked for after the save, and in refused rows as well: a failed save must leave the document
    // complete and readable.
    const QByteArray document = report.EndDocument();
    QVERIFY(document.endsWith("    <Devices/>\n</SiteReport>\n"));
    if (saved) {
        // Compared byte for byte with the object's own text, so no conversion of line ends or
        // encoding can slip in.
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), document);
    }
    // The listing is compared as a sorted list, so the rows may name their files in whatever order
    // reads best.
    after.sort();
    QCOMPARE(PlantedFiles::contents(base, folders,
                                    [&](const QByteArray& bytes) {
                                        // The report's text changes with its date and time, so a
                                        // file holding exactly this document is shown as XML.
                                        // Other contents are shown as they are, such as "earlier
                                        // nd/own.xml".
                                        return bytes == document ? QStringLiteral("XML") : QString::fromUtf8(bytes);
                                    }),
             after);
    // The real user and group are known only when the test runs, hence the %me mark in the row
    // that works for any user.
    owner.replace(QStringLiteral("%me"), QStringLiteral("%1:%2").arg(::getuid()).arg(::getgid()));
    QCOMPARE(PlantedFiles::owner(path), owner);
}

// Looks up values in kAnswer. Device indexes here count Device elements from 0, so index 1 is the
// device with ID 12, and the comment in front of it does not count.
void tst_norvareport::readAnswer()
{
    NorvaReport report;
    report.SetXmlToParse(kAnswer);
    QCOMPARE(report.Read_NumberOfDevices(), 3u);
    QCOMPARE(report.Read_SiteId(), QStringLiteral("7001"));
    // Gives 12 and not 99: the Id inside Nested lies one level deeper and comes later, so a search
    // through all levels would show up here.
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("BASE"), QStringLiteral("Id"), 1), QStringLiteral("12"));
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("BASE"), QStringLiteral("ModelId"), 2), QStringLiteral("17"));
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("BASE"), QStringLiteral("UniqueCode"), 1),
             QStringLiteral("UC00700100000012"));
    // A value the service left open comes back as the placeholder.
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("BASE"), QStringLiteral("BindingCode"), 1),
             QStringLiteral("**GIVE_ME_PARAMETER_VALUE**"));
    // Direct children only: Language inside Inputs is not the section's.
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("SPECIFIC"), QStringLiteral("Language"), 1),
             QStringLiteral("2"));
    // An unknown section name is no error, just empty text. QCOMPARE takes a null and an empty
    // QString as equal, so these checks do not tell the two apart.
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("OTHER"), QStringLiteral("Id"), 1), QString());
    QCOMPARE(report.Read_DeviceMqttParameter(QStringLiteral("BrokerIp"), 1), QStringLiteral("127.0.2.1"));
    QCOMPARE(report.Read_DeviceMqttParameter(QStringLiteral("Topic"), 1), QStringLiteral("a<b"));
    // Two ways of finding nothing: the Mqtt group exists but lacks this parameter, and device 0
    // has no SpecificSettings at all.
    QCOMPARE(report.Read_DeviceMqttParameter(QStringLiteral("BrokerListenPort"), 1), QString());
    QCOMPARE(report.Read_DeviceMqttParameter(QStringLiteral("BrokerIp"), 0), QString());
    // The last of two occurrences.
    QCOMPARE(report.Read_DeviceSipParameter(QStringLiteral("UserId"), 1), QStringLiteral("last"));
    QCOMPARE(report.Read_DeviceSipParameter(QStringLiteral("Domain"), 1), QStringLiteral("sip.test"));
    // The comment between the two buttons is not counted, and a device without an address book has
    // 0 buttons.
    QCOMPARE(report.Read_DeviceSipAddressBookButtonsCount(1), 2u);
    QCOMPARE(report.Read_DeviceSipAddressBookButtonsCount(0), 0u);
    // Three devices have indexes 0 to 2, so 3 is the first past the end. Both it and -1 give empty
    // text.
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("BASE"), QStringLiteral("Id"), 3), QString());
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("BASE"), QStringLiteral("Id"), -1), QString());
    // Another answer replaces everything read of the first.
    report.SetXmlToParse("<SiteReport><GeneralInfo/><Devices><Device><BaseSettings><Id>5</Id></BaseSettings>"
                         "</Device></Devices></SiteReport>");
    // The count drops from 3 to 1 and the site ID from 7001 to empty, as the new GeneralInfo has
    // no Site. Device 1, which had ID 12 a moment ago, is gone.
    QCOMPARE(report.Read_NumberOfDevices(), 1u);
    QCOMPARE(report.Read_SiteId(), QString());
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("BASE"), QStringLiteral("Id"), 0),
             QStringLiteral("5"));
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("BASE"), QStringLiteral("Id"), 1), QString());
    QCOMPARE(report.Read_DeviceSipAddressBookButtonsCount(1), 0u);
}

// The count follows a strict shape: root SiteReport, then GeneralInfo, then Devices directly after
// it. A document that departs from this gives 0 and not a guess.
void tst_norvareport::countDevices_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<uint>("count");
    QTest::newRow("three, a comment between")
        << QByteArray("<SiteReport><GeneralInfo/><Devices><Device/><!--x--><Device/><Device/></Devices></SiteReport>")
        << 3u;
    // The third element is a Device again but no longer counts: the run was broken by Other, so
    // the result is 1, not 2.
    QTest::newRow("counting stops at another element")
        << QByteArray("<SiteReport><GeneralInfo/><Devices><Device/><Other/><Device/></Devices></SiteReport>") << 1u;
    QTest::newRow("Devices not right after GeneralInfo")
        << QByteArray("<SiteReport><GeneralInfo/><Other/><Devices><Device/></Devices></SiteReport>") << 0u;
    QTest::newRow("another root") << QByteArray("<Report><GeneralInfo/><Devices><Device/></Devices></Report>") << 0u;
    QTest::newRow("no Devices") << QByteArray("<SiteReport><GeneralInfo/></SiteReport>") << 0u;
    // A device counts from its opening tag on. The second one is never closed, yet the result is
    // 2.
    QTest::newRow("cut inside the second device")
        << QByteArray("<SiteReport><GeneralInfo/><Devices><Device><BaseSettings/></Device><Device><BaseSett") << 2u;
    QTest::newRow("empty") << QByteArray() << 0u;
    // The rest of this document is well shaped and would count 1. The declaration alone makes the
    // whole answer read as empty.
    QTest::newRow("document type declaration")
        << QByteArray("<!DOCTYPE SiteReport [<!ENTITY e \"x\">]><SiteReport><GeneralInfo/><Devices><Device/>"
                      "</Devices></SiteReport>")
        << 0u;
}

void tst_norvareport::countDevices()
{
    QFETCH(QByteArray, answer);
    QFETCH(uint, count);
    NorvaReport report;
    report.SetXmlToParse(answer);
    // QCOMPARE needs both sides to be of one type, and the table column is uint.
    QCOMPARE(uint(report.Read_NumberOfDevices()), count);
}

void tst_norvareport::readEdgeCases_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("siteId");
    QTest::addColumn<QString>("uniqueCode"); // of device 0
    QTest::addColumn<QString>("brokerIp");   // of device 0
    QTest::newRow("Site without Id")
        << QByteArray("<SiteReport><GeneralInfo><Site><Name>n</Name></Site></GeneralInfo><Devices/></SiteReport>")
        << QString() << QString() << QString();
    // What was complete before the cut stays readable: the site ID and UniqueCode are there, and
    // the missing Mqtt group gives empty text.
    QTest::newRow("cut inside the device")
        << QByteArray("<SiteReport><GeneralInfo><Site><Id>9</Id></Site></GeneralInfo><Devices><Device><BaseSettings>"
                      "<UniqueCode>U1</UniqueCode><BindingCode>B")
        << QStringLiteral("9") << QStringLiteral("U1") << QString();
    // An Id that holds an element instead of text gives nothing, not the 9 inside it. In Mqtt the
    // first address is kept: normally the last occurrence wins, but the Topic with an element in
    // it stands between the two.
    QTest::newRow("elements where text is expected")
        << QByteArray("<SiteReport><GeneralInfo><Site><Id><b>9</b></Id></Site></GeneralInfo><Devices><Device>"
                      "<SpecificSettings><Mqtt><BrokerIp>1.2.3.4</BrokerIp><Topic><x/></Topic><BrokerIp>5.6.7.8"
                      "</BrokerIp></Mqtt></SpecificSettings></Device></Devices></SiteReport>")
        << QString() << QString() << QStringLiteral("1.2.3.4");
    // Groups nested up to four levels deep stand before the wanted value. Each has to be skipped
    // to its own closing tag, or the search would lose its level and miss UniqueCode or Mqtt.
    QTest::newRow("deep elements before the value are passed over")
        << QByteArray(
               "<SiteReport><GeneralInfo><Site><Id>9</Id></Site></GeneralInfo><Devices><Device><BaseSettings>"
               "<Inputs><Input><Id>1</Id><Action><Type>2</Type></Action></Input></Inputs>"
               "<Extra><a><b><c>d</c></b></a></Extra><UniqueCode>U2</UniqueCode></BaseSettings>"
               "<SpecificSettings><Users><User><Name>x</Name></User></Users><Mqtt><BrokerIp>1.1.1.1"
               "</BrokerIp></Mqtt></SpecificSettings></Device></Devices></SiteReport>")
        << QStringLiteral("9") << QStringLiteral("U2") << QStringLiteral("1.1.1.1");
    // The cut comes in Users, after Mqtt was closed, so an error at the end of the text must not
    // throw away values found earlier.
    QTest::newRow("cut deep inside a later group")
        << QByteArray(
               "<SiteReport><GeneralInfo><Site><Id>9</Id></Site></GeneralInfo><Devices><Device><BaseSettings>"
               "<UniqueCode>U3</UniqueCode></BaseSettings><SpecificSettings><Mqtt><BrokerIp>9.9.9.9</"
               "BrokerIp>"
               "</Mqtt><Users><User><Name><First>x")
        << QStringLiteral("9") << QStringLiteral("U3") << QStringLiteral("9.9.9.9");
    QTest::newRow("document type declaration")
        << QByteArray("<!DOCTYPE SiteReport [<!ENTITY ip \"6.6.6.6\">]><SiteReport><GeneralInfo><Site><Id>9</Id>"
                      "</Site></GeneralInfo><Devices><Device><SpecificSettings><Mqtt><BrokerIp>&ip;</BrokerIp></Mqtt>"
                      "</SpecificSettings></Device></Devices></SiteReport>")
        << QString() << QString() << QString();
}

// Asks one object for all three values in turn, so a lookup that finds nothing must not spoil the
// next one.
void tst_norvareport::readEdgeCases()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, siteId);
    QFETCH(QString, uniqueCode);
    QFETCH(QString, brokerIp);
    NorvaReport report;
    report.SetXmlToParse(answer);
    QCOMPARE(report.Read_SiteId(), siteId);
    QCOMPARE(report.Read_DeviceParameter(QStringLiteral("BASE"), QStringLiteral("UniqueCode"), 0), uniqueCode);
    QCOMPARE(report.Read_DeviceMqttParameter(QStringLiteral("BrokerIp"), 0), brokerIp);
}

// The first argument is the button's index, the second the device's. Both count nodes here, unlike
// the device index of the other readers.
void tst_norvareport::addressBookButtons()
{
    NorvaReport report;
    report.SetXmlToParse(kAnswer);
    // Indexes count child nodes: the comment between the devices is node 1, device 1 is node 2.
    QCOMPARE(report.Read_SipAddressBookButton(0, 2), (QStringList{"1", "YES", "101"}));
    // The second button is node 2 because the comment between the buttons is node 1. The lists
    // stand in parentheses since the preprocessor would otherwise split the macro's arguments at
    // their commas.
    QCOMPARE(report.Read_SipAddressBookButton(2, 2), (QStringList{"2", "NO", "102"}));
    // An index that lands on a comment, among the buttons here and among the devices in the next
    // check, gives three empty texts. The list always has three entries in these checks.
    QCOMPARE(report.Read_SipAddressBookButton(1, 2), (QStringList{"", "", ""}));
    QCOMPARE(report.Read_SipAddressBookButton(0, 1), (QStringList{"", "", ""}));
    // Indexes from outside that name no node: negative, or past the last.
    QCOMPARE(report.Read_SipAddressBookButton(-1, 2), (QStringList{"", "", ""}));
    QCOMPARE(report.Read_SipAddressBookButton(0, -1), (QStringList{"", "", ""}));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int as a
    // literal.
    QCOMPARE(report.Read_SipAddressBookButton(-2147483647 - 1, -2147483647 - 1), (QStringList{"", "", ""}));
    // This address book has nodes 0 to 2, two buttons and a comment, so 3 is the first index past
    // its end.
    QCOMPARE(report.Read_SipAddressBookButton(3, 2), (QStringList{"", "", ""}));
    QCOMPARE(report.Read_SipAddressBookButton(0, 2147483647), (QStringList{"", "", ""}));
    // A document cut right after the opening Device tag: the device has no child to look into, and
    // the answer keeps its three-entry form.
    report.SetXmlToParse("<SiteReport><Devices><Device>");
    QCOMPARE(report.Read_SipAddressBookButton(0, 0), (QStringList{"", "", ""}));
}

// Supplies main(). The moc file has to be included below because the class with Q_OBJECT is
// defined in this .cpp and not in a header.
QTEST_MAIN(tst_norvareport)
#include "tst_norvareport.moc"
