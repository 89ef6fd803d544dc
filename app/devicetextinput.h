#pragma once

#include <QCoreApplication>
#include <QString>

// Texts the installer types for a device (descriptions, description prefixes) travel in the
// devices' 8-bit code page; a character it lacks is refused where it is typed, never sent.
class DeviceTextInput
{
    Q_DECLARE_TR_FUNCTIONS(DeviceTextInput)
public:
    // Empty when the devices can store the text; otherwise the message that says what is refused.
    static QString refusal(const QString& text);
};
