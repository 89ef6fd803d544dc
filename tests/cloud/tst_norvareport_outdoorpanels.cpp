/*
 * Runs the settings writers of five panel models on hand-built images and compares what they write
 * with literal XML or template text. Each test pokes values at fixed offsets, adds action,
 * apartment or cascade files as needed, and calls a helper that picks the writer by model number
 * and cuts its output from the surrounding document. Models 8102 and 8106 take their call map from
 * table files, 8107 and 8109 from the image. Golden tests pin full output, gate tests pin the
 * element order per firmware, and the last tests cover absent or cut files and the other two
 * report kinds.
 */
#include "common/testimage.h"
#include "common/testtablefile.h"

#include "cloud/norvareport.h"
#include "registry/norvadevice_filemanager.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// The result points into the byte array, so it is valid just as long as that array lives
// unchanged; the writers get no length with it.
const unsigned char* ptr(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

using Writer = void (NorvaReport::*)(const unsigned char*, NorvaDevice_FileManager&);

// Maps a model number to a member function pointer, so one helper can drive the five writers,
// which share a signature.
Writer writerOf(int model)
{
    switch (model) {
    case 8101:
        return &NorvaReport::Write_SpecificSettings__8101;
    case 8102:
        return &NorvaReport::Write_SpecificSettings__8102;
    case 8106:
        return &NorvaReport::Write_SpecificSettings__8106;
    case 8107:
        return &NorvaReport::Write_SpecificSettings__8107;
    default:
        // A number without a case of its own also ends up here, so a new model needs its case
        // before it is used in a test.
        return &NorvaReport::Write_SpecificSettings__8109;
    }
}

// What the model's writer put into the document, one line per element or comment as the writer
// formats them, without the indentation of the place it was called at (inside Devices).
QString written(int model, const QByteArray& image, NorvaDevice_FileManager& files,
                NorvaReport::ReportType kind = NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT)
{
    NorvaReport report;
    report.StartDocument(kind);
    // The other kinds have no surrounding elements to cut away, so the whole document is returned.
    if (kind != NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT) {
        (report.*writerOf(model))(ptr(image), files);
        return QString::fromUtf8(report.EndDocument());
    }
    // Opens the place where model settings belong, eight spaces deep. The Begin and End parameters
    // written around the model's output then serve as markers for cutting it out.
    report.Write_GeneralInfo({"1"});
    report.Write_Parameter(QStringLiteral("Begin"), QStringLiteral("x"));
    (report.*writerOf(model))(ptr(image), files);
    report.Write_Parameter(QStringLiteral("End"), QStringLiteral("x"));
    const QString doc = QString::fromUtf8(report.EndDocument());
    const QString begin = QStringLiteral("<Begin>x</Begin>\n");
    // Starts right after the line break of the Begin marker, so the first line kept is the
    // writer's own.
    const int from = doc.indexOf(begin) + begin.size();
    // The eight spaces are part of the search text, so the cut ends at a line break and not inside
    // the indentation of End.
    const int to = doc.indexOf(QStringLiteral("        <End>x</End>"));
    QStringList lines = doc.mid(from, to - from).split(QLatin1Char('\n'));
    // The cut ends with a line break, which leaves an empty last piece after the split. It is
    // dropped here and the break is put back after the join; a writer that wrote nothing would
    // give a single line break.
    lines.removeLast();
    for (QString& line : lines)
        line.remove(0, 8);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Golden fragments, indented by `spaces` on every line.
QString indented(const QString& text, int spaces)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Text ending in a line break splits into a last empty piece. Leaving it unpadded keeps
        // stray spaces out, so the result can be joined to the next fragment directly.
        if (!line.isEmpty())
            line.prepend(QString(spaces, QLatin1Char(' ')));
    }
    return lines.join(QLatin1Char('\n'));
}

QByteArray actionFile(quint8 type)
{
    // 683 bytes with the action type at offset 160. The size matters: missingAndShortFiles shows
    // that a file one byte shorter gives no action.
    QByteArray file(160 + 512 + 11, '\0');
    file[160] = char(type);
    return file;
}

// These names serve twice: as the key under which an action file is added, and as the RelatedEvent
// text expected in the XML.
const QString kIn1Standby = QStringLiteral("action_settings__in1__status_changed_to_on__standby_state");
const QString kIn1Talk =
    QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state");
const QString kIn2Standby = QStringLiteral("action_settings__in2__status_changed_to_on__standby_state");
const QString kIn2Talk =
    QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state");
const QString kOutgoing = QStringLiteral("action_settings__outcoming_call_started");

// QVERIFY returns from the function it stands in, so this helper has to be void. A failure here
// marks the test as failed but does not stop the caller.
void addAllActions(NorvaDevice_FileManager& files)
{
    for (const QString& name : {kIn1Standby, kIn1Talk, kIn2Standby, kIn2Talk, kOutgoing})
        QVERIFY(files.AddFile(name, actionFile(1)));
}

QString disabledAction(const QString& event)
{
    // Type 1 in the action file comes out as Disabled. The four leading spaces are the depth
    // inside Actions, so the fragments can be joined without further indenting.
    return QStringLiteral("    <Action>\n"
                          "        <RelatedEvent>%1</RelatedEvent>\n"
                          "        <TypeId>Disabled</TypeId>\n"
                          "    </Action>\n")
        .arg(event);
}

// Literal placeholders, not values read from the image; the block closes the output in each of the
// golden tests.
const QString kMqtt = QStringLiteral("<Mqtt>\n"
                                     "    <ClientIsEnabled>**GIVE_ME_PARAMETER_VALUE**</ClientIsEnabled>\n"
                                     "    <BrokerIp>**GIVE_ME_PARAMETER_VALUE**</BrokerIp>\n"
                                     "    <BrokerListenPort>**GIVE_ME_PARAMETER_VALUE**</BrokerListenPort>\n"
                                     "    <Topic>**GIVE_ME_PARAMETER_VALUE**</Topic>\n"
                                     "</Mqtt>\n");

// The apartment panels' home screen with its three rows, as the element is laid out.
QString homeScreen(const QStringList& texts, const QVector<int>& sizes)
{
    // The image holds no switch time in these tests, so 0 is fixed here. The size legend is
    // written once, ahead of the rows.
    QString out =
        QStringLiteral("<HomeScreenSettings>\n"
                       "    <SwitchScreenTime>0</SwitchScreenTime>\n"
                       "    <!--NOTA: PER ORA CAMBIO SCHERMATA HOME CON IMMAGINE NON IMPLEMENTATA-->\n"
                       "    <Rows>\n"
                       "        <!--POSSIBILI VALORI PER IL TAG TextSize: -->\n"
                       "        <!--0   = HOME_SCREEN_FONT_SIZE_SMALL-->\n"
                       "        <!--1   = HOME_SCREEN_FONT_SIZE_MEDIUM-->\n");
    // Both lists need three entries. The arg calls are chained, so a row text must not contain a
    // percent marker such as %3, which the next call would replace.
    for (int r = 0; r < 3; ++r)
        out += QStringLiteral("        <Row>\n"
                              "            <Idx>%1</Idx>\n"
                              "            <Text>%2</Text>\n"
                              "            <TextSize>%3</TextSize>\n"
                              "        </Row>\n")
                   .arg(r)
                   .arg(texts.at(r))
                   .arg(sizes.at(r));
    return out + QStringLiteral("    </Rows>\n</HomeScreenSettings>\n");
}

// Actions of an 8102 or 8107 below both of their action gates.
const QString kNoPanelActions =
    QStringLiteral("<Actions>\n"
                   "    <!--SETTAGGI AZIONI INGRESSI NON PRESENTI IN QUESTA VERSIONE FW-->\n"
                   "    <!--SETTAGGI AZIONE OUTCOMING_CALL_STARTED NON PRESENTI IN QUESTA VERSIONE FW-->\n"
                   "</Actions>\n");

// Places in the images (literal, from the documented layouts).
const int kCalling = 1112;   // u16 LE
// Ringing lies after calling in the image, yet RingingMaxTime is written first.
const int kRinging = 1120;   // u16 LE
// A record holds 16 device entries of 6 bytes, then the device count at +96 (16 * 6). Button 2
// starts at 1152 + 2 * 97 = 1346.
const int kButtons = 1152;   // 44 records of 97 bytes
// Row n belongs to button n. The mode is at +3, then 16 masks of two bytes from +4, 16 detail
// bytes from +36 and 16 times from +52: 4 + 32 + 16 + 16 = 68. Stage 5 therefore has its mask at
// +14, details at +41 and time at +57.
const int kCascades = 10752; // 44 rows of 68 bytes
// The two settings blocks use the same inner offsets in these tests and differ in where they
// start.
const int kCommon8109 = 18688;
const int kCommon8106 = 18176;

// The element names and comments ("#" + text) directly under the writer's level.
QStringList topLevel(const QString& text)
{
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Nested lines start with spaces and fall through both tests. For comments, 4 characters
        // of opening and 3 of closing come off, hence size - 7. An element name ends at the first
        // space, bracket or slash, so a self-closed "<Actions/>" still gives "Actions".
        if (line.startsWith(QLatin1String("<!--")))
            out << QLatin1Char('#') + line.mid(4, line.size() - 7);
        else if (line.startsWith(QLatin1Char('<')) && !line.startsWith(QLatin1String("</")))
            out << line.mid(1, line.indexOf(QRegularExpression(QStringLiteral("[ >/]"))) - 1);
    }
    return out;
}

} // namespace

// The outdoor panels' own settings against golden XML written from the documented layouts: the
// spine of every model, its model block, actions and call map at the firmware gates, the template
// lines, and what missing or short table files give.
class tst_norvareport_outdoorpanels : public QObject
{
    Q_OBJECT
private slots:
    void golden8109();
    void golden8106();
    void golden8102Old();
    void golden8107Old();
    void gates_data();
    void gates();
    void cameras_data();
    void cameras();
    void missingAndShortFiles();
    void template8109();
    void template8106();
    void deviceValuesKindWritesNothing();
};

void tst_norvareport_outdoorpanels::golden8109()
{
    TestImage image(25, 1, 2, 0);
    image.pokeU16Le(kRinging, 30).pokeU16Le(kCalling, 120);
    // Video qualities are 32-bit big-endian, unlike the 16-bit little-endian time-outs above.
    // Distinct values 3, 2 and 1 make a mix-up between monitor, LAN and WAN visible.
    image.pokeU32Be(kCommon8109 + 0, 3).pokeU32Be(kCommon8109 + 16, 2).pokeU32Be(kCommon8109 + 24, 1);
    // Offsets +36 and +48 are the noise and voice switches, +52 and +56 the messages of relay 1
    // and relay 2.
    image.pokeByte(kCommon8109 + 36, 1).pokeByte(kCommon8109 + 48, 1).pokeByte(kCommon8109 + 52, 4);
    image.pokeByte(kCommon8109 + 56, 5).pokeByte(kCommon8109 + 80, 2).pokeByte(kCommon8109 + 96, 7);
    image.pokeByte(kCommon8109 + 100, 8).pokeByte(kCommon8109 + 104, 9);
    // Button 2 calls 101, 102 and 103; its cascade is advanced with stages 0 and 5.
    const int record = kButtons + 2 * 97;
    // Entries are 6 bytes apart, and the 3 at +96 says how many of them count.
    image.pokeU16Le(record + 0, 101)
        .pokeU16Le(record + 6, 102)
        .pokeU16Le(record + 12, 103)
        .pokeByte(record + 96, 3);
    const int cascade = kCascades + 2 * 68;
    // Mode 2 is Advanced; golden8106 covers mode 1, Standard, and an unknown mode.
    image.pokeByte(cascade + 3, 2);
    image.pokeU16Le(cascade + 4, 0x0003).pokeByte(cascade + 36, 0x01).pokeByte(cascade + 52, 20);
    // A stage with an empty mask is still reported when its details are set, so stage 5 must
    // follow stage 0 while the untouched stages between them are left out.
    image.pokeByte(cascade + 41, 0x02).pokeByte(cascade + 57, 15); // stage 5: mask 0, flags 2
    NorvaDevice_FileManager files;
    // Just two of the five action files are added. Absent ones leave no trace in Actions, not even
    // a comment.
    QVERIFY(files.AddFile(kIn1Standby, actionFile(1)));
    QVERIFY(files.AddFile(kOutgoing, actionFile(1)));

    const QString cascadeXml = QStringLiteral("<Cascade>\n"
                                              "    <Mode>Advanced</Mode>\n"
                                              "    <Stages>\n"
                                              "        <Stage>\n"
                                              "            <Idx>0</Idx>\n"
                                              "            <TzDevices>0x3</TzDevices>\n"
                                              "            <Details>0x1</Details>\n"
                                              "            <RingingMaxTime>20</RingingMaxTime>\n"
                                              "        </Stage>\n"
                                              "        <Stage>\n"
                                              "            <Idx>5</Idx>\n"
                                              "            <TzDevices>0x0</TzDevices>\n"
                                              "            <Details>0x2</Details>\n"
                                              "            <RingingMaxTime>15</RingingMaxTime>\n"
                                              "        </Stage>\n"
                                              "    </Stages>\n"
                                              "</Cascade>\n");
    // The button panels repeat the cascade after each device ID, so button 2 carries the same
    // block three times. Buttons without a device are left out of the map although NumberOfButtons
    // says 44.
    const QString expected =
        QStringLiteral("<RingingMaxTime>30</RingingMaxTime>\n"
                       "<CallingMaxTime>120</CallingMaxTime>\n"
                       "<!--RingingMaxTime E CallingMaxTime SONO ESPRESSI IN SECONDI-->\n"
                       "<VideoQuality__ToTzMonitor>3</VideoQuality__ToTzMonitor>\n"
                       "<VideoQuality__ToLanVoipClient>2</VideoQuality__ToLanVoipClient>\n"
                       "<VideoQuality__ToWanVoipClient>1</VideoQuality__ToWanVoipClient>\n"
                       "<RingtoneVolume>7</RingtoneVolume>\n"
                       "<MicrophoneGain>8</MicrophoneGain>\n"
                       "<LoudspeakerGain>9</LoudspeakerGain>\n"
                       "<NoiseAttenuation>YES</NoiseAttenuation>\n"
                       "<VoiceAnnunciations>YES</VoiceAnnunciations>\n"
                       "<VoiceAnnunciations_Relay1_MessageIdx>4</VoiceAnnunciations_Relay1_MessageIdx>\n"
                       "<VoiceAnnunciations_Relay2_MessageIdx>5</VoiceAnnunciations_Relay2_MessageIdx>\n"
                       "<VoiceAnnunciations_LanguageIdx>2</VoiceAnnunciations_LanguageIdx>\n"
                       "<DefaultCameraId>0</DefaultCameraId>\n"
                       "<Cameras>\n"
                       "    <Camera>\n"
                       "        <Id>0</Id>\n"
                       "        <Name>INTERNAL</Name>\n"
                       "    </Camera>\n"
                       "</Cameras>\n"
                       "<Actions>\n") +
        disabledAction(kIn1Standby) + disabledAction(kOutgoing) +
        QStringLiteral("</Actions>\n"
                       "<NumberOfButtons>44</NumberOfButtons>\n"
                       "<ButtonsIntercomsMap>\n"
                       "    <ButtonInfo>\n"
                       "        <Id>2</Id>\n"
                       "        <DevicesToCall>\n"
                       "            <Id>101</Id>\n") +
        indented(cascadeXml, 12) + QStringLiteral("            <Id>102</Id>\n") + indented(cascadeXml, 12) +
        QStringLiteral("            <Id>103</Id>\n") + indented(cascadeXml, 12) +
        QStringLiteral("        </DevicesToCall>\n"
                       "    </ButtonInfo>\n"
                       "</ButtonsIntercomsMap>\n") +
        kMqtt;
    QCOMPARE(written(8109, image, files), expected);
}

void tst_norvareport_outdoorpanels::golden8106()
{
    TestImage image(26, 1, 0, 0);
    // With sub-model 1 the bell button element is written; missingAndShortFiles uses sub-model 2,
    // where it is absent.
    image.subModel(1).pokeU16Le(kRinging, 45).pokeU16Le(kCalling, 60);
    // The same block layout as the 8109 at another base address.
    image.pokeU32Be(kCommon8106 + 0, 5).pokeU32Be(kCommon8106 + 16, 6).pokeU32Be(kCommon8106 + 24, 7);
    // Noise attenuation holds 2 here and must read NO: a non-zero value is not enough for YES.
    image.pokeByte(kCommon8106 + 36, 2).pokeByte(kCommon8106 + 96, 1).pokeByte(kCommon8106 + 100, 2);
    // The value at +112 is the display language, which the 8109 output does not have.
    image.pokeByte(kCommon8106 + 104, 3).pokeByte(kCommon8106 + 112, 3);
    // Bell button without an apartment, enter button calling A12, home screen rows.
    image.pokeText(0x540, "A12").pokeText(0x600, "Benvenuti").pokeText(0x680, "Scala B");
    // Text sizes of rows 0 and 2, 8 bytes apart, as their texts at 0x600 and 0x680 are 128 bytes
    // apart. Row 1 in between stays empty with size 0, which shows that empty rows are still
    // written.
    image.pokeByte(0x6C4, 1).pokeByte(0x6CC, 1);
    NorvaDevice_FileManager files;
    QVERIFY(files.AddFile(kOutgoing, actionFile(1)));
    // Rows 0 and 2 empty; row 1 calls three monitors; row 3 has a code and no device.
    TestTableFile apartments(172, 4);
    // An apartment row has its code at +0, the description at +8, the device count at +40 and the
    // enabled flag at +41. Device entries follow from +44, 8 bytes apart, so 16 fit: 44 + 16 * 8 =
    // 172, the row size.
    apartments.pokeText(1, 0, "101").pokeText(1, 8, "Rossi").pokeByte(1, 40, 3).pokeByte(1, 41, 1);
    apartments.pokeU16Le(1, 44, 21).pokeU16Le(1, 52, 22).pokeU16Le(1, 60, 23);
    // A code alone is enough for a row to be reported; with count 0 its DevicesToCall holds no ID.
    apartments.pokeText(3, 0, "B7").pokeByte(3, 40, 0);
    TestTableFile cascades(68, 4);
    // Cascade rows pair with apartment rows by index, so this one belongs to code 101. The offsets
    // address stage 2: mask at 4 + 2 * 2, details at 36 + 2, time at 52 + 2.
    cascades.pokeByte(1, 3, 1)
        .pokeU16Le(1, 4 + 2 * 2, 0x0010)
        .pokeByte(1, 36 + 2, 0x03)
        .pokeByte(1, 52 + 2, 25);
    cascades.pokeByte(3, 3, 3); // no such mode: an empty Cascade
    QVERIFY(files.AddFile(QStringLiteral("apartments_table"), apartments));
    QVERIFY(files.AddFile(QStringLiteral("cascade_settings_table"), cascades));

    const QString note =
        QStringLiteral("        <!--L'ID rappresenta il codice appartamento e puo' essere alfanumerico "
                       "per il 8106 (se serve chiedere a Orsanio)-->\n");
    // Unlike the button panels, the cascade comes once, after the last device ID. The enter button
    // is enabled because its apartment text is set, and the bell button reads NO with an empty
    // one.
    const QString expected =
        QStringLiteral("<RingingMaxTime>45</RingingMaxTime>\n"
                       "<CallingMaxTime>60</CallingMaxTime>\n"
                       "<!--RingingMaxTime E CallingMaxTime SONO ESPRESSI IN SECONDI-->\n"
                       "<VideoQuality__ToTzMonitor>5</VideoQuality__ToTzMonitor>\n"
                       "<VideoQuality__ToLanVoipClient>6</VideoQuality__ToLanVoipClient>\n"
                       "<VideoQuality__ToWanVoipClient>7</VideoQuality__ToWanVoipClient>\n"
                       "<RingtoneVolume>1</RingtoneVolume>\n"
                       "<MicrophoneGain>2</MicrophoneGain>\n"
                       "<LoudspeakerGain>3</LoudspeakerGain>\n"
                       "<NoiseAttenuation>NO</NoiseAttenuation>\n"
                       "<DeviceLanguageIdx>3</DeviceLanguageIdx>\n"
                       "<VoiceAnnunciations>NO</VoiceAnnunciations>\n"
                       "<VoiceAnnunciations_Relay1_MessageIdx>0</VoiceAnnunciations_Relay1_MessageIdx>\n"
                       "<VoiceAnnunciations_Relay2_MessageIdx>0</VoiceAnnunciations_Relay2_MessageIdx>\n"
                       "<VoiceAnnunciations_LanguageIdx>0</VoiceAnnunciations_LanguageIdx>\n"
                       "<BellButtonSettings>\n"
                       "    <Enabled>NO</Enabled>\n"
                       "    <AptIdToCall></AptIdToCall>\n"
                       "</BellButtonSettings>\n"
                       "<EnterButtonSettings>\n"
                       "    <Enabled>YES</Enabled>\n"
                       "    <AptIdToCall>A12</AptIdToCall>\n"
                       "</EnterButtonSettings>\n") +
        homeScreen({"Benvenuti", "", "Scala B"}, {1, 0, 1}) + QStringLiteral("<Actions>\n") +
        disabledAction(kOutgoing) +
        QStringLiteral("</Actions>\n"
                       "<ButtonsIntercomsMap>\n"
                       "    <ButtonInfo>\n") +
        note +
        QStringLiteral("        <Id>101</Id>\n"
                       "        <Description>Rossi</Description>\n"
                       "        <IsEnabled>1</IsEnabled>\n"
                       "        <DevicesToCall>\n"
                       "            <Id>21</Id>\n"
                       "            <Id>22</Id>\n"
                       "            <Id>23</Id>\n"
                       "            <Cascade>\n"
                       "                <Mode>Standard</Mode>\n"
                       "                <Stages>\n"
                       "                    <Stage>\n"
                       "                        <Idx>2</Idx>\n"
                       "                        <TzDevices>0x10</TzDevices>\n"
                       "                        <Details>0x3</Details>\n"
                       "                        <RingingMaxTime>25</RingingMaxTime>\n"
                       "                    </Stage>\n"
                       "                </Stages>\n"
                       "            </Cascade>\n"
                       "        </DevicesToCall>\n"
                       "    </ButtonInfo>\n"
                       "    <ButtonInfo>\n") +
        note +
        QStringLiteral("        <Id>B7</Id>\n"
                       "        <Description></Description>\n"
                       "        <IsEnabled>0</IsEnabled>\n"
                       "        <DevicesToCall>\n"
                       "            <Cascade/>\n"
                       "        </DevicesToCall>\n"
                       "    </ButtonInfo>\n"
                       "</ButtonsIntercomsMap>\n") +
        kMqtt;
    QCOMPARE(written(8106, image, files), expected);
}

void tst_norvareport_outdoorpanels::golden8102Old()
{
    // Firmware 2.1.9: below every 8102 gate but the cameras'.
    TestImage image(18, 2, 1, 9);
    // Sub-model 0 has no bell button, so a comment takes the place of its element.
    image.subModel(0).pokeU16Le(kRinging, 20).pokeU16Le(kCalling, 40);
    // This model keeps its video qualities in single adjacent bytes instead of 32-bit words.
    image.pokeByte(1140, 4).pokeByte(1141, 5).pokeByte(1142, 6);
    image.pokeByte(5744, 7).pokeByte(5760, 8).pokeByte(5776, 9).pokeByte(6022, 1);
    // The 2 at 6024 and the 3 at 6046 must not turn up as settings: at this firmware, comments
    // stand where both languages would be.
    image.pokeByte(6024, 2).pokeByte(6045, 1).pokeByte(6046, 3);
    // The text at 0x480 must not appear below either. Home screen row 0 is at 0x500 on this model,
    // not at 0x600 as on the 8106.
    image.pokeText(0x480, "77").pokeText(0x500, "Ciao");
    image.pokeText(5920, "INGRESSO");
    NorvaDevice_FileManager files;
    // All five files are present, so the comments expected inside Actions can come from the
    // firmware gates alone.
    addAllActions(files);
    TestTableFile apartments(172, 1);
    apartments.pokeText(0, 0, "9")
        .pokeText(0, 8, "Bianchi")
        .pokeByte(0, 40, 1)
        .pokeByte(0, 41, 1)
        .pokeU16Le(0, 44, 5);
    // No cascade table is added: at this firmware the apartment is reported without one, with a
    // comment where the cascade would be.
    QVERIFY(files.AddFile(QStringLiteral("apartments_table"), apartments));

    // The camera name comes from the image at 5920 because the camera gate is already passed.
    // Settings held back by a gate leave a comment in their place, so a reader of the report can
    // tell them from a value of zero.
    const QString expected =
        QStringLiteral(
            "<RingingMaxTime>20</RingingMaxTime>\n"
            "<CallingMaxTime>40</CallingMaxTime>\n"
            "<!--RingingMaxTime E CallingMaxTime SONO ESPRESSI IN SECONDI-->\n"
            "<VideoQuality__ToTzMonitor>4</VideoQuality__ToTzMonitor>\n"
            "<VideoQuality__ToLanVoipClient>5</VideoQuality__ToLanVoipClient>\n"
            "<VideoQuality__ToWanVoipClient>6</VideoQuality__ToWanVoipClient>\n"
            "<RingtoneVolume>7</RingtoneVolume>\n"
            "<MicrophoneGain>8</MicrophoneGain>\n"
            "<LoudspeakerGain>9</LoudspeakerGain>\n"
            "<NoiseAttenuation>YES</NoiseAttenuation>\n"
            "<!--(LA VERSIONE CORRENTE FW DEL 8102 NON SUPPORTA L'IMPOSTAZIONE LINGUA STRINGHE DISPLAY')-->\n"
            "<VoiceAnnunciations>YES</VoiceAnnunciations>\n"
            "<!--(SETTAGGI ANNUNCI VOCALI APERTURA RELAY 1 E 2 NON PRESENTI IN QUESTA VERSIONE FW DEL "
            "8102)-->\n"
            "<!--(SETTAGGIO LINGUA ANNUNCI VOCALI NON PRESENTE IN QUESTA VERSIONE FW DEL 8102)-->\n"
            "<!--  NOTA: BELL BUTTON NON PRESENTE SUL 8102V, MA SOLO SUL 8102RV-->\n"
            "<!--  NOTA: FUNZIONE PULSANTE ENTER NON PRESENTE SU FW < 2.4.0-->\n") +
        homeScreen({"Ciao", "", ""}, {0, 0, 0}) +
        QStringLiteral("<DefaultCameraId>0</DefaultCameraId>\n"
                       "<Cameras>\n"
                       "    <Camera>\n"
                       "        <Id>0</Id>\n"
                       "        <Name>INGRESSO</Name>\n"
                       "    </Camera>\n"
                       "</Cameras>\n") +
        kNoPanelActions +
        QStringLiteral(
            "<ButtonsIntercomsMap>\n"
            "    <ButtonInfo>\n"
            "        <!--L'ID rappresenta il codice appartamento e puo' essere alfanumerico per il 8102 (se "
            "serve "
            "chiedere a Orsanio)-->\n"
            "        <Id>9</Id>\n"
            "        <Description>Bianchi</Description>\n"
            "        <IsEnabled>1</IsEnabled>\n"
            "        <DevicesToCall>\n"
            "            <Id>5</Id>\n"
            "            <!--CASCADE NON SUPPORTATO DA QUESTA VERSIONE FW DEL 8102-->\n"
            "        </DevicesToCall>\n"
            "    </ButtonInfo>\n"
            "</ButtonsIntercomsMap>\n") +
        kMqtt;
    QCOMPARE(written(8102, image, files), expected);
}

void tst_norvareport_outdoorpanels::golden8107Old()
{
    // Firmware 2.1.1: no voice group, no input or outgoing-call actions, no cascades; the image
    // counts two buttons, so button 3 stays out.
    TestImage image(16, 2, 1, 1);
    image.pokeU16Le(kRinging, 35).pokeU16Le(kCalling, 70);
    image.pokeByte(1140, 1).pokeByte(1141, 2).pokeByte(1142, 3);
    // The 2 at 6022 must read NO, the counterpart of the 1 that gives YES in golden8102Old.
    image.pokeByte(5744, 4).pokeByte(5760, 5).pokeByte(5776, 6).pokeByte(6022, 2);
    // Byte 6042 says that an external camera is fitted and 6043 makes it the default. That brings
    // a second camera with ID 1, whose name lies 32 bytes after the first.
    image.pokeByte(6042, 1).pokeByte(6043, 1).pokeText(5920, "PORTA").pokeText(5952, "STRADA");
    // The button count limits the walk: indexes 0 and 1 are read, so button 3 is dropped although
    // its record holds a device.
    image.pokeByte(5808, 2);
    image.pokeU16Le(kButtons + 97 + 0, 9).pokeByte(kButtons + 97 + 96, 1);
    image.pokeU16Le(kButtons + 3 * 97 + 0, 8).pokeByte(kButtons + 3 * 97 + 96, 1);
    // A standard cascade for button 1 that must stay out; the gate rows show cascades from 2.1.2
    // on.
    image.pokeByte(kCascades + 68 + 3, 1).pokeByte(kCascades + 68 + 36, 1);
    NorvaDevice_FileManager files;
    addAllActions(files);

    // Button 0 has no device and is skipped, yet NumberOfButtons still says 2: it gives the count
    // from the image, not the number of entries in the map.
    const QString expected =
        QStringLiteral("<RingingMaxTime>35</RingingMaxTime>\n"
                       "<CallingMaxTime>70</CallingMaxTime>\n"
                       "<!--RingingMaxTime E CallingMaxTime SONO ESPRESSI IN SECONDI-->\n"
                       "<VideoQuality__ToTzMonitor>1</VideoQuality__ToTzMonitor>\n"
                       "<VideoQuality__ToLanVoipClient>2</VideoQuality__ToLanVoipClient>\n"
                       "<VideoQuality__ToWanVoipClient>3</VideoQuality__ToWanVoipClient>\n"
                       "<RingtoneVolume>4</RingtoneVolume>\n"
                       "<MicrophoneGain>5</MicrophoneGain>\n"
                       "<LoudspeakerGain>6</LoudspeakerGain>\n"
                       "<NoiseAttenuation>NO</NoiseAttenuation>\n"
                       "<!--ANNUNCI VOCALI NON PRESENTI IN QUESTA VERSIONE FW DEL 8107)-->\n"
                       "<DefaultCameraId>1</DefaultCameraId>\n"
                       "<Cameras>\n"
                       "    <Camera>\n"
                       "        <Id>0</Id>\n"
                       "        <Name>PORTA</Name>\n"
                       "    </Camera>\n"
                       "    <Camera>\n"
                       "        <Id>1</Id>\n"
                       "        <Name>STRADA</Name>\n"
                       "    </Camera>\n"
                       "</Cameras>\n") +
        kNoPanelActions +
        QStringLiteral("<NumberOfButtons>2</NumberOfButtons>\n"
                       "<ButtonsIntercomsMap>\n"
                       "    <ButtonInfo>\n"
                       "        <Id>1</Id>\n"
                       "        <DevicesToCall>\n"
                       "            <Id>9</Id>\n"
                       "        </DevicesToCall>\n"
                       "    </ButtonInfo>\n"
                       "</ButtonsIntercomsMap>\n") +
        kMqtt;
    QCOMPARE(written(8107, image, files), expected);
}

void tst_norvareport_outdoorpanels::gates_data()
{
    // Each row below has to stream its values in this order and with these types.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QStringList>("actions"); // the children of Actions
    QTest::addColumn<bool>("cascade");        // a Cascade in the call map
    // The lists are the building blocks of the expected order. An entry starting with "#" is a
    // comment, in the form that topLevel returns.
    const QStringList spine{"RingingMaxTime", "CallingMaxTime",
                            "#RingingMaxTime E CallingMaxTime SONO ESPRESSI IN SECONDI"};
    const QStringList video{"VideoQuality__ToTzMonitor", "VideoQuality__ToLanVoipClient",
                            "VideoQuality__ToWanVoipClient"};
    const QStringList audio{"RingtoneVolume", "MicrophoneGain", "LoudspeakerGain", "NoiseAttenuation"};
    const QStringList voice{"VoiceAnnunciations", "VoiceAnnunciations_Relay1_MessageIdx",
                            "VoiceAnnunciations_Relay2_MessageIdx", "VoiceAnnunciations_LanguageIdx"};
    const QStringList camera{"DefaultCameraId", "Cameras"};
    // The two tails differ in NumberOfButtons, which the apartment panels do not write.
    const QStringList tail{"Actions", "NumberOfButtons", "ButtonsIntercomsMap", "Mqtt"};
    const QStringList apartmentTail{"Actions", "ButtonsIntercomsMap", "Mqtt"};
    const QString noOutgoing = "#SETTAGGI AZIONE OUTCOMING_CALL_STARTED NON PRESENTI IN QUESTA VERSIONE FW";
    const QString noInputs = "#SETTAGGI AZIONI INGRESSI NON PRESENTI IN QUESTA VERSIONE FW";
    const QStringList fourInputs{"Action", "Action", "Action", "Action"};
    const QString home = "HomeScreenSettings";
    const QString enter = "EnterButtonSettings";
    const QString noEnter = "#  NOTA: FUNZIONE PULSANTE ENTER NON PRESENTE SU FW < 2.4.0";

    // The plus binds tighter than the stream operator, so the lists are joined first and arrive as
    // one column value. The 8101 has no video group, and its outgoing-call action appears between
    // this row and the next.
    QTest::newRow("8101 1.1.9") << 8101 << "1.1.9" << spine + audio + voice + camera + tail
                                << fourInputs + QStringList{noOutgoing} << true;
    QTest::newRow("8101 1.2.0") << 8101 << "1.2.0" << spine + audio + voice + camera + tail
                                << fourInputs + QStringList{"Action"} << true;
    // The lower side of the outgoing-call gate; golden8109 covers 1.2.0, where the action is
    // written.
    QTest::newRow("8109 1.1.9") << 8109 << "1.1.9" << spine + video + audio + voice + camera + tail
                                << fourInputs + QStringList{noOutgoing} << true;
    // One patch above golden8107Old, and the cascade is there. The voice group is still one single
    // comment.
    QTest::newRow("8107 2.1.2") << 8107 << "2.1.2"
                                << spine + video + audio +
                                       QStringList{
                                           "#ANNUNCI VOCALI NON PRESENTI IN QUESTA VERSIONE FW DEL 8107)"} +
                                       camera + tail
                                << QStringList{noInputs, noOutgoing} << true;
    // Voice settings have arrived but not their language: mid(0, 3) drops the fourth name and a
    // comment takes its place.
    QTest::newRow("8107 2.2.0")
        << 8107 << "2.2.0"
        << spine + video + audio + voice.mid(0, 3) +
               QStringList{"#(SETTAGGIO LINGUA ANNUNCI VOCALI NON PRESENTE IN QUESTA VERSIONE "
                           "FW DEL 8107)"} +
               camera + tail
        << QStringList{noInputs, noOutgoing} << true;
    // Language and input actions are both present by now; the outgoing call still gives a comment.
    QTest::newRow("8107 2.4.0") << 8107 << "2.4.0" << spine + video + audio + voice + camera + tail
                                << fourInputs + QStringList{noOutgoing} << true;
    QTest::newRow("8107 2.6.0") << 8107 << "2.6.0" << spine + video + audio + voice + camera + tail
                                << fourInputs + QStringList{"Action"} << true;
    // Cascades and voice messages are in, compared with 2.1.9 in golden8102Old. Display language,
    // voice language and enter button are still comments. The bell element is there because the
    // test image uses sub-model 1.
    QTest::newRow("8102 2.2.0")
        << 8102 << "2.2.0"
        << spine + video + audio +
               QStringList{"#(LA VERSIONE CORRENTE FW DEL 8102 NON SUPPORTA L'IMPOSTAZIONE LINGUA STRINGHE "
                           "DISPLAY')"} +
               voice.mid(0, 3) +
               QStringList{"#(SETTAGGIO LINGUA ANNUNCI VOCALI NON PRESENTE IN QUESTA VERSIONE FW DEL 8102)",
                           "BellButtonSettings", noEnter, home} +
               camera + apartmentTail
        << QStringList{noInputs, noOutgoing} << true;
    // Both languages are now real elements, while the enter button and the actions still wait.
    QTest::newRow("8102 2.3.0") << 8102 << "2.3.0"
                                << spine + video + audio + QStringList{"DeviceLanguageIdx"} + voice +
                                       QStringList{"BellButtonSettings", noEnter, home} + camera +
                                       apartmentTail
                                << QStringList{noInputs, noOutgoing} << true;
    // The enter button and the input actions come together at this version, as the enter comment
    // itself names 2.4.0.
    QTest::newRow("8102 2.4.0") << 8102 << "2.4.0"
                                << spine + video + audio + QStringList{"DeviceLanguageIdx"} + voice +
                                       QStringList{"BellButtonSettings", enter, home} + camera + apartmentTail
                                << fourInputs + QStringList{noOutgoing} << true;
    QTest::newRow("8102 2.6.0") << 8102 << "2.6.0"
                                << spine + video + audio + QStringList{"DeviceLanguageIdx"} + voice +
                                       QStringList{"BellButtonSettings", enter, home} + camera + apartmentTail
                                << fourInputs + QStringList{"Action"} << true;
    // The lowest version in this table still gives the full set of elements, so nothing on this
    // model depends on firmware here. It has no camera group in any case.
    QTest::newRow("8106 0.0.1, no gate") << 8106 << "0.0.1"
                                         << spine + video + audio + QStringList{"DeviceLanguageIdx"} + voice +
                                                QStringList{"BellButtonSettings", enter, home} + apartmentTail
                                         << fourInputs + QStringList{"Action"} << true;
}

void tst_norvareport_outdoorpanels::gates()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(QStringList, children);
    QFETCH(QStringList, actions);
    QFETCH(bool, cascade);
    const QStringList v = firmware.split(QLatin1Char('.'));
    // Maps the model number to the device type number that the test image is built with.
    const QHash<int, int> ids{{8101, 28}, {8102, 18}, {8106, 26}, {8107, 16}, {8109, 25}};
    TestImage image(uint16_t(ids.value(model)), uint8_t(v[0].toUInt()), uint8_t(v[1].toUInt()),
                    uint8_t(v[2].toUInt()));
    // One image serves the five models: 44 buttons for the 8107, which reads its count here, and a
    // sub-model that has a bell button.
    image.subModel(1).pokeByte(5808, 44);
    // Button 0 calls device 5; apartment row 0 likewise; every cascade row in standard mode.
    image.pokeU16Le(kButtons, 5).pokeByte(kButtons + 96, 1).pokeByte(kCascades + 3, 1);
    // Files are added for models that may not need them. With actions, an apartment and a cascade
    // on hand for each row, whatever is absent from the output is absent because of the model or
    // the firmware.
    NorvaDevice_FileManager files;
    addAllActions(files);
    QVERIFY(files.AddFile(QStringLiteral("apartments_table"),
                          TestTableFile(172, 1).pokeText(0, 0, "1").pokeByte(0, 40, 1).pokeU16Le(0, 44, 5)));
    QVERIFY(files.AddFile(QStringLiteral("cascade_settings_table"), TestTableFile(68, 1).pokeByte(0, 3, 1)));
    const QString text = written(model, image, files);
    QCOMPARE(topLevel(text), children);
    // 10 is the length of "<Actions>" plus its line break, so the cut starts at the first child.
    const int from = text.indexOf(QStringLiteral("<Actions>\n")) + 10;
    QStringList inActions;
    for (const QString& line :
         text.mid(from, text.indexOf(QStringLiteral("</Actions>")) - from).split('\n')) {
        // Four spaces mark direct children; the deeper lines of an action match neither test. In a
        // comment line, 8 characters come off the front (indent and opening) and 3 off the end,
        // hence size - 11.
        if (line.startsWith(QLatin1String("    <Action>")))
            inActions << QStringLiteral("Action");
        else if (line.startsWith(QLatin1String("    <!--")))
            inActions << QLatin1Char('#') + line.mid(8, line.size() - 11);
    }
    QCOMPARE(inActions, actions);
    QCOMPARE(text.contains(QLatin1String("<Cascade>")), cascade);
}

void tst_norvareport_outdoorpanels::cameras_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("external");      // byte 6042
    QTest::addColumn<int>("defaultCamera"); // byte 6043
    QTest::addColumn<QString>("expected");
    // Before 1.2.0 a single camera is written, the one in use, with a fixed name and the default
    // marker inside the element.
    const QString builtin = "<Cameras>\n"
                            "    <Camera>\n"
                            "        <Id>0</Id>\n"
                            "        <Name>BUILTIN CAM</Name>\n"
                            "        <DefaultCamera>YES</DefaultCamera>\n"
                            "    </Camera>\n"
                            "</Cameras>\n";
    // The default byte asks for the external camera, but none is fitted, so the built-in one is
    // reported.
    QTest::newRow("8107 1.1.9 built-in") << 8107 << "1.1.9" << 0 << 1 << builtin;
    QTest::newRow("8102 1.1.9 external in use") << 8102 << "1.1.9" << 1 << 1
                                                << "<Cameras>\n"
                                                   "    <Camera>\n"
                                                   "        <Id>1</Id>\n"
                                                   "        <Name>EXT. CAM</Name>\n"
                                                   "        <DefaultCamera>YES</DefaultCamera>\n"
                                                   "    </Camera>\n"
                                                   "</Cameras>\n";
    // A fitted external camera alone changes nothing; both bytes must be 1 for it to be reported.
    QTest::newRow("8102 1.1.9 external fitted, built-in in use") << 8102 << "1.1.9" << 1 << 0 << builtin;
    // From 1.2.0 on, names come from the image and the default is an ID of its own. A default of 7
    // gives ERROR, and CAM B stays out because no external camera is fitted.
    QTest::newRow("8107 1.2.0 unknown default") << 8107 << "1.2.0" << 0 << 7
                                                << "<DefaultCameraId>ERROR</DefaultCameraId>\n"
                                                   "<Cameras>\n"
                                                   "    <Camera>\n"
                                                   "        <Id>0</Id>\n"
                                                   "        <Name>CAM A</Name>\n"
                                                   "    </Camera>\n"
                                                   "</Cameras>\n";
}

void tst_norvareport_outdoorpanels::cameras()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(int, external);
    QFETCH(int, defaultCamera);
    QFETCH(QString, expected);
    const QStringList v = firmware.split(QLatin1Char('.'));
    TestImage image(uint16_t(model == 8107 ? 16 : 18), uint8_t(v[0].toUInt()), uint8_t(v[1].toUInt()),
                    uint8_t(v[2].toUInt()));
    // Both names are poked for each row, so the fixed names expected before 1.2.0 also show that
    // these texts are ignored there.
    image.pokeByte(6042, uint8_t(external)).pokeByte(6043, uint8_t(defaultCamera));
    image.pokeText(5920, "CAM A").pokeText(5952, "CAM B");
    NorvaDevice_FileManager files;
    const QString text = written(model, image, files);
    // The newer form starts one element earlier, at the default ID, so the expected text itself
    // tells where to begin.
    const int from =
        text.indexOf(expected.startsWith(QLatin1String("<Default")) ? QStringLiteral("<DefaultCameraId>")
                                                                    : QStringLiteral("<Cameras>"));
    QVERIFY(from >= 0);
    QCOMPARE(text.mid(from, expected.size()), expected);
}

void tst_norvareport_outdoorpanels::missingAndShortFiles()
{
    // No table or action file at all: empty Actions and call map, every element closed.
    NorvaDevice_FileManager none;
    // Sub-model 2 is used to check the bell button as well: the next but one statement expects no
    // trace of its element.
    const QString bare = written(8106, TestImage(26, 1, 0, 0).subModel(2), none);
    QVERIFY(bare.contains(QLatin1String("<Actions/>\n<ButtonsIntercomsMap/>\n<Mqtt>")));
    QVERIFY(!bare.contains(QLatin1String("Bell")));

    // A cascade file shorter than the apartments table: the two are walked to the shorter one;
    // an action file cut inside its record gives no action.
    NorvaDevice_FileManager files;
    TestTableFile apartments(172, 3);
    apartments.pokeText(0, 0, "A").pokeText(1, 0, "B").pokeText(2, 0, "C");
    QVERIFY(files.AddFile(QStringLiteral("apartments_table"), apartments));
    // The 30 extra bytes are less than a 68-byte row, so the table counts as two rows.
    QVERIFY(files.AddFile(QStringLiteral("cascade_settings_table"), TestTableFile(68, 2).withExtraBytes(30)));
    // 682 bytes, one less than a full action file. The type byte is in place, yet no action may
    // come out of it.
    QVERIFY(files.AddFile(kOutgoing, actionFile(1).left(160 + 511 + 11)));
    // Ends before offset 160, where the type would be, so the reader must check the size before
    // looking at it.
    QVERIFY(files.AddFile(kIn1Standby, QByteArray(100, '\0')));
    const QString text = written(8106, TestImage(26, 1, 0, 0), files);
    // Two complete cascade rows limit the three apartments to A and B; C has no partner and is
    // dropped.
    QCOMPARE(text.count(QLatin1String("<ButtonInfo>")), 2);
    QVERIFY(text.contains(QLatin1String("<Id>B</Id>")));
    QVERIFY(!text.contains(QLatin1String("<Id>C</Id>")));
    QVERIFY(text.contains(QLatin1String("<Actions/>")));

    // The call-button panels take their map from the image: no file needed.
    NorvaDevice_FileManager empty;
    TestImage image(25, 1, 2, 0);
    // The last button, at 1152 + 43 * 97 = 5323. Entries 17 to 20 would run past the 96 bytes of
    // device data into the count byte and beyond the record, hence the limit.
    image.pokeU16Le(kButtons + 43 * 97, 77).pokeByte(kButtons + 43 * 97 + 96, 20); // 20 devices: 16 at most
    const QString buttons = written(8109, image, empty);
    QVERIFY(buttons.contains(QLatin1String("<Id>43</Id>")));
    // Just the first entry has an ID, so 16 cascades also show that the count byte decides how
    // many entries are written, not the IDs.
    QCOMPARE(buttons.count(QLatin1String("<Cascade>")), 16);
}

void tst_norvareport_outdoorpanels::template8109()
{
    TestImage image(25, 1, 0, 0);
    // The template has one video quality line, fed by the first of the three values in the block.
    image.pokeU16Le(kRinging, 30).pokeU16Le(kCalling, 120).pokeU32Be(kCommon8109, 3);
    image.pokeByte(kCommon8109 + 96, 7).pokeByte(kCommon8109 + 100, 8).pokeByte(kCommon8109 + 104, 9);
    // Outputs at 17408: closing times (u16 BE) at +81 and +96, names at +208 and +256, close calling at +192.
    image.pokeU16Be(17408 + 81, 5).pokeU16Be(17408 + 96, 6).pokeU16Be(17408 + 192, 10);
    image.pokeText(17408 + 208, "Cancello").pokeText(17408 + 256, "Porta");
    image.pokeU16Le(kButtons + 97, 101).pokeU16Le(kButtons + 97 + 6, 102).pokeByte(kButtons + 97 + 96, 2);
    NorvaDevice_FileManager files;
    // This kind gives plain text lines without XML around them, so the whole document is compared.
    // The call map lists device IDs without cascades, and INPUTS is expected as a bare heading.
    QCOMPARE(written(8109, image, files, NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE),
             QStringLiteral("DEVICE_RINGING_MAX_TIME_(s)=\"30\"\n"
                            "DEVICE_CALLING_MAX_TIME_(s)=\"120\"\n"
                            "VIDEO QUALITY=\"3\"\n"
                            "RING_TONE_VOLUME=\"7\"\n"
                            "MICROPHONE_GAIN=\"8\"\n"
                            "LOUDSPEAKER_GAIN=\"9\"\n"
                            "EXTERNAL_CAMERA_IS_CONNECTED=\"NO\"\n"
                            "DEFAULT_CAMERA=\"BUILTIN\"\n"
                            "INPUTS\n"
                            "OUTPUTS\n"
                            "    RELAY_1_CLOSING_TIME=\"5\"\n"
                            "    RELAY_1_NAME=\"Cancello\"\n"
                            "    RELAY_2_CLOSING_TIME=\"6\"\n"
                            "    RELAY_2_NAME=\"Porta\"\n"
                            "    CLOSE_CALLING_AFTER=\"10\"\n"
                            "NUMBER_OF_BUTTONS=\"44\"\n"
                            "BUTTONS_INTERCOMS_MAP\n"
                            "    BUTTON 1\n"
                            "        DEVICE ID=\"101\"\n"
                            "        DEVICE ID=\"102\"\n"));
}

void tst_norvareport_outdoorpanels::template8106()
{
    TestImage image(26, 1, 0, 0);
    image.pokeU16Le(kRinging, 45).pokeU16Le(kCalling, 60).pokeU32Be(kCommon8106, 2);
    NorvaDevice_FileManager files;
    TestTableFile apartments(172, 3);
    // Rows 0 and 1 stay empty, to tell a row index from a running number.
    apartments.pokeText(2, 0, "X1").pokeByte(2, 40, 1).pokeU16Le(2, 44, 31);
    QVERIFY(files.AddFile(QStringLiteral("apartments_table"), apartments));
    // The button is named by its row index 2, not by the code X1, which does not appear. No
    // cascade table is added and the row is still listed, and the gains left unset are written as
    // 0. Camera and output lines are absent on this model.
    QCOMPARE(written(8106, image, files, NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE),
             QStringLiteral("DEVICE_RINGING_MAX_TIME_(s)=\"45\"\n"
                            "DEVICE_CALLING_MAX_TIME_(s)=\"60\"\n"
                            "VIDEO QUALITY=\"2\"\n"
                            "RING_TONE_VOLUME=\"0\"\n"
                            "MICROPHONE_GAIN=\"0\"\n"
                            "LOUDSPEAKER_GAIN=\"0\"\n"
                            "BUTTONS_INTERCOMS_MAP\n"
                            "    BUTTON 2\n"
                            "        DEVICE ID=\"31\"\n"));
}

void tst_norvareport_outdoorpanels::deviceValuesKindWritesNothing()
{
    NorvaDevice_FileManager files;
    addAllActions(files);
    const QHash<int, int> ids{{8101, 28}, {8102, 18}, {8106, 26}, {8107, 16}, {8109, 25}};
    // Version 2.8.0 is above the highest gate row and the action files are present, so an empty
    // result comes from the report kind. The hash has no fixed order, which does not matter as
    // each pass builds its own image and document.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        QCOMPARE(written(it.key(), TestImage(uint16_t(it.value()), 2, 8, 0), files,
                         NorvaReport::REPORT_TYPE__DEVICE_VALUES),
                 QString());
}

// The moc output below needs the full class declaration, so it stays at the end.
QTEST_MAIN(tst_norvareport_outdoorpanels)
#include "tst_norvareport_outdoorpanels.moc"
