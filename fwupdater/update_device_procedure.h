#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The instructions of an update package (UPDATE_INSTRUCTIONS.TXT): "KEY=value;" lines, one question
// per key, read afresh from the text each time.
class Update_Device_Procedure : public QObject
{
    Q_OBJECT
public:
    Update_Device_Procedure();

    void SetInstructions(const QByteArray& text);
    QString GetValue(const QString& key) const;
    quint32 GetNumber(const QString& key) const;

    quint32 GetPackageVersion() const;
    QString GetNorvaFirmwareUpdateMinVersion() const;
    quint32 GetDeviceBootloaderId() const;
    quint32 GetDeviceModelId() const;
    quint32 GetDeviceHwMinVersion() const;
    bool IsUpdateDeviceFlash() const;
    QString GetFlashFileName() const;
    bool IsForceEepromEraseAndInit() const;
    bool IsForceEepromErase() const;
    QString GetEepromFileName() const;
    bool IsQspiUpdateNeeded(const QString& deviceVersion) const;
    bool IsQspiUpdateVersionZero() const;
    bool IsQspiEraseAndInitNeeded(const QString& deviceVersion) const;
    QString GetQspiFileName() const;

private:
    QByteArray m_text;
};
