#include "common/appsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class tst_appsettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstRunWritesAllDefaults();
    void emptyFirstIpResetsEveryKey();
    void presentFirstIpWritesNothing();
    void missingKeyIsEmpty();
    void missingKeyGivesItsDefault();
    void valueVisibleToOtherStoresAndThreads();
    void languageIndexIsValidated_data();
    void languageIndexIsValidated();
    void commaInHandEditedValue();
    void failedSaveIsReported();
    void unreadableFileIsKept_data();
    void unreadableFileIsKept();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

namespace {
const QList<QPair<QString, QString>> kDefaults = {
    {"APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES", "192.168.1.100"},
    {"APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES", "192.168.1.1"},
    {"APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES", "255.255.255.0"},
    {"APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES", "8.8.8.8"},
    {"APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES", "8.8.4.4"},
    {"APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES", "100"},
    {"APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL", "DP__"},
    {"APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM", "INT__"},
    {"APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE", "MOD__"},
    {"APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES", "0"},
    {"APP_SETTING__DEFAULT_RINGING_MAX_TIME_FOR_NEW_DEVICES", "60"},
    {"APP_SETTING__DEFAULT_CALLING_MAX_TIME_FOR_NEW_DEVICES", "60"},
    {"APP_SETTING__OFFLINE_WORKING_MODE_ENABLED", "0"},
    {"APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES", "1"},
    {"APP_SETTING__NETWORK_CARD_TO_USE_IDX", "0"},
    {"APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE", "1"},
    // The three folders of the file pickers start at the user's home folder.
    {"APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH", QString::fromLocal8Bit(qgetenv("HOME"))},
    {"APP_SETTING__LAST_BACKUP_PATHNAME", QString::fromLocal8Bit(qgetenv("HOME"))},
    {"APP_SETTING__LAST_REPORT_PATHNAME", QString::fromLocal8Bit(qgetenv("HOME"))},
    {"APP_SETTING__DEFAULT_HTTP_PASSWORD", "kqzvtlem"},
    // The cloud keys stand in the file, empty where no address is built in.
    {"APP_SETTING__NORVA_CLOUD_SERVICE_HOST", ""},
    {"APP_SETTING__INTERNET_CHECK_URL", ""},
    {"APP_SETTING__PRODUCT_LIST_PATH", "/wizard-installer-products"},
    {"APP_SETTING__NORVA_CLOUD_TEST_SERVER_HOST", ""},
};

QString iniPath();
} // namespace

void tst_appsettings::failedSaveIsReported()
{
    // A folder where the file should be: nothing can be written there.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Settings.ini")));
    AppSettings store;
    QVERIFY(!store.SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES),
                            QStringLiteral("200")));
    QVERIFY(!store.WriteDefaultValues());
    QVERIFY(QFileInfo(iniPath()).isDir());
    // A file that can be written takes the value.
    QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("Settings.ini")));
    QVERIFY(store.SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES),
                           QStringLiteral("200")));
    QCOMPARE(QSettings(iniPath(), QSettings::IniFormat)
                 .value(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"))
                 .toString(),
             QStringLiteral("200"));
}

void tst_appsettings::unreadableFileIsKept_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("section never closed")
        << QByteArray("[General\nAPP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES=500\n");
    QTest::newRow("broken first line")
        << QByteArray("[General\nAPP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES\n=\n\\");
}

void tst_appsettings::unreadableFileIsKept()
{
    QFETCH(QByteArray, text);
    const QString copy = m_dir->filePath(QStringLiteral("copy.ini"));
    for (const QString& path : {iniPath(), copy}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(text), qint64(text.size()));
    }
    QCOMPARE(QSettings(copy, QSettings::IniFormat).status(), QSettings::FormatError);
    auto content = [] {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The start, then every later store of the run: the reader has parsed the file by then.
    { AppSettings start; }
    QCOMPARE(content(), text);
    AppSettings later;
    QCOMPARE(content(), text);
    QCOMPARE(later.GetValueOrDefault(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES)),
             QStringLiteral("192.168.1.100"));
}

namespace {
QString iniPath()
{
    return QDir(qEnvironmentVariable("LUMAQ_PROGRAM_DIR")).filePath(QStringLiteral("Settings.ini"));
}
} // namespace

void tst_appsettings::init()
{
    // A fresh program folder per test function.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    qputenv("LUMAQ_PROGRAM_DIR", m_dir->path().toLocal8Bit());
}

void tst_appsettings::firstRunWritesAllDefaults()
{
    QVERIFY(!QFile::exists(iniPath()));
    AppSettings store;
    QCOMPARE(AppSettings::filePath(), iniPath());
    QVERIFY(QFile::exists(iniPath()));
    QSettings raw(iniPath(), QSettings::IniFormat);
    QCOMPARE(raw.allKeys().size(), 24);
    for (const auto& kv : kDefaults) {
        QVERIFY2(raw.contains(kv.first), qPrintable(kv.first));
        QCOMPARE(raw.value(kv.first).toString(), kv.second);
        QCOMPARE(store.GetValue(kv.first), kv.second);
    }
    QCOMPARE(store.GetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED)),
             QStringLiteral("0"));
    // Keys stand in the file's general section, without a group.
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    QVERIFY(content.contains("[General]"));
    QVERIFY(content.contains("APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL=DP__"));
    // A key without a value is still written, for the installer to fill in.
    QVERIFY(content.contains("\nAPP_SETTING__NORVA_CLOUD_SERVICE_HOST=\n"));
}

void tst_appsettings::emptyFirstIpResetsEveryKey()
{
    {
        QSettings raw(iniPath(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES"), QString());
        raw.setValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"), QStringLiteral("500"));
        raw.setValue(QStringLiteral("APP_SETTING__OFFLINE_WORKING_MODE_ENABLED"), QStringLiteral("1"));
    }
    AppSettings store;
    for (const auto& kv : kDefaults)
        QCOMPARE(store.GetValue(kv.first), kv.second);
}

void tst_appsettings::presentFirstIpWritesNothing()
{
    {
        QSettings raw(iniPath(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES"),
                     QStringLiteral("10.0.0.5"));
    }
    AppSettings store;
    QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES")),
             QStringLiteral("10.0.0.5"));
    QSettings raw(iniPath(), QSettings::IniFormat);
    QCOMPARE(raw.allKeys().size(), 1);
}

void tst_appsettings::missingKeyIsEmpty()
{
    AppSettings store;
    const QByteArray before = [] {
        QFile f(iniPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__NOT_THERE")), QString());
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

// A Settings.ini written before a key existed: the key's default stands in, a value kept wins.
void tst_appsettings::missingKeyGivesItsDefault()
{
    {
        QSettings raw(iniPath(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES"), QStringLiteral("10.0.0.5"));
    }
    AppSettings store;
    const QString key = QStringLiteral("APP_SETTING__DEFAULT_HTTP_PASSWORD");
    QCOMPARE(store.GetValue(key), QString());
    QCOMPARE(store.GetValueOrDefault(key), QStringLiteral("kqzvtlem"));
    QCOMPARE(store.GetValueOrDefault(QStringLiteral("APP_SETTING__NOT_THERE")), QString());
    store.SetValue(key, QStringLiteral("pqrstuvw"));
    QCOMPARE(store.GetValueOrDefault(key), QStringLiteral("pqrstuvw"));
    store.SetValue(key, QString());
    QCOMPARE(store.GetValueOrDefault(key), QString());
}

void tst_appsettings::valueVisibleToOtherStoresAndThreads()
{
    AppSettings writer;
    writer.SetValue(QStringLiteral("APP_SETTING__LAST_REPORT_PATHNAME"), QStringLiteral("/tmp/reports"));
    AppSettings reader;
    QCOMPARE(reader.GetValue(QStringLiteral("APP_SETTING__LAST_REPORT_PATHNAME")),
             QStringLiteral("/tmp/reports"));

    // Written from another thread, read here.
    QThread* t = QThread::create([] {
        AppSettings s;
        s.SetValue(QStringLiteral("APP_SETTING__OFFLINE_WORKING_MODE_ENABLED"), QStringLiteral("1"));
    });
    t->start();
    QVERIFY(t->wait(10000));
    delete t;
    QCOMPARE(AppSettings().GetValue(QStringLiteral("APP_SETTING__OFFLINE_WORKING_MODE_ENABLED")),
             QStringLiteral("1"));
    // And it reached the file without any flush by the caller.
    QSettings raw(iniPath(), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("APP_SETTING__OFFLINE_WORKING_MODE_ENABLED")).toString(),
             QStringLiteral("1"));
}

void tst_appsettings::languageIndexIsValidated_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("0") << "0"
                       << "0";
    QTest::newRow("6") << "6"
                       << "6";
    QTest::newRow("7") << "7"
                       << "0";
    QTest::newRow("negative") << "-1"
                              << "0";
    QTest::newRow("text") << "English"
                          << "0";
    QTest::newRow("empty") << ""
                           << "0";
}

void tst_appsettings::languageIndexIsValidated()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    AppSettings store;
    store.SetValue(QStringLiteral("APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES"), stored);
    QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES")), read);
}

void tst_appsettings::commaInHandEditedValue()
{
    AppSettings store;
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::Append));
        f.write("APP_SETTING__LAST_BACKUP_PATHNAME=/home/a,b\n");
    }
    // Written via SetValue, the comma is quoted; hand-edited, it still reads as one text.
    QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__LAST_BACKUP_PATHNAME")),
             QStringLiteral("/home/a,b"));
    store.SetValue(QStringLiteral("APP_SETTING__LAST_REPORT_PATHNAME"), QStringLiteral("/x,y"));
    QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__LAST_REPORT_PATHNAME")), QStringLiteral("/x,y"));
}

QTEST_GUILESS_MAIN(tst_appsettings)
#include "tst_appsettings.moc"
