#include "panelmessages.h"

#include "platform/prompts.h"

namespace {

// Kind 1 is `first` (information or question), 2 warning, 3 critical; other kinds show nothing.
Prompts::Icon iconOfKind(int kind, Prompts::Icon first)
{
    switch (kind) {
    case 1:
        return first;
    case 2:
        return Prompts::Icon::Warning;
    case 3:
        return Prompts::Icon::Critical;
    default:
        return Prompts::Icon::NoIcon;
    }
}

} // namespace

QString PanelMessages::firmwareLockedText()
{
    return tr("To edit this setting please update the firmware on the device to the latest version (This "
              "feature is not available with the current firmware)");
}

QString PanelMessages::firmwareUnsupportedChoiceText()
{
    return tr("The device current firmware version does not support this feature, please update to the latest "
              "firmware");
}

QString PanelMessages::offlineModeText()
{
    return tr("This feature is not available while in OFFLINE MODE, please disable offline mode in application "
              "preferences and try again");
}

QString PanelMessages::tableFileProblemText(DeviceTableFile::Shape shape, const QString& fileName)
{
    switch (shape) {
    case DeviceTableFile::Shape::Rows:
        return QString();
    case DeviceTableFile::Shape::Missing:
        return tr("The file \"%1\" was not read from the device: its settings cannot be edited").arg(fileName);
    case DeviceTableFile::Shape::TooShort:
        return tr("The file \"%1\" read from the device is too short: its settings cannot be edited")
            .arg(fileName);
    case DeviceTableFile::Shape::PartialRow:
        return tr("The file \"%1\" read from the device is damaged (its rows are incomplete): its settings "
                  "cannot be edited")
            .arg(fileName);
    }
    return QString();
}

QString PanelMessages::textTooLongText(uint32_t maxBytes)
{
    return tr("TEXT TOO LONG (MAX %1 CHARACTERS)").arg(maxBytes);
}

QString PanelMessages::characterNotAllowedText(const QString& character)
{
    return tr("THE CHARACTER \"%1\" CANNOT BE STORED ON THE DEVICE").arg(character);
}

void PanelMessages::showMessageBox(QWidget* parent, const QString& text, int kind)
{
    const Prompts::Icon icon = iconOfKind(kind, Prompts::Icon::Information);
    if (icon != Prompts::Icon::NoIcon)
        Prompts::instance().message(parent, icon, tr("Lumaq Revura"), text, Qt::PlainText);
}

bool PanelMessages::askYesOrNo(QWidget* parent, const QString& title, const QString& text, int kind)
{
    const Prompts::Icon icon = iconOfKind(kind, Prompts::Icon::Question);
    return icon != Prompts::Icon::NoIcon && Prompts::instance().question(parent, icon, title, text);
}
