/*
 * Checks the plans that CopyRules::planCopy makes for intercom models 17, 22, 24 and 27. A test
 * builds a source image (ID 10) and a target image (ID 20) with the fixture, sets options, hands
 * over the source's files and compares the returned plan with the bytes and names it expects. Two
 * of the tests first ask sourceFilesFor which files are needed and pass just those on; planning
 * without a chosen file gives an error. The tests share no state beyond the constant name lists,
 * so they can run in any order.
 */
#include "copyfixture.h"

#include "copy/copyrules.h"

#include <QtTest>

using namespace CopyFixture;
using Family = CopyRules::Family;

namespace {

// Eight names: the loops and the fixed positions 9 and 10 in filesAreAdjustedForTheTarget rely on
// that number, so a change here means changing those too.
const QStringList kVideoButtons = buttonActionFiles({"answer", "key", "privacy", "service"});
// The Buttons flag yields this set on model 22 in place of kVideoButtons.
const QStringList kAudioButtons = buttonActionFiles({"key", "s1", "s2", "s3", "s4"});
const QStringList kInputFiles = inputActionFiles();

// Every file an intercom may carry, as the source holds it; the files are read for each target.
QVector<CopyRules::SourceFile> sourceFiles(const QStringList& names, quint16 targetId, const char* targetIp)
{
    QVector<CopyRules::SourceFile> out;
    // The order of names is kept. A name with neither prefix gets empty content, so a new kind of
    // file needs its own branch here before it carries any data.
    for (const QString& name : names) {
        QByteArray content;
        // The rows {2, targetId} and {6, 0} are the kinds that planning takes out of an intercoms
        // book and a heating book, so the adjusting code has work to do in the table test as well.
        if (name.startsWith(QLatin1String("address_book__")))
            content = addressBook(name, {{2, 31}, {6, 0}, {2, targetId}, {3, 40}}, 6);
        else if (name.startsWith(QLatin1String("action_settings__")))
            content = actionFile(name, 6, targetId, targetIp); // calls the target itself
        out.append({name, content});
    }
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once for each row.
class tst_copyrules_intercoms : public QObject
{
    Q_OBJECT
private slots:
    void optionRules_data();
    void optionRules();
    void filesAreAdjustedForTheTarget();
    void damagedFileLeavesTheTargetAlone_data();
    void damagedFileLeavesTheTargetAlone();
    void fileNotReadFromTheSourceIsAnError();
    void onlyTheFirst32KbAreWritten();
};

// The pairs of rows around a gate differ in the target's firmware alone: the lowest version that
// passes and the one just below it. The rules column names what must change in the target image,
// the files column what must be read and written, in that order.
void tst_copyrules_intercoms::optionRules_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QByteArray>("targetFirmware");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QStringList>("files");

    // The rules come by value because "net" is added to them: the network rule is expected even
    // when nothing is chosen. The order of the values streamed here must match the order and types
    // of the columns above.
    auto row = [](const char* name, int model, const QStringList& flags, const char* fwT, QStringList rules,
                  const QStringList& files) {
        rules << QStringLiteral("net");
        QTest::newRow(name) << model << flags << QByteArray(fwT) << rules << files;
    };
    const QStringList none;
    const QString intercoms = QStringLiteral("address_book__intercoms");
    const QString integrations = QStringLiteral("address_book__integrations");
    const QString heat = QStringLiteral("address_book__thermostat_heat");
    const QString cold = QStringLiteral("address_book__thermostat_cold");
    const QString cameras = QStringLiteral("address_book__cameras");
    const QString outputs = QStringLiteral("address_book__outputs");

    // 8113 (and 8114, 8115: one class): gates 1.2.1 for I/O and ringtone, 2.2.0 for the preview.
    row("8113 nothing chosen", 17, {}, "1.2.2", {}, none);
    row("8113 audio", 17, {"AudioSettings"}, "1.2.2", {"audio"}, none);
    row("8113 others", 17, {"Others"}, "1.2.2", {"adminpw", "langui", "others"}, none);
    row("8113 SIP, target 2.2.0", 17, {"SIPSettings"}, "2.2.0", {"sip", "dtmf", "codec", "preview"}, none);
    row("8113 SIP, target 2.1.9", 17, {"SIPSettings"}, "2.1.9", {"sip", "dtmf", "codec"}, none);
    row("8113 buttons", 17, {"Buttons"}, "1.2.2", {}, kVideoButtons);
    // A gate takes the image rules and the files away together: at 1.2.1 both "outputs" and
    // "inputs" and the input files are expected, at 1.2.0 neither.
    row("8113 I/O, target 1.2.1", 17, {"IO"}, "1.2.1", {"outputs", "inputs"}, kInputFiles);
    row("8113 I/O, target 1.2.0", 17, {"IO"}, "1.2.0", {}, none);
    row("8113 ringtone, target 1.2.1", 17, {"Ringtone"}, "1.2.1", {"ringtone", "repeater"}, none);
    row("8113 ringtone, target 1.2.0", 17, {"Ringtone"}, "1.2.0", {}, none);
    // The flags are given out of order on purpose: Cameras stands before Intercoms, yet the
    // intercoms book must come first. WebService and ThermostatHeating add nothing on this model.
    row("8113 address books in rule order", 17,
        {"Service", "Cameras", "Intercoms", "WebService", "ThermostatHeating"}, "1.2.2", {},
        {intercoms, cameras, outputs});
    row("8113 everything", 17,
        {"Service", "Buttons", "IO", "Ringtone", "AudioSettings", "Intercoms", "Others", "Cameras",
         "SIPSettings"},
        "2.3.0",
        {"audio", "sip", "dtmf", "codec", "preview", "adminpw", "langui", "others", "outputs", "inputs",
         "ringtone", "repeater"},
        QStringList{intercoms} + kVideoButtons + kInputFiles + QStringList{cameras, outputs});

    // 8116: no SIP, no display language or screen style, its two raw ringtone bytes.
    row("8116 audio", 27, {"AudioSettings"}, "1.2.0", {"audio", "raw8116", "privacy"}, none);
    row("8116 others", 27, {"Others"}, "1.2.0", {"adminpw", "others"}, none);
    // Four flags hang on one version here. At 1.2.0 all of them take effect, at 1.1.9 the plan is
    // down to the network rule.
    row("8116 I/O, thermostats and ringtone, target 1.2.0", 27,
        {"IO", "ThermostatHeating", "ThermostatCooling", "Ringtone"}, "1.2.0",
        {"outputs", "inputs", "ringtone", "repeater"}, kInputFiles + QStringList{heat, cold});
    row("8116 I/O, thermostats and ringtone, target 1.1.9", 27,
        {"IO", "ThermostatHeating", "ThermostatCooling", "Ringtone"}, "1.1.9", {}, none);
    row("8116 everything", 27,
        {"Service", "Buttons", "IO", "Ringtone", "AudioSettings", "Others", "Cameras", "WebService",
         "ThermostatHeating", "ThermostatCooling"},
        "1.4.0",
        {"audio", "raw8116", "privacy", "adminpw", "others", "outputs", "inputs", "ringtone", "repeater"},
        QStringList{integrations} + kVideoButtons + kInputFiles + QStringList{heat, cold, cameras, outputs});

    // 8117: thermostats from 1.4.0, I/O and ringtone from 1.2.1; the SIP flag has no rule here.
    row("8117 audio", 24, {"AudioSettings"}, "1.4.0", {"audio", "privacy"}, none);
    row("8117 others", 24, {"Others"}, "1.4.0", {"adminpw", "langui", "others"}, none);
    row("8117 SIP has no rule", 24, {"SIPSettings"}, "1.4.0", {}, none);
    // Thermostats are files alone, with no rule for the image, so at 1.3.9 nothing but the network
    // rule is left.
    row("8117 thermostats, target 1.4.0", 24, {"ThermostatHeating", "ThermostatCooling"}, "1.4.0", {},
        {heat, cold});
    row("8117 thermostats, target 1.3.9", 24, {"ThermostatHeating", "ThermostatCooling"}, "1.3.9", {}, none);
    row("8117 I/O, target 1.2.0", 24, {"IO", "Ringtone"}, "1.2.0", {}, none);
    row("8117 everything", 24,
        {"Service", "Buttons", "IO", "Ringtone", "AudioSettings", "Intercoms", "Others", "Cameras",
         "SIPSettings", "WebService", "ThermostatHeating", "ThermostatCooling"},
        "1.4.0",
        {"audio", "privacy", "adminpw", "langui", "others", "outputs", "inputs", "ringtone", "repeater"},
        QStringList{intercoms, integrations} + kVideoButtons + kInputFiles +
            QStringList{heat, cold, cameras, outputs});

    // 8118: its account always leaves the copy cleared; SIP preview from 1.3.0.
    row("8118 nothing chosen", 22, {}, "1.0.0", {"account"}, none);
    row("8118 audio", 22, {"AudioSettings"}, "1.0.0", {"audio", "account"}, none);
    row("8118 others", 22, {"Others"}, "1.0.0", {"others", "adminpw", "account"}, none);
    // Unlike on the video models, I/O brings "inputs" without "outputs", and it passes at firmware
    // 1.0.0, so no version gate applies.
    row("8118 buttons and I/O", 22, {"Buttons", "IO"}, "1.0.0", {"inputs", "account"},
        kAudioButtons + kInputFiles);
    row("8118 ringtone", 22, {"Ringtone"}, "1.0.0", {"repeater", "account"}, none);
    row("8118 SIP, target 1.3.0", 22, {"SIPSettings"}, "1.3.0", {"sip", "dtmf", "preview"}, none);
    row("8118 SIP, target 1.2.9", 22, {"SIPSettings"}, "1.2.9", {"sip", "dtmf"}, none);
}

// The source's firmware stays at 1.4.0 for all rows, so a difference between two rows of a gate
// can come from the target alone.
void tst_copyrules_intercoms::optionRules()
{
    QFETCH(int, model);
    QFETCH(QStringList, flags);
    QFETCH(QByteArray, targetFirmware);
    QFETCH(QStringList, rules);
    QFETCH(QStringList, files);

    const Layout l = layout(quint16(model));
    const Family family = CopyRules::familyOf(quint16(model));
    CopyRules::Input in;
    in.sourceImage = image(l, true, {"1.4.0", 10, "192.168.1.10", 0, 0});
    // The target's firmware travels inside its image; sourceFilesFor and planCopy get it from
    // there and not as an argument.
    in.targetImage = image(l, false, {targetFirmware, 20, "192.168.1.20", 0, 0});
    in.options = choice(quint16(model), flags);
    in.targetId = 20;
    in.targetIp = QStringLiteral("192.168.1.20");
    // The procedure reads exactly these files from the source for this target.
    QCOMPARE(CopyRules::sourceFilesFor(family, in.options, in.targetImage), files);
    // A failed QCOMPARE leaves the test, so planning is reached with a file list already known to
    // be right.
    in.sourceFiles = sourceFiles(files, 20, "192.168.1.20");

    const CopyRules::Plan plan = CopyRules::planCopy(family, in);
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
    // The fixture applies the named rules to the untouched target image. An empty difference
    // therefore proves two things: the chosen settings came over, and no others did.
    const QString diff = difference(plan.targetImage, expected(l, in.targetImage, rules));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // Names and their order are compared here, not contents; filesAreAdjustedForTheTarget looks at
    // the bytes.
    QCOMPARE(namesOf(plan.beforeImage), files);
    QVERIFY(plan.afterImage.isEmpty());
    // A rule held back by a gate does not count as a step not done for intercoms: the rows below a
    // gate expect 0 too.
    QCOMPARE(plan.stepsNotDone, 0u);
}

void tst_copyrules_intercoms::filesAreAdjustedForTheTarget()
{
    // One 8117 target (ID 20 at 192.168.1.20) and every kind of file the rules adjust.
    const Layout l = layout(24);
    CopyRules::Input in;
    in.sourceImage = image(l, true, {"1.4.0", 10, "192.168.1.10", 0, 0});
    in.targetImage = image(l, false, {"1.4.0", 20, "192.168.1.20", 0, 0});
    in.options = choice(24, {"Intercoms", "Buttons", "ThermostatHeating", "Cameras"});
    in.targetId = 20;
    in.targetIp = QStringLiteral("192.168.1.20");
    const QString book = QStringLiteral("address_book__intercoms");
    const QString heat = QStringLiteral("address_book__thermostat_heat");
    const QString cameras = QStringLiteral("address_book__cameras");
    // The files are handed over as book, heating, cameras, buttons, while the plan must list the
    // buttons second: the order of the rules decides, not the order of the input.
    in.sourceFiles = {
        {book, addressBook(book, {{2, 31}, {2, 20}, {5, 32}, {2, 33}}, 6)},
        {heat, addressBook(heat, {{6, 0}, {3, 40}, {6, 0}}, 4)},
        {cameras, addressBook(cameras, {{4, 20}, {4, 21}}, 3)},
    };
    // Read the three arrays by column. Columns 0 and 2 match in type, ID and address. The others
    // miss at least one: column 3 has the right ID but address .99, column 5 address .21, columns
    // 4 and 7 a type that is left alone.
    const quint16 types[8] = {6, 6, 3, 3, 2, 6, 1, 5};
    const quint16 ids[8] = {20, 21, 20, 20, 20, 20, 0, 20};
    const char* ips[8] = {"192.168.1.20", "192.168.1.21", "192.168.1.20", "192.168.1.99",
                          "192.168.1.20", "192.168.1.21", "0.0.0.0",      "192.168.1.20"};
    for (int i = 0; i < 8; ++i)
        in.sourceFiles.append({kVideoButtons[i], actionFile(kVideoButtons[i], types[i], ids[i], ips[i])});

    const CopyRules::Plan plan = CopyRules::planCopy(Family::Intercom8117, in);
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces for one between macro arguments.
    QCOMPARE(namesOf(plan.beforeImage), (QStringList{book} + kVideoButtons + QStringList{heat, cameras}));

    // The intercoms book without the row that calls the target (row 1): the rows behind it moved up
    // and one all-zero row more closes the used rows.
    const QByteArray bookSource = in.sourceFiles.at(0).content;
    // Rows are 1024 bytes behind a 160-byte header, so row 1 starts at 1184. The moves read from
    // bookSource, not from the copy being changed, so one replace can't spoil the next. Header,
    // later rows and trailer must stay as they came.
    QByteArray bookWant = bookSource;
    bookWant.replace(160 + 1024, 1024, bookSource.mid(160 + 2048, 1024));
    bookWant.replace(160 + 2048, 1024, bookSource.mid(160 + 3072, 1024));
    bookWant.replace(160 + 3072, 1024, QByteArray(1024, '\0'));
    QCOMPARE(plan.beforeImage.at(0).content, bookWant);
    // Actions aimed at the target (same ID and address, types 3 and 6) become disabled actions:
    // type 1 and 510 zero bytes; the others stay as they are.
    for (int i = 0; i < 8; ++i) {
        const bool aimed = (i == 0 || i == 2);
        const QByteArray want = aimed ? settingFile(kVideoButtons[i], le16(1) + QByteArray(510, '\0'))
                                      : actionFile(kVideoButtons[i], types[i], ids[i], ips[i]);
        QCOMPARE(plan.beforeImage.at(1 + i).content, want);
    }
    // The heating book without its local outputs: the output row first, then all-zero rows.
    const QByteArray heatSource = in.sourceFiles.at(1).content;
    // Source rows 0 and 2 are the {6, 0} rows. Row 1 moves to the front and the three rows behind
    // it, 3072 bytes, must be zero.
    QByteArray heatWant = heatSource;
    heatWant.replace(160, 1024, heatSource.mid(160 + 1024, 1024));
    heatWant.replace(160 + 1024, 3072, QByteArray(3072, '\0'));
    QCOMPARE(plan.beforeImage.at(9).content, heatWant);
    // The cameras book goes over unchanged, the target's own camera included.
    QCOMPARE(plan.beforeImage.at(10).content, in.sourceFiles.at(2).content);
}

// Each length just misses what its kind of file needs. A book needs 160 header and 11 trailer
// bytes, 171 in all, plus a multiple of 1024: 170 is one short, 1200 leaves 5 bytes over, 683
// holds half a row. An action file needs 160 + 512 bytes, and 671 is one short.
void tst_copyrules_intercoms::damagedFileLeavesTheTargetAlone_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("length");
    const QString book = QStringLiteral("address_book__intercoms");
    const QString heat = QStringLiteral("address_book__thermostat_heat");
    QTest::newRow("book shorter than header and trailer") << "Intercoms" << book << 170;
    QTest::newRow("book of no whole rows") << "Intercoms" << book << 171 + 1024 + 5;
    QTest::newRow("heating book of no whole rows") << "ThermostatHeating" << heat << 171 + 512;
    QTest::newRow("action file without its record") << "Buttons" << kVideoButtons.first() << 160 + 511;
    QTest::newRow("empty action file") << "Buttons" << kVideoButtons.first() << 0;
}

void tst_copyrules_intercoms::damagedFileLeavesTheTargetAlone()
{
    QFETCH(QString, flag);
    QFETCH(QString, name);
    QFETCH(int, length);
    const Layout l = layout(24);
    CopyRules::Input in;
    in.sourceImage = image(l, true, {"1.4.0", 10, "192.168.1.10", 0, 0});
    in.targetImage = image(l, false, {"1.4.0", 20, "192.168.1.20", 0, 0});
    in.options = choice(24, {flag});
    in.targetId = 20;
    in.targetIp = QStringLiteral("192.168.1.20");
    in.sourceFiles = sourceFiles(CopyRules::sourceFilesFor(Family::Intercom8117, in.options, in.targetImage),
                                 20, "192.168.1.20");
    // One file is damaged and the rest stay good. With Buttons that is one of eight, which must be
    // enough to refuse the whole plan.
    for (CopyRules::SourceFile& f : in.sourceFiles) {
        if (f.name == name)
            f.content = QByteArray(length, '\x07');
    }
    const CopyRules::Plan plan = CopyRules::planCopy(Family::Intercom8117, in);
    // The message must name the file, so that a user can tell which one stopped the copy.
    QVERIFY(plan.error.contains(name));
    QVERIFY(plan.targetImage.isEmpty());
    // Nothing may be written to this target: the plan ends before any write.
    QVERIFY(plan.bytesToWrite == 0);
}

// The option is chosen but sourceFiles stays empty. Planning must report that and not quietly
// leave the cameras out.
void tst_copyrules_intercoms::fileNotReadFromTheSourceIsAnError()
{
    const Layout l = layout(17);
    CopyRules::Input in;
    in.sourceImage = image(l, true, {"1.4.0", 10, "192.168.1.10", 0, 0});
    in.targetImage = image(l, false, {"1.4.0", 20, "192.168.1.20", 0, 0});
    in.options = choice(17, {"Cameras"});
    const CopyRules::Plan plan = CopyRules::planCopy(Family::Intercom, in);
    QVERIFY(plan.error.contains(QLatin1String("address_book__cameras")));
}

void tst_copyrules_intercoms::onlyTheFirst32KbAreWritten()
{
    // No options are set: the amount to write doesn't depend on what was chosen.
    for (int model : {17, 22, 24, 27}) {
        const Layout l = layout(quint16(model));
        CopyRules::Input in;
        in.sourceImage = image(l, true, {"1.4.0", 10, "192.168.1.10", 0, 0});
        in.targetImage = image(l, false, {"1.4.0", 20, "192.168.1.20", 0, 0});
        const CopyRules::Plan plan = CopyRules::planCopy(CopyRules::familyOf(quint16(model)), in);
        QVERIFY(plan.error.isEmpty());
        QCOMPARE(plan.bytesToWrite, 32768u);
        // Beyond 32 KB the image is the target's.
        QCOMPARE(plan.targetImage.mid(32768), in.targetImage.mid(32768));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(tst_copyrules_intercoms)
#include "tst_copyrules_intercoms.moc"
