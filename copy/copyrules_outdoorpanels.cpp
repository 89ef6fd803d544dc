// Copy rules of the outdoor panels 8107, 8109, 8101, 8102V and 8106V. Everything a rule does not
// name keeps the target's own value; the cloud settings never come from the source.
#include "copyrules_sections.h"

#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "devicemodel/outdoorpanelbuttontables.h"

#include <QCoreApplication>

#include <cstring>
#include <memory>
#include <type_traits>

namespace CopyRules {

namespace {

using Tables = OutdoorPanelButtonTables;

// A firmware gate of one rule: never (the model has no such rule), always, or a minimum version of
// the source's or of the target's firmware.
struct Gate
{
    // Source and Target compare three numbers, the MajorMinor kinds only the first two, so a patch
    // number stored with those has no effect.
    enum Kind
    {
        Never,
        Always,
        Source,
        Target,
        SourceMajorMinor,
        TargetMajorMinor,
    };
    // A Gate left at its defaults is closed, so a rule without an explicit gate copies nothing.
    Kind kind = Never;
    unsigned char major = 0;
    unsigned char minor = 0;
    unsigned char patch = 0;

    // Both versions are passed in, but a gate looks at no more than one of them. With fwT(2, 4,
    // 0), a target at 2.3.9 keeps the rule closed however new the source is.
    bool holds(const Firmware& source, const Firmware& target) const
    {
        switch (kind) {
        case Never:
            return false;
        case Always:
            return true;
        case Source:
            return source.atLeast(major, minor, patch);
        case Target:
            return target.atLeast(major, minor, patch);
        case SourceMajorMinor:
            return source.atLeastMajorMinor(major, minor);
        case TargetMajorMinor:
            return target.atLeastMajorMinor(major, minor);
        }
        // Reached only if kind holds a value outside the enum; the gate then counts as closed.
        return false;
    }
};

constexpr Gate kNever{Gate::Never, 0, 0, 0};
constexpr Gate kAlways{Gate::Always, 0, 0, 0};
// Gate on the source's version, for rules where it matters whether the source's firmware is new
// enough. fwT below asks the same of the target.
constexpr Gate fwS(unsigned char a, unsigned char b, unsigned char c)
{
    return Gate{Gate::Source, a, b, c};
}
constexpr Gate fwT(unsigned char a, unsigned char b, unsigned char c)
{
    return Gate{Gate::Target, a, b, c};
}
// The patch is stored as 0 and never compared; holds() passes on only major and minor.
constexpr Gate fwSMajorMinor(unsigned char a, unsigned char b)
{
    return Gate{Gate::SourceMajorMinor, a, b, 0};
}

// The gates of each model, one row per rule of the rule table.
struct PanelGates
{
    // Reported by run() as the number of bytes to write. It is not used to check or size the image
    // itself.
    uint32_t imageBytes;
    Gate wiegand;       // 8109 and 8101 also need an RFID reader on both panels
    Gate outcomingCall; // the file action_settings__outcoming_call_started
    Gate rfidReader;    // reader settings and the users and tags files (both panels need a reader)
    // Read by copyButtons() alone. The apartment models move their cascade data as a file under
    // the Apt flag, without this gate.
    Gate cascade;       // cascade rows of the buttons
    // Covers the inputs only; the relay settings copied by the same method do not wait for it.
    Gate inputs;        // inputs and their action files
    Gate http;
    Gate sip;
    Gate rtsp;
    // Checked inside the SIP rule, so it has an effect only when the SIPSettings flag is set and
    // the sip gate holds as well.
    Gate mediaPreview;
    Gate voiceLanguage; // part of Others
    Gate enterButton;   // part of Others (8102, 8106)
    Gate displayLanguage;
};

// The rows live in function statics, so the returned reference stays valid for the whole run of
// the program and PanelCopy can keep it as a member.
const PanelGates& gatesOf(Family family)
{
    // The values are positional and must follow the field order of PanelGates. Reading this row:
    // wiegand never, outcomingCall from source 2.6.0, rfidReader from target 2.2.0, cascade from
    // target 2.1.2, inputs from target 2.4.0. A field inserted in the middle of the struct shifts
    // the gates after it in every row, and since they share one type the compiler does not notice.
    static const PanelGates g8107{32768,        kNever,       fwS(2, 6, 0),        fwT(2, 2, 0),
                                  fwT(2, 1, 2), fwT(2, 4, 0), fwT(2, 2, 0),        fwT(2, 1, 2),
                                  fwT(2, 2, 0), fwT(2, 7, 0), fwSMajorMinor(2, 3), kNever,
                                  kNever};
    static const PanelGates g8109{131072,  fwS(1, 2, 0), fwT(1, 2, 0), kAlways, kAlways, kAlways, kAlways,
                                  kAlways, kAlways,      fwT(1, 3, 0), kAlways, kNever,  kNever};
    // Same gates as the 8109 row except rtsp, which is closed here.
    static const PanelGates g8101{131072,  fwS(1, 2, 0), fwT(1, 2, 0), kAlways, kAlways, kAlways, kAlways,
                                  kAlways, kNever,       fwT(1, 3, 0), kAlways, kNever,  kNever};
    // Most gates of this model look at the source's version; mediaPreview is the one that looks at
    // the target's.
    static const PanelGates g8102{32768,
                                  fwS(2, 4, 0),
                                  fwS(2, 6, 0),
                                  kNever,
                                  kNever,
                                  fwS(2, 4, 0),
                                  fwS(2, 2, 0),
                                  fwS(2, 1, 2),
                                  fwS(2, 2, 0),
                                  fwT(2, 7, 0),
                                  fwSMajorMinor(2, 3),
                                  fwSMajorMinor(2, 3),
                                  fwSMajorMinor(2, 3)};
    static const PanelGates g8106{131072,  kAlways, kAlways,      kNever,  kNever,  kAlways, kAlways,
                                  kAlways, kAlways, fwT(1, 1, 0), kAlways, kAlways, kNever};
    switch (family) {
    case Family::Pdc8109:
        return g8109;
    case Family::Pdc8101:
        return g8101;
    case Family::Pdc8102:
        return g8102;
    case Family::Pdc8106:
        return g8106;
    // Any other family gets the 8107 row. planOutdoorPanel() passes on just the five panel
    // families, so in this file the default serves 8107.
    default:
        return g8107;
    }
}

const QString kOutcomingCall = QStringLiteral("action_settings__outcoming_call_started");
// The four names act as a filter on the source's file list. Their number is also the 4 that
// copyInputsAndOutputs() adds to stepsNotDone when the inputs gate is closed, so the two have to
// change together.
const QStringList kInputActionFiles{
    QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
    QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
    QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
    QStringLiteral("action_settings__in2__status_changed_to_on__standby_state")};

// These constants tell at compile time which sections a model class inherits. Used with if
// constexpr, they keep calls to getters and setters a model lacks from being instantiated; a plain
// if would not compile for that model.
template <typename M> constexpr bool kInterface = std::is_base_of<Eeprom_OutdoorPanel, M>::value;
template <typename M> constexpr bool kCallButtons = std::is_base_of<OutdoorPanelCallButtons, M>::value;
template <typename M> constexpr bool kApartments = std::is_base_of<OutdoorPanelApartmentCalls, M>::value;
template <typename M>
constexpr bool kCamera = std::is_base_of<eeprom__section_camera_advanced_settings, M>::value;
template <typename M> constexpr bool kCodec = std::is_base_of<eeprom__section_sip_settings_codec, M>::value;
template <typename M> constexpr bool kRtsp = std::is_base_of<eeprom__section_rtsp_server_settings, M>::value;
template <typename M> constexpr bool kWiegand = std::is_base_of<eeprom__section_wiegand_settings, M>::value;

// One target of one panel model: the source and the target image as objects of the model's class,
// the files to write and the steps the estimate counted but this target will not take.
template <typename M> class PanelCopy
{
public:
    // Only prepares: the two model objects hold no panel data and the firmware versions are not
    // known until run() has loaded the images.
    PanelCopy(Family family, const Input& input)
        : m_family(family), m_in(input), m_flags(flagsOf(family, input.options)), m_gates(gatesOf(family)),
          m_s(std::make_unique<M>()), m_t(std::make_unique<M>())
    {
    }

    // Meant for one call per object, because m_plan and m_after only grow and a second call would
    // append the files again. The rules change m_t in memory and collect files; the image is taken
    // from m_t at the end.
    Plan run()
    {
        // Both images must load before anything is read from them. On failure the plan goes back
        // with the error text and without an image or files.
        if (!loadImage(*m_s, m_in.sourceImage) || !loadImage(*m_t, m_in.targetImage)) {
            m_plan.error =
                QCoreApplication::translate("CopyRules", "A settings image has not the size of its model.");
            return m_plan;
        }
        M& s = *m_s;
        M& t = *m_t;
        // One linked panel, source or target, is enough to set this.
        m_plan.cloudLinked = s.Get_NorvaCloudSettings__Linked() || t.Get_NorvaCloudSettings__Linked();
        // Must come before the first holds(), since the gates compare these two members.
        m_fwS = Firmware::of(s);
        m_fwT = Firmware::of(t);

        // Has no option flag or gate in front of it, so it runs for every plan.
        copyNetworkSettings(s, t);
        if (m_flags.VideoQuality)
            copyVideoQuality();
        if (m_flags.Levels)
            copyLevels();
        if (m_flags.CameraSettings)
            copyCamera();
        if (m_flags.HomeScreen)
            copyHomeScreen();
        // The Others rule has two places in the sequence: here for models with apartments, and
        // after the outgoing call file for models with call buttons. The plain if compiles for
        // every model because copyOthers() sorts out the differences itself.
        if (m_flags.Others && kApartments<M>)
            copyOthers();
        if (m_flags.Wiegand)
            copyWiegand();
        // This is the first file put into beforeImage; the input action files follow it when
        // copyInputsAndOutputs() runs later.
        if (m_flags.OutcomingCall && holds(m_gates.outcomingCall))
            writeNow(kOutcomingCall);
        if (m_flags.Others && kCallButtons<M>)
            copyOthers();
        if (m_flags.Buttons)
            copyButtons();
        // Called without a flag check here because the method looks at the RFID and Users flags
        // itself. It does nothing on models without call buttons, just as copyKeypadTables() does
        // nothing on models without apartments.
        copyRfidReader();
        copyKeypadTables();
        if (m_flags.IO)
            copyInputsAndOutputs();
        if (m_flags.HTTP && holds(m_gates.http))
            copyHttp();
        if (m_flags.SIPSettings && holds(m_gates.sip))
            copySipSettings();
        if (m_flags.RTSP && holds(m_gates.rtsp))
            copyRtsp();

        // Taken after the last rule, since a setter called on t later than this would not reach
        // the plan.
        m_plan.targetImage = imageBytes(t);
        m_plan.bytesToWrite = m_gates.imageBytes;
        // The write order comes from these lists, not from the order of flagging. The home screen
        // image, for example, is flagged first by copyHomeScreen() but written last. A newly
        // flagged file must also be named here, or it is silently left out.
        if (kApartments<M>) {
            // The keypad panels write their tables in this order.
            for (const char* name :
                 {"users_table", "rfid_tags_table", "sip_address_book_table", "access_codes_table",
                  "apartments_table", "cascade_settings_table", "home_screen_image"})
                writeAfterIfFlagged(QString::fromLatin1(name));
        } else {
            writeAfterIfFlagged(QStringLiteral("users_table"));
            writeAfterIfFlagged(QStringLiteral("rfid_tags_table"));
        }
        return m_plan;
    }

private:
    // Valid only after run() has read both firmware versions.
    bool holds(const Gate& gate) const { return gate.holds(m_fwS, m_fwT); }

    // A file of the source written before the image; a file the source lacks is not written.
    void writeNow(const QString& name)
    {
        if (const SourceFile* f = findFile(m_in.sourceFiles, name))
            m_plan.beforeImage.append({f->name, f->content});
    }
    // Records just the name; the content is fetched when the plan is finished. A file the source
    // lacks is not flagged, and a name flagged twice is kept once.
    void flagAfter(const QString& name)
    {
        if (findFile(m_in.sourceFiles, name) && !m_after.contains(name))
            m_after.append(name);
    }
    void writeAfterIfFlagged(const QString& name)
    {
        // The result of findFile() is used without a null check because flagAfter() accepted the
        // name only after finding the file in the same list.
        if (m_after.contains(name))
            m_plan.afterImage.append({name, findFile(m_in.sourceFiles, name)->content});
    }

    void copyVideoQuality()
    {
        M& s = *m_s;
        M& t = *m_t;
        // The same three qualities sit under different names in the two class layouts, so the
        // layout is chosen at compile time.
        if constexpr (kInterface<M>) {
            t.Set_VideoQuality__ToTzMonitor(s.Get_VideoQuality__ToTzMonitor());
            t.Set_VideoQuality__ToLanVoipClient(s.Get_VideoQuality__ToLanVoipClient());
            t.Set_VideoQuality__ToWanVoipClient(s.Get_VideoQuality__ToWanVoipClient());
        } else if (m_family != Family::Pdc8101) {
            t.Set_DoorPanelCommonSettings__VideoQuality_ToTzMonitor(
                s.Get_DoorPanelCommonSettings__VideoQuality_ToTzMonitor());
            t.Set_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient(
                s.Get_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient());
            t.Set_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient(
                s.Get_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient());
        }
    }

    void copyLevels()
    {
        M& s = *m_s;
        M& t = *m_t;
        if constexpr (kInterface<M>) {
            t.Set_MicrophoneGain(s.Get_MicrophoneGain());
            t.Set_LoudspeakerGain(s.Get_LoudspeakerGain());
            t.Set_RingtoneVolume(s.Get_RingtoneVolume());
        } else {
            t.Set_DoorPanelCommonSettings__MicrophoneGain(s.Get_DoorPanelCommonSettings__MicrophoneGain());
            t.Set_DoorPanelCommonSettings__LoudspeakerGain(s.Get_DoorPanelCommonSettings__LoudspeakerGain());
            t.Set_DoorPanelCommonSettings__RingtoneVolume(s.Get_DoorPanelCommonSettings__RingtoneVolume());
        }
        // Shared by both layouts, so it stands outside the branch.
        t.Set_RingingMaxTime(s.Get_RingingMaxTime());
    }

    void copyCamera()
    {
        if constexpr (kCamera<M>) {
            M& s = *m_s;
            M& t = *m_t;
            t.Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(
                s.Get_AdvancedCameraSettings_OnboardCameraBrightnessLevel());
            t.Set_AdvancedCameraSettings_OnboardCameraContrastLevel(
                s.Get_AdvancedCameraSettings_OnboardCameraContrastLevel());
            t.Set_AdvancedCameraSettings_OnboardCameraSaturationULevel(
                s.Get_AdvancedCameraSettings_OnboardCameraSaturationULevel());
            t.Set_AdvancedCameraSettings_OnboardCameraSaturationVLevel(
                s.Get_AdvancedCameraSettings_OnboardCameraSaturationVLevel());
            // The choice of camera and the camera names are copied only where the model has both
            // the camera section and the Eeprom_OutdoorPanel base.
            if constexpr (kInterface<M>) {
                t.Set_DefaultCameraId(s.Get_DefaultCameraId());
                t.Set_ExternalCameraIsConnected(s.Get_ExternalCameraIsConnected());
                t.Set_InternalCameraName(s.Get_InternalCameraName());
                t.Set_ExternalCameraName(s.Get_ExternalCameraName());
            }
        }
    }

    void copyHomeScreen()
    {
        if constexpr (kApartments<M>) {
            M& s = *m_s;
            M& t = *m_t;
            t.Set_HomeScreenSettings__Row0_Text(s.Get_HomeScreenSettings__Row0_Text());
            t.Set_HomeScreenSettings__Row0_TextSize(s.Get_HomeScreenSettings__Row0_TextSize());
            t.Set_HomeScreenSettings__Row1_Text(s.Get_HomeScreenSettings__Row1_Text());
            t.Set_HomeScreenSettings__Row1_TextSize(s.Get_HomeScreenSettings__Row1_TextSize());
            t.Set_HomeScreenSettings__Row2_Text(s.Get_HomeScreenSettings__Row2_Text());
            t.Set_HomeScreenSettings__Row2_TextSize(s.Get_HomeScreenSettings__Row2_TextSize());
            // The picture is a separate file. If the source has none, the texts above are still
            // copied and the target's picture is not replaced.
            flagAfter(QStringLiteral("home_screen_image"));
        }
    }

    void copyOthers()
    {
        M& s = *m_s;
        M& t = *m_t;
        // Travels with the Others option, unlike copyNetworkSettings(), which run() calls
        // regardless of the options.
        copyNetworkAdvanced(s, t);
        if constexpr (kInterface<M>) {
            t.Set_VoiceAnnunciations(s.Get_VoiceAnnunciations());
            t.Set_VoiceAnnunciations_Relay1_MessageIdx(s.Get_VoiceAnnunciations_Relay1_MessageIdx());
            t.Set_VoiceAnnunciations_Relay2_MessageIdx(s.Get_VoiceAnnunciations_Relay2_MessageIdx());
            t.Set_NoiseAttenuation(s.Get_NoiseAttenuation());
        } else {
            t.Set_DoorPanelCommonSettings__VoiceAnnunciations(
                s.Get_DoorPanelCommonSettings__VoiceAnnunciations());
            t.Set_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx(
                s.Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx());
            t.Set_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx(
                s.Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx());
            t.Set_DoorPanelCommonSettings__NoiseAttenuation(
                s.Get_DoorPanelCommonSettings__NoiseAttenuation());
        }
        if constexpr (kApartments<M>) {
            t.Set_BellButtonSettings__AptIdToCall(s.Get_BellButtonSettings__AptIdToCall());
            // A closed gate leaves the target's Enter button as it was, while the bell button
            // above is copied regardless of firmware. On 8102 the source needs at least 2.3; on
            // 8106 the gate is always open.
            if (holds(m_gates.enterButton))
                t.Set_EnterButtonSettings__AptIdToCall(s.Get_EnterButtonSettings__AptIdToCall());
        }
        if constexpr (kInterface<M>) {
            if (holds(m_gates.displayLanguage))
                t.Set_DeviceLanguageIdx(s.Get_DeviceLanguageIdx());
            if (holds(m_gates.voiceLanguage))
                t.Set_VoiceAnnunciations_LanguageIdx(s.Get_VoiceAnnunciations_LanguageIdx());
        } else if (holds(m_gates.voiceLanguage)) {
            t.Set_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx(
                s.Get_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx());
        }
    }

    // Models without call buttons answer true, so for them the reader is no condition. With call
    // buttons, one panel without a reader is enough for false.
    bool bothHaveReaders() const
    {
        if constexpr (kCallButtons<M>)
            return m_s->Has_RfidReader() && m_t->Has_RfidReader();
        return true;
    }

    void copyWiegand()
    {
        if constexpr (kWiegand<M>) {
            // The gate alone decides for models without call buttons. 8107 stops here in any case,
            // as its wiegand gate is never open.
            if (!holds(m_gates.wiegand) || (kCallButtons<M> && !bothHaveReaders()))
                return;
            M& s = *m_s;
            M& t = *m_t;
            t.Set_WiegandSettings__Enabled(s.Get_WiegandSettings__Enabled());
            t.Set_WiegandSettings__BitsToSend(s.Get_WiegandSettings__BitsToSend());
            t.Set_WiegandSettings__DistanceBetweenPulses(s.Get_WiegandSettings__DistanceBetweenPulses());
            t.Set_WiegandSettings__PulseLength(s.Get_WiegandSettings__PulseLength());
            t.Set_WiegandSettings__KeyLength(s.Get_WiegandSettings__KeyLength());
            t.Set_WiegandSettings__LocalRelayToTrigID(s.Get_WiegandSettings__LocalRelayToTrigID());
        }
    }

    void copyButtons()
    {
        if constexpr (kCallButtons<M>) {
            M& s = *m_s;
            M& t = *m_t;
            const unsigned char* sourceMap = s.Get_ButtonsIntercomsMap_Ptr();
            // The whole map is copied before the cascade gate is checked, so a closed gate holds
            // back the cascade rows but not the button assignments.
            std::memcpy(t.Get_ButtonsIntercomsMap_Ptr(), sourceMap, Tables::ButtonsIntercomsMapSize);
            if (!holds(m_gates.cascade))
                return;
            // A damaged button count never reaches past the 44 rows of the tables.
            const uint32_t buttons = qMin<uint32_t>(s.Get_NumberOfButtons(), Tables::ButtonCount);
            const unsigned char* sourceRows = s.Get_CascadeSettings_Ptr();
            unsigned char* targetRows = t.Get_CascadeSettings_Ptr();
            for (uint32_t b = 0; b < buttons; ++b) {
                // A button without targets in the source is passed over, and its cascade row in
                // the target keeps the old bytes.
                if (sourceMap[b * Tables::ButtonRecordSize + Tables::TargetCountOffset] == 0)
                    continue;
                const unsigned char* from = sourceRows + b * Tables::CascadeRowSize;
                unsigned char* to = targetRows + b * Tables::CascadeRowSize;
                // Bytes 0 to 2 of a row are never copied. Byte 3 always is, and the bytes from 4
                // to the end of the row follow only when byte 3 is 1 or 2. With a source value of
                // 0, the target row gets 0 in byte 3 and keeps its remaining bytes.
                to[3] = from[3];
                if (from[3] == 1 || from[3] == 2)
                    std::memcpy(to + 4, from + 4, Tables::CascadeRowSize - 4);
            }
        }
    }

    // The reader's settings and the users and tags files, when the options ask for one of them.
    void copyRfidReader()
    {
        if constexpr (kCallButtons<M>) {
            if (!m_flags.RFID && !m_flags.Users)
                return;
            if (!bothHaveReaders() || !holds(m_gates.rfidReader)) {
                // Counts one step for each option that was asked for: with both RFID and Users
                // set, 2 is added. This keeps the progress estimate in line with what is really
                // done.
                m_plan.stepsNotDone += (m_flags.RFID ? 1 : 0) + (m_flags.Users ? 1 : 0);
                return;
            }
            // Either option alone brings the reader settings along; the flags below decide
            // separately about the two files.
            m_t->Set_RfidReaderSettings__Enabled(m_s->Get_RfidReaderSettings__Enabled());
            m_t->Set_RfidReaderSettings__NumberOfBytesPerKey(
                m_s->Get_RfidReaderSettings__NumberOfBytesPerKey());
            if (m_flags.Users)
                flagAfter(QStringLiteral("users_table"));
            if (m_flags.RFID)
                flagAfter(QStringLiteral("rfid_tags_table"));
        }
    }

    void copyKeypadTables()
    {
        if constexpr (kApartments<M>) {
            // Apartments and their cascade settings go as a pair under one option. The tables here
            // have no firmware gate; a table is skipped only if its flag is off or the source
            // lacks the file.
            if (m_flags.Apt) {
                flagAfter(QStringLiteral("apartments_table"));
                flagAfter(QStringLiteral("cascade_settings_table"));
            }
            if (m_flags.Users)
                flagAfter(QStringLiteral("users_table"));
            if (m_flags.Codes)
                flagAfter(QStringLiteral("access_codes_table"));
            if (m_flags.RFID)
                flagAfter(QStringLiteral("rfid_tags_table"));
        }
    }

    void copyInputsAndOutputs()
    {
        M& s = *m_s;
        M& t = *m_t;
        t.Set_OutputsSettings__CloseCallingAfterRelayActivationTime(
            s.Get_OutputsSettings__CloseCallingAfterRelayActivationTime());
        // Read once for both relays. If a source relay triggers the device with this id, copying
        // would make the target name itself as its remote device. With target id 12 and a source
        // relay pointing at 12, the target's remote fields stay as they are.
        const uint16_t targetId = t.Get_BaseSettings__Id();
        // Relay 1
        t.Set_OutputsSettings__Relay1_ClosingTime(s.Get_OutputsSettings__Relay1_ClosingTime());
        t.Set_OutputsSettings__Relay1_IsRemotized(s.Get_OutputsSettings__Relay1_IsRemotized());
        t.Set_OutputsSettings__Relay1_Mode(s.Get_OutputsSettings__Relay1_Mode());
        t.Set_OutputsSettings__Relay1_Name(s.Get_OutputsSettings__Relay1_Name());
        t.Set_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses(
            s.Get_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses());
        if (t.Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp_Str() != m_in.targetIp &&
            s.Get_OutputsSettings__Relay1_RemoteDeviceToTrigId() != targetId) {
            // Id, address and relay number describe one remote device, so they are copied together
            // or not at all.
            unsigned char ip[4];
            s.Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp(ip);
            t.Set_OutputsSettings__Relay1_RemoteDeviceToTrigId(
                s.Get_OutputsSettings__Relay1_RemoteDeviceToTrigId());
            t.Set_OutputsSettings__Relay1_RemoteDeviceToTrigIp(ip);
            t.Set_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId(
                s.Get_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId());
        }
        // Relay 2
        t.Set_OutputsSettings__Relay2_ClosingTime(s.Get_OutputsSettings__Relay2_ClosingTime());
        t.Set_OutputsSettings__Relay2_IsRemotized(s.Get_OutputsSettings__Relay2_IsRemotized());
        t.Set_OutputsSettings__Relay2_Mode(s.Get_OutputsSettings__Relay2_Mode());
        t.Set_OutputsSettings__Relay2_Name(s.Get_OutputsSettings__Relay2_Name());
        t.Set_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses(
            s.Get_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses());
        if (t.Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp_Str() != m_in.targetIp &&
            s.Get_OutputsSettings__Relay2_RemoteDeviceToTrigId() != targetId) {
            unsigned char ip[4];
            s.Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp(ip);
            t.Set_OutputsSettings__Relay2_RemoteDeviceToTrigId(
                s.Get_OutputsSettings__Relay2_RemoteDeviceToTrigId());
            t.Set_OutputsSettings__Relay2_RemoteDeviceToTrigIp(ip);
            t.Set_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId(
                s.Get_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId());
        }

        // The relay settings above are already copied at this point and stay so. The 4 stands for
        // the four input action files and is added even if the source has fewer of them.
        if (!holds(m_gates.inputs)) {
            m_plan.stepsNotDone += 4;
            return;
        }
        copyInput(*s.IN1, *t.IN1);
        copyInput(*s.IN2, *t.IN2);
        // In the order of the source's file list.
        for (const SourceFile& f : m_in.sourceFiles) {
            if (kInputActionFiles.contains(f.name))
                m_plan.beforeImage.append({f.name, f.content});
        }
    }

    void copyHttp()
    {
        // The base class references limit this method to the HTTP section, so one body serves
        // every model.
        const eeprom__section_http_server_settings& s = *m_s;
        eeprom__section_http_server_settings& t = *m_t;
        t.Set_HttpServerSettings__AuthenticationEnabled(s.Get_HttpServerSettings__AuthenticationEnabled());
        t.Set_HttpServerSettings__Password(s.Get_HttpServerSettings__Password());
        t.Set_HttpServerSettings__Username(s.Get_HttpServerSettings__Username());
        // The getter gives text while the setter takes a number. "8080" becomes 8080; text that is
        // no number, or one above 65535 such as "70000", becomes 0.
        t.Set_HttpServerSettings__ListenPort(s.Get_HttpServerSettings__ListenPort().toUShort());
        t.Set_HttpServerSettings__Flags(s.Get_HttpServerSettings__Flags());
        t.Set_HttpServerSettings__AutoRefreshTimeoutInSeconds(
            s.Get_HttpServerSettings__AutoRefreshTimeoutInSeconds());
        t.Set_HttpServerSettings__Enabled(s.Get_HttpServerSettings__Enabled());
        t.Set_HttpServerSettings__Input1GetStatusUrl(s.Get_HttpServerSettings__Input1GetStatusUrl());
        t.Set_HttpServerSettings__Input2GetStatusUrl(s.Get_HttpServerSettings__Input2GetStatusUrl());
        t.Set_HttpServerSettings__Relay1GetStatusUrl(s.Get_HttpServerSettings__Relay1GetStatusUrl());
        t.Set_HttpServerSettings__Relay1TrigUrl(s.Get_HttpServerSettings__Relay1TrigUrl());
        t.Set_HttpServerSettings__Relay2GetStatusUrl(s.Get_HttpServerSettings__Relay2GetStatusUrl());
        t.Set_HttpServerSettings__Relay2TrigUrl(s.Get_HttpServerSettings__Relay2TrigUrl());
    }

    void copySipSettings()
    {
        M& s = *m_s;
        M& t = *m_t;
        if constexpr (kCodec<M>)
            copyCodecs(s, t, m_family == Family::Pdc8109);
        copyDtmf(s, t);
        copySip(s, t);
        // In every row of the table this gate looks at the target's version, so an older source
        // does not stop the copy.
        if (holds(m_gates.mediaPreview))
            t.Set_SipSettings__MediaPreviewIsEnabled(s.Get_SipSettings__MediaPreviewIsEnabled());
        if constexpr (kCallButtons<M>) {
            // On models with call buttons the address book lies inside the image, at the same
            // offset in source and target because both are of class M. All 44 elements are copied,
            // whatever number of buttons the source reports; the other models keep it in a file.
            std::memcpy(t.Get_EepromMapPointer() + Tables::SipAddressBook,
                        s.Get_EepromMapPointer() + Tables::SipAddressBook,
                        Tables::SipElementSize * Tables::ButtonCount);
        } else {
            flagAfter(QStringLiteral("sip_address_book_table"));
        }
        // Must stay behind copySip(), which could otherwise write over what is cleared here in the
        // target.
        clearSipAccount(t);
    }

    void copyRtsp()
    {
        if constexpr (kRtsp<M>) {
            const eeprom__section_rtsp_server_settings& s = *m_s;
            eeprom__section_rtsp_server_settings& t = *m_t;
            t.Set_RtspServerSettings__VideoPayloadType(
                static_cast<unsigned char>(s.Get_RtspServerSettings__VideoPayloadType().toUInt()));
            t.Set_RtspServerSettings__KeepAliveIsEnabled(s.Get_RtspServerSettings__KeepAliveIsEnabled());
            t.Set_RtspServerSettings__KeepAliveTimeout(
                s.Get_RtspServerSettings__KeepAliveTimeout().toUShort());
            t.Set_RtspServerSettings__ListenPort(s.Get_RtspServerSettings__ListenPort().toUShort());
            t.Set_RtspServerSettings__LocalRtpPort1(s.Get_RtspServerSettings__LocalRtpPort1().toUShort());
            t.Set_RtspServerSettings__LocalRtpPort2(s.Get_RtspServerSettings__LocalRtpPort2().toUShort());
            t.Set_RtspServerSettings__Enabled(s.Get_RtspServerSettings__Enabled());
        }
    }

    Family m_family;
    // A reference, not a copy: the caller's Input must outlive this object. planOutdoorPanel()
    // ensures that by creating and running the object within one expression.
    const Input& m_in;
    Flags m_flags;
    const PanelGates& m_gates;
    // Filled by run(). The source object is only read from; the copy rules write to m_t.
    std::unique_ptr<M> m_s;
    std::unique_ptr<M> m_t;
    Firmware m_fwS;
    Firmware m_fwT;
    QStringList m_after; // table files flagged for writing after the image
    Plan m_plan;
};

} // namespace

// Family and class have to match in each case: the class decides which sections are compiled in,
// the family which gates apply.
Plan planOutdoorPanel(Family family, const Input& input)
{
    switch (family) {
    case Family::Pdc8107:
        return PanelCopy<Eeprom_OutdoorPanel__8107>(family, input).run();
    case Family::Pdc8109:
        return PanelCopy<Eeprom_OutdoorPanel__8109>(family, input).run();
    case Family::Pdc8101:
        return PanelCopy<Eeprom_OutdoorPanel__8101>(family, input).run();
    case Family::Pdc8102:
        return PanelCopy<Eeprom_OutdoorPanel__8102>(family, input).run();
    case Family::Pdc8106:
        return PanelCopy<Eeprom_OutdoorPanel__8106>(family, input).run();
    default:
        // A family that is no outdoor panel gets an empty plan, and no error text is set here.
        return Plan();
    }
}

} // namespace CopyRules
