#include "devicemodel/eeprom__section_skyhold_settings.h"

#include "common/testenv.h"
#include "fieldcases.h"
#include "imagefixture.h"

#include <QtTest>

#include <cstring>

namespace {

constexpr int ImageSize = 8192;
constexpr int Section = 0x0E00; // the I/O module's offset
constexpr int Panels = Section;
constexpr int Outputs = Section + 320;

const char* const PanelsFullLine =
    "ERROR IN eeprom__section_skyhold_settings::Set_SkyholdSettings__Put_ElementInOutdoorPanels_AddressBook";
const char* const OutputsFullLine =
    "ERROR IN eeprom__section_skyhold_settings::Set_SkyholdSettings__Put_ElementInOutputs_AddressBook";
const char* const PanelsEmptyLine =
    "ERROR IN "
    "eeprom__section_skyhold_settings::Set_SkyholdSettings__Remove_ElementFromOutdoorPanels_AddressBook";
const char* const OutputsEmptyLine =
    "ERROR IN eeprom__section_skyhold_settings::Set_SkyholdSettings__Remove_ElementFromOutputs_AddressBook";

} // namespace

class tst_eeprom__section_skyhold_settings : public QObject
{
    Q_OBJECT

    QByteArray m_image;
    unsigned char* image() { return reinterpret_cast<unsigned char*>(m_image.data()); }
    QByteArray snapshot() { return FieldCases::copy(image(), ImageSize); }

    // Empty books inside a patterned image: the unused bytes +256..+319 and everything around
    // the section keep their non-zero pattern.
    void emptyBooks()
    {
        std::memset(image() + Panels, 0, 256);
        std::memset(image() + Outputs, 0, 640);
    }

    // Raw elements, written as the device would.
    void rawPanel(int index, uint16_t id, const QByteArray& ip,
                  const QByteArray& spare = QByteArray(2, '\x77'))
    {
        QByteArray e;
        e.append(char(id & 0xFF)).append(char(id >> 8)).append(ip).append(spare);
        m_image.replace(Panels + 8 * index, 8, e);
    }
    void rawOutput(int index, uint16_t id, const QByteArray& ip, uint32_t outputId)
    {
        QByteArray e = FieldCases::encode(outputId, 4, FieldCases::Order::Little) + ip +
                       FieldCases::encode(id, 2, FieldCases::Order::Little);
        m_image.replace(Outputs + 10 * index, 10, e);
    }
    uint16_t outputDeviceAt(int index) const
    {
        return uint16_t(uchar(m_image[Outputs + 10 * index + 8]) |
                        (uchar(m_image[Outputs + 10 * index + 9]) << 8));
    }
    uint16_t panelDeviceAt(int index) const
    {
        return uint16_t(uchar(m_image[Panels + 8 * index]) | (uchar(m_image[Panels + 8 * index + 1]) << 8));
    }
    static QByteArray ipOf(int a, int b, int c, int d)
    {
        QByteArray out;
        out.append(char(a)).append(char(b)).append(char(c)).append(char(d));
        return out;
    }

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void init()
    {
        m_image = ImageFixture::patterned(ImageSize);
        emptyBooks();
    }

    void bookPointers()
    {
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);
        QCOMPARE(static_cast<void*>(s.Get_SkyholdSettings__OutdoorPanels_AddressBook()),
                 static_cast<void*>(image() + Section));
        QCOMPARE(static_cast<void*>(s.Get_SkyholdSettings__Outputs_AddressBook()),
                 static_cast<void*>(image() + Section + 320));
    }

    void putOutputBytes()
    {
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);
        const QByteArray before = snapshot();
        const unsigned char addr[4] = {10, 0, 0, 7};
        s.Set_SkyholdSettings__Put_ElementInOutputs_AddressBook(0x0102, addr, 2);
        QCOMPARE(m_image.mid(Outputs, 10).toHex(' '), QByteArray("02 00 00 00 0a 00 00 07 02 01"));
        FieldCases::checkOnlyChanged(before, image(), ImageSize, Outputs, 10);
        QCOMPARE(s.Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements(), uint16_t(1));
    }

    // Device ID little-endian, address in dotted order; the two spare bytes are left alone.
    void putPanelBytes()
    {
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);
        rawPanel(0, 9, ipOf(10, 0, 0, 9));
        const QByteArray before = snapshot();
        const unsigned char addr[4] = {192, 168, 1, 20};
        s.Set_SkyholdSettings__Put_ElementInOutdoorPanels_AddressBook(0x0304, addr);
        QCOMPARE(m_image.mid(Panels + 8, 6).toHex(' '), QByteArray("04 03 c0 a8 01 14"));
        FieldCases::checkOnlyChanged(before, image(), ImageSize, Panels + 8, 6);
        QCOMPARE(s.Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements(), uint16_t(2));
    }

    void numberOfElements_data()
    {
        QTest::addColumn<QList<int>>("panelIds");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QList<int>{} << 0;
        QTest::newRow("three") << QList<int>{4, 5, 6} << 3;
        // An element with ID 0 but an address is in use.
        QTest::newRow("ID 0 with address") << QList<int>{0, 5} << 2;
    }

    void numberOfElements()
    {
        QFETCH(QList<int>, panelIds);
        QFETCH(int, expected);
        for (int i = 0; i < panelIds.size(); ++i)
            rawPanel(i, uint16_t(panelIds[i]), ipOf(10, 0, 0, i + 1));
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);
        QCOMPARE(int(s.Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements()), expected);
    }

    // The first empty element ends a book; what follows it is not counted, and a put fills it.
    void holeEndsTheBook()
    {
        rawPanel(1, 5, ipOf(10, 0, 0, 5));
        rawOutput(1, 5, ipOf(10, 0, 0, 5), 1);
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);
        QCOMPARE(s.Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements(), uint16_t(0));
        QCOMPARE(s.Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements(), uint16_t(0));
        const unsigned char addr[4] = {10, 0, 0, 8};
        s.Set_SkyholdSettings__Put_ElementInOutdoorPanels_AddressBook(8, addr);
        QCOMPARE(panelDeviceAt(0), uint16_t(8));
        QCOMPARE(panelDeviceAt(1), uint16_t(5));
    }

    void fullBooks()
    {
        for (int i = 0; i < 32; ++i)
            rawPanel(i, uint16_t(100 + i), ipOf(10, 0, 1, i + 1));
        for (int i = 0; i < 64; ++i)
            rawOutput(i, uint16_t(200 + i), ipOf(10, 0, 2, i + 1), 1);
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);
        QCOMPARE(s.Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements(), uint16_t(32));
        QCOMPARE(s.Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements(), uint16_t(64));
        const QByteArray before = snapshot();
        const unsigned char addr[4] = {10, 9, 9, 9};
        QTest::ignoreMessage(QtDebugMsg, PanelsFullLine);
        s.Set_SkyholdSettings__Put_ElementInOutdoorPanels_AddressBook(1, addr);
        QTest::ignoreMessage(QtDebugMsg, OutputsFullLine);
        s.Set_SkyholdSettings__Put_ElementInOutputs_AddressBook(1, addr, 1);
        QCOMPARE(snapshot(), before);
    }

    void removeFromFullPanelBook()
    {
        for (int i = 0; i < 32; ++i)
            rawPanel(i, uint16_t(100 + i), ipOf(10, 0, 1, i + 1));
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);

        s.Set_SkyholdSettings__Remove_ElementFromOutdoorPanels_AddressBook(31);
        QCOMPARE(m_image.mid(Panels + 31 * 8, 8), QByteArray(8, '\0'));
        QCOMPARE(s.Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements(), uint16_t(31));

        rawPanel(31, 131, ipOf(10, 0, 1, 32));
        const QByteArray before = snapshot();
        s.Set_SkyholdSettings__Remove_ElementFromOutdoorPanels_AddressBook(0);
        for (int i = 0; i < 31; ++i)
            QCOMPARE(m_image.mid(Panels + 8 * i, 8), before.mid(Panels + 8 * (i + 1), 8));
        QCOMPARE(m_image.mid(Panels + 31 * 8, 8), QByteArray(8, '\0'));
        FieldCases::checkOnlyChanged(before, image(), ImageSize, Panels, 256);
    }

    void removeByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("remaining");
        QTest::newRow("first") << 0 << QList<int>{7, 9};
        QTest::newRow("middle") << 1 << QList<int>{5, 9};
        QTest::newRow("last") << 2 << QList<int>{5, 7};
        QTest::newRow("past the end") << 3 << QList<int>{5, 7, 9};
        QTest::newRow("255") << 255 << QList<int>{5, 7, 9};
    }

    void removeByIndex()
    {
        QFETCH(int, index);
        QFETCH(QList<int>, remaining);
        rawOutput(0, 5, ipOf(10, 0, 0, 5), 1);
        rawOutput(1, 7, ipOf(10, 0, 0, 7), 2);
        rawOutput(2, 9, ipOf(10, 0, 0, 9), 1);
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);
        const QByteArray before = snapshot();
        s.Set_SkyholdSettings__Remove_ElementFromOutputs_AddressBook(uchar(index));
        QCOMPARE(int(s.Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements()), remaining.size());
        for (int i = 0; i < remaining.size(); ++i)
            QCOMPARE(int(outputDeviceAt(i)), remaining[i]);
        for (int i = remaining.size(); i < 3; ++i)
            QCOMPARE(m_image.mid(Outputs + 10 * i, 10), QByteArray(10, '\0'));
        FieldCases::checkOnlyChanged(before, image(), ImageSize, Outputs, 30);
    }

    void removeFromEmptyBook()
    {
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);
        const QByteArray before = snapshot();
        QTest::ignoreMessage(QtDebugMsg, PanelsEmptyLine);
        s.Set_SkyholdSettings__Remove_ElementFromOutdoorPanels_AddressBook(0);
        QTest::ignoreMessage(QtDebugMsg, OutputsEmptyLine);
        s.Set_SkyholdSettings__Remove_ElementFromOutputs_AddressBook(0);
        QCOMPARE(snapshot(), before);
    }

    void removeDeviceFromOutputs_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("device");
        QTest::addColumn<QList<int>>("remaining");
        QTest::newRow("5,7,5,9 less 5") << QList<int>{5, 7, 5, 9} << 5 << QList<int>{7, 9};
        QTest::newRow("adjacent 5,5,5") << QList<int>{4, 5, 5, 5} << 5 << QList<int>{4};
        QTest::newRow("device 0 in 4,5,6") << QList<int>{4, 5, 6} << 0 << QList<int>{4, 5, 6};
        QTest::newRow("absent") << QList<int>{4, 5, 6} << 8 << QList<int>{4, 5, 6};
        QTest::newRow("all") << QList<int>{3, 3} << 3 << QList<int>{};
    }

    // Every output of the device leaves the book, the others keep their order.
    void removeDeviceFromOutputs()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, device);
        QFETCH(QList<int>, remaining);
        for (int i = 0; i < ids.size(); ++i)
            rawOutput(i, uint16_t(ids[i]), ipOf(10, 0, 0, i + 1), uint32_t(i + 1));
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);
        s.Set_SkyholdSettings__Remove_DeviceFromOutputs_AddressBook(uint16_t(device));
        QCOMPARE(int(s.Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements()), remaining.size());
        for (int i = 0; i < remaining.size(); ++i)
            QCOMPARE(int(outputDeviceAt(i)), remaining[i]);
        for (int i = remaining.size(); i < ids.size(); ++i)
            QCOMPARE(m_image.mid(Outputs + 10 * i, 10), QByteArray(10, '\0'));
    }

    // The outdoor-panel book loses only the first element naming the device.
    void removeDeviceFromPanels()
    {
        rawPanel(0, 5, ipOf(10, 0, 0, 1));
        rawPanel(1, 7, ipOf(10, 0, 0, 2));
        rawPanel(2, 5, ipOf(10, 0, 0, 3));
        eeprom__section_skyhold_settings s(image(), ImageSize, Section);
        s.Set_SkyholdSettings__Remove_DeviceFromOutdoorPanels_AddressBook(5);
        QCOMPARE(s.Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements(), uint16_t(2));
        QCOMPARE(panelDeviceAt(0), uint16_t(7));
        QCOMPARE(panelDeviceAt(1), uint16_t(5));
        QCOMPARE(m_image.mid(Panels + 2, 4), ipOf(10, 0, 0, 2));

        const QByteArray before = snapshot();
        s.Set_SkyholdSettings__Remove_DeviceFromOutdoorPanels_AddressBook(99);
        QCOMPARE(snapshot(), before);
    }

    // A section that does not fit its image reads as empty and writes nothing.
    void sectionOutsideImage()
    {
        QByteArray big = ImageFixture::patterned(4096);
        unsigned char* p = reinterpret_cast<unsigned char*>(big.data());
        eeprom__section_skyhold_settings s(p, 1000, 100); // needs 960 bytes from 100
        const QByteArray before = FieldCases::copy(p, big.size());
        const unsigned char addr[4] = {10, 0, 0, 1};
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("outside the image"));
        QVERIFY(s.Get_SkyholdSettings__Outputs_AddressBook() == nullptr);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("outside the image"));
        QCOMPARE(s.Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements(), uint16_t(0));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("outside the image"));
        s.Set_SkyholdSettings__Put_ElementInOutputs_AddressBook(1, addr, 1);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("outside the image"));
        s.Set_SkyholdSettings__Remove_DeviceFromOutputs_AddressBook(0);
        QCOMPARE(FieldCases::copy(p, big.size()), before);
    }
};

QTEST_GUILESS_MAIN(tst_eeprom__section_skyhold_settings)
#include "tst_eeprom__section_skyhold_settings.moc"
