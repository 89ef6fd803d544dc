#include "shelltestsupport.h"

#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/programobjects.h"
#include "backup/form_backup_system.h"
#include "backup/form_backup_viewer.h"
#include "backup/form_replace_device.h"
#include "backup/form_restore_one_or_more_devices.h"
#include "backup/form_restore_system_backup.h"
#include "common/siteprogram.h"
#include "common/testenv.h"
#include "platform/programfolder.h"
#include "ui_form_backup_viewer.h"
#include "ui_form_replace_device.h"
#include "ui_form_restore_one_or_more_devices.h"
#include "ui_form_restore_system_backup.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTableWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The firmware library's status texts that end its work on a device, as it words them: they stay
// English in every language, and a box may show one (a single device's update, for one).
const QStringList kLibraryTexts = {QStringLiteral("Update Completed!"),
                                   QStringLiteral("Device Backup Completed !"),
                                   QStringLiteral("Device Restore Completed !")};

QStringList wordsOf(const QString& text)
{
    QStringList words;
    auto it = QRegularExpression(QStringLiteral("[A-Za-z]{3,}")).globalMatch(text);
    while (it.hasNext())
        words << it.next().captured().toLower();
    return words;
}

// The words of a catalogue's sources (or, with `translations`, of its translations).
QSet<QString> catalogueWords(const QString& fileName, bool translations)
{
    QSet<QString> words;
    QFile file(TestEnv::sourceDir() + QStringLiteral("/resources/translations/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return words;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() &&
            xml.name() == (translations ? QLatin1String("translation") : QLatin1String("source"))) {
            for (const QString& w : wordsOf(xml.readElementText()))
                words.insert(w);
        }
    }
    return words;
}

// Words that only English has: in the program's texts as written, in none of their Italian texts.
const QSet<QString>& englishOnlyWords()
{
    static const QSet<QString> words = catalogueWords(QStringLiteral("Wizard_en.ts"), false) -
                                       catalogueWords(QStringLiteral("Wizard_it.ts"), true);
    return words;
}

// The English words of a text shown in Italian, the library's own texts and file paths (the
// installer's names) left out.
QStringList englishIn(QString text)
{
    for (const QString& library : kLibraryTexts)
        text.remove(library);
    text.remove(QRegularExpression(QStringLiteral("(^|\\s)/\\S*")));
    QStringList found;
    for (const QString& w : wordsOf(text)) {
        if (englishOnlyWords().contains(w))
            found << w;
    }
    return found;
}

QString inItalian(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

} // namespace

// One walk of the program in Italian on the site tier (the real program in the test's own network
// namespaces, with a simulated site): discovery, the device table's refusals, a system backup, the
// backup viewer, the restores of chosen devices and of the whole site, the replacement of a device,
// a site with old firmware and one with two equal descriptions. Every message box and question it
// shows is in Italian: no English word of the program's texts in any of them, the firmware library's
// status texts aside.
class tst_italian_walk_site : public QObject
{
    Q_OBJECT
private slots:
    void walkInItalian();

private:
    bool startSite(const QStringList& devices);
    bool discoverSite(int rows, int timeoutMs = 120000);
    bool releaseSite();
    // Waits (bounded) until `count` message boxes have been shown since `from` boxes; false if not.
    bool waitForMessages(int from, int count, int timeoutMs);
    int messages() const;
    QString mac(int device) { return m_site->sim.info(device).value(QStringLiteral("mac")).toString(); }
    int rowOf(const QTableWidget* table, int column, const QString& text) const;

    std::unique_ptr<SiteProgram> m_site;
};

bool tst_italian_walk_site::startSite(const QStringList& devices)
{
    m_site->sim.stop();
    DeviceSimProcess::Options o;
    o.siteTier = true;
    o.devices = devices;
    return m_site->sim.start(o);
}

bool tst_italian_walk_site::releaseSite()
{
    Ui::MainWindow* ui = m_site->window()->Form();
    const QString detect = inItalian("MainWindow", "Detect Norva Devices");
    if (ui->btnDiscoveryNorvaDevices->text() != detect)
        QTest::mouseClick(ui->btnDiscoveryNorvaDevices, Qt::LeftButton);
    return QTest::qWaitFor(
        [ui, detect] {
            return ui->btnDiscoveryNorvaDevices->isEnabled() &&
                   ui->btnDiscoveryNorvaDevices->text() == detect;
        },
        30000);
}

// "Rileva dispositivi Norva", as the installer presses it, until the table holds `rows` rows.
bool tst_italian_walk_site::discoverSite(int rows, int timeoutMs)
{
    if (!releaseSite())
        return false;
    Ui::MainWindow* ui = m_site->window()->Form();
    const QString release = inItalian("MainWindow", "Release Norva Devices");
    QTest::mouseClick(ui->btnDiscoveryNorvaDevices, Qt::LeftButton);
    if (!QTest::qWaitFor(
            [ui, release] {
                return ui->btnDiscoveryNorvaDevices->isEnabled() &&
                       ui->btnDiscoveryNorvaDevices->text() == release;
            },
            timeoutMs))
        return false;
    return ui->tableNorvaDevices->rowCount() == rows;
}

int tst_italian_walk_site::messages() const
{
    int n = 0;
    for (const ScriptedPrompts::Shown& shown : m_site->prompts.shown())
        n += shown.kind == QLatin1String("message") ? 1 : 0;
    return n;
}

bool tst_italian_walk_site::waitForMessages(int from, int count, int timeoutMs)
{
    return QTest::qWaitFor([this, from, count] { return messages() >= from + count; }, timeoutMs);
}

int tst_italian_walk_site::rowOf(const QTableWidget* table, int column, const QString& text) const
{
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, column) && table->item(r, column)->text() == text)
            return r;
    }
    return -1;
}

void tst_italian_walk_site::walkInItalian()
{
    QVERIFY(englishOnlyWords().contains(QStringLiteral("completed")));
    QVERIFY(!englishOnlyWords().contains(QStringLiteral("firmware")));
    {
        // Read by the start-up, as the language menu leaves it.
        QSettings language(ProgramFolder::filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        language.setValue(QStringLiteral("CURRENT_LANG"), QStringLiteral("Wizard_it"));
    }
    m_site = std::make_unique<SiteProgram>();
    const QString gate =
        DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                 {QStringLiteral("mac=02:00:00:00:52:01"), QStringLiteral("fw=2.8.0"),
                                  QStringLiteral("desc=Cancello")});
    const QString relays = DeviceSimProcess::device(
        QStringLiteral("8127"), 101, QStringLiteral("172.20.1.11"),
        {QStringLiteral("mac=02:00:00:00:52:02"), QStringLiteral("fw=1.3.0"), QStringLiteral("desc=Rele")});
    QString error;
    QVERIFY2(m_site->start({gate, relays}, &error), qPrintable(error));
    QCOMPARE(m_site->entry()->language(), QStringLiteral("Wizard_it"));
    QVERIFY(m_site->entry()->programTranslationInstalled());
    MainWindow* window = m_site->window();
    Ui::MainWindow* ui = window->Form();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(discoverSite(2));
    QTableWidget* devices = ui->tableNorvaDevices;
    const int gateRow = rowOf(devices, 0, QStringLiteral("100"));
    QVERIFY(gateRow >= 0);

    // The table's refusals: a wrong ID, an ID in use, a wrong address, an empty description.
    for (const auto& [column, text] :
         {std::pair{0, QStringLiteral("abc")}, std::pair{0, QStringLiteral("101")},
          std::pair{1, QStringLiteral("300.1.1.1")}, std::pair{3, QString()}}) {
        const int before = m_site->prompts.texts().size();
        QVERIFY(ShellTest::typeIntoCell(devices, gateRow, column, text));
        QTRY_VERIFY_WITH_TIMEOUT(m_site->prompts.texts().size() > before, 10000);
    }
    QCOMPARE(devices->item(gateRow, 0)->text(), QStringLiteral("100"));

    // A system backup of the site.
    const QString file = m_site->path(QStringLiteral("impianto.sbk"));
    int mark = messages();
    form_backup_system* backupDialog = m_site->startSystemBackup(file);
    QVERIFY(backupDialog);
    QVERIFY2(waitForMessages(mark, 1, 300000), qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file) && !backupDialog->isVisible(), 20000);

    // The backup viewer by model: the groups' titles.
    QVERIFY(ShellTest::clickMenuAction(ui->actionBackupViewer));
    form_backup_viewer* viewer = m_site->objects().viewerForm;
    QTRY_VERIFY(viewer->isVisible());
    m_site->prompts.answerFile(file);
    QTest::mouseClick(viewer->Form()->pbSelectFile, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(viewer->Form()->table->rowCount(), 2, 20000);
    QRadioButton* byModel = viewer->Form()->rb_order_by_Model;
    QTest::mouseClick(byModel, Qt::LeftButton, Qt::NoModifier, QPoint(6, byModel->height() / 2));
    QStringList groups;
    for (int r = 0; r < viewer->Form()->table->rowCount(); ++r) {
        if (viewer->Form()->table->item(r, 0)->text().contains(QLatin1Char('#')))
            groups << viewer->Form()->table->item(r, 2)->text();
    }
    QTest::mouseClick(viewer->Form()->pbExite, Qt::LeftButton);
    QTRY_VERIFY(!viewer->isVisible());

    // The restore of a chosen device (the module), fast.
    QVERIFY(discoverSite(2));
    QVERIFY(ShellTest::clickMenuAction(ui->actionSpecificDevicesFast));
    form_restore_one_or_more_devices* chosen = m_site->objects().restoreChosenForm;
    QTRY_VERIFY(chosen->isVisible());
    m_site->prompts.answerFile(file);
    QTest::mouseClick(chosen->Form()->pbSelectFile, Qt::LeftButton);
    QTableWidget* table = chosen->Form()->table;
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 2, 20000);
    const int moduleRow = rowOf(table, 3, mac(1));
    QVERIFY(moduleRow >= 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(moduleRow, 4)).center());
    QTRY_VERIFY(chosen->Form()->pbRestore->isEnabled());
    mark = messages();
    QTest::mouseClick(chosen->Form()->pbRestore, Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([chosen] { return !chosen->isVisible(); }, 300000),
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QVERIFY(waitForMessages(mark, 1, 10000));

    // The restore of the whole site, fast.
    QVERIFY(discoverSite(2));
    QVERIFY(ShellTest::clickMenuAction(ui->actionAllSystemFast));
    form_restore_system_backup* whole = m_site->objects().restoreForm;
    QTRY_VERIFY(whole->isVisible());
    m_site->prompts.answerFile(file);
    QTest::mouseClick(whole->Form()->pbSelectFile, Qt::LeftButton);
    QVERIFY(whole->Form()->pbRestoreBackup->isEnabled());
    mark = messages();
    QTest::mouseClick(whole->Form()->pbRestoreBackup, Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([whole] { return !whole->isVisible(); }, 300000),
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QVERIFY(waitForMessages(mark, 1, 10000));

    // The gate replaced by a new panel of its model.
    QVERIFY(releaseSite());
    QVERIFY2(startSite({DeviceSimProcess::device(QStringLiteral("8107"), 200, QStringLiteral("172.20.1.20"),
                                                 {QStringLiteral("mac=02:00:00:00:52:09"),
                                                  QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Nuovo")}),
                        relays}),
             qPrintable(m_site->sim.errorString()));
    QVERIFY(discoverSite(2));
    QVERIFY(ShellTest::clickMenuAction(ui->actionReplaceDevice));
    form_replace_device* replace = m_site->objects().replaceForm;
    QTRY_VERIFY(replace->isVisible());
    m_site->prompts.answerFile(file);
    QTest::mouseClick(replace->Form()->pbSelectFile, Qt::LeftButton);
    QTableWidget* backup = replace->Form()->tableBackup;
    QTRY_COMPARE_WITH_TIMEOUT(backup->rowCount(), 2, 20000);
    const int oldGate = rowOf(backup, 3, QStringLiteral("02:00:00:00:52:01"));
    QVERIFY(oldGate >= 0);
    QTest::mouseClick(backup->viewport(), Qt::LeftButton, Qt::NoModifier,
                      backup->visualItemRect(backup->item(oldGate, 1)).center());
    QTRY_COMPARE_WITH_TIMEOUT(replace->Form()->tableCompatibleDevice->rowCount(), 1, 10000);
    QTRY_VERIFY(replace->Form()->pbRestore->isEnabled());
    mark = messages();
    QTest::mouseClick(replace->Form()->pbRestore, Qt::LeftButton);
    // The end of the restore, then the advice to make a new backup.
    QVERIFY2(waitForMessages(mark, 2, 300000), qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));

    // A site with a panel of old firmware, then one with two equal descriptions.
    QVERIFY(releaseSite());
    QVERIFY2(
        startSite({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                            {QStringLiteral("mac=02:00:00:00:52:01"),
                                             QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Vecchio")})}),
        qPrintable(m_site->sim.errorString()));
    mark = messages();
    QVERIFY(discoverSite(1));
    QVERIFY(waitForMessages(mark, 1, 10000));
    QVERIFY(releaseSite());
    QVERIFY2(
        startSite({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                            {QStringLiteral("mac=02:00:00:00:52:01"),
                                             QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Uguale")}),
                   DeviceSimProcess::device(QStringLiteral("8127"), 101, QStringLiteral("172.20.1.11"),
                                            {QStringLiteral("mac=02:00:00:00:52:02"),
                                             QStringLiteral("fw=1.3.0"), QStringLiteral("desc=Uguale")})}),
        qPrintable(m_site->sim.errorString()));
    mark = messages();
    QVERIFY(discoverSite(2));
    QVERIFY(waitForMessages(mark, 1, 10000));
    QVERIFY(releaseSite());

    // Every box and question of the walk: its title and its text in Italian.
    QStringList english;
    for (const ScriptedPrompts::Shown& shown : m_site->prompts.shown()) {
        if (shown.kind != QLatin1String("message") && shown.kind != QLatin1String("question") &&
            shown.kind != QLatin1String("choose") && shown.kind != QLatin1String("standard"))
            continue;
        const QStringList words = englishIn(shown.title + QLatin1Char('\n') + shown.text);
        if (!words.isEmpty())
            english << shown.text + QStringLiteral(" [") + words.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    std::fprintf(stderr, "Boxes of the walk:\n%s\n",
                 qPrintable(m_site->prompts.texts().join(QLatin1Char('\n'))));
    QVERIFY2(english.isEmpty(),
             qPrintable(QStringLiteral("boxes with English: ") + english.join(QStringLiteral(" | "))));
    // And the texts of the boxes named in the walk, as the Italian catalogue words them.
    const QStringList texts = m_site->prompts.texts();
    for (const char* expected :
         {"ID dispositivo non corretto", "ID dispositivo già in uso", "IP dispositivo non corretto",
          "La descrizione del dispositivo non può essere vuota", "Backup dell'impianto completato",
          "Ripristino dell'impianto dal backup completato",
          "Si consiglia di rifare il backup dell'impianto, dato che è stato sostituito un dispositivo.",
          "Uno o più dispositivi hanno un firmware obsoleto: aggiornare il firmware prima di continuare",
          "Ci sono due o più dispositivi con lo stesso ID e/o IP e/o descrizione: modificare questi valori, "
          "rilasciare i dispositivi e ripetere la ricerca dei dispositivi"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    QCOMPARE(texts.count(QString::fromUtf8("Ripristino dell'impianto dal backup completato")), 3);
    QCOMPARE(groups, (QStringList{"Posti Esterni", "Posti Interni", "Dispositivi I/O"}));
    m_site.reset();
}

QTEST_MAIN(tst_italian_walk_site)
#include "tst_italian_walk_site.moc"
