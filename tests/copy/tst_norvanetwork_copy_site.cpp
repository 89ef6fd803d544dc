/*
 * Runs two device-to-device copies through NorvaNetwork against simulated devices and checks both
 * what the program reports and what the devices hold afterwards. initTestCase builds the starting
 * images and setting files, writes them to a temporary directory, starts the simulator on them and
 * lets the rig discover all six devices. The test methods then call copy, which runs the copy slot
 * in the network thread, and read images and files back from the simulator by device index. The
 * contents kept in the members are the baseline for the expected values, so they must stay exactly
 * as they were handed to the simulator.
 */
#include "copyfixture.h"

#include "common/devicesimprocess.h"
#include "common/sitenetns.h"
#include "network/command.h"
#include "network/discoveryrig.h"
#include "network/norvanetwork.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace CopyFixture;

namespace {

// Both sources, the 8107 and the 8117, get files under these names, with different contents.
const QStringList kInputFiles = inputActionFiles();

// Called once to write the files and once to check them. Both callers let the parity of the list
// index decide what a file holds, so the order must be the same in both calls.
QStringList videoButtons()
{
    return buttonActionFiles({"answer", "key", "privacy", "service"});
}

} // namespace

// The copy with the program's real defaults inside the site namespaces: discovery on the service
// address fills the device list, then an 8107 is copied to three 8107s of which the middle one has
// gone silent, and an 8117 (its files by FTP) to another 8117. The targets' images and files are
// compared with what the copy rules give, from the documented layouts.
class tst_norvanetwork_copy_site : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before the tests and cleanupTestCase once after them, so both
    // copies share one simulator and one rig. They use separate devices, indices 0 to 3 and 4 to
    // 5, and neither reads what the other wrote.
    void initTestCase();
    void cleanupTestCase();
    void outdoorPanelToThreeTargetsOneSilent();
    void intercomFilesByFtp();

private:
    QString writeFile(const QString& name, const QByteArray& bytes);
    static QString mac(int n)
    {
        return QStringLiteral("02:00:00:00:3C:%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
    }
    bool copy(const QString& source, const QList<QString>& targets, const CHOICE_COPY_DEVICE& options);

    // Declared before the simulator and the rig, so it is destroyed after them: the files whose
    // paths the simulator was given outlive it.
    QTemporaryDir m_dir;
    // Devices are addressed by their position in the start list, not by ID: indices 0 to 3 are IDs
    // 10 to 13, and 4 and 5 are IDs 20 and 21.
    DeviceSimProcess m_sim;
    DiscoveryRig m_rig;
    Layout m_panel;
    Layout m_intercom;
    // Starting images by position within the model; entry 0 is the source of the copy, the others
    // are targets.
    QByteArray m_panelImages[4];
    QByteArray m_intercomImages[2];
    // Files of the source only, keyed by file name. The targets are started without file
    // arguments.
    QHash<QString, QByteArray> m_panelFiles;
    QHash<QString, QByteArray> m_intercomFiles;
};

// Returns the full path, or an empty string when the file can't be opened or is written short. The
// file is closed on return, so its bytes are on disk before the simulator gets the path.
QString tst_norvanetwork_copy_site::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_norvanetwork_copy_site::initTestCase()
{
    QString why;
    // Missing namespaces fail the run instead of skipping it, so a machine that can't run this
    // test doesn't report success.
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    QVERIFY(m_dir.isValid());

    // Four 8107s (IDs 10 to 13, with RFID readers) and two 8117s (20, 21), with images of their own.
    m_panel = layout(16);
    m_intercom = layout(24);
    QStringList devices;
    for (int i = 0; i < 4; ++i) {
        const QByteArray ip = QByteArray("172.20.1.") + QByteArray::number(10 + i);
        m_panelImages[i] = image(m_panel, i == 0, {"2.8.0", quint16(10 + i), ip, 200, 0});
        const QString path = writeFile(QStringLiteral("panel%1.bin").arg(i), m_panelImages[i]);
        QVERIFY(!path.isEmpty());
        QStringList more{QStringLiteral("mac=") + mac(1 + i), QStringLiteral("image=") + path};
        if (i == 0) {
            // The source's files differ from the targets' (same lengths: the devices keep them).
            for (const QString& name : QStringList{"users_table", "rfid_tags_table"} + kInputFiles +
                                           QStringList{"action_settings__outcoming_call_started"}) {
                // Gives 4400 bytes for the users table, 6400 for the tags table and 512 for an
                // action file.
                const int size = name == QLatin1String("users_table")       ? 100 * 44
                                 : name == QLatin1String("rfid_tags_table") ? 200 * 32
                                                                            : 512;
                // The size is read before insert runs, so the first file is filled with 0x20, the
                // second with 0x21 and so on. With a fill of its own for each file, contents that
                // end up under the wrong name are noticed.
                m_panelFiles.insert(name,
                                    settingFile(name, QByteArray(size, char(0x20 + m_panelFiles.size()))));
                more << QStringLiteral("file:%1=%2")
                            .arg(name, writeFile(QStringLiteral("panel-") + name, m_panelFiles.value(name)));
            }
        }
        devices << DeviceSimProcess::device(QStringLiteral("8107"), 10 + i, QString::fromLatin1(ip), more);
    }
    for (int i = 0; i < 2; ++i) {
        const QByteArray ip = QByteArray("172.20.1.") + QByteArray::number(20 + i);
        m_intercomImages[i] = image(m_intercom, i == 0, {"1.4.0", quint16(20 + i), ip, 0, 0});
        const QString path = writeFile(QStringLiteral("intercom%1.bin").arg(i), m_intercomImages[i]);
        QVERIFY(!path.isEmpty());
        QStringList more{QStringLiteral("mac=") + mac(5 + i), QStringLiteral("image=") + path};
        if (i == 0) {
            // Books that list the target (ID 21) and local outputs; actions aimed at the target.
            m_intercomFiles.insert("address_book__intercoms",
                                   addressBook("address_book__intercoms", {{2, 30}, {2, 21}, {17, 0}}, 32));
            m_intercomFiles.insert("address_book__integrations",
                                   addressBook("address_book__integrations", {{16, 0}}, 32));
            m_intercomFiles.insert("address_book__cameras",
                                   addressBook("address_book__cameras", {{4, 21}}, 32));
            m_intercomFiles.insert("address_book__outputs",
                                   addressBook("address_book__outputs", {{3, 21}}, 32));
            // Row order matters here: the check later expects only the row at index 1 to survive
            // in this book, and only index 0 in the cold one.
            m_intercomFiles.insert(
                "address_book__thermostat_heat",
                addressBook("address_book__thermostat_heat", {{6, 0}, {3, 40}, {6, 0}}, 16));
            m_intercomFiles.insert("address_book__thermostat_cold",
                                   addressBook("address_book__thermostat_cold", {{3, 41}, {6, 0}}, 16));
            const QStringList buttons = videoButtons();
            // Even positions aim at the target (ID 21), odd ones at ID 30, which is no device of
            // this test. That way one copy covers both the disabled and the kept call.
            for (int b = 0; b < buttons.size(); ++b)
                m_intercomFiles.insert(buttons[b], b % 2 ? actionFile(buttons[b], 6, 30, "172.20.1.30")
                                                         : actionFile(buttons[b], 6, 21, "172.20.1.21"));
            for (const QString& name : kInputFiles)
                m_intercomFiles.insert(name, actionFile(name, 3, 21, "172.20.1.21"));
            for (auto it = m_intercomFiles.constBegin(); it != m_intercomFiles.constEnd(); ++it)
                more << QStringLiteral("file:%1=%2")
                            .arg(it.key(), writeFile(QStringLiteral("intercom-") + it.key(), it.value()));
        }
        devices << DeviceSimProcess::device(QStringLiteral("8117"), 20 + i, QString::fromLatin1(ip), more);
    }

    DeviceSimProcess::Options o;
    o.siteTier = true;
    o.devices = devices;
    o.readyTimeoutMs = 60000;
    // The simulator has to be ready before the rig starts discovery, as only running devices can
    // answer it.
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    const DiscoveryRig::Options r = DiscoveryRig::siteOptions();
    QString error;
    QVERIFY2(m_rig.start(r, &error), qPrintable(error));
    bool finished = false;
    // The return value and the finished flag are checked separately; both must be true before the
    // device count means anything.
    QVERIFY2(m_rig.discover(1, {}, false, false, &error, 180000, &finished), qPrintable(error));
    QVERIFY(finished);
    // Four 8107s and two 8117s. The copies name their devices by ID, so a device missing here
    // would make a later failure misleading.
    QCOMPARE(m_rig.devices.GetDeviceList()->size(), 6);
}

void tst_norvanetwork_copy_site::cleanupTestCase()
{
    // Stops in the reverse order of the start: the program's side ends while its devices are still
    // there.
    m_rig.stop();
    m_sim.stop();
}

bool tst_norvanetwork_copy_site::copy(const QString& source, const QList<QString>& targets,
                                      const CHOICE_COPY_DEVICE& options)
{
    // Records of discovery or of an earlier copy would otherwise spoil the message counts the
    // tests compare.
    m_rig.clearRecords();
    NorvaNetwork* net = m_rig.network;
    // The lambda captures by value, so the network thread works on its own copies of the source,
    // targets and options. The result only says whether the run ended in time; success of the copy
    // is judged from the messages.
    const bool ended =
        m_rig.runInNetworkThread([=]() { net->OnStartCopyDeviceSettings(source, targets, options); }, 240000);
    m_rig.settle(200);
    return ended;
}

void tst_norvanetwork_copy_site::outdoorPanelToThreeTargetsOneSilent()
{
    // Index 2 is ID 12, the middle target. An empty reply from the simulator counts as a refused
    // command.
    QVERIFY(!m_sim.command(QStringLiteral("fault 2 silent")).isEmpty());
    // Has to exist before the copy starts, since a spy counts only signals emitted after its
    // construction.
    QSignalSpy finish(m_rig.network, &NorvaNetwork::FinishCopyDevice);
    const QStringList flags{
        "VideoQuality", "Levels", "CameraSettings", "Others",      "OutcomingCall", "Users",
        "RFID",         "IO",     "HTTP",           "SIPSettings", "RTSP"};
    QVERIFY(copy(QStringLiteral("10"), {"11", "12", "13"}, choice(16, flags)));

    QCOMPARE(m_rig.messages.size(), 1);
    QCOMPARE(m_rig.messages.first().kind, uchar(3));
    // ID 13 answers, yet it is listed as not copied too: the targets are taken in order and the
    // copy ends at the first one that fails.
    QCOMPARE(m_rig.messages.first().text,
             QStringLiteral("Error while contacting device (ID 12)\nCopied to: 11\nNot copied to: 12, 13"));
    // The signal comes once for the whole copy, not once per target, and also when the copy fails.
    QCOMPARE(finish.count(), 1);
    QVERIFY(m_rig.questions.isEmpty());

    // Target 11 holds what the rules give, byte for byte (the image as written; the device keeps
    // its last 8 bytes, which the copy leaves as they were anyway).
    const QStringList rules{"net",          "vq",        "levels",      "camera", "others",
                            "voice",        "voicelang", "reader",      "relays", "relay1remote",
                            "relay2remote", "inputs",    "http",        "sip",    "dtmf",
                            "codec",        "preview",   "sipElements", "rtsp"};
    // The expected image starts from the target's own image, not the source's, so bytes outside
    // the listed rules must still be the target's.
    const QString diff = difference(m_sim.image(1), expected(m_panel, m_panelImages[1], rules));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    for (auto it = m_panelFiles.constBegin(); it != m_panelFiles.constEnd(); ++it)
        QVERIFY2(m_sim.file(1, it.key()) == it.value(), qPrintable(it.key()));
    // The SIP account did not come along: no byte of the source's password is on the target.
    QVERIFY(!m_sim.image(1).contains("ecret"));

    // The silent target and the one after it are untouched.
    QCOMPARE(m_sim.image(3), m_panelImages[3]);
    QCOMPARE(m_sim.image(2), m_panelImages[2]);
    // Proves something only because the source's files were given contents that differ from what
    // the targets start with.
    for (auto it = m_panelFiles.constBegin(); it != m_panelFiles.constEnd(); ++it)
        QVERIFY2(m_sim.file(3, it.key()) != it.value(), qPrintable(it.key()));
    QVERIFY(!m_sim.command(QStringLiteral("clearfaults 2")).isEmpty());
}

void tst_norvanetwork_copy_site::intercomFilesByFtp()
{
    QSignalSpy finish(m_rig.network, &NorvaNetwork::FinishCopyDevice);
    const QStringList flags{"Service",          "Buttons", "IO",      "Ringtone",   "AudioSettings",
                            "Intercoms",        "Others",  "Cameras", "WebService", "ThermostatHeating",
                            "ThermostatCooling"};
    QVERIFY(copy(QStringLiteral("20"), {"21"}, choice(24, flags)));
    QCOMPARE(m_rig.messages.size(), 1);
    QCOMPARE(m_rig.messages.first().text, QStringLiteral("Copy of devices completed successfully"));
    QCOMPARE(m_rig.messages.first().kind, uchar(1));
    QCOMPARE(finish.count(), 1);

    // Index 5 is ID 21, the target; its own starting image is again the base for the expected one.
    const QString diff =
        difference(m_sim.image(5), expected(m_intercom, m_intercomImages[1],
                                            {"net", "audio", "privacy", "adminpw", "langui", "others",
                                             "outputs", "inputs", "ringtone", "repeater"}));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // The intercoms book without the target's own row.
    QCOMPARE(m_sim.file(5, "address_book__intercoms"),
             reordered(m_intercomFiles.value("address_book__intercoms"), {0, 2}));
    // Unchanged: integrations, cameras and outputs, also where they name the target.
    for (const char* name : {"address_book__integrations", "address_book__cameras", "address_book__outputs"})
        QVERIFY2(m_sim.file(5, name) == m_intercomFiles.value(name), name);
    // Thermostat books without their local outputs.
    QCOMPARE(m_sim.file(5, "address_book__thermostat_heat"),
             reordered(m_intercomFiles.value("address_book__thermostat_heat"), {1}));
    // The cold book held the rows {3, 41} and {6, 0}; only the first is left.
    QCOMPARE(m_sim.file(5, "address_book__thermostat_cold"),
             reordered(m_intercomFiles.value("address_book__thermostat_cold"), {0}));
    // Calls and relay actions aimed at the target are disabled; a call to another intercom stays.
    const QStringList buttons = videoButtons();
    for (int b = 0; b < buttons.size(); ++b) {
        // Same parity as when the files were written. A disabled action is the value 1 in two
        // bytes followed by 510 zero bytes, which keeps the file at 512 bytes.
        const QByteArray want = b % 2 ? m_intercomFiles.value(buttons[b])
                                      : settingFile(buttons[b], le16(1) + QByteArray(510, '\0'));
        QVERIFY2(m_sim.file(5, buttons[b]) == want, qPrintable(buttons[b]));
    }
    // All of these were aimed at ID 21, so none may keep its action.
    for (const QString& name : kInputFiles)
        QCOMPARE(m_sim.file(5, name), settingFile(name, le16(1) + QByteArray(510, '\0')));
    // The source kept its own files.
    QCOMPARE(m_sim.file(4, "address_book__intercoms"), m_intercomFiles.value("address_book__intercoms"));
}

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_norvanetwork_copy_site)
#include "tst_norvanetwork_copy_site.moc"
