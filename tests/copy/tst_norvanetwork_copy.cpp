/*
 * Runs the copy of device settings from one simulated device to others and checks what the user is
 * told and what ends up on the devices. A test calls startSite, which brings up the simulator,
 * then the rig, then discovery, and takes its spies and baseline counts before it calls copy. That
 * helper runs OnStartCopyDeviceSettings in the network thread, after which the test compares the
 * rig's recorded messages, progress and questions with the simulator's images, files and request
 * counts. Copy calls name devices by ID, such as "100", while simulator calls use the position in
 * the startSite list, so ID 101 is device 1.
 */
#include "copyfixture.h"

#include "common/devicesimprocess.h"
#include "network/command.h"
#include "network/discoveryrig.h"
#include "network/norvanetwork.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace CopyFixture;

namespace {

// Answers the progress dialog with a stop request, once the text asked for shows up.
class StopRequester : public QObject
{
    Q_OBJECT
public:
    QString label;
    int answered = 0;
public slots:
    // The return value is the answer the emitter waits for: true asks it to stop. Matching one
    // exact value instead of the first progress lets the read get under way before it is
    // interrupted, and gives one stop request as long as that value is shown once.
    bool onProgress(bool show, QString, bool, QString text, uint32_t, uint32_t, uint32_t value)
    {
        if (show && text.startsWith(label) && value == 3) {
            ++answered;
            return true;
        }
        return false;
    }
};

} // namespace

// The copy procedure on the loopback tier: the manager with its real transport, discovery filling
// the device list, the simulator's devices as source and targets, this test as the main window.
// The ends of the procedure, its messages and progress, and devices that fail on the way.
class tst_norvanetwork_copy : public QObject
{
    Q_OBJECT
private slots:
    void sourceReadAndNoTarget();
    void copiesEachTargetAndEndsOnce();
    void silentTargetStopsTheCopy();
    void failedFileListEndsWithTheSourceId();
    void targetNamedTwiceIsCopiedTwice();
    void cloudRelinkQuestion_data();
    void cloudRelinkQuestion();
    void ipInterfaceKeepsTheTargetsIdentity();
    void ioModuleCopiesNothing();
    void unknownSource();
    void failedImageWrite();
    void failedFileWriteLeavesTheImage();
    void damagedSourceFileLeavesTargetsAlone();
    void stopRequestDuringTheSourceRead();

private:
    // Members are destroyed in reverse order, so the rig goes before the simulator it is connected
    // to. The temporary directory lives as long as the site, which keeps image files in place
    // while a test still needs them.
    struct Site
    {
        DeviceSimProcess sim;
        DiscoveryRig rig;
        QString pc;
        QTemporaryDir files;
    };
    std::unique_ptr<Site> startSite(const QStringList& devices, double waitScale = 1.0);
    // The number becomes two upper-case hex digits at the end, so 3 gives 03 and 10 gives 0A. Up
    // to 255, a higher number means a higher MAC, which the test of the target order depends on.
    static QString mac(int n)
    {
        return QStringLiteral("02:00:00:00:19:%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
    }
    // Each call takes a new address from DeviceSimProcess, so a description is meant for one
    // device. Entries in more, such as desc=, follow the MAC setting.
    static QString simDevice(const QString& model, int id, int macNumber, const QStringList& more = {})
    {
        return DeviceSimProcess::device(model, id, DeviceSimProcess::newAddress(),
                                        QStringList{QStringLiteral("mac=") + mac(macNumber)} + more);
    }
    static bool copy(Site& site, const QString& source, const QList<QString>& targets,
                     const CHOICE_COPY_DEVICE& options, int timeoutMs = 120000);
    static QStringList messageTexts(const DiscoveryRig& rig, unsigned char kind);
};

// Returns null after logging the stage that failed, so a test has to check the result before using
// it. Tests that make a device stop answering pass a waitScale of 0.05, others keep 1.0.
std::unique_ptr<tst_norvanetwork_copy::Site> tst_norvanetwork_copy::startSite(const QStringList& devices,
                                                                              double waitScale)
{
    auto site = std::make_unique<Site>();
    DeviceSimProcess::Options o;
    o.devices = devices;
    if (!site->sim.start(o)) {
        qWarning() << "simulator:" << site->sim.errorString();
        return nullptr;
    }
    site->pc = DeviceSimProcess::newAddress();
    const DiscoveryRig::Options r = DiscoveryRig::loopbackOptions(site->sim, site->pc, waitScale);
    QString error;
    if (!site->rig.start(r, &error)) {
        qWarning() << "rig:" << error;
        return nullptr;
    }
    bool finished = false;
    // Both results count: discovery may return without an error and still not have finished, and
    // the device list would then be incomplete.
    if (!site->rig.discover(1, {}, false, false, &error, 120000, &finished) || !finished) {
        qWarning() << "discovery:" << error;
        return nullptr;
    }
    // Whatever discovery recorded has to go, because tests read progress from index 0 and compare
    // whole message lists. Request counts in the simulator are instead compared with a baseline
    // that each test takes after this point.
    site->rig.clearRecords();
    return site;
}

bool tst_norvanetwork_copy::copy(Site& site, const QString& source, const QList<QString>& targets,
                                 const CHOICE_COPY_DEVICE& options, int timeoutMs)
{
    NorvaNetwork* net = site.rig.network;
    // The lambda captures by value, so it holds its own source, targets and options and does not
    // depend on the caller's temporaries if the wait runs out first.
    const bool ended = site.rig.runInNetworkThread(
        [=]() { net->OnStartCopyDeviceSettings(source, targets, options); }, timeoutMs);
    // Runs after a timeout too; the result still tells only whether the call ended in time.
    site.rig.settle(100);
    return ended;
}

// Keeps the order in which messages were recorded. The tests expect the success text under kind 1
// and error texts under kind 3.
QStringList tst_norvanetwork_copy::messageTexts(const DiscoveryRig& rig, unsigned char kind)
{
    QStringList out;
    for (const DiscoveryRig::Message& m : rig.messages) {
        if (m.kind == kind)
            out << m.text;
    }
    return out;
}

// An empty target list is no error: the source is still read in full, success is reported, and
// neither device gets a write, including 101, which is known but not named.
void tst_norvanetwork_copy::sourceReadAndNoTarget()
{
    auto site = startSite({simDevice("8107", 100, 1), simDevice("8107", 101, 2)});
    QVERIFY(site);
    QSignalSpy finish(site->rig.network, &NorvaNetwork::FinishCopyDevice);
    const int written[2] = {site->sim.requestCount(0, Command::WriteEepromBlock),
                            site->sim.requestCount(1, Command::WriteEepromBlock)};
    QVERIFY(copy(*site, "100", {}, choice(16, {"IO", "HTTP"})));

    // The 8107's seven files: maximum 7 + 1, value 1 after the image, then one step per file.
    const QVector<DiscoveryRig::Progress>& p = site->rig.progress;
    // Guards the indexes used below: one entry for the image, seven for the files and one that
    // closes the dialog make nine. More entries may follow, which is why the last one is checked
    // separately.
    QVERIFY(p.size() >= 9);
    QCOMPARE(p[0].show, true);
    QCOMPARE(p[0].title, QStringLiteral("Lumaq Revura"));
    QCOMPARE(p[0].label, QStringLiteral("Read Source Device...\n\nRemain about  8 second"));
    QCOMPARE(p[0].maximum, 8u);
    QCOMPARE(p[0].value, 1u);
    // Entry i carries value i + 1, so the seventh file reaches 8, the maximum. Only the fixed part
    // of the label is compared, since the remaining time is not pinned for these steps.
    for (int i = 1; i <= 7; ++i) {
        QVERIFY(p[i].label.startsWith(QLatin1String("Read Source Device...\n\nRemain about  ")));
        QCOMPARE(p[i].value, uint32_t(i + 1));
    }
    QCOMPARE(p[8].show, false);
    QCOMPARE(p.last().show, false);
    QCOMPARE(messageTexts(site->rig, 1), QStringList{"Copy of devices completed successfully"});
    QVERIFY(messageTexts(site->rig, 3).isEmpty());
    QCOMPARE(finish.count(), 1);
    QVERIFY(site->rig.questions.isEmpty());
    for (int device : {0, 1})
        QCOMPARE(site->sim.requestCount(device, Command::WriteEepromBlock), written[device]);
}

void tst_norvanetwork_copy::copiesEachTargetAndEndsOnce()
{
    auto site = startSite({simDevice("8113", 100, 1), simDevice("8113", 101, 2), simDevice("8113", 102, 3)});
    QVERIFY(site);
    QSignalSpy finish(site->rig.network, &NorvaNetwork::FinishCopyDevice);
    const QByteArray before1 = site->sim.image(1);
    // The source's cameras book, of the length the devices keep.
    QVERIFY(site->sim.writeFile(0, "address_book__cameras",
                                addressBook("address_book__cameras", {{4, 7}, {4, 8}}, 32)));
    // The books must differ beforehand, or the comparison after the copy would hold even if
    // nothing had been copied.
    QVERIFY(site->sim.file(1, "address_book__cameras") != site->sim.file(0, "address_book__cameras"));
    // The 0 for the source only fills its place, so that the index into the array equals the
    // device number; the loop below starts at 1.
    const int written[3] = {0, site->sim.requestCount(1, Command::WriteEepromBlock),
                            site->sim.requestCount(2, Command::WriteEepromBlock)};
    QVERIFY(copy(*site, "100", {"101", "102"}, choice(17, {"Cameras", "AudioSettings"})));
    QCOMPARE(messageTexts(site->rig, 1), QStringList{"Copy of devices completed successfully"});
    QCOMPARE(finish.count(), 1);
    // Each target: its image (32 KB) and the cameras book, from the source.
    for (int target : {1, 2}) {
        // At least one write request per KB of the image; a higher count is accepted, so repeated
        // blocks do not fail the test.
        QVERIFY(site->sim.requestCount(target, Command::WriteEepromBlock) >= written[target] + 32);
        QCOMPARE(site->sim.file(target, "address_book__cameras"), site->sim.file(0, "address_book__cameras"));
    }
    // The copy phase's progress: remaining time in seconds, the step after the steps done.
    bool remaining = false;
    for (const DiscoveryRig::Progress& p : qAsConst(site->rig.progress)) {
        if (!p.label.startsWith(QLatin1String("Copy Devices...")))
            continue;
        // Without this flag the loop would pass even if no progress of the copy phase had been
        // recorded.
        remaining = true;
        QCOMPARE(p.title, QStringLiteral("Lumaq Revura"));
        // The first digit may not be 0, so a label announcing 0 seconds fails.
        QVERIFY2(QRegularExpression(QStringLiteral("^Copy Devices...\n\nRemain about  [1-9][0-9]* seconds$"))
                     .match(p.label)
                     .hasMatch(),
                 qPrintable(p.label));
        QCOMPARE(p.maximum, 2u); // no buttons: 1 step per target
        QVERIFY(p.value >= 1);
    }
    QVERIFY(remaining);
    // The ID and the address of a target stay its own.
    const QByteArray after1 = site->sim.image(1);
    QCOMPARE(after1.mid(272, 4), before1.mid(272, 4));
    QCOMPARE(after1.mid(288, 2), before1.mid(288, 2));
    QCOMPARE(after1.mid(304, 32), before1.mid(304, 32));
}

void tst_norvanetwork_copy::silentTargetStopsTheCopy()
{
    // Targets in MAC order: 101, 102 (silent), 103.
    auto site = startSite({simDevice("8107", 100, 1), simDevice("8107", 101, 2), simDevice("8107", 102, 3),
                           simDevice("8107", 103, 4)},
                          0.05);
    QVERIFY(site);
    // The fault is set after discovery, so 102 is already in the device list and fails during the
    // copy instead of being unknown. The 2 is the position in the simulator's list. An empty reply
    // counts as a refused command.
    QVERIFY(!site->sim.command("fault 2 silent").isEmpty());
    QSignalSpy finish(site->rig.network, &NorvaNetwork::FinishCopyDevice);
    const QByteArray untouched = site->sim.image(3);
    const int written1 = site->sim.requestCount(1, Command::WriteEepromBlock);
    const int read3 = site->sim.requestCount(3, Command::ReadEepromBlock);
    const int written3 = site->sim.requestCount(3, Command::WriteEepromBlock);
    // Targets are named in the reverse of their MAC order. That 101 is copied and 103 is not shows
    // that the order of this list does not decide the order of the work.
    QVERIFY(copy(*site, "100", {"103", "102", "101"}, choice(16, {"Levels"})));
    QCOMPARE(messageTexts(site->rig, 3),
             QStringList{"Error while contacting device (ID 102)\nCopied to: 101\nNot copied to: 102, 103"});
    QVERIFY(messageTexts(site->rig, 1).isEmpty());
    QCOMPARE(finish.count(), 1);
    QVERIFY(site->sim.requestCount(1, Command::WriteEepromBlock) > written1);
    // The procedure ends at the first target that fails: 103 is not even read, let alone written.
    QCOMPARE(site->sim.requestCount(3, Command::ReadEepromBlock), read3);
    QCOMPARE(site->sim.requestCount(3, Command::WriteEepromBlock), written3);
    QCOMPARE(site->sim.image(3), untouched);
    QCOMPARE(site->rig.progress.last().show, false);
}

void tst_norvanetwork_copy::failedFileListEndsWithTheSourceId()
{
    auto site = startSite({simDevice("8109", 100, 1), simDevice("8109", 101, 2)}, 0.05);
    QVERIFY(site);
    QVERIFY(!site->sim.command("fault 0 drop:614:99").isEmpty());
    QSignalSpy finish(site->rig.network, &NorvaNetwork::FinishCopyDevice);
    // Both counts must stay as they are: the file list is needed before any image is read, so its
    // failure leaves source and target unread.
    const int read[2] = {site->sim.requestCount(0, Command::ReadEepromBlock),
                         site->sim.requestCount(1, Command::ReadEepromBlock)};
    QVERIFY(copy(*site, "100", {"101"}, choice(25, {"Users"})));
    QCOMPARE(messageTexts(site->rig, 3),
             QStringList{"Error while contacting device (ID 100)\nThe list of its files could not be read.\n"
                         "Not copied to: 101"});
    QCOMPARE(finish.count(), 1);
    QCOMPARE(site->sim.requestCount(0, Command::ReadEepromBlock), read[0]);
    QCOMPARE(site->sim.requestCount(1, Command::ReadEepromBlock), read[1]);
}

void tst_norvanetwork_copy::targetNamedTwiceIsCopiedTwice()
{
    auto site = startSite({simDevice("8118", 100, 1), simDevice("8118", 101, 2)});
    QVERIFY(site);
    // Each pass over a target adds one closing request, so the count tells how many passes were
    // made. The list of targets is not reduced to distinct IDs: 101 named twice gives two.
    const int closings = site->sim.requestCount(1, Command::EepromWriteClosing);
    QVERIFY(copy(*site, "100", {"101", "101"}, choice(22, {})));
    QCOMPARE(messageTexts(site->rig, 1), QStringList{"Copy of devices completed successfully"});
    QCOMPARE(site->sim.requestCount(1, Command::EepromWriteClosing), closings + 2);
    // With no option, the 8118 still leaves the copy without a SIP account: client off, IDs empty.
    const QByteArray image = site->sim.image(1);
    // All three positions are relative to a section at 4608. A zero in the first byte is enough
    // for an ID to be an empty string, so the bytes behind it are not looked at.
    QCOMPARE(image.at(4608 + 572), '\0');
    QCOMPARE(image.at(4608 + 0), '\0');
    QCOMPARE(image.at(4608 + 136), '\0');
}

// Qt Test finds this by its _data suffix and runs cloudRelinkQuestion once per row, each time with
// a new site.
void tst_norvanetwork_copy::cloudRelinkQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("relink") << true;
    QTest::newRow("unlink") << false;
}

void tst_norvanetwork_copy::cloudRelinkQuestion()
{
    QFETCH(bool, yes);
    auto site = startSite({simDevice("8107", 100, 1), simDevice("8107", 101, 2), simDevice("8107", 102, 3)});
    QVERIFY(site);
    // The source linked to a cloud site (first word of its cloud section, at 9984).
    QByteArray linked = site->sim.image(0);
    // Four bytes replace four, so the image keeps its length. The word is big-endian: 4711 becomes
    // 00 00 12 67.
    linked.replace(9984, 4, be32(4711));
    const QString path = site->files.filePath(QStringLiteral("linked.bin"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(linked) == linked.size());
    // Closing flushes the data to disk; the simulator opens the file by its path and could
    // otherwise read an incomplete image.
    f.close();
    QVERIFY(!site->sim.command(QStringLiteral("loadimage 0 ") + path).isEmpty());
    site->rig.answerYes = yes;
    QSignalSpy link(site->rig.network, &NorvaNetwork::LinkSiteToNorvaCloud);
    QSignalSpy unlink(site->rig.network, &NorvaNetwork::UnlinkSiteToNorvaCloud);
    QSignalSpy finish(site->rig.network, &NorvaNetwork::FinishCopyDevice);
    QVERIFY(copy(*site, "100", {"101", "102"}, choice(16, {"Levels"})));
    // One question for the whole procedure, although there are two targets.
    QCOMPARE(site->rig.questions.size(), 1);
    QVERIFY(site->rig.questions.first().contains(QLatin1String(
        "Site settings have been found on the Norva Cloud, to maintain the correct operation please "
        "relink the device to the cloud.\nPress YES for Relink Site to Norva Cloud otherwise will "
        "start the Unlink procedure (Fail this procedure may Skyvane App not working correctly)")));
    // The answer selects exactly one of the two signals, and the other must stay silent. Whichever
    // is sent carries true as its first argument.
    QCOMPARE(link.count(), yes ? 1 : 0);
    QCOMPARE(unlink.count(), yes ? 0 : 1);
    QCOMPARE((yes ? link : unlink).first().at(0).toBool(), true);
    QCOMPARE(finish.count(), 1);
    bool pleaseWait = false;
    for (const DiscoveryRig::Progress& p : qAsConst(site->rig.progress))
        pleaseWait = pleaseWait || (p.show && p.label == QLatin1String("Please wait.."));
    QVERIFY(pleaseWait);
    QCOMPARE(site->rig.progress.last().show, false);
    // The targets' cloud settings stay their own.
    QCOMPARE(site->sim.image(1).mid(9984, 4), be32(0));
}

void tst_norvanetwork_copy::ipInterfaceKeepsTheTargetsIdentity()
{
    auto site =
        startSite({simDevice("8128", 100, 1, {"desc=SOURCE IF"}), simDevice("8128", 101, 2, {"desc=FIRST"}),
                   simDevice("8128", 102, 3, {"desc=SECOND"})});
    QVERIFY(site);
    QSignalSpy finish(site->rig.network, &NorvaNetwork::FinishCopyDevice);
    // The source's own settings: a pattern over its settings blocks (432 to 631).
    QByteArray source = site->sim.image(0);
    // Gives every byte of the range a non-zero value that depends on its position and repeats
    // after 50 bytes: 432 % 50 is 32, so the first byte is 0x50, and byte 450 starts again at
    // 0x30.
    for (int i = 432; i < 632; ++i)
        source[i] = char(0x30 + i % 50);
    const QString path = site->files.filePath(QStringLiteral("interface.bin"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(source) == source.size());
    f.close();
    QVERIFY(!site->sim.command(QStringLiteral("loadimage 0 ") + path).isEmpty());
    const QByteArray target = site->sim.image(2);
    // Default options select nothing, yet the settings blocks are still expected on both targets.
    QVERIFY(copy(*site, "100", {"101", "102"}, CHOICE_COPY_DEVICE()));
    QCOMPARE(messageTexts(site->rig, 1), QStringList{"Copy of devices completed successfully"});
    QCOMPARE(finish.count(), 1);
    QVector<uint32_t> values;
    for (const DiscoveryRig::Progress& p : qAsConst(site->rig.progress)) {
        if (p.show && p.label == QLatin1String("Copy Devices...")) {
            // Two targets with two steps each make 4. The values are collected so that the check
            // below also catches a step that is missing, repeated or out of order.
            QCOMPARE(p.maximum, 4u);
            values << p.value;
        }
    }
    QCOMPARE(values, (QVector<uint32_t>{1, 2, 3, 4}));
    const QByteArray after = site->sim.image(2);
    // The ID is kept as two little-endian bytes, 66 00 for 102. Finding the target's own ID here
    // shows that the source's 100 did not replace it.
    QCOMPARE(after.mid(288, 2), le16(102));
    QCOMPARE(after.mid(272, 4), target.mid(272, 4));
    QCOMPARE(after.mid(304, 32), target.mid(304, 32));
    QCOMPARE(after.mid(896, 128), target.mid(896, 128));
    QCOMPARE(after.mid(352, 20), source.mid(352, 20));
    // Covers exactly the 200 bytes of the pattern, 432 to 631, so one byte lost at either end
    // fails.
    QCOMPARE(after.mid(432, 200), source.mid(432, 200));
    QVERIFY(site->rig.questions.isEmpty());
}

void tst_norvanetwork_copy::ioModuleCopiesNothing()
{
    auto site = startSite({simDevice("8127", 100, 1), simDevice("8127", 101, 2)});
    QVERIFY(site);
    QSignalSpy finish(site->rig.network, &NorvaNetwork::FinishCopyDevice);
    const int read = site->sim.requestCount(1, Command::ReadEepromBlock);
    const int written = site->sim.requestCount(1, Command::WriteEepromBlock);
    QVERIFY(copy(*site, "100", {"101"}, choice(20, {"IO"})));
    // No message of any kind is expected, not even the success text, but the end of the procedure
    // is still signalled once.
    QVERIFY(site->rig.messages.isEmpty());
    QCOMPARE(finish.count(), 1);
    QCOMPARE(site->sim.requestCount(1, Command::ReadEepromBlock), read);
    QCOMPARE(site->sim.requestCount(1, Command::WriteEepromBlock), written);
}

void tst_norvanetwork_copy::unknownSource()
{
    auto site = startSite({simDevice("8107", 100, 1)});
    QVERIFY(site);
    QSignalSpy finish(site->rig.network, &NorvaNetwork::FinishCopyDevice);
    const int read = site->sim.requestCount(0, Command::ReadEepromBlock);
    // No device has the ID 4242. The target does exist, and its unchanged read count shows that
    // the procedure gives up before contacting it.
    QVERIFY(copy(*site, "4242", {"100"}, choice(16, {"IO"})));
    QCOMPARE(
        messageTexts(site->rig, 3),
        QStringList{"The source device (ID 4242) is not in the device list any more: nothing was copied."});
    QCOMPARE(finish.count(), 1);
    QCOMPARE(site->sim.requestCount(0, Command::ReadEepromBlock), read);
}

void tst_norvanetwork_copy::failedImageWrite()
{
    auto site = startSite({simDevice("8114", 100, 1), simDevice("8114", 101, 2)}, 0.05);
    QVERIFY(site);
    QVERIFY(!site->sim.command("fault 1 drop:560:99999").isEmpty());
    QSignalSpy finish(site->rig.network, &NorvaNetwork::FinishCopyDevice);
    QSignalSpy esit(site->rig.network, &NorvaNetwork::Write_EepromAndFiles_Esit);
    QSignalSpy settings(site->rig.network, &NorvaNetwork::Show_DeviceSettingsWindow_ProgressDialog);
    QVERIFY(copy(*site, "100", {"101"}, choice(19, {"AudioSettings"})));
    QCOMPARE(esit.count(), 1);
    // The outcome signal carries the target's ID, then the success flag. It is sent in addition to
    // the error message for the user.
    QCOMPARE(esit.first().at(0).value<unsigned short>(), quint16(101));
    QCOMPARE(esit.first().at(1).toBool(), false);
    // Makes the call of last() below valid. The first argument of that last signal must be false,
    // so the settings progress dialog is not left open.
    QVERIFY(settings.count() >= 1);
    QCOMPARE(settings.last().at(0).toBool(), false);
    QCOMPARE(finish.count(), 1);
    QCOMPARE(messageTexts(site->rig, 3),
             QStringList{"Error while contacting device (ID 101)\nNot copied to: 101"});
}

void tst_norvanetwork_copy::failedFileWriteLeavesTheImage()
{
    auto site = startSite({simDevice("8107", 100, 1), simDevice("8107", 101, 2)}, 0.05);
    QVERIFY(site);
    QVERIFY(!site->sim.command("fault 1 refuseopen:99").isEmpty());
    const QByteArray before = site->sim.image(1);
    const int written = site->sim.requestCount(1, Command::WriteEepromBlock);
    // Levels on its own leads to an image write, as silentTargetStopsTheCopy shows, so an
    // unchanged write count here means that the refused file ended the work on this target.
    QVERIFY(copy(*site, "100", {"101"}, choice(16, {"OutcomingCall", "Levels"})));
    QCOMPARE(messageTexts(site->rig, 3),
             QStringList{"Error while contacting device (ID 101)\nNot copied to: 101"});
    // The file comes before the image: the image was never written.
    QCOMPARE(site->sim.requestCount(1, Command::WriteEepromBlock), written);
    QCOMPARE(site->sim.image(1), before);
}

void tst_norvanetwork_copy::damagedSourceFileLeavesTargetsAlone()
{
    auto site = startSite({simDevice("8113", 100, 1), simDevice("8113", 101, 2)});
    QVERIFY(site);
    // 170 bytes of the value 2 do not form a valid address book. The target keeps its own book,
    // saved below for the comparison.
    QVERIFY(site->sim.writeFile(0, "address_book__intercoms", QByteArray(170, '\x02')));
    const QByteArray before = site->sim.image(1);
    const QByteArray book = site->sim.file(1, "address_book__intercoms");
    const int written = site->sim.requestCount(1, Command::WriteEepromBlock);
    // Counted as well as the image writes, so that a file transfer which was started and then
    // abandoned would also be noticed.
    const int chunks = site->sim.requestCount(1, Command::FileWriteChunk);
    QVERIFY(copy(*site, "100", {"101"}, choice(17, {"Intercoms", "AudioSettings"})));
    const QStringList errors = messageTexts(site->rig, 3);
    QCOMPARE(errors.size(), 1);
    // The error names the target's ID although the damage is in the source's file. Only the start
    // and the end of the text are compared; what stands between them is left open.
    QVERIFY2(
        errors.first().startsWith(QLatin1String("Error while contacting device (ID 101)\nThe file "
                                                "address_book__intercoms of the source device is damaged")),
        qPrintable(errors.first()));
    QVERIFY(errors.first().endsWith(QLatin1String("\nNot copied to: 101")));
    QCOMPARE(site->sim.requestCount(1, Command::WriteEepromBlock), written);
    QCOMPARE(site->sim.requestCount(1, Command::FileWriteChunk), chunks);
    QCOMPARE(site->sim.image(1), before);
    QCOMPARE(site->sim.file(1, "address_book__intercoms"), book);
}

void tst_norvanetwork_copy::stopRequestDuringTheSourceRead()
{
    auto site = startSite({simDevice("8102V", 100, 1), simDevice("8102V", 101, 2)});
    QVERIFY(site);
    StopRequester stop;
    stop.label = QStringLiteral("Read Source Device...");
    // The signal comes from the network thread, which waits until the slot has run in this thread,
    // so this thread must process events during the copy. When several slots are connected, Qt
    // gives the emitter the value of the last one called, so the connection is made after the rig
    // has started.
    QObject::connect(site->rig.network, &NorvaNetwork::Show_ProgramMainWindow_ProgressDialog, &stop,
                     &StopRequester::onProgress, Qt::BlockingQueuedConnection);
    QSignalSpy finish(site->rig.network, &NorvaNetwork::FinishCopyDevice);
    const int read = site->sim.requestCount(1, Command::ReadEepromBlock);
    QVERIFY(copy(*site, "100", {"101"}, choice(18, {"Levels"})));
    QCOMPARE(stop.answered, 1);
    // A stop request is reported with the same text as a failed contact, under the source's ID
    // because the source was being read. The target is not read at all.
    QCOMPARE(messageTexts(site->rig, 3),
             QStringList{"Error while contacting device (ID 100)\nNot copied to: 101"});
    QCOMPARE(finish.count(), 1);
    QCOMPARE(site->sim.requestCount(1, Command::ReadEepromBlock), read);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc output included
// below covers both Q_OBJECT classes defined here and has to come after them.
QTEST_GUILESS_MAIN(tst_norvanetwork_copy)
#include "tst_norvanetwork_copy.moc"
