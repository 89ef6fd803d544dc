// Copy rules of the video intercoms (8113, 8114, 8115, 8116, 8117) and the audio intercom 8118.
// Their files come from the source device for each target and are written before the image; the
// address books and action files are adjusted on the way so that no target calls itself.
#include "copyrules_sections.h"

#include "devicemodel/eeprom_audio_intercom.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"

#include <QCoreApplication>

#include <memory>
#include <type_traits>

namespace CopyRules {

namespace {

enum class Rule
{
    Intercoms,
    WebService,
    AudioSettings,
    SIPSettings,
    Others,
    Buttons,
    IO,
    ThermostatHeating,
    ThermostatCooling,
    Ringtone,
    Cameras,
    Service,
    ClearSipAccount, // 8118: every target leaves the copy without a SIP account
};

// One rule in a model's order, with the target firmware it needs (0.0.0: none).
struct Step
{
    Rule rule;
    unsigned char major = 0;
    unsigned char minor = 0;
    unsigned char patch = 0;
};

const QVector<Step>& orderOf(Family family)
{
    static const QVector<Step> intercom{
        {Rule::Intercoms},   {Rule::AudioSettings},     {Rule::SIPSettings}, {Rule::Others}, {Rule::Buttons},
        {Rule::IO, 1, 2, 1}, {Rule::Ringtone, 1, 2, 1}, {Rule::Cameras},     {Rule::Service}};
    static const QVector<Step> intercom8116{{Rule::WebService},
                                            {Rule::AudioSettings},
                                            {Rule::Others},
                                            {Rule::Buttons},
                                            {Rule::IO, 1, 2, 0},
                                            {Rule::ThermostatHeating, 1, 2, 0},
                                            {Rule::ThermostatCooling, 1, 2, 0},
                                            {Rule::Ringtone, 1, 2, 0},
                                            {Rule::Cameras},
                                            {Rule::Service}};
    static const QVector<Step> intercom8117{{Rule::Intercoms},
                                            {Rule::WebService},
                                            {Rule::AudioSettings},
                                            {Rule::Others},
                                            {Rule::Buttons},
                                            {Rule::IO, 1, 2, 1},
                                            {Rule::ThermostatHeating, 1, 4, 0},
                                            {Rule::ThermostatCooling, 1, 4, 0},
                                            {Rule::Ringtone, 1, 2, 1},
                                            {Rule::Cameras},
                                            {Rule::Service}};
    static const QVector<Step> audio8118{
        {Rule::AudioSettings}, {Rule::Others},      {Rule::Buttons},        {Rule::IO},
        {Rule::Ringtone},      {Rule::SIPSettings}, {Rule::ClearSipAccount}};
    static const QVector<Step> none;
    switch (family) {
    case Family::Intercom:
        return intercom;
    case Family::Intercom8116:
        return intercom8116;
    case Family::Intercom8117:
        return intercom8117;
    case Family::AudioIntercom8118:
        return audio8118;
    default:
        return none;
    }
}

bool flagOf(Rule rule, const Flags& f)
{
    switch (rule) {
    case Rule::Intercoms:
        return f.Intercoms;
    case Rule::WebService:
        return f.WebService;
    case Rule::AudioSettings:
        return f.AudioSettings;
    case Rule::SIPSettings:
        return f.SIPSettings;
    case Rule::Others:
        return f.Others;
    case Rule::Buttons:
        return f.Buttons;
    case Rule::IO:
        return f.IO;
    case Rule::ThermostatHeating:
        return f.ThermostatHeating;
    case Rule::ThermostatCooling:
        return f.ThermostatCooling;
    case Rule::Ringtone:
        return f.Ringtone;
    case Rule::Cameras:
        return f.Cameras;
    case Rule::Service:
        return f.Service;
    case Rule::ClearSipAccount:
        return true;
    }
    return false;
}

bool runs(const Step& step, const Flags& flags, const Firmware& target)
{
    return flagOf(step.rule, flags) && target.atLeast(step.major, step.minor, step.patch);
}

QStringList buttonFiles(Family family)
{
    const QStringList buttons = family == Family::AudioIntercom8118
                                    ? QStringList{"key", "s1", "s2", "s3", "s4"}
                                    : QStringList{"answer", "key", "privacy", "service"};
    QStringList out;
    for (const QString& b : buttons)
        out << QStringLiteral("action_settings__button_%1__short_pressure__conversation_and_ringing_state")
                   .arg(b)
            << QStringLiteral("action_settings__button_%1__short_pressure__standby_state").arg(b);
    return out;
}

const QStringList kInputActionFiles{
    QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
    QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
    QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
    QStringLiteral("action_settings__in2__status_changed_to_on__standby_state")};

// The files a rule carries, in order, and how each is adjusted on the way.
struct RuleFile
{
    QString name;
    bool action = false; // an action file: DisableActionTargetingDevice
    BookAdjustment book = BookAdjustment::None;
};

QVector<RuleFile> filesOf(Rule rule, Family family)
{
    QVector<RuleFile> out;
    switch (rule) {
    case Rule::Intercoms:
        out.append({QStringLiteral("address_book__intercoms"), false, BookAdjustment::RemoveOwnRow});
        break;
    case Rule::WebService:
        out.append({QStringLiteral("address_book__integrations"), false, BookAdjustment::None});
        break;
    case Rule::Buttons:
        for (const QString& name : buttonFiles(family))
            out.append({name, true, BookAdjustment::None});
        break;
    case Rule::IO:
        for (const QString& name : kInputActionFiles)
            out.append({name, true, BookAdjustment::None});
        break;
    case Rule::ThermostatHeating:
        out.append(
            {QStringLiteral("address_book__thermostat_heat"), false, BookAdjustment::RemoveLocalOutputs});
        break;
    case Rule::ThermostatCooling:
        out.append(
            {QStringLiteral("address_book__thermostat_cold"), false, BookAdjustment::RemoveLocalOutputs});
        break;
    case Rule::Cameras:
        out.append({QStringLiteral("address_book__cameras"), false, BookAdjustment::None});
        break;
    case Rule::Service:
        out.append({QStringLiteral("address_book__outputs"), false, BookAdjustment::None});
        break;
    default:
        break;
    }
    return out;
}

template <typename M> constexpr bool kVideo = std::is_base_of<VideoIntercomFields, M>::value;
template <typename M> constexpr bool kSip = std::is_base_of<eeprom__section_sip_settings, M>::value;
template <typename M> constexpr bool kCodec = std::is_base_of<eeprom__section_sip_settings_codec, M>::value;

void copyOutput(const eeprom__section_output_settings& s, eeprom__section_output_settings& t)
{
    t.Set_OutputSettings__Mode(s.Get_OutputSettings__Mode());
    t.Set_OutputSettings__ClosingTime(s.Get_OutputSettings__ClosingTime());
    t.Set_OutputSettings__CloseCallingAfterRelayActivationTime(
        s.Get_OutputSettings__CloseCallingAfterRelayActivationTime());
    t.Set_OutputSettings__Name(s.Get_OutputSettings__Name());
    t.Set_OutputSettings__IsRemotized(s.Get_OutputSettings__IsRemotized());
    t.Set_OutputSettings__RemoteDeviceToTrigId(s.Get_OutputSettings__RemoteDeviceToTrigId());
    unsigned char ip[4];
    s.Get_OutputSettings__RemoteDeviceToTrigIp(ip);
    t.Set_OutputSettings__RemoteDeviceToTrigIp(ip);
    t.Set_OutputSettings__RemoteDeviceToTrigRelayId(s.Get_OutputSettings__RemoteDeviceToTrigRelayId());
    t.Set_OutputSettings__RingToneRepeaterModeNumberOfPulses(
        s.Get_OutputSettings__RingToneRepeaterModeNumberOfPulses());
}

void copyRingtoneRepeater(const eeprom__section_ringtone_repeater_settings& s,
                          eeprom__section_ringtone_repeater_settings& t)
{
    t.Set_RingtoneRepeaterSettings__DeviceId(s.Get_RingtoneRepeaterSettings__DeviceId());
    unsigned char ip[4];
    s.Get_RingtoneRepeaterSettings__DeviceIpAddress(ip);
    t.Set_RingtoneRepeaterSettings__DeviceIpAddress(ip);
    t.Set_RingtoneRepeaterSettings__Mode(s.Get_RingtoneRepeaterSettings__Mode());
    t.Set_RingtoneRepeaterSettings__OutputId(s.Get_RingtoneRepeaterSettings__OutputId());
}

template <typename M> class IntercomCopy
{
public:
    IntercomCopy(Family family, const Input& input)
        : m_family(family), m_in(input), m_flags(flagsOf(family, input.options)), m_s(std::make_unique<M>()),
          m_t(std::make_unique<M>())
    {
    }

    Plan run()
    {
        if (!loadImage(*m_s, m_in.sourceImage) || !loadImage(*m_t, m_in.targetImage)) {
            m_plan.error =
                QCoreApplication::translate("CopyRules", "A settings image has not the size of its model.");
            return m_plan;
        }
        m_plan.cloudLinked = m_s->Get_NorvaCloudSettings__Linked() || m_t->Get_NorvaCloudSettings__Linked();
        m_fwT = Firmware::of(*m_t);
        copyNetworkSettings(*m_s, *m_t);
        for (const Step& step : orderOf(m_family)) {
            if (!runs(step, m_flags, m_fwT))
                continue;
            apply(step.rule);
            for (const RuleFile& file : filesOf(step.rule, m_family)) {
                if (!carry(file))
                    return m_plan;
            }
        }
        m_plan.targetImage = imageBytes(*m_t);
        // The first 32 KB hold every field these rules change; the rest of a 128 KB image stays.
        m_plan.bytesToWrite = 32768;
        return m_plan;
    }

private:
    bool carry(const RuleFile& file)
    {
        const SourceFile* source = findFile(m_in.sourceFiles, file.name);
        if (!source) {
            m_plan.error =
                QCoreApplication::translate("CopyRules", "The file %1 was not read from the source device.")
                    .arg(file.name);
            return false;
        }
        QByteArray content = source->content;
        QString why;
        const bool adjusted = file.action ? adjustActionFile(&content, m_in.targetId, m_in.targetIp, &why)
                                          : adjustAddressBook(&content, file.book, m_in.targetId, &why);
        if (!adjusted) {
            m_plan.error =
                QCoreApplication::translate("CopyRules", "The file %1 of the source device is damaged: %2")
                    .arg(file.name, why);
            return false;
        }
        m_plan.beforeImage.append({file.name, content});
        return true;
    }

    void apply(Rule rule)
    {
        M& s = *m_s;
        M& t = *m_t;
        switch (rule) {
        case Rule::AudioSettings:
            copyAudio();
            break;
        case Rule::SIPSettings:
            if constexpr (kSip<M>) {
                if constexpr (kCodec<M>)
                    copyCodecs(s, t, false);
                copyDtmf(s, t);
                copySip(s, t);
                const bool preview =
                    m_family == Family::AudioIntercom8118 ? m_fwT.atLeast(1, 3, 0) : m_fwT.atLeast(2, 2, 0);
                if (preview)
                    t.Set_SipSettings__MediaPreviewIsEnabled(s.Get_SipSettings__MediaPreviewIsEnabled());
                clearSipAccount(t);
            }
            break;
        case Rule::ClearSipAccount:
            if constexpr (kSip<M>)
                clearSipAccount(t);
            break;
        case Rule::Others:
            copyOthers();
            break;
        case Rule::IO:
            if constexpr (kVideo<M>) {
                copyOutput(*s.OUT1, *t.OUT1);
                copyOutput(*s.OUT2, *t.OUT2);
            }
            copyInput(*s.IN1, *t.IN1);
            copyInput(*s.IN2, *t.IN2);
            break;
        case Rule::Ringtone:
            if constexpr (kVideo<M>)
                t.Set_RingMelodyIndex(s.Get_RingMelodyIndex());
            copyRingtoneRepeater(s, t);
            break;
        default:
            break; // rules that only carry files
        }
    }

    void copyAudio()
    {
        M& s = *m_s;
        M& t = *m_t;
        if constexpr (kVideo<M>) {
            t.Set_NoiseAttenuation(s.Get_NoiseAttenuation() ? 1 : 0);
            t.Set_StartMuteAudioFromMeInCameraRecall(s.Get_StartMuteAudioFromMeInCameraRecall() ? 1 : 0);
            t.Set_NumberOfRings(s.Get_NumberOfRings());
            t.Set_RingMelodyIndex(s.Get_RingMelodyIndex());
            if (m_family == Family::Intercom8116) {
                // Intercom and local ringtone, which have no accessors of their own.
                for (uint32_t offset : {11759u, 11758u})
                    t.Set_ByteOnEEPROM(offset, s.Get_ByteFromEEPROM(offset));
            }
            t.Set_RingingMaxTime(s.Get_RingingMaxTime());
            if (m_family != Family::Intercom)
                t.Set_PrivacyModeTime(s.Get_PrivacyModeTime());
        } else {
            t.Set_RingMelodyIndex(s.Get_RingMelodyIndex());
            t.Set_RingingMaxTime(s.Get_RingingMaxTime());
            t.Set_NoiseAttenuation(s.Get_NoiseAttenuation() ? 1 : 0);
            t.Set_NumberOfRings(s.Get_NumberOfRings());
            t.Set_PrivacyModeTime(s.Get_PrivacyModeTime());
        }
    }

    void copyOthers()
    {
        M& s = *m_s;
        M& t = *m_t;
        if constexpr (kVideo<M>) {
            t.Set_AdminPassword(s.Get_AdminPassword());
            const uint16_t modelId =
                m_family == Family::Intercom ? s.Get_BaseSettings__ModelId() : t.Get_BaseSettings__ModelId();
            if (modelId == 17 || modelId == 19 || modelId == 21 || modelId == 24) {
                t.Set_DeviceLanguageIdx(s.Get_DeviceLanguageIdx());
                t.Set_UiStyle(s.Get_UiStyle());
            }
            copyNetworkAdvanced(s, t);
        } else {
            copyNetworkAdvanced(s, t);
            t.Set_AdminPassword(s.Get_AdminPassword());
        }
    }

    Family m_family;
    const Input& m_in;
    Flags m_flags;
    std::unique_ptr<M> m_s;
    std::unique_ptr<M> m_t;
    Firmware m_fwT;
    Plan m_plan;
};

} // namespace

QStringList intercomSourceFiles(Family family, const Flags& flags, const Firmware& targetFirmware)
{
    QStringList names;
    for (const Step& step : orderOf(family)) {
        if (!runs(step, flags, targetFirmware))
            continue;
        for (const RuleFile& file : filesOf(step.rule, family))
            names << file.name;
    }
    return names;
}

Plan planIntercom(Family family, const Input& input)
{
    switch (family) {
    case Family::Intercom:
        return IntercomCopy<Eeprom_Intercom>(family, input).run();
    case Family::Intercom8116:
        return IntercomCopy<Eeprom_Intercom_8116>(family, input).run();
    case Family::Intercom8117:
        return IntercomCopy<Eeprom_Intercom_8117>(family, input).run();
    case Family::AudioIntercom8118:
        return IntercomCopy<Eeprom_Audio_Intercom>(family, input).run();
    default:
        return Plan();
    }
}

} // namespace CopyRules
