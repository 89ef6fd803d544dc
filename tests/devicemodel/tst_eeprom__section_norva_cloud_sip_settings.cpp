#include "devicemodel/eeprom__section_norva_cloud_sip_settings.h"
#include "sipaccountcases.h"

#include <QtTest>

using namespace SectionCheck;

namespace {

constexpr int kSize = 32768;
constexpr int kSection = 6064;

using Section = eeprom__section_norva_cloud_sip_settings;

const SipAccountCases::Layout kAccount{0, 80, 160, 240, 256, 258, 260, 262, 264, 272, 352, 80};

} // namespace

class tst_eeprom__section_norva_cloud_sip_settings : public QObject
{
    Q_OBJECT

private slots:
    void writes_data() { SipAccountCases::addWriteRows(kAccount); }
    void writes();
    void reads_data() { SipAccountCases::addReadRows(kAccount); }
    void reads();
};

void tst_eeprom__section_norva_cloud_sip_settings::writes()
{
    checkFieldWrite<Section>(kSize, kSection, [](Section& s, const QString& field, const QString& value) {
        if (field == "userId")
            s.Set_NorvaCloudSipSettings__UserId(value);
        else if (field == "password")
            s.Set_NorvaCloudSipSettings__UserPassword(value);
        else if (field == "domain")
            s.Set_NorvaCloudSipSettings__Domain(value);
        else if (field == "auth")
            s.Set_NorvaCloudSipSettings__AuthorizationName(value);
        else if (field == "serverIp")
            s.Set_NorvaCloudSipSettings__ServerIpAddress(value);
        else if (field == "serverPort")
            s.Set_NorvaCloudSipSettings__ServerListenPort(uint16_t(value.toUInt()));
        else if (field == "localSipPort")
            s.Set_NorvaCloudSipSettings__LocalSipPort(uint16_t(value.toUInt()));
        else if (field == "expiry")
            s.Set_NorvaCloudSipSettings__RegisterExpireTimeInMinutes(uchar(value.toUInt()));
        else if (field == "rtpAudio")
            s.Set_NorvaCloudSipSettings__LocalRtpAudioPort(uint16_t(value.toUInt()));
        else if (field == "rtpVideo")
            s.Set_NorvaCloudSipSettings__LocalRtpVideoPort(uint16_t(value.toUInt()));
        else if (field == "client")
            s.Set_NorvaCloudSipSettings__ClientIsEnabled(value == "1");
        else
            QFAIL("unknown field");
    });
}

void tst_eeprom__section_norva_cloud_sip_settings::reads()
{
    checkFieldRead<Section>(kSize, kSection, [](const Section& s, const QString& field) -> QString {
        if (field == "userId")
            return s.Get_NorvaCloudSipSettings__UserId();
        if (field == "password")
            return s.Get_NorvaCloudSipSettings__UserPassword();
        if (field == "domain")
            return s.Get_NorvaCloudSipSettings__Domain();
        if (field == "auth")
            return s.Get_NorvaCloudSipSettings__AuthorizationName();
        if (field == "serverIp")
            return s.Get_NorvaCloudSipSettings__ServerIpAddress();
        if (field == "serverPort")
            return s.Get_NorvaCloudSipSettings__ServerListenPort();
        if (field == "localSipPort")
            return s.Get_NorvaCloudSipSettings__LocalSipPort();
        if (field == "expiry")
            return s.Get_NorvaCloudSipSettings__RegisterExpireTimeInMinutes();
        if (field == "rtpAudio")
            return s.Get_NorvaCloudSipSettings__LocalRtpAudioPort();
        if (field == "rtpVideo")
            return s.Get_NorvaCloudSipSettings__LocalRtpVideoPort();
        if (field == "client")
            return boolText(s.Get_NorvaCloudSipSettings__ClientIsEnabled());
        return QString();
    });
}

QTEST_APPLESS_MAIN(tst_eeprom__section_norva_cloud_sip_settings)
#include "tst_eeprom__section_norva_cloud_sip_settings.moc"
