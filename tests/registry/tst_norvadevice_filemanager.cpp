/*
 * Exercises a table of named files in which an entry holds a local and a remote copy of equal
 * length. Cases fill a fresh NorvaDevice_FileManager through AddFile, change one side through
 * UpdateFile, Clear_FileTable or a raw pointer, then read back to see which side moved. The row
 * cases build their input with tableFile(), whose 160-byte header and 11-byte trailer must agree
 * with the frame the manager skips. Debug lines are part of what is checked: QTest::ignoreMessage
 * is called before the call that prints, and a registered line that never comes fails the case.
 */
#include "common/testenv.h"
#include "registry/norvadevice_filemanager.h"

#include <QtTest>

namespace {

// A table file: 160-byte header of 0xA1, `rows` rows of `rowSize`, 11-byte trailer of 0xB2.
QByteArray tableFile(int rowSize, const QList<QByteArray>& rows)
{
    // Header and trailer get different non-zero fills, so a clear or a row offset that strays by
    // one byte shows up in a comparison.
    QByteArray file(160, '\xA1');
    for (const QByteArray& r : rows) {
        // A row that is too long is cut and one that is too short is filled with zeros, so the
        // padding count never goes below 0. With rowSize 4, "ab" becomes a, b, 0, 0.
        QByteArray row = r.left(rowSize);
        row.append(QByteArray(rowSize - row.size(), '\0'));
        file += row;
    }
    // The total is 160 + rows x rowSize + 11, which makes 171 bytes for a table without rows.
    file += QByteArray(11, '\xB2');
    return file;
}

QByteArray row(char fill, int size)
{
    return QByteArray(size, fill);
}

} // namespace

// Qt Test calls initTestCase() once, then runs the other slots in the order they are declared. A
// slot with a twin ending in _data runs once for each row of that twin.
class tst_norvadevice_filemanager : public QObject
{
    Q_OBJECT
private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void emptyTable();
    void addAndGetFile();
    void addRefusesFortyFirstFile();
    void firstFileOfANameWins();
    void updateFile_data();
    void updateFile();
    void modifiedAndCopyToRemote();
    void zeroLengthFileIsNeverModified();
    void pointersWriteInPlace();
    void flags();
    void fileNameFromIndex();
    void tableRows();
    void tableNumberOfElements_data();
    void tableNumberOfElements();
    void tableWrongRowSize();
    void shortFilesHaveNoRows_data();
    void shortFilesHaveNoRows();
    void clearTableKeepsHeaderAndTrailer();
    void assignmentCopiesWithOwnBuffers();
    void copyConstructionAndDestroyingTheCopy();
};

// With no files the manager answers no to every yes/no question here, and a lookup must fail
// without touching the caller's buffer.
void tst_norvadevice_filemanager::emptyTable()
{
    NorvaDevice_FileManager fm;
    QCOMPARE(int(fm.Get_NumOfFiles()), 0);
    QVERIFY(!fm.Is_FilePresent(QStringLiteral("users_table")));
    QVERIFY(!fm.Is_AtLeastOneFile_Modified());
    QVERIFY(!fm.Get_AtLeastOneFile_ForceRewriteFlag());
    QCOMPARE(int(fm.Get_AtLeastOneFileLocal_ContainsErrors()), 0);
    // The plain string form of ignoreMessage compares the whole line, so this text has to follow
    // the manager's output letter for letter.
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevice_FileManager::Get_File");
    QByteArray local("keep");
    // Return value 1 means the name was not found; 0 is the answer for a found file in the cases
    // below.
    QCOMPARE(int(fm.Get_File(QStringLiteral("x"), true, true, &local, nullptr)), 1);
    QCOMPARE(local, QByteArray("keep"));
}

// One AddFile call fills both copies with the same bytes, and both forms of Get_File are tried:
// one fills QByteArrays, the other hands out pointers and a length.
void tst_norvadevice_filemanager::addAndGetFile()
{
    NorvaDevice_FileManager fm;
    QByteArray data("hello world");
    QVERIFY(fm.AddFile(QStringLiteral("a"), data));
    data[0] = 'X'; // the table keeps its own bytes
    QCOMPARE(int(fm.Get_NumOfFiles()), 1);
    QVERIFY(fm.Is_FilePresent(QStringLiteral("a")));
    QVERIFY(!fm.Is_FilePresent(QStringLiteral("A"))); // names are case-sensitive

    QByteArray local, remote;
    QCOMPARE(int(fm.Get_File(QStringLiteral("a"), true, true, &local, &remote)), 0);
    QCOMPARE(local, QByteArray("hello world"));
    QCOMPARE(remote, QByteArray("hello world"));

    // Both pointers start as null so that the checks can tell a pointer that was set from one that
    // was left alone.
    unsigned char* pl = nullptr;
    unsigned char* pr = nullptr;
    uint32_t len = 0;
    // This form gives the address of the stored bytes instead of copying them. The length of 11 is
    // that of "hello world".
    QCOMPARE(int(fm.Get_File(QStringLiteral("a"), true, false, &pl, &pr, &len)), 0);
    QVERIFY(pl != nullptr);
    QVERIFY(pr == nullptr); // not asked for
    QCOMPARE(len, 11u);

    // Neither copy asked for: nothing written.
    len = 77;
    // The file is found, so the result is still 0, but the 77 put into len must survive because no
    // copy was requested.
    QCOMPARE(int(fm.Get_File(QStringLiteral("a"), false, false, &pl, &pr, &len)), 0);
    QCOMPARE(len, 77u);
}

// The table holds at most 40 files, at indexes 0 to 39. A refused add must change neither the
// count nor the last entry, and the refused name must not be findable afterwards.
void tst_norvadevice_filemanager::addRefusesFortyFirstFile()
{
    NorvaDevice_FileManager fm;
    for (int i = 0; i < 40; ++i)
        QVERIFY(fm.AddFile(QStringLiteral("f%1").arg(i), QByteArray(4, char(i))));
    QCOMPARE(int(fm.Get_NumOfFiles()), 40);
    // Given as a regular expression, the text only has to occur somewhere in the printed line.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("TABLE FULL"));
    QVERIFY(!fm.AddFile(QStringLiteral("f40"), QByteArray(4, 'z')));
    QCOMPARE(int(fm.Get_NumOfFiles()), 40);
    QVERIFY(!fm.Is_FilePresent(QStringLiteral("f40")));
    // Index 39 is the last entry; finding f39 there shows that f40 did not overwrite it.
    QCOMPARE(fm.Get_FileNameFromIndex(39), QStringLiteral("f39"));
}

// AddFile does not replace: a second file of the same name takes an entry of its own, and lookups
// by name keep finding the earlier one. Changing the content of a stored file is the job of
// UpdateFile.
void tst_norvadevice_filemanager::firstFileOfANameWins()
{
    NorvaDevice_FileManager fm;
    fm.AddFile(QStringLiteral("dup"), QByteArray("first"));
    fm.AddFile(QStringLiteral("dup"), QByteArray("second"));
    QCOMPARE(int(fm.Get_NumOfFiles()), 2);
    QByteArray local;
    fm.Get_File(QStringLiteral("dup"), true, false, &local, nullptr);
    QCOMPARE(local, QByteArray("first"));
}

// Every row starts from the five bytes "abcde" that updateFile() adds. New data is taken only if
// it also has five bytes, and only on the sides whose flag is set.
void tst_norvadevice_filemanager::updateFile_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QByteArray>("expectLocal");
    QTest::addColumn<QByteArray>("expectRemote");
    QTest::addColumn<QString>("message");
    QTest::newRow("local only") << QByteArray("12345") << true << false << QByteArray("12345")
                                << QByteArray("abcde") << "FILE LOCALE AGGIORNATO";
    QTest::newRow("remote only") << QByteArray("12345") << false << true << QByteArray("abcde")
                                 << QByteArray("12345") << "FILE REMOTO AGGIORNATO";
    // Six bytes against five: both flags are set, yet neither side may change, not even in its
    // first five bytes.
    QTest::newRow("one byte longer") << QByteArray("123456") << true << true << QByteArray("abcde")
                                     << QByteArray("abcde") << "ERROR NEW LEN IS DIFFERENT";
    // Four bytes are refused as well, so a stored file never ends up as a mix of new bytes and an
    // old tail.
    QTest::newRow("shorter") << QByteArray("1234") << true << true << QByteArray("abcde")
                             << QByteArray("abcde") << "ERROR NEW LEN IS DIFFERENT";
}

void tst_norvadevice_filemanager::updateFile()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, local);
    QFETCH(bool, remote);
    QFETCH(QByteArray, expectLocal);
    QFETCH(QByteArray, expectRemote);
    QFETCH(QString, message);
    NorvaDevice_FileManager fm;
    fm.AddFile(QStringLiteral("f"), QByteArray("abcde"));
    // Escaping makes the fragment match literally, so a new row may use characters that mean
    // something in a regular expression.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(message)));
    fm.UpdateFile(QStringLiteral("f"), local, remote, data);
    QByteArray l, r;
    fm.Get_File(QStringLiteral("f"), true, true, &l, &r);
    QCOMPARE(l, expectLocal);
    QCOMPARE(r, expectRemote);
}

// "Modified" means that the bytes of local and remote differ; it follows from the content and is
// not a flag that has to be reset.
void tst_norvadevice_filemanager::modifiedAndCopyToRemote()
{
    NorvaDevice_FileManager fm;
    fm.AddFile(QStringLiteral("a"), QByteArray("aaaa"));
    fm.AddFile(QStringLiteral("b"), QByteArray("bbbb"));
    QVERIFY(!fm.Is_FileLocal_DifferentFromRemote(QStringLiteral("a")));
    QVERIFY(!fm.Is_AtLeastOneFile_Modified());
    // Only the last of the four bytes changes, so a comparison that stops short of the full length
    // would miss it.
    fm.UpdateFile(QStringLiteral("b"), true, false, QByteArray("bbbB"));
    QVERIFY(fm.Is_FileLocal_DifferentFromRemote(QStringLiteral("b")));
    QVERIFY(!fm.Is_FileLocal_DifferentFromRemote(QStringLiteral("a")));
    QVERIFY(fm.Is_AtLeastOneFile_Modified());
    // An unknown name counts as not different.
    QVERIFY(!fm.Is_FileLocal_DifferentFromRemote(QStringLiteral("missing")));
    // The copy goes from local to remote: b's remote side becomes "bbbB" and the edit is kept, not
    // undone.
    fm.Copy_AllFilesLocal_ToRemote();
    QVERIFY(!fm.Is_AtLeastOneFile_Modified());
    QByteArray r;
    // A null target is accepted for the side that is not requested.
    fm.Get_File(QStringLiteral("b"), false, true, nullptr, &r);
    QCOMPARE(r, QByteArray("bbbB"));
}

// An empty file can be added, but comparing it prints a length error and answers "not different".
void tst_norvadevice_filemanager::zeroLengthFileIsNeverModified()
{
    NorvaDevice_FileManager fm;
    QVERIFY(fm.AddFile(QStringLiteral("empty"), QByteArray()));
    QTest::ignoreMessage(QtDebugMsg, "FILE LENGHT ERROR!!");
    QVERIFY(!fm.Is_FileLocal_DifferentFromRemote(QStringLiteral("empty")));
}

// Get_FileTable_Rows hands out a pointer into the stored local copy, so writes through it change
// the file itself without any call to UpdateFile.
void tst_norvadevice_filemanager::pointersWriteInPlace()
{
    NorvaDevice_FileManager fm;
    fm.AddFile(QStringLiteral("t"), tableFile(4, {row('\1', 4), row('\2', 4)}));
    unsigned char* local = nullptr;
    uint32_t rowsLength = 0;
    // The pointer is set to the first row, behind the 160-byte header, and the length covers rows
    // only: 2 rows x 4 bytes = 8.
    QCOMPARE(int(fm.Get_FileTable_Rows(QStringLiteral("t"), true, false, &local, nullptr, &rowsLength)), 0);
    QCOMPARE(rowsLength, 8u);
    local[0] = 9;
    QVERIFY(fm.Is_FileLocal_DifferentFromRemote(QStringLiteral("t")));
    // The pointer stays valid across an update of the same file.
    fm.UpdateFile(QStringLiteral("t"), false, true, tableFile(4, {row('\3', 4), row('\2', 4)}));
    // Only the remote side was updated, so the 9 written through the pointer must still be there.
    QCOMPARE(int(local[0]), 9);
    // Writing 3 into the first row gives local the rows 3333 and 2222, the same as remote, so the
    // difference disappears.
    for (int i = 0; i < 4; ++i)
        local[i] = 3;
    QVERIFY(!fm.Is_FileLocal_DifferentFromRemote(QStringLiteral("t")));
}

// The force-rewrite flag and the error mark belong to single files and are set by name. The "at
// least one" questions look over the whole table.
void tst_norvadevice_filemanager::flags()
{
    NorvaDevice_FileManager fm;
    fm.AddFile(QStringLiteral("a"), QByteArray("1"));
    fm.AddFile(QStringLiteral("b"), QByteArray("2"));
    QVERIFY(!fm.Get_AtLeastOneFile_ForceRewriteFlag());
    fm.Set_ForceRewriteFlag(QStringLiteral("b"));
    QCOMPARE(int(fm.Get_ForceRewriteFlag(QStringLiteral("b"))), 1);
    QCOMPARE(int(fm.Get_ForceRewriteFlag(QStringLiteral("a"))), 0);
    QVERIFY(fm.Get_AtLeastOneFile_ForceRewriteFlag());
    // Copying to remote does not clear the force-rewrite flag.
    fm.Copy_AllFilesLocal_ToRemote();
    QVERIFY(fm.Get_AtLeastOneFile_ForceRewriteFlag());

    QTest::ignoreMessage(QtDebugMsg, "NorvaDevice_FileManager::Set_ForceRewriteFlag   ERROR FILE NOT FOUND");
    fm.Set_ForceRewriteFlag(QStringLiteral("zz"));
    QTest::ignoreMessage(QtDebugMsg, "NorvaDevice_FileManager::Get_ForceRewriteFlag   ERROR FILE NOT FOUND");
    // An unknown name reads as 0, the same value as an unset flag; only the debug line tells the
    // two apart.
    QCOMPARE(int(fm.Get_ForceRewriteFlag(QStringLiteral("zz"))), 0);

    fm.Mark_FileLocal_AsContainingErrors(QStringLiteral("a"), 1);
    QCOMPARE(int(fm.Get_AtLeastOneFileLocal_ContainsErrors()), 1);
    // Passing 0 takes the mark back, so one call both sets and clears it.
    fm.Mark_FileLocal_AsContainingErrors(QStringLiteral("a"), 0);
    QCOMPARE(int(fm.Get_AtLeastOneFileLocal_ContainsErrors()), 0);
    QTest::ignoreMessage(QtDebugMsg,
                         "NorvaDevice_FileManager::Mark_FileLocal_AsContainingErrors   ERROR FILE NOT FOUND");
    fm.Mark_FileLocal_AsContainingErrors(QStringLiteral("zz"), 1);
    // Marking an unknown file must not leave a mark anywhere else in the table.
    QCOMPARE(int(fm.Get_AtLeastOneFileLocal_ContainsErrors()), 0);

    // File b is still flagged at this point. Clear() has to drop flags together with names, or the
    // new b added next would start out flagged.
    fm.Clear();
    QCOMPARE(int(fm.Get_NumOfFiles()), 0);
    fm.AddFile(QStringLiteral("b"), QByteArray("2"));
    QCOMPARE(int(fm.Get_ForceRewriteFlag(QStringLiteral("b"))), 0);
}

// Two kinds of bad index print different endings: "2" for an index below 40 that holds no file,
// "1" for an index of 40 or more. Both return an empty name.
void tst_norvadevice_filemanager::fileNameFromIndex()
{
    NorvaDevice_FileManager fm;
    fm.AddFile(QStringLiteral("a"), QByteArray("1"));
    QCOMPARE(fm.Get_FileNameFromIndex(0), QStringLiteral("a"));
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevice_FileManager::Get_FileNameFromIndex  2");
    QCOMPARE(fm.Get_FileNameFromIndex(1), QString());
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevice_FileManager::Get_FileNameFromIndex  1");
    // 40 is the first index past the table's capacity, so it takes the other error branch than
    // index 1 above.
    QCOMPARE(fm.Get_FileNameFromIndex(40), QString());
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevice_FileManager::Get_FileNameFromIndex  1");
    QCOMPARE(fm.Get_FileNameFromIndex(255), QString());
}

void tst_norvadevice_filemanager::tableRows()
{
    NorvaDevice_FileManager fm;
    // 160 + 3 x 44 + 11 = 303 bytes.
    const QByteArray file = tableFile(44, {row('\1', 44), row('\2', 44), row('\3', 44)});
    QCOMPARE(file.size(), 303);
    fm.AddFile(QStringLiteral("users_table"), file);
    unsigned char* local = nullptr;
    unsigned char* remote = nullptr;
    uint32_t length = 0;
    QCOMPARE(int(fm.Get_FileTable_Rows(QStringLiteral("users_table"), true, true, &local, &remote, &length)),
             0);
    QCOMPARE(length, 132u);
    QCOMPARE(int(local[0]), 1);
    // Index 131 is the last of the 132 row bytes. Reading 3 here, and not 0xB2, shows that the
    // range ends right before the trailer.
    QCOMPARE(int(remote[131]), 3);
    QVERIFY(local != remote);
    // 132 row bytes divided by 44 give 3 rows, whether or not the rows hold data.
    QCOMPARE(fm.Get_FileTable_TotalNumOfRows(QStringLiteral("users_table"), 44), 3u);

    // A marker address that is only compared and never read through. It shows that a failed lookup
    // leaves the output pointer as it was.
    unsigned char* untouched = reinterpret_cast<unsigned char*>(0x1);
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevice_FileManager::Get_File");
    QCOMPARE(int(fm.Get_FileTable_Rows(QStringLiteral("nope"), true, false, &untouched, nullptr, &length)),
             1);
    QCOMPARE(untouched, reinterpret_cast<unsigned char*>(0x1));
    QTest::ignoreMessage(QtDebugMsg, "NorvaDevice_FileManager::Get_FileTable_TotalNumOfRows");
    QCOMPARE(fm.Get_FileTable_TotalNumOfRows(QStringLiteral("nope"), 44), 0u);
    // A missing table is not reported as empty, so false does not prove that the table exists.
    QVERIFY(!fm.Is_FileTable_Local_Empty(QStringLiteral("nope")));
}

// The number of elements counts rows in use from the start, while "empty" asks whether the rows
// hold any data at all. The rows below show where the two answers part.
void tst_norvadevice_filemanager::tableNumberOfElements_data()
{
    QTest::addColumn<QList<QByteArray>>("rows");
    QTest::addColumn<uint>("elements");
    QTest::addColumn<bool>("empty");
    const QByteArray z(44, '\0');
    // Counting stops at the first row of zeros: the second row ends it at 1 although the third
    // holds data, and the table is still not empty.
    QTest::newRow("second row empty, third holds data")
        << QList<QByteArray>{row('\1', 44), z, row('\3', 44)} << 1u << false;
    QTest::newRow("all in use") << QList<QByteArray>{row('\1', 44), row('\2', 44), row('\3', 44)} << 3u
                                << false;
    QTest::newRow("all empty") << QList<QByteArray>{z, z, z} << 0u << true;
    QByteArray lastByte(44, '\0');
    lastByte[43] = 1;
    // A row is in use if any of its 44 bytes is set; here it is only byte 43, the last one.
    QTest::newRow("only last byte set") << QList<QByteArray>{lastByte, z, z} << 1u << false;
    QTest::newRow("no rows") << QList<QByteArray>{} << 0u << true;
}

void tst_norvadevice_filemanager::tableNumberOfElements()
{
    QFETCH(QList<QByteArray>, rows);
    QFETCH(uint, elements);
    QFETCH(bool, empty);
    NorvaDevice_FileManager fm;
    fm.AddFile(QStringLiteral("users_table"), tableFile(44, rows));
    QCOMPARE(fm.Get_FileTable_Local_NumberOfElements(QStringLiteral("users_table"), 44), elements);
    // This question takes no row size, so it judges the rows area as a whole; only the count above
    // needs the 44 to find where each row starts.
    QCOMPARE(fm.Is_FileTable_Local_Empty(QStringLiteral("users_table")), empty);
}

// The 132 row bytes are three rows of 44 but four rows of 32 with 4 bytes left over. A size that
// does not divide evenly is refused with 0, not rounded down.
void tst_norvadevice_filemanager::tableWrongRowSize()
{
    NorvaDevice_FileManager fm;
    fm.AddFile(QStringLiteral("users_table"), tableFile(44, {row('\1', 44), row('\2', 44), row('\3', 44)}));
    QTest::ignoreMessage(
        QtDebugMsg,
        "NorvaDevice_FileManager::Get_FileTable_Local_NumberOfElements  DIMENSIONE FILE NON CORRETTA");
    QCOMPARE(fm.Get_FileTable_Local_NumberOfElements(QStringLiteral("users_table"), 32), 0u);
    QTest::ignoreMessage(
        QtDebugMsg, "NorvaDevice_FileManager::Get_FileTable_TotalNumOfRows  DIMENSIONE FILE NON CORRETTA");
    QCOMPARE(fm.Get_FileTable_TotalNumOfRows(QStringLiteral("users_table"), 32), 0u);
    QTest::ignoreMessage(
        QtDebugMsg, "NorvaDevice_FileManager::Get_FileTable_TotalNumOfRows  DIMENSIONE FILE NON CORRETTA");
    // Row size 0 is expected to be refused in the same way; it must be caught before any division
    // by it.
    QCOMPARE(fm.Get_FileTable_TotalNumOfRows(QStringLiteral("users_table"), 0), 0u);
}

void tst_norvadevice_filemanager::shortFilesHaveNoRows_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("header only") << 160;
    // 170 - 171 in unsigned 32-bit arithmetic would give 4294967295 row bytes, so the size has to
    // be checked before header and trailer are subtracted.
    QTest::newRow("one short of the frame") << 170;
    // The smallest complete frame: 171 - 171 leaves 0 row bytes.
    QTest::newRow("header and trailer") << 171;
}

// A file too short for rows is still a found file: the result is 0, with length 0 and a null row
// pointer. Callers must therefore look at the length and not only at the result.
void tst_norvadevice_filemanager::shortFilesHaveNoRows()
{
    QFETCH(int, size);
    NorvaDevice_FileManager fm;
    const QByteArray file(size, '\x5A');
    fm.AddFile(QStringLiteral("t"), file);
    // Starting from a non-null marker proves that the null pointer is really written.
    unsigned char* local = reinterpret_cast<unsigned char*>(0x1);
    uint32_t length = 99;
    QCOMPARE(int(fm.Get_FileTable_Rows(QStringLiteral("t"), true, false, &local, nullptr, &length)), 0);
    QCOMPARE(length, 0u);
    QVERIFY(local == nullptr);
    QCOMPARE(fm.Get_FileTable_TotalNumOfRows(QStringLiteral("t"), 32), 0u);
    QCOMPARE(fm.Get_FileTable_Local_NumberOfElements(QStringLiteral("t"), 32), 0u);
    QVERIFY(fm.Is_FileTable_Local_Empty(QStringLiteral("t")));
    // With no rows there is nothing to clear, so every byte of the file must stay 0x5A.
    fm.Clear_FileTable(QStringLiteral("t"), true, true);
    QByteArray l;
    fm.Get_File(QStringLiteral("t"), true, false, &l, nullptr);
    QCOMPARE(l, file);
}

void tst_norvadevice_filemanager::clearTableKeepsHeaderAndTrailer()
{
    NorvaDevice_FileManager fm;
    const QByteArray file = tableFile(32, {row('\1', 32), row('\2', 32)});
    fm.AddFile(QStringLiteral("rfid_tags_table"), file);
    // The flags are local, then remote: only the remote rows are cleared.
    fm.Clear_FileTable(QStringLiteral("rfid_tags_table"), false, true);
    QByteArray l, r;
    fm.Get_File(QStringLiteral("rfid_tags_table"), true, true, &l, &r);
    QCOMPARE(l, file); // local untouched
    QCOMPARE(r.left(160), file.left(160));
    QCOMPARE(r.right(11), file.right(11));
    // Two rows of 32 bytes make the 64 zero bytes behind the header.
    QCOMPARE(r.mid(160, 64), QByteArray(64, '\0'));
    QVERIFY(fm.Is_FileLocal_DifferentFromRemote(QStringLiteral("rfid_tags_table")));
    // Empty name and unknown names do nothing.
    fm.Clear_FileTable(QString(), true, true);
    fm.Clear_FileTable(QStringLiteral("nope"), true, true);
    fm.Get_File(QStringLiteral("rfid_tags_table"), true, false, &l, nullptr);
    QCOMPARE(l, file);
}

// Assigning a table of three files to one of five must drop the extra files, carry flags and marks
// over, and give the target buffers of its own.
void tst_norvadevice_filemanager::assignmentCopiesWithOwnBuffers()
{
    NorvaDevice_FileManager three;
    for (int i = 0; i < 3; ++i)
        three.AddFile(QStringLiteral("s%1").arg(i), QByteArray(8, char('a' + i)));
    three.Set_ForceRewriteFlag(QStringLiteral("s1"));
    three.Mark_FileLocal_AsContainingErrors(QStringLiteral("s2"), 1);

    NorvaDevice_FileManager five;
    for (int i = 0; i < 5; ++i)
        five.AddFile(QStringLiteral("f%1").arg(i), QByteArray(4, 'x'));
    five = three;
    QCOMPARE(int(five.Get_NumOfFiles()), 3);
    QVERIFY(!five.Is_FilePresent(QStringLiteral("f3")));
    // The flag set on s1 in the source comes along with the file.
    QCOMPARE(int(five.Get_ForceRewriteFlag(QStringLiteral("s1"))), 1);
    QCOMPARE(int(five.Get_AtLeastOneFileLocal_ContainsErrors()), 1);
    // Entries beyond the count are clear.
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevice_FileManager::Get_FileNameFromIndex  2");
    QCOMPARE(five.Get_FileNameFromIndex(3), QString());

    // Own buffers: writing through one table's pointer leaves the other alone.
    unsigned char* p = nullptr;
    uint32_t len = 0;
    five.Get_File(QStringLiteral("s0"), true, false, &p, nullptr, &len);
    unsigned char* q = nullptr;
    three.Get_File(QStringLiteral("s0"), true, false, &q, nullptr, &len);
    QVERIFY(p != q);
    p[0] = 'Z';
    QByteArray l;
    three.Get_File(QStringLiteral("s0"), true, false, &l, nullptr);
    QCOMPARE(l, QByteArray(8, 'a'));
    // The Z went into five's local copy only, so five now differs from its remote side while three
    // does not.
    QVERIFY(five.Is_AtLeastOneFile_Modified());
    QVERIFY(!three.Is_AtLeastOneFile_Modified());

    // A pointer taken before the copy still writes only its own table.
    q[1] = 'Q';
    five.Get_File(QStringLiteral("s0"), true, false, &l, nullptr);
    // five holds "Zaaaaaaa" here; a Q at index 1 would mean that the two tables share a buffer.
    QCOMPARE(int(l.at(1)), int('a'));

    // Source and target are the same object, so an assignment that released the target's buffers
    // first would have nothing left to copy.
    const NorvaDevice_FileManager& same = five;
    five = same; // self-assignment keeps everything
    QCOMPARE(int(five.Get_NumOfFiles()), 3);
}

// The copy is cleared and then destroyed at the end of the inner block. If it shared buffers with
// the original, the reads after the block would touch freed memory.
void tst_norvadevice_filemanager::copyConstructionAndDestroyingTheCopy()
{
    NorvaDevice_FileManager original;
    original.AddFile(QStringLiteral("apartments_table"), QByteArray(500, '\x11'));
    {
        NorvaDevice_FileManager copy(original);
        QCOMPARE(int(copy.Get_NumOfFiles()), 1);
        copy.Clear();
    }
    QByteArray l, r;
    QCOMPARE(int(original.Get_File(QStringLiteral("apartments_table"), true, true, &l, &r)), 0);
    QCOMPARE(l, QByteArray(500, '\x11'));
    QCOMPARE(r, QByteArray(500, '\x11'));
}

QTEST_GUILESS_MAIN(tst_norvadevice_filemanager)
#include "tst_norvadevice_filemanager.moc"
