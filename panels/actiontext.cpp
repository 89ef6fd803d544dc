#include "actiontext.h"

#include "registry/devicefieldtext.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <cstring>

namespace ActionText {

QString read(const char* field, uint32_t width)
{
    return DeviceFieldText::read(reinterpret_cast<const unsigned char*>(field), width);
}

QString write(char* field, uint32_t size, const QString& text)
{
    const QString stored = DeviceFieldText::cutToField(DeviceFieldText::withoutUnencodable(text), size);
    DeviceFieldText::write(reinterpret_cast<unsigned char*>(field), size, stored);
    return stored;
}

bool same(const char* a, const char* b, uint32_t width)
{
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    return DeviceFieldText::readBytes(ua, width) == DeviceFieldText::readBytes(ub, width);
}

bool keepStorable(QLineEdit* edit)
{
    const QString text = edit->text();
    const QString kept = DeviceFieldText::withoutUnencodable(text);
    if (kept == text)
        return false;
    const int cursor = edit->cursorPosition();
    const int removedBeforeCursor = cursor - DeviceFieldText::withoutUnencodable(text.left(cursor)).size();
    const QSignalBlocker blocker(edit);
    edit->setText(kept);
    edit->setCursorPosition(cursor - removedBeforeCursor);
    return true;
}

} // namespace ActionText
