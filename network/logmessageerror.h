#pragma once

#include "ilogmessageerror.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

// Per-operation error report: "<name>.txt" (a fixed-width table for reading) and "<name>.csv"
// (";"-separated, for a spreadsheet) in the program folder. Every write replaces the whole file
// through the program's one writer (FileSave), so an interrupted write never leaves half a row or a
// cut header behind, and nothing another user put at a report's name is written through or replaced.
// Both files are written in the system's local 8-bit code page (UTF-8 on a Linux desktop), device
// texts included. The reports are the user's: written with the rights of the user who started the
// program through sudo or pkexec (refused when that user is unknown), except in a program folder that
// only root can change (see logmessageerror.cpp). A refusal goes to the debug output.
class LogMessageError : public QObject, public ILogMessageError
{
    Q_OBJECT

public:
    LogMessageError();

    // The one instance of the run, created on first use.
    static LogMessageError* GetInstance();

    bool DeleteLogFiles(const QString& reportName) override;
    bool CreateLogFiles(const QString& reportName) override;
    void AppendDeviceRow(const QString& reportName, const QString& id, const QString& ipAddress,
                         const QString& macAddress, const QString& description,
                         const QString& modelText) override;
    // A report whose rows also say why each device failed: a last column "REASON" in both files.
    bool CreateLogFiles(const QString& reportName, bool withReasons);
    void AppendDeviceRow(const QString& reportName, const QString& id, const QString& ipAddress,
                         const QString& macAddress, const QString& description, const QString& modelText,
                         const QString& reason);

    // The final text of the last firmware-library procedure that failed, as the main window showed
    // it (translated, its lines joined), so that the procedure that ran it can put the library's
    // own reason in its report row; any thread. Take returns it and forgets it.
    void NoteProcedureFailure(const QString& text);
    QString TakeProcedureFailure();

    QString GetLogFilePath(const QString& reportName, const QString& extension);
    void AppendTextToFile(const QString& reportName, const QString& extension, const QString& text);

    // One ".csv" field: quoted when it holds ';', '"' or a line break, and kept from being read
    // as a formula when it starts with '=', '+', '-' or '@'.
    static QString CsvField(const QString& text);

private:
    QMutex m_failureMutex;
    QString m_procedureFailure;
    static bool WriteWholeFile(const QString& path, const QByteArray& bytes);
    // One row of both files: ID, IP, MAC, description, model; then the reason when the report has one.
    void appendRow(const QString& reportName, const QStringList& columns, const QString* reason);
};
