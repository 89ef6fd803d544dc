// The report library carries its own copy of the model and keeps it to itself: a process that loads
// both the library and the model layer (the program, here with the library first in the load order)
// finds the model's symbols in the model layer only, so neither copy's calls or data can bind to
// the other's.
#include "platform/platformdelay.h"
#include "sitedossier/sitedossier.h"

#include <QFileInfo>
#include <QTest>

#include <dlfcn.h>

class tst_sitedossier_linkage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void modelSymbolsStayInside_data();
    void modelSymbolsStayInside();
    void ownSymbolsExported();
    void programCallsReachTheModelLayer();

private:
    void* m_library = nullptr;
};

void tst_sitedossier_linkage::initTestCase()
{
    // Already loaded: the test links it.
    m_library = dlopen("libSiteDossier.so", RTLD_NOW | RTLD_NOLOAD);
    QVERIFY2(m_library, dlerror());
}

void tst_sitedossier_linkage::cleanupTestCase()
{
    if (m_library)
        dlclose(m_library);
}

void tst_sitedossier_linkage::modelSymbolsStayInside_data()
{
    QTest::addColumn<QByteArray>("symbol");
    QTest::newRow("PlatformDelay::scale()") << QByteArray("_ZN13PlatformDelay5scaleEv");
    QTest::newRow("NorvaDevices::GetDeviceList()") << QByteArray("_ZN12NorvaDevices13GetDeviceListEv");
    QTest::newRow("eeprom__base::eeprom__base(unsigned char*, unsigned int)")
        << QByteArray("_ZN12eeprom__baseC1EPhj");
}

void tst_sitedossier_linkage::modelSymbolsStayInside()
{
    QFETCH(QByteArray, symbol);
    QVERIFY2(!dlsym(m_library, symbol.constData()), symbol.constData());
}

void tst_sitedossier_linkage::ownSymbolsExported()
{
    // SiteDossier::ReinterpretateCharacters(QString), also called here so that the test loads the library.
    QVERIFY(dlsym(m_library, "_ZN11SiteDossier24ReinterpretateCharactersE7QString"));
    QCOMPARE(SiteDossier::ReinterpretateCharacters(QStringLiteral("a<b")), QStringLiteral("a&lt;b"));
}

void tst_sitedossier_linkage::programCallsReachTheModelLayer()
{
    const auto fileOf = [](void* address) {
        Dl_info info{};
        return dladdr(address, &info) && info.dli_fname
                   ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName()
                   : QString();
    };
    QCOMPARE(fileOf(reinterpret_cast<void*>(&PlatformDelay::scale)), QStringLiteral("liblumaq_model.so"));
    void* global = dlsym(RTLD_DEFAULT, "_ZN12NorvaDevices13GetDeviceListEv");
    QVERIFY(global);
    QCOMPARE(fileOf(global), QStringLiteral("liblumaq_model.so"));
}

QTEST_GUILESS_MAIN(tst_sitedossier_linkage)
#include "tst_sitedossier_linkage.moc"
