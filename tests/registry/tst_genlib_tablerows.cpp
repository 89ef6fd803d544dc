/*
 * Builds table files, action records and address books byte by byte and checks how the GENLIB row
 * functions read and change them. A table file is a 160-byte header, rows of fixed size and an
 * 11-byte trailer; a length that does not fit this frame gives no rows. The helpers at the top
 * create the buffers, and the tests then read single offsets, so the numbers here describe the
 * binary layout. Functions that work on raw pointers rely on the row count they are given, while
 * those that take the whole array work it out from its length.
 */
#include "common/testenv.h"
#include "registry/genlib.h"

#include <QtTest>

namespace {

// Header and trailer get their own fill bytes, so a write outside the rows can be seen. The length
// is 171 + rowSize * rows, for example 171 + 3 * 48 = 315.
QByteArray tableFile(int rowSize, int rows, char fill = '\0')
{
    return QByteArray(160, '\xA1') + QByteArray(rowSize * rows, fill) + QByteArray(11, '\xB2');
}

// Out of line: inlined, GCC takes QByteArray's shared empty buffer for the target and warns.
Q_NEVER_INLINE unsigned char* at(QByteArray& a, int offset)
{
    // The non-const data() detaches, so writing through this pointer does not change copies made
    // earlier. The pointer is good until the array is resized or detached again.
    return reinterpret_cast<unsigned char*>(a.data()) + offset;
}

// Low byte first: 500 (0x01F4) is stored as F4 01. The value must be within 0 to 65535.
void putLe16(unsigned char* p, int v)
{
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>(v >> 8);
}

int le16(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

const unsigned char kIpA[4] = {192, 168, 1, 10};
const unsigned char kIpB[4] = {192, 168, 1, 20};

// An action record (512 bytes) or an address-book element aimed at a device.
QByteArray deviceTarget(int type, int id, const unsigned char ip[4], const char* name, int size = 512)
{
    QByteArray r(size, '\0');
    putLe16(at(r, 0), type);
    putLe16(at(r, 2), id);
    memcpy(at(r, 4), ip, 4);
    // The name takes 128 bytes, 8 to 135. qstrncpy ends the text with a NUL, so at most 127
    // characters are kept.
    qstrncpy(r.data() + 8, name, 128);
    return r;
}

QByteArray outputTarget(int type, int id, const unsigned char ip[4], const char* name, int relay,
                        const char* relayName, int size = 512)
{
    QByteArray r(size, '\0');
    putLe16(at(r, 0), type);
    putLe16(at(r, 2), id);
    // The relay number sits where deviceTarget has the address. Address and name move up by 4
    // bytes, and the relay name follows at 12 + 128 = 140. Reading a record with the wrong one of
    // the two layouts would mix up these fields.
    r[4] = char(relay);
    memcpy(at(r, 8), ip, 4);
    qstrncpy(r.data() + 12, name, 128);
    qstrncpy(r.data() + 140, relayName, 128);
    return r;
}

} // namespace

class tst_genlib_tablerows : public QObject
{
    Q_OBJECT
private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void fileTableRows();
    void sipRowsAndCount_data();
    void sipRowsAndCount();
    void apartmentRowsAndCount();
    void sipElements();
    void sipIdIsCut();
    void sipDirectRefusedLeavesRow();
    void replaceInApartments();
    void apartmentNumber_data();
    void apartmentNumber();
    void apartmentName_data();
    void apartmentName();
    void deleteRow();
    void deleteRowErrors();
    void orphanCodes();
    void orphanTagsAllUsersGone();
    void orphanFullTable();
    void actionClear_data();
    void actionClear();
    void actionReplace();
    void actionReplaceIdenticalIsNoChange();
    void actionLongNamesAreCut();
    void actionRelayName();
    void addressBookReplace();
    void addressBookRelayName();
    void addressBookWithoutElements();
    void addressBookRowsAreWholeRowsBetweenHeaderAndTrailer_data();
    void addressBookRowsAreWholeRowsBetweenHeaderAndTrailer();
};

void tst_genlib_tablerows::fileTableRows()
{
    QByteArray f = tableFile(4, 2, '\x33');
    QCOMPARE(GENLIB__Get_FileTableRows(f), QByteArray(8, '\x33'));
    QCOMPARE(GENLIB__Get_FileTableRows(QByteArray()), QByteArray());
    // 170 bytes are less than header and trailer together, and the 171 of the next line are
    // exactly the frame; both give no rows.
    QCOMPARE(GENLIB__Get_FileTableRows(QByteArray(170, 'x')), QByteArray());
    QCOMPARE(GENLIB__Get_FileTableRows(QByteArray(171, 'x')), QByteArray());
}

void tst_genlib_tablerows::sipRowsAndCount_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    // 171 + 2 * 48 = 267. With 268 bytes, 97 are left between header and trailer, which is not a
    // multiple of 48, so the whole table is refused rather than cut to two rows.
    QTest::newRow("two rows") << 267 << 2;
    QTest::newRow("one byte more") << 268 << 0;
    QTest::newRow("frame only") << 171 << 0;
    QTest::newRow("too short") << 100 << 0;
    QTest::newRow("empty") << 0 << 0;
}

void tst_genlib_tablerows::sipRowsAndCount()
{
    QFETCH(int, size);
    QFETCH(int, count);
    QByteArray f(size, '\0');
    // Starts at a wrong value, so the test notices if the function leaves the count unset when it
    // finds no rows.
    uint32_t n = 99;
    unsigned char* rows = GENLIB__Get_TableSipAddressBook_Rows(f, &n);
    QCOMPARE(int(n), count);
    if (count > 0)
        QCOMPARE(rows, at(f, 160));
    else
        QVERIFY(rows == nullptr);
}

void tst_genlib_tablerows::apartmentRowsAndCount()
{
    QByteArray f = tableFile(172, 3);
    const QByteArray shared = f; // writes through the rows must not reach this copy
    uint32_t n = 0;
    unsigned char* rows = GENLIB__Get_TableApartments_Rows(f, &n);
    QCOMPARE(int(n), 3);
    rows[0] = 'X';
    QCOMPARE(f.at(160), 'X');
    QCOMPARE(shared.at(160), '\0');
    // One byte too many gives null and resets the count from 3 to 0, so a caller that looks only
    // at the count does not walk over old rows.
    QByteArray bad = tableFile(172, 3) + QByteArray(1, '\0');
    QVERIFY(GENLIB__Get_TableApartments_Rows(bad, &n) == nullptr);
    QCOMPARE(int(n), 0);
}

void tst_genlib_tablerows::sipElements()
{
    QByteArray f = tableFile(48, 3, '\x77');
    uint32_t n = 0;
    unsigned char* rows = GENLIB__Get_TableSipAddressBook_Rows(f, &n);
    QCOMPARE(int(n), 3);

    // Writes row 1, which starts at byte 48. The address takes 4 bytes and the port 2, high byte
    // first: 5062 is 0x13C6, stored as 13 C6. The ids in the other tables are stored low byte
    // first. Byte 33 marks the row as a direct address.
    GENLIB__Set_TableSipAddressBookElement__DirectIpAndPort(rows, QStringLiteral("192.168.1.20:5062"), 1);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(rows + 48), 6), QByteArray("\xC0\xA8\x01\x14\x13\xC6", 6));
    QCOMPARE(int(rows[48 + 33]), 1);
    QCOMPARE(int(rows[48 + 6]), 0);     // rest of 0..31 zeroed
    QCOMPARE(int(rows[48 + 32]), 0x77); // byte 32 untouched
    QCOMPARE(int(rows[48 + 34]), 0x77);
    QCOMPARE(int(GENLIB__Get_TableSipAddressBookElement__Type(rows, 1)), 2);
    QCOMPARE(GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(rows, 1),
             QStringLiteral("192.168.1.20:5062"));

    // Without a port the SIP default 5060 is stored, 0x13C4.
    GENLIB__Set_TableSipAddressBookElement__DirectIpAndPort(rows, QStringLiteral("192.168.1.20"), 1);
    QCOMPARE(int(rows[48 + 4]), 0x13);
    QCOMPARE(int(rows[48 + 5]), 0xC4);

    GENLIB__Set_TableSipAddressBookElement__SipID(rows, QStringLiteral("1001"), 2);
    QCOMPARE(int(GENLIB__Get_TableSipAddressBookElement__Type(rows, 2)), 1);
    QCOMPARE(GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(rows, 2),
             QStringLiteral("1001"));
    // Byte 33 separates the two kinds of entry: 1 for an address with port, 0 for a SIP id. It
    // held the fill value 0x77 before, so the setter really has to write it.
    QCOMPARE(int(rows[96 + 33]), 0);

    // A cleared row has type 0, while a SIP id has type 1 and a direct address type 2.
    GENLIB__Clear_TableSipAddressBookElement(rows, 2);
    QCOMPARE(int(GENLIB__Get_TableSipAddressBookElement__Type(rows, 2)), 0);
    QTest::ignoreMessage(
        QtDebugMsg, "ERROR IN GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall     0");
    // An empty row gives the text "0" and a debug line, not an empty string; callers should ask
    // for the type first.
    QCOMPARE(GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(rows, 2),
             QStringLiteral("0"));
    // The neighbouring rows are untouched.
    QCOMPARE(int(rows[0]), 0x77);
    // The write to the last row must stop before the trailer.
    QCOMPARE(f.right(11), QByteArray(11, '\xB2'));
}

void tst_genlib_tablerows::sipIdIsCut()
{
    QByteArray f = tableFile(48, 1, '\x55');
    uint32_t n = 0;
    unsigned char* rows = GENLIB__Get_TableSipAddressBook_Rows(f, &n);
    // 40 characters are cut to 30, and bytes 30 and 31 are zeroed, so the text stays terminated
    // inside the 32 bytes 0 to 31.
    GENLIB__Set_TableSipAddressBookElement__SipID(rows, QString(40, QLatin1Char('s')), 0);
    QCOMPARE(GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(rows, 0),
             QString(30, QLatin1Char('s')));
    QCOMPARE(int(rows[30]), 0);
    QCOMPARE(int(rows[31]), 0);
    QCOMPARE(int(GENLIB__Get_TableSipAddressBookElement__Type(rows, 0)), 1);
}

void tst_genlib_tablerows::sipDirectRefusedLeavesRow()
{
    QByteArray f = tableFile(48, 1, '\x55');
    uint32_t n = 0;
    unsigned char* rows = GENLIB__Get_TableSipAddressBook_Rows(f, &n);
    const QByteArray before = f;
    GENLIB__Set_TableSipAddressBookElement__DirectIpAndPort(rows, QStringLiteral("192.168.1.255:5062"), 0);
    QCOMPARE(f, before);
}

void tst_genlib_tablerows::replaceInApartments()
{
    // Layout used here: number at 0, intercom count at 40, then entries of 8 bytes from 44 on,
    // with the id in the first two bytes and the address in the next four. The second entry
    // therefore has its id at 52 and its address at 54.
    QByteArray f = tableFile(172, 3);
    // Row 0: in use, 2 intercoms, the second one is the old device.
    unsigned char* r0 = at(f, 160);
    r0[0] = '1';
    r0[40] = 2;
    putLe16(r0 + 44, 7);
    memcpy(r0 + 46, kIpB, 4);
    putLe16(r0 + 52, 5);
    memcpy(r0 + 54, kIpA, 4);
    // Row 1: not in use (empty number) but names the old device.
    unsigned char* r1 = at(f, 160 + 172);
    r1[40] = 1;
    putLe16(r1 + 44, 5);
    memcpy(r1 + 46, kIpA, 4);
    // Row 2: in use, the old device sits past the count.
    unsigned char* r2 = at(f, 160 + 344);
    r2[0] = '2';
    r2[40] = 1;
    putLe16(r2 + 52, 5);
    memcpy(r2 + 54, kIpA, 4);

    QVERIFY(GENLIB__Replace_DeviceIdAndIp_InTableApartments(&f, 5, kIpA, 9, kIpB));
    // The function may detach or move the data of f, so the row pointers are fetched again before
    // they are read.
    r0 = at(f, 160);
    r1 = at(f, 160 + 172);
    r2 = at(f, 160 + 344);
    QCOMPARE(le16(r0 + 52), 9);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(r0 + 54), 4),
             QByteArray(reinterpret_cast<const char*>(kIpB), 4));
    // The other intercom in row 0, the unused row 1 and the entry past the count in row 2 keep
    // their ids: replacing touches only counted entries of rows in use.
    QCOMPARE(le16(r0 + 44), 7);
    QCOMPARE(le16(r1 + 44), 5);
    QCOMPARE(le16(r2 + 52), 5);
    // Nothing left to replace; identical old and new change nothing.
    QVERIFY(!GENLIB__Replace_DeviceIdAndIp_InTableApartments(&f, 5, kIpA, 9, kIpB));
    QVERIFY(!GENLIB__Replace_DeviceIdAndIp_InTableApartments(&f, 9, kIpB, 9, kIpB));
    // 200 - 171 = 29 bytes are no whole row of 172, so there is nothing to replace.
    QByteArray tiny(200, '\0');
    QVERIFY(!GENLIB__Replace_DeviceIdAndIp_InTableApartments(&tiny, 9, kIpB, 1, kIpA));

    // A damaged count above 16 never reaches into the next row.
    QByteArray g = tableFile(172, 2);
    unsigned char* g0 = at(g, 160);
    g0[0] = '1';
    // A row has room for 16 entries, as 44 + 16 * 8 = 172. Entry 16 would be the start of row 1,
    // whose own count is 0, so a match there could come only from running over the end of row 0.
    g0[40] = 200;
    unsigned char* g1 = at(g, 160 + 172);
    putLe16(g1 + 0, 5); // where entry 16 of row 0 would be
    memcpy(g1 + 2, kIpA, 4);
    QVERIFY(!GENLIB__Replace_DeviceIdAndIp_InTableApartments(&g, 5, kIpA, 9, kIpB));
}

void tst_genlib_tablerows::apartmentNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("leadingZero");
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("ok") << "12" << false << false << 0 << "";
    QTest::newRow("leading zero not allowed")
        << "0A1" << false << false << 2 << "Apt No. can't start with a '0', please update fw";
    QTest::newRow("leading zero allowed") << "0A1" << true << false << 0 << "";
    QTest::newRow("seven characters")
        << "ABCDEF1" << false << false << 4 << "Apt No. must be 1 to 6 characters";
    QTest::newRow("lower case") << "12b" << false << false << 1 << "Apt No. contains forbidden characters";
    QTest::newRow("blank") << "" << false << false << 3 << "Apt No. cannot be blank";
    QTest::newRow("used") << "12" << false << true << 5 << "Apt No. already used";
    // Numbers are compared as a whole: "1" is free although "12" is in use.
    QTest::newRow("prefix of a used one") << "1" << false << true << 0 << "";
    QTest::newRow("only in an empty row") << "99" << false << true << 0 << "";
}

void tst_genlib_tablerows::apartmentNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, leadingZero);
    QFETCH(bool, withRows);
    QFETCH(int, code);
    QFETCH(QString, message);
    QByteArray rows(3 * 172, '\0');
    qstrcpy(rows.data(), "12");
    // Row 2 holds "99" after a NUL first byte: not in use.
    rows[2 * 172 + 1] = '9';
    // The old text must be gone afterwards, also on success, where the message has to be empty.
    QString out = QStringLiteral("stale");
    // A row count of 0 switches the check for used numbers off, since no row is looked at.
    const int result = GENLIB__ValidateApartmentNumber(
        text, leadingZero, &out, reinterpret_cast<const unsigned char*>(rows.constData()), withRows ? 3 : 0);
    QCOMPARE(result, code);
    QCOMPARE(out, message);
}

void tst_genlib_tablerows::apartmentName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("ok") << "Rossi" << 0 << "";
    // Row 0 holds this name from byte 8 on.
    QTest::newRow("used") << "Bianchi" << 2 << "Name already used";
    QTest::newRow("32 characters, also used")
        << QString(32, QLatin1Char('L')) << 1 << "Name must be at 1 to 31 characters";
    // Three spaces have a valid length, yet they count as blank and give code 3 instead of 1.
    QTest::newRow("three spaces") << "   " << 3 << "Name cannot be blank";
    QTest::newRow("31 characters") << QString(31, QLatin1Char('M')) << 0 << "";
    // The text is given as UTF-8, while the table holds the last letter as the single byte E0. The
    // names match only if the text is converted to Latin-1 before comparing.
    QTest::newRow("8-bit compare") << QString::fromUtf8("Citt\xc3\xa0") << 2 << "Name already used";
}

void tst_genlib_tablerows::apartmentName()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, message);
    QByteArray rows(3 * 172, '\0');
    rows[0] = '1';
    qstrcpy(rows.data() + 8, "Bianchi");
    rows[172] = '2';
    // Row 1 holds the longest allowed name, 31 characters; byte 39 stays zero and ends it. The
    // text of 32 such letters must fail on its length before it is compared with this name.
    memcpy(rows.data() + 172 + 8, QByteArray(31, 'L').constData(), 31);
    rows[344] = '3';
    qstrcpy(rows.data() + 344 + 8, "Citt\xe0");
    QString out = QStringLiteral("stale");
    QCOMPARE(int(GENLIB__ValidateApartmentName(text, &out,
                                               reinterpret_cast<const unsigned char*>(rows.constData()), 3)),
             code);
    QCOMPARE(out, message);
}

void tst_genlib_tablerows::deleteRow()
{
    QByteArray rows(4 * 44, '\0');
    rows.replace(0, 44, QByteArray(44, 'A'));
    rows.replace(44, 44, QByteArray(44, 'B'));
    rows.replace(88, 44, QByteArray(44, 'C'));
    // Rows A, B, C, empty: deleting row 1 moves C up and leaves two zeroed rows, so the rows in
    // use stay together at the front.
    GENLIB__Delete_FileTable_Local_Row(at(rows, 0), 44, 1, 4);
    QCOMPARE(rows.mid(0, 44), QByteArray(44, 'A'));
    QCOMPARE(rows.mid(44, 44), QByteArray(44, 'C'));
    QCOMPARE(rows.mid(88, 88), QByteArray(88, '\0'));
    GENLIB__Delete_FileTable_Local_Row(at(rows, 0), 44, 0, 4);
    QCOMPARE(rows.mid(0, 44), QByteArray(44, 'C'));
    QCOMPARE(rows.mid(44), QByteArray(132, '\0'));

    // A full table: the last row is emptied.
    QByteArray full(2 * 32, 'F');
    full[32] = 'G';
    // No empty row follows that could be moved up, so the last row has to be zeroed separately;
    // otherwise it would remain as a duplicate.
    GENLIB__Delete_FileTable_Local_Row(at(full, 0), 32, 0, 2);
    QCOMPARE(full.at(0), 'G');
    QCOMPARE(full.mid(32), QByteArray(32, '\0'));
}

void tst_genlib_tablerows::deleteRowErrors()
{
    QByteArray rows(3 * 44, '\0');
    rows.replace(0, 44, QByteArray(44, 'A'));
    rows.replace(44, 44, QByteArray(44, 'B'));
    rows.replace(88, 44, QByteArray(44, 'C'));
    // The pointers passed below come from at(), which detaches rows first, so this copy keeps the
    // old bytes.
    const QByteArray before = rows;
    QTest::ignoreMessage(QtDebugMsg,
                         "GENLIB__Delete_FileTable_Local_Row  L'INDICE RIGA SUPERA IL NUMERO ELEMENTI");
    // Index 3 with 3 rows is one past the end: the call prints its line and changes nothing.
    GENLIB__Delete_FileTable_Local_Row(at(rows, 0), 44, 3, 3);
    QCOMPARE(rows, before);
    QByteArray empty(88, '\0');
    QTest::ignoreMessage(QtDebugMsg, "GENLIB__Delete_FileTable_Local_Row  NESSUN ELEMENTO NEL FILE");
    GENLIB__Delete_FileTable_Local_Row(at(empty, 0), 44, 0, 2);
    QTest::ignoreMessage(QtDebugMsg, "GENLIB__Delete_FileTable_Local_Row  NESSUN ELEMENTO NEL FILE");
    // The rows hold data, but a count of 0 decides. Index 0 is out of range as well, yet the line
    // about an empty table is expected, so that check comes first.
    GENLIB__Delete_FileTable_Local_Row(at(rows, 0), 44, 0, 0);
    QCOMPARE(rows, before);
}

void tst_genlib_tablerows::orphanCodes()
{
    QByteArray users(3 * 44, '\0');
    // A user row has 44 bytes with the id at offset 2; a code row has 32 bytes with the id of its
    // owner at offset 14.
    putLe16(at(users, 2), 10);
    users[0] = 1;
    putLe16(at(users, 44 + 2), 20);
    users[44] = 1;
    QByteArray codes(4 * 32, '\0');
    // Users 10 and 20 exist, 30 and 31 do not. Codes b and d go, c moves up to row 1, and rows 2
    // and 3 end up zeroed.
    const int owners[] = {10, 30, 20, 31};
    for (int i = 0; i < 4; ++i) {
        codes[i * 32] = char('a' + i);
        putLe16(at(codes, i * 32 + 14), owners[i]);
    }
    QTest::ignoreMessage(
        QtDebugMsg,
        "GENLIB__RemoveOrphanRowsFromAccessCodesTable     TABELLA PIENA, ATTENZIONE POSSIBILE ERRORE");
    GENLIB__RemoveOrphanRowsFromAccessCodesTable(at(users, 0), 3, at(codes, 0), 4);
    QCOMPARE(codes.at(0), 'a');
    QCOMPARE(codes.at(32), 'c');
    QCOMPARE(codes.mid(64), QByteArray(64, '\0'));
}

void tst_genlib_tablerows::orphanTagsAllUsersGone()
{
    QByteArray users(2 * 44, '\0');
    QByteArray tags(3 * 32, '\0');
    tags[0] = 'x';
    // Tags keep the id of their owner at offset 6, not at 14 as access codes do.
    putLe16(at(tags, 6), 10);
    tags[32] = 'y';
    // Owner 0 equals the id in the empty user rows, but an empty row is no user, so this tag has
    // to go as well.
    putLe16(at(tags, 32 + 6), 0);
    QTest::ignoreMessage(QtDebugMsg, "GENLIB__RemoveOrphanRowsFromTagsTable    TABELLA VUOTA, ESCO SUBITO");
    GENLIB__RemoveOrphanRowsFromTagsTable(at(users, 0), 2, at(tags, 0), 3);
    QCOMPARE(tags, QByteArray(96, '\0'));
}

void tst_genlib_tablerows::orphanFullTable()
{
    // Every code has its owner: nothing changes; the empty table ends at once.
    QByteArray users(44, '\0');
    // Just the id is set and the first byte of the row stays zero; the user must still count as
    // the owner of the code.
    putLe16(at(users, 2), 5);
    QByteArray codes(32, '\0');
    putLe16(at(codes, 14), 5);
    const QByteArray before = codes;
    QTest::ignoreMessage(
        QtDebugMsg,
        "GENLIB__RemoveOrphanRowsFromAccessCodesTable     TABELLA PIENA, ATTENZIONE POSSIBILE ERRORE");
    GENLIB__RemoveOrphanRowsFromAccessCodesTable(at(users, 0), 1, at(codes, 0), 1);
    QCOMPARE(codes, before);
    QTest::ignoreMessage(QtDebugMsg,
                         "GENLIB__RemoveOrphanRowsFromAccessCodesTable    TABELLA VUOTA, ESCO SUBITO");
    // With 0 code rows the function reports an empty table and returns, although the buffer has a
    // row.
    GENLIB__RemoveOrphanRowsFromAccessCodesTable(at(users, 0), 1, at(codes, 0), 0);
}

void tst_genlib_tablerows::actionClear_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("type 5 aimed at 12") << deviceTarget(5, 12, kIpA, "Panel") << true;
    // The id alone decides: address and name differ from the row above, and the record is still
    // cleared.
    QTest::newRow("type 6 aimed at 12") << deviceTarget(6, 12, kIpB, "Other name") << true;
    QTest::newRow("type 3 aimed at 12") << outputTarget(3, 12, kIpA, "IO", 1, "Relay") << true;
    QTest::newRow("type 5 aimed at 13") << deviceTarget(5, 13, kIpA, "Panel") << false;
    // The id matches, but type 7 is not one of the types aimed at a device here, so the record
    // stays as it is.
    QTest::newRow("type 7") << deviceTarget(7, 12, kIpA, "Panel") << false;
}

void tst_genlib_tablerows::actionClear()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, cleared);
    const QByteArray before = record;
    QCOMPARE(GENLIB__Action_ClearIfTargetsDevice(12, at(record, 0)), cleared);
    if (cleared) {
        QByteArray disabled(512, '\0');
        // A cleared record is not all zero: the type becomes 1 and the other 511 bytes are 0.
        disabled[0] = 1;
        QCOMPARE(record, disabled);
    } else {
        QCOMPARE(record, before);
    }
}

void tst_genlib_tablerows::actionReplace()
{
    QByteArray call = deviceTarget(6, 5, kIpA, "Flat 1");
    // Unlike clearing, replacing needs id, address and name to match; the new three are then
    // written together.
    QVERIFY(GENLIB__Action_ReplaceTargetDevice(5, kIpA, "Flat 1", 9, kIpB, "Flat 9", at(call, 0)));
    QCOMPARE(le16(at(call, 2)), 9);
    QCOMPARE(call.mid(4, 4), QByteArray(reinterpret_cast<const char*>(kIpB), 4));
    QCOMPARE(QByteArray(call.constData() + 8), QByteArray("Flat 9"));
    // Behind the 6 characters of the new name the other 122 bytes of the field must be zero, so
    // nothing is left of an older name.
    QCOMPARE(call.mid(8 + 6, 128 - 6), QByteArray(122, '\0'));

    QByteArray relay = outputTarget(3, 5, kIpA, "IO", 2, "Gate");
    // Uses the layout with a relay: the name is at 12, and relay number and relay name must
    // survive the replacement.
    QVERIFY(GENLIB__Action_ReplaceTargetDevice(5, kIpA, "IO", 6, kIpA, "IO 6", at(relay, 0)));
    QCOMPARE(le16(at(relay, 2)), 6);
    QCOMPARE(int(relay.at(4)), 2); // relay number kept
    QCOMPARE(QByteArray(relay.constData() + 12), QByteArray("IO 6"));
    QCOMPARE(QByteArray(relay.constData() + 140), QByteArray("Gate"));

    // Any field that differs: no change.
    QByteArray other = deviceTarget(5, 5, kIpA, "Flat 1");
    const QByteArray before = other;
    // The three calls differ from the record in address, name and id in turn; one difference is
    // enough to refuse.
    QVERIFY(!GENLIB__Action_ReplaceTargetDevice(5, kIpB, "Flat 1", 9, kIpB, "x", at(other, 0)));
    QVERIFY(!GENLIB__Action_ReplaceTargetDevice(5, kIpA, "Flat 2", 9, kIpB, "x", at(other, 0)));
    QVERIFY(!GENLIB__Action_ReplaceTargetDevice(4, kIpA, "Flat 1", 9, kIpB, "x", at(other, 0)));
    QCOMPARE(other, before);
    QByteArray type7 = deviceTarget(7, 5, kIpA, "Flat 1");
    QVERIFY(!GENLIB__Action_ReplaceTargetDevice(5, kIpA, "Flat 1", 9, kIpB, "x", at(type7, 0)));
}

void tst_genlib_tablerows::actionReplaceIdenticalIsNoChange()
{
    QByteArray call = deviceTarget(5, 5, kIpA, "Flat 1");
    const QByteArray before = call;
    // The record matches, but the new values are the old ones. The result says whether bytes
    // changed, not whether the device was found.
    QVERIFY(!GENLIB__Action_ReplaceTargetDevice(5, kIpA, "Flat 1", 5, kIpA, "Flat 1", at(call, 0)));
    QCOMPARE(call, before);
}

void tst_genlib_tablerows::actionLongNamesAreCut()
{
    const QByteArray longName(200, 'n');
    QByteArray call = deviceTarget(5, 5, kIpA, "a");
    QVERIFY(GENLIB__Action_ReplaceTargetDevice(5, kIpA, "a", 6, kIpA, longName.constData(), at(call, 0)));
    // The field has 128 bytes, so 127 characters and the closing NUL fit. Byte 136 is the first
    // one behind it and would show an overrun.
    QCOMPARE(QByteArray(call.constData() + 8), QByteArray(127, 'n'));
    QCOMPARE(call.at(8 + 127), '\0');
    QCOMPARE(call.at(136), '\0'); // the next field stays clear
    // And the cut name matches again for a later replace.
    QVERIFY(GENLIB__Action_ReplaceTargetDevice(6, kIpA, longName.constData(), 7, kIpA, "b", at(call, 0)));
}

void tst_genlib_tablerows::actionRelayName()
{
    QByteArray r1 = outputTarget(3, 5, kIpA, "IO", 1, "Old");
    // Relay 1 takes the first of the two names and relay 2 the second, which is why r2 becomes
    // "Gate" below.
    QVERIFY(GENLIB__Action_UpdateRemoteRelayName(5, kIpA, "IO", "Door", "Gate", at(r1, 0)));
    QCOMPARE(QByteArray(r1.constData() + 140), QByteArray("Door"));
    // The name is already "Door", so nothing changes and the result is false.
    QVERIFY(!GENLIB__Action_UpdateRemoteRelayName(5, kIpA, "IO", "Door", "Gate", at(r1, 0)));
    QByteArray r2 = outputTarget(3, 5, kIpA, "IO", 2, "Old");
    QVERIFY(GENLIB__Action_UpdateRemoteRelayName(5, kIpA, "IO", "Door", "Gate", at(r2, 0)));
    QCOMPARE(QByteArray(r2.constData() + 140), QByteArray("Gate"));
    QByteArray r3 = outputTarget(3, 5, kIpA, "IO", 3, "Old");
    // Neither name belongs to relay 3, so the record is left alone.
    QVERIFY(!GENLIB__Action_UpdateRemoteRelayName(5, kIpA, "IO", "Door", "Gate", at(r3, 0)));
    QByteArray otherDevice = outputTarget(3, 5, kIpA, "IO2", 1, "Old");
    QVERIFY(!GENLIB__Action_UpdateRemoteRelayName(5, kIpA, "IO", "Door", "Gate", at(otherDevice, 0)));
    QByteArray notOutput = deviceTarget(5, 5, kIpA, "IO");
    QVERIFY(!GENLIB__Action_UpdateRemoteRelayName(5, kIpA, "IO", "Door", "Gate", at(notOutput, 0)));
}

void tst_genlib_tablerows::addressBookReplace()
{
    QByteArray book(160, '\xA1');
    // Address-book elements have 1024 bytes and their own type numbers: 1 and 2 use the device
    // layout and 3 the relay layout, while actions use 5 and 6 for devices.
    book += deviceTarget(1, 5, kIpA, "Panel", 1024);
    book += deviceTarget(2, 5, kIpA, "Panel", 1024);
    book += outputTarget(3, 5, kIpA, "Panel", 1, "R1", 1024);
    book += deviceTarget(4, 5, kIpA, "Panel", 1024);
    book += QByteArray(11, '\xB2'); // the trailer
    QVERIFY(GENLIB__AddressBook_ReplaceTargetDevice(5, kIpA, "Panel", 8, kIpB, "Panel 8", &book));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(le16(at(book, 160 + i * 1024 + 2)), 8);
    QCOMPARE(QByteArray(book.constData() + 160 + 8), QByteArray("Panel 8"));
    // The third element starts at 160 + 2 * 1024 and has its name at 12 instead of 8, so the
    // function must choose the layout by type.
    QCOMPARE(QByteArray(book.constData() + 160 + 2048 + 12), QByteArray("Panel 8"));
    QCOMPARE(le16(at(book, 160 + 3 * 1024 + 2)), 5); // type 4 untouched
    QCOMPARE(book.left(160), QByteArray(160, '\xA1'));
    // After the first call no element carries the old id 5 with a matching type, so a second run
    // finds nothing.
    QVERIFY(!GENLIB__AddressBook_ReplaceTargetDevice(5, kIpA, "Panel", 8, kIpB, "Panel 8", &book));
    QVERIFY(!GENLIB__AddressBook_ReplaceTargetDevice(8, kIpB, "Panel 8", 8, kIpB, "Panel 8", &book));
}

void tst_genlib_tablerows::addressBookRelayName()
{
    QByteArray book(160, '\0');
    book += outputTarget(3, 5, kIpA, "IO", 1, "R1", 1024);
    book += outputTarget(3, 5, kIpA, "IO", 2, "R2", 1024);
    book += deviceTarget(1, 5, kIpA, "IO", 1024);
    book += QByteArray(11, '\0');
    // The second element is already called R2 and the device element has no relay; one changed
    // element is enough for true.
    QVERIFY(GENLIB__AddressBook_UpdateRemoteRelayName(5, kIpA, "IO", "Door", "R2", &book));
    QCOMPARE(QByteArray(book.constData() + 160 + 140), QByteArray("Door"));
    QCOMPARE(QByteArray(book.constData() + 160 + 1024 + 140), QByteArray("R2"));
    QVERIFY(!GENLIB__AddressBook_UpdateRemoteRelayName(5, kIpA, "IO", "Door", "R2", &book));
}

void tst_genlib_tablerows::addressBookWithoutElements()
{
    // One byte short of a header and one element, 160 + 1024 = 1184.
    QByteArray book(1183, '\0');
    QVERIFY(!GENLIB__AddressBook_ReplaceTargetDevice(5, kIpA, "a", 6, kIpA, "b", &book));
    QVERIFY(!GENLIB__AddressBook_UpdateRemoteRelayName(5, kIpA, "a", "x", "y", &book));
    QByteArray tiny(10, '\0');
    QVERIFY(!GENLIB__AddressBook_ReplaceTargetDevice(5, kIpA, "a", 6, kIpA, "b", &tiny));
    // A null book is answered with false, like a book without rows.
    QVERIFY(!GENLIB__AddressBook_ReplaceTargetDevice(5, kIpA, "a", 6, kIpA, "b", nullptr));
}

// The same rows as the address book editor sees: (length - 171) / 1024 whole rows after the
// 160-byte header, none when the bytes before the 11-byte trailer are not whole rows.
void tst_genlib_tablerows::addressBookRowsAreWholeRowsBetweenHeaderAndTrailer_data()
{
    QTest::addColumn<int>("emptyRows"); // all-zero rows behind the element
    QTest::addColumn<int>("tail");      // bytes behind the rows
    QTest::addColumn<bool>("rewritten");
    // 160 + 1024 + 11 = 1195 bytes, the smallest book with a row.
    QTest::newRow("1 row, trailer (1195 bytes)") << 0 << 11 << true;
    QTest::newRow("2 rows, trailer (2219 bytes)") << 1 << 11 << true;
    // The element is complete, but 1184 - 171 = 1013 bytes are no whole row. The book is refused
    // as a whole, even though its first element could be read.
    QTest::newRow("1 row, no trailer (1184 bytes)") << 0 << 0 << false;
    QTest::newRow("1 row, trailer short by one (1194 bytes)") << 0 << 10 << false;
    QTest::newRow("1 row, 100 more bytes, trailer (1295 bytes)") << 0 << 111 << false;
}

void tst_genlib_tablerows::addressBookRowsAreWholeRowsBetweenHeaderAndTrailer()
{
    QFETCH(int, emptyRows);
    QFETCH(int, tail);
    QFETCH(bool, rewritten);
    const QByteArray book = QByteArray(160, '\xA1') + outputTarget(3, 5, kIpA, "IO", 1, "R1", 1024) +
                            QByteArray(1024 * emptyRows, '\0') + QByteArray(tail, '\xB2');
    QByteArray renamed = book;
    QCOMPARE(GENLIB__AddressBook_UpdateRemoteRelayName(5, kIpA, "IO", "Door", "Gate", &renamed), rewritten);
    QCOMPARE(QByteArray(renamed.constData() + 160 + 140), QByteArray(rewritten ? "Door" : "R1"));
    // Both functions start from their own copy of the same book, so they are checked separately
    // for the same idea of what a row is.
    QByteArray moved = book;
    QCOMPARE(GENLIB__AddressBook_ReplaceTargetDevice(5, kIpA, "IO", 8, kIpB, "IO 8", &moved), rewritten);
    QCOMPARE(le16(at(moved, 160 + 2)), rewritten ? 8 : 5);
    // A refused book must stay identical in all its bytes, header and tail included.
    if (!rewritten) {
        QCOMPARE(renamed, book);
        QCOMPARE(moved, book);
    }
}

QTEST_GUILESS_MAIN(tst_genlib_tablerows)
#include "tst_genlib_tablerows.moc"
