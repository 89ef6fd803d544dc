#include "logmessageerror.h"

#include "platform/filesave.h"
#include "platform/lumaqlog.h"
#include "platform/programfolder.h"

#include <QDebug>
#include <QDir>
#include <QMutexLocker>

#include <utility>

namespace {

const QString kTxt = QStringLiteral(".txt");
const QString kCsv = QStringLiteral(".csv");

// Widths of the description and model columns of the ".txt" table.
constexpr int kDescriptionWidth = 44;
constexpr int kModelWidth = 18;

// Characters as an editor counts them in the file: one per code point.
int shownLength(const QString& text)
{
    return text.toUcs4().size();
}

QByteArray txtHeader(bool withReasons)
{
    QByteArray frame(112, '#');
    QByteArray empty = "#        #                  #                  #"
                       "                                            #                  #";
    QByteArray titles = "#   ID   #    IP ADDRESS    #    MACADDRESS    #"
                        "                DESCRIPTION                 #    MODEL TYPE    #";
    if (withReasons) {
        frame += QByteArray(41, '#');
        empty += QByteArray(40, ' ') + '#';
        titles += QByteArray(17, ' ') + "REASON" + QByteArray(17, ' ') + '#';
    }
    return frame + '\n' + empty + '\n' + titles + '\n' + empty + '\n' + frame + '\n' + '\n';
}

// The reports are for the user who started the program through sudo or pkexec: made, read and
// removed with that user's rights. A program folder that only root can change (a system install's,
// which the user cannot write and where nobody can put a link) keeps the program's own rights. What
// begins every report of the kind tells a leftover of an interrupted write (see FileSave).
FileSave::Kind kindOf(const QString& extension)
{
    QByteArray magic;
    if (extension == kTxt)
        magic = QByteArray(10, '#');
    else if (extension == kCsv)
        magic = QByteArrayLiteral("ID;IP ADDR;");
    return FileSave::Kind{magic, FileSave::Rights::UserOutsideRootFolders, 0};
}

QString extensionOf(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > path.lastIndexOf(QLatin1Char('/')) ? path.mid(dot) : QString();
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QString problem;
    if (FileSave::write(path, bytes, kindOf(extensionOf(path)), &problem))
        return true;
    qDebug().noquote() << "ERROR IN LogMessageError:" << problem;
    return false;
}

bool removeReport(const QString& path)
{
    QString problem;
    if (FileSave::remove(path, kindOf(extensionOf(path)), &problem))
        return true;
    if (!problem.isEmpty())
        qDebug().noquote() << "ERROR IN LogMessageError:" << problem;
    return false;
}

QByteArray csvHeader(bool withReasons)
{
    return withReasons ? QByteArrayLiteral("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON\n\n")
                       : QByteArrayLiteral("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE\n\n");
}

} // namespace

LogMessageError::LogMessageError() : QObject(nullptr) {}

LogMessageError* LogMessageError::GetInstance()
{
    // Function-local statics are initialised once, also when first reached from two threads.
    static LogMessageError instance;
    return &instance;
}

QString LogMessageError::GetLogFilePath(const QString& reportName, const QString& extension)
{
    return QDir::fromNativeSeparators(ProgramFolder::path()) + QLatin1Char('/') + reportName + extension;
}

bool LogMessageError::DeleteLogFiles(const QString& reportName)
{
    const bool txtRemoved = removeReport(GetLogFilePath(reportName, kTxt));
    const bool csvRemoved = removeReport(GetLogFilePath(reportName, kCsv));
    return txtRemoved && csvRemoved;
}

bool LogMessageError::CreateLogFiles(const QString& reportName)
{
    return CreateLogFiles(reportName, false);
}

bool LogMessageError::CreateLogFiles(const QString& reportName, bool withReasons)
{
    const QString txtPath = GetLogFilePath(reportName, kTxt);
    qCDebug(lumaqDebug) << txtPath;
    // The ".csv" file is written even when the ".txt" file could not be.
    const bool txtWritten = WriteWholeFile(txtPath, txtHeader(withReasons));
    const bool csvWritten = WriteWholeFile(GetLogFilePath(reportName, kCsv), csvHeader(withReasons));
    return txtWritten && csvWritten;
}

void LogMessageError::AppendDeviceRow(const QString& reportName, const QString& id, const QString& ipAddress,
                                      const QString& macAddress, const QString& description,
                                      const QString& modelText, const QString& reason)
{
    appendRow(reportName, {id, ipAddress, macAddress, description, modelText}, &reason);
}

void LogMessageError::AppendDeviceRow(const QString& reportName, const QString& id, const QString& ipAddress,
                                      const QString& macAddress, const QString& description,
                                      const QString& modelText)
{
    appendRow(reportName, {id, ipAddress, macAddress, description, modelText}, nullptr);
}

void LogMessageError::appendRow(const QString& reportName, const QStringList& columns, const QString* reason)
{
    const QString& description = columns.at(3);
    const QString& modelText = columns.at(4);
    // The description is never cut; a long one pushes the model text to the right. The padding
    // counts characters, not bytes, so the columns line up in an editor also past an "à".
    const QString padding(qMax(0, kDescriptionWidth - shownLength(description)), QLatin1Char(' '));
    QString txtRow = QStringLiteral("  ") + columns.at(0) + QString(8, QLatin1Char(' ')) + columns.at(1) +
                     QString(4, QLatin1Char(' ')) + columns.at(2) + QString(6, QLatin1Char(' ')) + description +
                     padding + modelText;
    QStringList fields;
    for (const QString& column : columns)
        fields << CsvField(column);
    if (reason) {
        txtRow += QString(qMax(1, kModelWidth - shownLength(modelText)), QLatin1Char(' ')) + *reason;
        fields << CsvField(*reason);
    }
    AppendTextToFile(reportName, kTxt, txtRow + QLatin1Char('\n'));
    AppendTextToFile(reportName, kCsv, fields.join(QLatin1Char(';')) + QLatin1Char('\n'));
}

void LogMessageError::NoteProcedureFailure(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    QMutexLocker lock(&m_failureMutex);
    m_procedureFailure = lines.join(QLatin1Char(' '));
}

QString LogMessageError::TakeProcedureFailure()
{
    QMutexLocker lock(&m_failureMutex);
    return std::exchange(m_procedureFailure, QString());
}

void LogMessageError::AppendTextToFile(const QString& reportName, const QString& extension,
                                       const QString& text)
{
    const QString path = GetLogFilePath(reportName, extension);
    // The whole file in the system's code page: a description decoded from a device's bytes and
    // a translated reason read alike in the same editor. A report that cannot be read is left as it
    // is rather than replaced by one row.
    QString problem;
    if (!FileSave::append(path, text.toLocal8Bit(), kindOf(extension), &problem))
        qDebug().noquote() << "ERROR IN LogMessageError:" << problem;
}

QString LogMessageError::CsvField(const QString& text)
{
    QString field = text;
    if (!field.isEmpty()) {
        const QChar first = field.at(0);
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
            first == QLatin1Char('@'))
            field.prepend(QLatin1Char('\''));
    }
    if (field.contains(QLatin1Char(';')) || field.contains(QLatin1Char('"')) ||
        field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

bool LogMessageError::WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    return writeWhole(path, bytes);
}
