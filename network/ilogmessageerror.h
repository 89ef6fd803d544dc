#pragma once

#include <QString>

// The error report of an operation over many devices, as its users see it. Objects are never
// deleted through this interface, so its destructor is protected and not virtual.
class ILogMessageError
{
public:
    // True only when both files were there and were removed.
    virtual bool DeleteLogFiles(const QString& reportName) = 0;
    // True when both files were written with their headers.
    virtual bool CreateLogFiles(const QString& reportName) = 0;
    virtual void AppendDeviceRow(const QString& reportName, const QString& id, const QString& ipAddress,
                                 const QString& macAddress, const QString& description,
                                 const QString& modelText) = 0;

protected:
    ~ILogMessageError() = default;
};
