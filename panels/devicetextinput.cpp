#include "devicetextinput.h"

#include "changemark.h"
#include "panelmessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

DeviceTextInput::DeviceTextInput(QLineEdit* edit, uint32_t fieldSize, QLabel* warning)
    : m_edit(edit), m_warning(warning), m_fieldSize(fieldSize)
{
}

bool DeviceTextInput::check()
{
    m_check = DeviceFieldText::check(m_edit ? m_edit->text() : QString(), m_fieldSize);
    const QString reason = message();
    if (m_warning) {
        m_warning->setToolTip(reason);
        if (reason.isEmpty())
            ChangeMark::hideWarning(m_warning);
        else
            ChangeMark::showWarning(m_warning, m_messageInLabel ? reason : QString());
    }
    return isValid();
}

QString DeviceTextInput::message() const
{
    switch (m_check.fit) {
    case DeviceFieldText::Fit::Fits:
        return QString();
    case DeviceFieldText::Fit::TooLong:
        return PanelMessages::textTooLongText(m_check.room);
    case DeviceFieldText::Fit::Unencodable:
        return PanelMessages::characterNotAllowedText(m_check.badCharacter);
    }
    return QString();
}

void DeviceTextInput::load(const QString& text)
{
    m_check = DeviceFieldText::Check();
    if (m_edit) {
        const QSignalBlocker blocker(m_edit);
        m_edit->setText(text);
    }
    if (m_warning) {
        m_warning->setToolTip(QString());
        ChangeMark::hideWarning(m_warning);
    }
}
