#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The INI text of a settings file, read and written in memory in the form QSettings (IniFormat, no
// codec set) gives it, so that files written by earlier versions, and hand-edited ones, keep their keys
// and values: keys without a group in "[General]", "GROUP/key" in "[GROUP]", keys and section names
// %-escaped, values escaped and quoted as QSettings does, a comma list read as a QStringList, the
// @-forms (@Invalid(), @ByteArray(...), @String(...), "@@" for a leading '@'). Other @-forms
// (@Variant, @Rect, @Size, @Point, @DateTime) are read as their text and written back as they stood.
// Bytes of a value are Latin-1, unless the file begins with a UTF-8 byte-order mark. Written, other
// characters are escaped ("\xe9"), also for a file that had the mark: QSettings would write them in
// UTF-8 without the mark, which it then reads back as Latin-1.
//
// Written, the sections stand in the order of their names ("[General]" first) and the keys of a
// section in the order of theirs, as QSettings writes them.
class IniText
{
public:
    static IniText parse(const QByteArray& bytes);

    // Some line could not be read (QSettings' FormatError once it has read every section): a section
    // header without its ']', or a line that is neither a key with '=', nor a comment, nor blank (as
    // a UTF-8 mark right before a section header is, for QSettings). What could be read is held all
    // the same.
    bool malformed() const { return m_badLine > 0; }
    // The first such line (from 1); 0 when none.
    int badLine() const { return m_badLine; }

    // Keys as QSettings names them ("GROUP/key"; leading, trailing and doubled '/' do not count).
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList allKeys() const { return m_entries.keys(); }
    // A text, a list of texts, or a byte array; other values are kept as their text.
    void setValue(const QString& key, const QVariant& value);

    QByteArray bytes() const;

    static QString normalizedKey(const QString& key);

private:
    struct Entry
    {
        QVariant value;
        QByteArray raw;    // an @-form this class does not read: written back as it stood
        int position = -1; // where the key stood in the file (-1: a new one)
    };
    QMap<QString, Entry> m_entries;
    int m_badLine = 0;
};
