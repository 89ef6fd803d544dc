#include "devicemodel/eeprom__section_norva_cloud_settings.h"

#include "common/testenv.h"
#include "fieldcases.h"
#include "imagefixture.h"

#include <QtTest>

using FieldCases::Order;

namespace {

constexpr int ImageSize = 32768;
constexpr int Section = 0x2E50; // the intercoms' offset

} // namespace

class tst_eeprom__section_norva_cloud_settings : public QObject
{
    Q_OBJECT

    QByteArray m_image;
    unsigned char* image() { return reinterpret_cast<unsigned char*>(m_image.data()); }
    QByteArray at(int offset, int width) const { return m_image.mid(Section + offset, width); }

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void init() { m_image = ImageFixture::patterned(ImageSize); }

    void siteIdNumber_data()
    {
        QTest::addColumn<quint64>("value");
        QTest::newRow("0") << quint64(0);
        QTest::newRow("1") << quint64(1);
        QTest::newRow("0x01020304") << quint64(0x01020304);
        QTest::newRow("max") << quint64(0xFFFFFFFF);
    }

    void siteIdNumber()
    {
        QFETCH(quint64, value);
        eeprom__section_norva_cloud_settings s(image(), ImageSize, Section);
        FieldCases::checkNumber(
            image(), ImageSize, Section + 0, 4, Order::Big, value,
            [&](quint64 v) { s.Set_NorvaCloudSettings__SiteId_Str(QString::number(v)); },
            [&] { return quint64(s.Get_NorvaCloudSettings__SiteId()); });
        QCOMPARE(s.Get_NorvaCloudSettings__SiteId_Str(), QString::number(value));
        QCOMPARE(s.Get_NorvaCloudSettings__Linked(), value != 0);
    }

    void siteIdText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("4294967295") << "4294967295" << QByteArray::fromHex("ffffffff");
        QTest::newRow("123") << "123" << QByteArray::fromHex("0000007b");
        QTest::newRow("abc") << "abc" << QByteArray(4, '\0');
        QTest::newRow("empty") << "" << QByteArray(4, '\0');
        QTest::newRow("negative") << "-1" << QByteArray(4, '\0');
        QTest::newRow("too large") << "4294967296" << QByteArray(4, '\0');
        QTest::newRow("hex is no number") << "0x10" << QByteArray(4, '\0');
        QTest::newRow("12a") << "12a" << QByteArray(4, '\0');
    }

    void siteIdText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        eeprom__section_norva_cloud_settings s(image(), ImageSize, Section);
        const QByteArray before = FieldCases::copy(image(), ImageSize);
        s.Set_NorvaCloudSettings__SiteId_Str(text);
        QCOMPARE(at(0, 4).toHex(), stored.toHex());
        FieldCases::checkOnlyChanged(before, image(), ImageSize, Section, 4);
        QCOMPARE(s.Get_NorvaCloudSettings__Linked(), stored != QByteArray(4, '\0'));
    }

    void clearSiteId()
    {
        eeprom__section_norva_cloud_settings s(image(), ImageSize, Section);
        QVERIFY(s.Get_NorvaCloudSettings__Linked()); // patterned bytes: linked
        const QByteArray before = FieldCases::copy(image(), ImageSize);
        s.Clear_NorvaCloudSettings__SiteId();
        QCOMPARE(at(0, 4), QByteArray(4, '\0'));
        FieldCases::checkOnlyChanged(before, image(), ImageSize, Section, 4);
        QVERIFY(!s.Get_NorvaCloudSettings__Linked());
        QCOMPARE(s.Get_NorvaCloudSettings__SiteId_Str(), QString("0"));
    }

    // The unique-code slot holds 47 characters and its NUL; the binding code is cut at 32 so it
    // never runs into the bytes behind it.
    void codes()
    {
        eeprom__section_norva_cloud_settings s(image(), ImageSize, Section);
        FieldCases::checkCutText(
            image(), ImageSize, Section + 16, 47,
            [&](const QString& t) { s.Set_NorvaCloudSettings__UniqueCode(t); },
            [&] { return s.Get_NorvaCloudSettings__UniqueCode(); });
        FieldCases::checkCutText(
            image(), ImageSize, Section + 64, 32,
            [&](const QString& t) { s.Set_NorvaCloudSettings__BindingCode(t); },
            [&] { return s.Get_NorvaCloudSettings__BindingCode(); });
    }

    void resetCodes()
    {
        eeprom__section_norva_cloud_settings s(image(), ImageSize, Section);
        const QByteArray before = FieldCases::copy(image(), ImageSize);
        s.Reset_NorvaCloudSettings__UniqueCode();
        s.Reset_NorvaCloudSettings__BindingCode();
        QCOMPARE(at(16, 17), QByteArray("DEV_UNIQUE_CODE_", 17));
        QCOMPARE(at(64, 33), QByteArray("DEV_BINDING_CODE________________", 33));
        for (int off : ImageFixture::changedOffsets(before, m_image)) {
            const int rel = off - Section;
            QVERIFY2((rel >= 16 && rel < 33) || (rel >= 64 && rel < 97), qPrintable(QString::number(rel)));
        }
        QCOMPARE(s.Get_NorvaCloudSettings__UniqueCode(), QString("DEV_UNIQUE_CODE_"));
        QCOMPARE(s.Get_NorvaCloudSettings__BindingCode(), QString("DEV_BINDING_CODE________________"));
    }

    // Sections of different models sit at different offsets of the same kind of image.
    void sectionOffsetIsHonoured()
    {
        eeprom__section_norva_cloud_settings intercom(image(), ImageSize, 0x2E50);
        eeprom__section_norva_cloud_settings audio(image(), ImageSize, 0x1100);
        intercom.Set_NorvaCloudSettings__SiteId_Str("7");
        audio.Clear_NorvaCloudSettings__SiteId();
        QCOMPARE(m_image.mid(0x2E50, 4), QByteArray::fromHex("00000007"));
        QCOMPARE(m_image.mid(0x1100, 4), QByteArray(4, '\0'));
        QVERIFY(intercom.Get_NorvaCloudSettings__Linked());
        QVERIFY(!audio.Get_NorvaCloudSettings__Linked());
    }

    // A section placed too close to the end of its image never writes past it.
    void sectionPastTheImageEnd()
    {
        const int size = 100;
        QByteArray small = ImageFixture::patterned(size + 64);
        unsigned char* p = reinterpret_cast<unsigned char*>(small.data());
        eeprom__section_norva_cloud_settings s(p, size, 40);
        const QByteArray before = FieldCases::copy(p, small.size());
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("ERROR IN eeprom__base::.*outside the image"));
        s.Set_NorvaCloudSettings__BindingCode("DEV_BINDING_CODE________________");
        QCOMPARE(small, before);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("ERROR IN eeprom__base::.*outside the image"));
        QCOMPARE(s.Get_NorvaCloudSettings__BindingCode(), QString());
    }
};

QTEST_GUILESS_MAIN(tst_eeprom__section_norva_cloud_settings)
#include "tst_eeprom__section_norva_cloud_settings.moc"
