#include "norvareport.h"

#include "common/genlib_text.h"
#include "devicemodel/eeprom__base.h"
#include "platform/filesave.h"

#include <QDebug>
#include <QDomDocument>
#include <QMetaType>
#include <QXmlStreamWriter>

const char* const NorvaReport::GiveMeParameterValue = "**GIVE_ME_PARAMETER_VALUE**";

namespace {

// The program's version as the report states it.
constexpr int VersionMajor = 2;
constexpr int VersionMinor = 8;
constexpr int VersionPatch = 2;
const char* const XmlFormatVersion = "3";
const int SiteInfoCount = 9;
const quint32 DescriptionOffset = 304;

} // namespace

NorvaReport::NorvaReport(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<NorvaReport::ReportType>("ReportType");
    m_writer = std::make_unique<QXmlStreamWriter>(&m_document);
}

NorvaReport::~NorvaReport() = default;

void NorvaReport::StartDocument(ReportType type)
{
    m_type = type;
    m_document.clear();
    m_nextLocalPort = 5000;
    m_closed = false;
    // A fresh writer: nothing of an earlier document's state survives.
    m_writer = std::make_unique<QXmlStreamWriter>(&m_document);
    if (isCloud()) {
        m_writer->setAutoFormatting(true);
        m_writer->writeStartDocument(QStringLiteral("1.0"));
        m_writer->writeStartElement(QStringLiteral("SiteReport"));
    }
}

void NorvaReport::Write_GeneralInfo(QStringList siteInfo)
{
    if (siteInfo.isEmpty()) {
        qDebug() << "  REPORT CREATION  STEP 0 ATTENZIONE";
        siteInfo << QStringLiteral("0");
    }
    const int given = siteInfo.size();
    while (siteInfo.size() < SiteInfoCount)
        siteInfo << QString();
    const QString version = QStringLiteral("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionPatch);
    if (isCloud()) {
        QXmlStreamWriter& w = *m_writer;
        w.writeStartElement(QStringLiteral("GeneralInfo"));
        w.writeTextElement(QStringLiteral("TzLumaqWizardVersion"), version);
        w.writeStartElement(QStringLiteral("Report"));
        w.writeTextElement(QStringLiteral("CreationDate"), GENLIB__GetCurrentDateTimeString(QStringLiteral("yyyy-MM-dd")));
        w.writeTextElement(QStringLiteral("CreationTime"), GENLIB__GetCurrentDateTimeString(QStringLiteral("hh:mm:ss")));
        w.writeTextElement(QStringLiteral("XmlVersion"), QString::fromLatin1(XmlFormatVersion));
        w.writeEndElement();
        qDebug() << "Creating Report of Site, with ID=" << siteInfo.at(0);
        qDebug() << "NUMBER of Parameters:" << (given > 0 ? given : SiteInfoCount);
        w.writeStartElement(QStringLiteral("Site"));
        w.writeTextElement(QStringLiteral("Id"), siteInfo.at(0) == QLatin1String("0")
                                                     ? QString::fromLatin1(GiveMeParameterValue)
                                                     : siteInfo.at(0));
        const char* const siteFields[] = {"Name", "Description", "Country", "City", "CAP", "Street"};
        for (int i = 0; i < 6; ++i)
            w.writeTextElement(QLatin1String(siteFields[i]), siteInfo.at(i + 1));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Installer"));
        w.writeTextElement(QStringLiteral("UserID"), siteInfo.at(7));
        w.writeTextElement(QStringLiteral("Password"), siteInfo.at(8));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Devices"));
    } else if (m_type == REPORT_TYPE__PARAMETERS_TEMPLATE) {
        const QString stars(63, QLatin1Char('*'));
        Write_TemplateLine(stars);
        Write_TemplateLine(QStringLiteral("**********   INSTALLATION SITE REPORT GENERAL INFO   **********"));
        Write_TemplateLine(stars);
        Write_Parameter(QStringLiteral("REPORT_DATE"), GENLIB__GetCurrentDateTimeString(QStringLiteral("yyyy-MM-dd")));
        Write_Parameter(QStringLiteral("REPORT_TIME"), GENLIB__GetCurrentDateTimeString(QStringLiteral("hh:mm:ss")));
        Write_Parameter(QStringLiteral("INSTALLATION_ID"), QString::fromLatin1(GiveMeParameterValue));
        // Sample values of a template: neutral placeholders, no real account.
        Write_Parameter(QStringLiteral("INSTALLATION_NAME"), QStringLiteral("Installazione di prova"));
        Write_Parameter(QStringLiteral("INSTALLATION_DESCRIPTION"), QStringLiteral("Descrizione dell'installazione"));
        Write_Parameter(QStringLiteral("INSTALLATION_COUNTRY"), QStringLiteral("Italy"));
        Write_Parameter(QStringLiteral("INSTALLATION_CITY"), QStringLiteral("Città di prova"));
        Write_Parameter(QStringLiteral("INSTALLATION_CAP"), QStringLiteral("00000"));
        Write_Parameter(QStringLiteral("INSTALLATION_STREET"), QStringLiteral("Via di prova 1"));
        Write_Parameter(QStringLiteral("INSTALLER_USER_ID"), QStringLiteral("installer@example.com"));
        Write_Parameter(QStringLiteral("INSTALLER_USER_PASSWORD"), QStringLiteral("PASSWORD"));
        Write_TemplateLine(QStringLiteral("# VEDERE SE E' IL CASO DI AGGIUNGERE ALTRE INFORMAZIONI PER IDENTIFICARE IL "
                                          "SITO DELL'INSTALLAZIONE E SOPRATTUTTO.. L'INSTALLATORE!!"));
        for (int i = 0; i < 5; ++i)
            Write_TemplateLine(QString());
    }
}

void NorvaReport::Write_BaseSettings(const unsigned char* image, quint32 size)
{
    // The view only reads.
    eeprom__base base(const_cast<unsigned char*>(image), size);
    const QString yesNoGateway = BoolToYesNo(base.Get_BaseSettings__GatewayIpEnabled());
    if (writesElements()) {
        QXmlStreamWriter& w = *m_writer;
        const quint16 model = base.Get_BaseSettings__ModelId();
        w.writeStartElement(QStringLiteral("BaseSettings"));
        w.writeTextElement(QStringLiteral("ModelId"), QString::number(model));
        w.writeTextElement(QStringLiteral("ModelName"),
                           model == 26 ? QStringLiteral("8106") : base.Get_BaseSettings__ModelName());
        w.writeTextElement(QStringLiteral("TypeName"), base.Get_BaseSettings__TypeName());
        w.writeTextElement(QStringLiteral("MacAddress"), base.Get_BaseSettings__MacAddress_Str());
        w.writeTextElement(QStringLiteral("Id"), QString::number(base.Get_BaseSettings__Id()));
        w.writeTextElement(QStringLiteral("Description"), base.Get_StringFromEEPROM(DescriptionOffset));
        w.writeTextElement(QStringLiteral("FirmwareVersion"), base.Get_BaseSettings__FirmwareVersion_Str());
        w.writeTextElement(QStringLiteral("HardwareVersion"), base.Get_BaseSettings__HardwareVersion_Str());
        w.writeTextElement(QStringLiteral("IpAddress"), base.Get_BaseSettings__IpAddress_Str());
        w.writeTextElement(QStringLiteral("SubnetMask"), base.Get_BaseSettings__SubnetMask_Str());
        w.writeTextElement(QStringLiteral("GatewayIp"), base.Get_BaseSettings__GatewayIp_Str());
        w.writeTextElement(QStringLiteral("GatewayIpEnabled"), yesNoGateway);
        w.writeComment(QStringLiteral("NOTA: il parametro GatewayIpEnabled viene ignorato a partire dalla versione "
                                      "fw 1.1.0 del 8107 e 8102"));
        w.writeTextElement(QStringLiteral("Dns1"), base.Get_BaseSettings__Dns1_Str());
        w.writeTextElement(QStringLiteral("Dns2"), base.Get_BaseSettings__Dns2_Str());
        w.writeComment(QStringLiteral("NOTA: IL PARAMETRO DNS1 E 2 SONO STATI INTRODOTTI NEL FIRMWARE 2.1.1 DEL "
                                      "8107/8102 E 1.2.1 DEL 8113, IN TUTTI GLI ALTRI DISPOSITIVO E' GIA' PRESENTE "
                                      "DALLA PRIMA VERSIONE FW"));
        w.writeTextElement(QStringLiteral("UniqueCode"), QString::fromLatin1(GiveMeParameterValue));
        w.writeTextElement(QStringLiteral("BindingCode"), QString::fromLatin1(GiveMeParameterValue));
        w.writeEndElement();
    } else if (m_type == REPORT_TYPE__PARAMETERS_TEMPLATE) {
        Write_TemplateLine(QStringLiteral("************"));
        Write_TemplateLine(QStringLiteral("*NEW_DEVICE*"));
        Write_TemplateLine(QStringLiteral("************"));
        Write_Parameter(QStringLiteral("DEVICE_MODEL_ID"), QString::number(base.Get_BaseSettings__ModelId()));
        Write_Parameter(QStringLiteral("DEVICE_MODEL_NAME"), base.Get_BaseSettings__ModelName());
        Write_Parameter(QStringLiteral("DEVICE_MAC_ADDRESS"), base.Get_BaseSettings__MacAddress_Str());
        Write_Parameter(QStringLiteral("DEVICE_TYPE_NAME"), base.Get_BaseSettings__TypeName());
        Write_Parameter(QStringLiteral("DEVICE_ID"), QString::number(base.Get_BaseSettings__Id()));
        Write_Parameter(QStringLiteral("DEVICE_DESCRIPTION"), base.Get_StringFromEEPROM(DescriptionOffset));
        Write_Parameter(QStringLiteral("DEVICE_FW_VERSION"), base.Get_BaseSettings__FirmwareVersion_Str());
        Write_Parameter(QStringLiteral("DEVICE_HW_VERSION"), base.Get_BaseSettings__HardwareVersion_Str());
        Write_Parameter(QStringLiteral("DEVICE_IP_ADDRESS"), base.Get_BaseSettings__IpAddress_Str());
        Write_Parameter(QStringLiteral("DEVICE_SUBNET_MASK"), base.Get_BaseSettings__SubnetMask_Str());
        Write_Parameter(QStringLiteral("DEVICE_GATEWAY_IP"), base.Get_BaseSettings__GatewayIp_Str());
        Write_Parameter(QStringLiteral("DEVICE_GATEWAY_IS_ENABLED"), yesNoGateway);
    }
}

void NorvaReport::Write_Parameter(const QString& name, const QString& value)
{
    if (m_type == REPORT_TYPE__PARAMETERS_TEMPLATE)
        Write_TemplateLine(name + QStringLiteral("=\"") + value + QLatin1Char('"'));
    else if (isCloud())
        m_writer->writeTextElement(name, value);
}

void NorvaReport::Write_TemplateLine(const QString& text)
{
    if (m_type != REPORT_TYPE__PARAMETERS_TEMPLATE)
        return;
    // The writer's own output (comments) and these lines share the text, in order.
    m_writer->device()->write(text.toUtf8() + '\n');
}

QString NorvaReport::BoolToYesNo(bool value)
{
    return value ? QStringLiteral("YES") : QStringLiteral("NO");
}

QString NorvaReport::ByteToYesNoErr(quint8 value)
{
    return value == 1 ? QStringLiteral("YES") : value == 0 ? QStringLiteral("NO") : QStringLiteral("ERR");
}

void NorvaReport::closeDocument()
{
    if (m_closed)
        return;
    m_closed = true;
    if (isCloud())
        m_writer->writeEndDocument();
}

QByteArray NorvaReport::EndDocument()
{
    closeDocument();
    return m_document;
}

bool NorvaReport::SaveToFile(const QString& path, QString* problem)
{
    closeDocument();
    // The cloud report holds the installer's login: the user's alone. The other kinds have no fixed
    // beginning.
    const FileSave::Kind kind{isCloud() ? QByteArrayLiteral("<?xml") : QByteArray(), FileSave::Rights::User,
                              0600};
    QString why;
    const bool saved = FileSave::write(path, m_document, kind, &why);
    if (!saved)
        qDebug().noquote() << "ERROR IN NorvaReport::SaveToFile:" << why;
    if (problem)
        *problem = why;
    return saved;
}
