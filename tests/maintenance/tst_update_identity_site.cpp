#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "common/siteprogram.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "maintenance/form_update_one_or_more_devices.h"
#include "network/logmessageerror.h"
#include "ui_form_update_one_or_more_devices.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>

// A firmware update from an Intel HEX file while another panel comes into bootloader mode at the
// shared address, on the site tier with the whole program: right after the target's 590, right after
// its "B!" and in the middle of its flash writes, a panel of another model and one of the target's
// own. Nothing is written to the other panel, and "Update Completed!" is shown only for a target
// that holds the new firmware. A batch goes on with its next device only once no device announces
// itself any more.
class tst_update_identity_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void updateWithAnotherPanel_data();
    void updateWithAnotherPanel();
    void batchWithAnotherPanel();

private:
    bool startSite(const QStringList& more = {});
    QString writeHex(const QString& name);
    QByteArray flashOf(int device);
    bool clickUpdate(int id);

    std::unique_ptr<SiteProgram> m_site;
    const QByteArray m_firmware = FwTest::firmwareImage(6000, 23);
};

namespace {

enum Device
{
    Gate = 0,      // 8107, ID 100, firmware 0.9.0: the target
    Garage = 1,    // 8107, ID 101, firmware 0.9.0
    Spare8107 = 2, // not initialised
    Spare8102 = 3, // not initialised
};

} // namespace

void tst_update_identity_site::init()
{
    m_site = std::make_unique<SiteProgram>();
    FwPlatform::setTimeoutScale(0.25);
}

void tst_update_identity_site::cleanup()
{
    m_site.reset();
    FwPlatform::setTimeoutScale(1.0);
}

bool tst_update_identity_site::startSite(const QStringList& more)
{
    // A panel in bootloader mode that hears nothing times out a few seconds later.
    const QStringList timesOut{QStringLiteral("fault=bl:TW:idle=3000"), QStringLiteral("fault=bl:TW:leave=500")};
    QString error;
    if (!m_site->start(
            {DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                      QStringList{QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Gate")} +
                                          timesOut + more),
             DeviceSimProcess::device(QStringLiteral("8107"), 101, QStringLiteral("172.20.1.11"),
                                      QStringList{QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Garage")} +
                                          timesOut),
             DeviceSimProcess::device(QStringLiteral("8107"), 65535, QStringLiteral("172.20.1.20"),
                                      QStringList{QStringLiteral("fw=0.9.0")} + timesOut),
             DeviceSimProcess::device(QStringLiteral("8102V"), 65535, QStringLiteral("172.20.1.21"), timesOut)},
            &error)) {
        qWarning() << error;
        return false;
    }
    return m_site->discover(4);
}

QString tst_update_identity_site::writeHex(const QString& name)
{
    const QString path = m_site->path(name);
    return FwTest::writeFile(path, FwTest::hexText(0x08000000, m_firmware)) ? path : QString();
}

QByteArray tst_update_identity_site::flashOf(int device)
{
    if (!m_site->sim.dump())
        return QByteArray("(no dump)");
    QFile f(m_site->sim.deviceFolder(device) + QStringLiteral("/flash.bin"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool tst_update_identity_site::clickUpdate(int id)
{
    const int row = m_site->rowOfId(id);
    QPushButton* button = row < 0 ? nullptr : m_site->rowButton(row, 6);
    if (!button || button->text() != QStringLiteral("Update"))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void tst_update_identity_site::updateWithAnotherPanel_data()
{
    QTest::addColumn<int>("other");
    QTest::addColumn<QString>("event"); // on the target
    // "bootloader": the other announces itself; "shares": it takes the target's address after it, so
    // that the PC's requests reach it (both heard the "B!"; before the B!: the one at the target's).
    QTest::addColumn<QString>("verb");
    QTest::newRow("another model, before the B!") << int(Spare8102) << "590" << "shares";
    QTest::newRow("another model, after the B!") << int(Spare8102) << "answer" << "bootloader";
    QTest::newRow("another model, mid-write") << int(Spare8102) << "rx:WF:3" << "shares";
    QTest::newRow("the same model, before the B!") << int(Spare8107) << "590" << "shares";
    QTest::newRow("the same model, after the B!") << int(Spare8107) << "answer" << "bootloader";
    QTest::newRow("the same model, mid-write") << int(Spare8107) << "rx:WF:3" << "shares";
}

void tst_update_identity_site::updateWithAnotherPanel()
{
    QFETCH(int, other);
    QFETCH(QString, event);
    QFETCH(QString, verb);
    QVERIFY(startSite());
    const QByteArray otherImage = m_site->sim.image(other);
    const QByteArray otherFlash = flashOf(other);
    QVERIFY(!m_site->sim.command(QStringLiteral("trigger 0 %1 %2 %3").arg(event, verb).arg(other)).isEmpty());
    m_site->prompts.answerFile(writeHex(QStringLiteral("panel.hex")));
    m_site->prompts.answerQuestion(true);
    QVERIFY(clickUpdate(100));
    // The update ends in the library's final box: information when it completed, critical otherwise.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            for (const ScriptedPrompts::Shown& s : m_site->prompts.shown()) {
                if (s.kind == QLatin1String("message") &&
                    (s.icon == Prompts::Icon::Critical || s.text.contains(QLatin1String("Update Completed!"))))
                    return true;
            }
            return false;
        }(),
        300000);
    QVERIFY2(!m_site->sim.events(Gate, QStringLiteral("trigger")).isEmpty(), "the trigger did not fire");
    QTest::qWait(1000);

    // Nothing was written to the other panel: a flash it never had in bootloader mode is erased.
    const QByteArray flash = flashOf(other);
    QVERIFY(flash == otherFlash || (otherFlash.isEmpty() && flash.count(char(0xFF)) == flash.size()));
    QCOMPARE(m_site->sim.image(other), otherImage);
    // Success only over the target's own new firmware.
    const bool completed = !m_site->prompts.texts().filter(QStringLiteral("Update Completed!")).isEmpty();
    const bool written = flashOf(Gate).left(m_firmware.size()) == m_firmware;
    QVERIFY2(!completed || written, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    if (!completed) {
        // The library's own words, in a critical box.
        bool critical = false;
        for (const ScriptedPrompts::Shown& s : m_site->prompts.shown())
            critical = critical || (s.kind == QLatin1String("message") && s.icon == Prompts::Icon::Critical);
        QVERIFY(critical);
    }
}

void tst_update_identity_site::batchWithAnotherPanel()
{
    // Gate and Garage from one file; a spare panel comes into bootloader mode after the first one's
    // "B!" and announces itself until it times out. The second panel is put into bootloader mode only
    // once it has: both are updated or named in the report, with its reason, and the spare is untouched.
    QVERIFY(startSite());
    // The list by ID: the Gate goes first.
    QVERIFY(!m_site->sim.command(QStringLiteral("trigger 0 answer bootloader %1").arg(int(Spare8107))).isEmpty());
    const QByteArray spareImage = m_site->sim.image(Spare8107);
    const QByteArray spareFlash = flashOf(Spare8107);
    m_site->prompts.clear();
    QVERIFY(ShellTest::clickMenuAction(m_site->window()->Form()->actionUpdateOneOrMoreDevices));
    form_update_one_or_more_devices* dialog = m_site->objects().updateOneOrMoreForm;
    QTRY_VERIFY(dialog->isVisible());
    auto* ui = dialog->Form();
    ui->cbModelDevice->setCurrentText(QStringLiteral("8107"));
    QTest::mouseClick(ui->rbOrderById, Qt::LeftButton);
    QCOMPARE(ui->DeviceList->count(), 2);
    QVERIFY(ui->DeviceList->item(0)->text().startsWith(QLatin1String("100 - ")));
    int ticked = 0;
    for (int i = 0; i < ui->DeviceList->count(); ++i) {
        QListWidgetItem* item = ui->DeviceList->item(i);
        if (item->text().endsWith(QLatin1String("Gate")) || item->text().endsWith(QLatin1String("Garage"))) {
            QTest::mouseClick(ui->DeviceList->viewport(), Qt::LeftButton, Qt::NoModifier,
                              ui->DeviceList->visualItemRect(item).center());
            ++ticked;
        }
    }
    QCOMPARE(ticked, 2);
    m_site->prompts.answerFile(writeHex(QStringLiteral("panel.hex")));
    m_site->prompts.answerQuestion(true);
    QTest::mouseClick(ui->pbUpdate, Qt::LeftButton);
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("Update Device(s) completed!"), 400000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QTest::qWait(2000);
    QVERIFY(!m_site->sim.events(Spare8107, QStringLiteral("trigger")).isEmpty());

    const QByteArray flash = flashOf(Spare8107);
    QVERIFY(flash == spareFlash || (spareFlash.isEmpty() && flash.count(char(0xFF)) == flash.size()));
    QCOMPARE(m_site->sim.image(Spare8107), spareImage);
    QFile csv(LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("update_batch_error"),
                                                             QStringLiteral(".csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray report = csv.readAll();
    QVERIFY(report.startsWith("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON\n"));
    for (const int d : {int(Gate), int(Garage)}) {
        const bool updated = flashOf(d).left(m_firmware.size()) == m_firmware;
        const QByteArray row = QByteArray::number(100 + d) + ";172.20.1.1" + QByteArray::number(d) + ";";
        QVERIFY2(updated != report.contains("\n" + row), report.constData());
    }
    // The second panel went into bootloader mode once the spare was quiet: it was not left undone.
    QVERIFY2(!report.contains("not done: a device in bootloader mode kept announcing itself"), report.constData());
}

QTEST_MAIN(tst_update_identity_site)
#include "tst_update_identity_site.moc"
