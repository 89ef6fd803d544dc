/*
 * Turns the characters the codec reports as uncarriable into a translated message, or an empty
 * string for none.
 */
#include "devicetextinput.h"

#include "platform/devicetextcodec.h"

QString DeviceTextInput::refusal(const QString& text)
{
    const QString missing = DeviceTextCodec::uncarriable(text);
    if (missing.isEmpty())
        return QString();
    return tr("The devices cannot store these characters: %1. Please use other characters.").arg(missing);
}
